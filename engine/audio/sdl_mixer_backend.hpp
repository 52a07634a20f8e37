// The game's backend: SDL_mixer, one mixer channel per voice, effects as raw chunks in the
// device's format and the music as an SDL_mixer music stream.
//
// SDL_mixer has a single process-wide device, so only one of these can be open at a time; a
// second one stays closed (can_play() false). A device that cannot be opened leaves the
// backend closed and quiet; error() says why.
//
// Gains above unity are applied by a per-channel effect that scales and saturates the samples;
// gains up to unity use the channel volume and cost nothing extra.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct SdlMixerOptions {
    int voices = 16;
    int rate = 44100;
    int chunk_frames = 1024;  // about 23 ms at 44.1 kHz: low latency, no underruns
};

class SdlMixerBackend final : public AudioBackend {
public:
    explicit SdlMixerBackend(SdlMixerOptions options = {});
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const std::string& error() const { return error_; }

    PcmFormat format() const override { return format_; }
    bool can_play() const override { return open_; }
    int voices() const override { return open_ ? voices_ : 0; }
    int add_clip(const std::string& path, double pitch, Pcm pcm) override;
    void start_voice(int voice, int clip, float gain, std::uint64_t token) override;
    void stop_voice(int voice) override;
    void take_finished(std::vector<std::uint64_t>& tokens) override;
    bool start_music(const std::string& path, float gain, bool loop) override;
    void stop_music() override;

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // the chunk points into these
        Mix_Chunk* chunk = nullptr;
    };

    static void channel_finished(int channel);  // SDL_mixer's callback, on its audio thread
    void close();

    PcmFormat format_;
    int voices_ = 0;
    bool open_ = false;
    bool subsystem_ = false;
    bool mixer_init_ = false;
    std::string error_;
    std::vector<std::unique_ptr<Clip>> clips_;
    Mix_Music* music_ = nullptr;

    // Shared with the audio thread. Never held while calling into SDL_mixer: its callbacks run
    // under the mixer's own lock and take this one.
    std::mutex mutex_;
    std::vector<std::uint64_t> tokens_;    // the play on each channel, 0 when idle
    std::vector<std::uint64_t> finished_;
    // Read by the gain effect on the audio thread.
    std::unique_ptr<std::atomic<float>[]> gains_;
};

}  // namespace engine
