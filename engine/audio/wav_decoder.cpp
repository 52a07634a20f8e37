// WAV decoding through SDL_LoadWAV, converted with SDL_AudioCVT. (SDL 2.26's SDL_AudioStream
// drops the last part of a resampled sound even after a flush; the one-shot converter keeps it
// whole.)
#include "engine/audio/wav_decoder.hpp"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

std::optional<Pcm> convert(const SDL_AudioSpec& source, const Uint8* data, Uint32 bytes, PcmFormat format) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS, Uint8(format.channels),
                          format.rate) < 0) {
        return std::nullopt;
    }
    // The converter works in place and may need len_mult times the input's room.
    std::vector<Uint8> buffer(std::size_t(bytes) * std::size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
    if (bytes > 0) std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    const std::size_t converted = cvt.needed ? std::size_t(cvt.len_cvt) : std::size_t(bytes);

    Pcm pcm;
    pcm.format = format;
    const std::size_t frame_bytes = sizeof(std::int16_t) * std::size_t(format.channels);
    pcm.samples.resize(converted / frame_bytes * std::size_t(format.channels));
    std::memcpy(pcm.samples.data(), buffer.data(), pcm.samples.size() * sizeof(std::int16_t));
    return pcm;
}

}  // namespace

std::optional<Pcm> decode_wav_file(const std::string& path, PcmFormat format) {
    if (format.rate <= 0 || format.channels <= 0 || format.channels > 8) return std::nullopt;
    SDL_AudioSpec source;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &source, &data, &bytes)) return std::nullopt;
    std::optional<Pcm> pcm = convert(source, data, bytes, format);
    SDL_FreeWAV(data);
    if (pcm && pcm->samples.empty()) return std::nullopt;
    return pcm;
}

}  // namespace engine
