// Writers for the two sound formats the game loads: 16-bit PCM WAV effects and the Ogg Vorbis
// music, encoded with libvorbisenc at a fixed quality and a fixed stream serial, so the same
// samples always give the same file.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tools/asset_gen/audio.hpp"

namespace asset_gen {
namespace {

// Shifting the bytes out low end first makes the file little-endian, as WAV requires, whatever the
// machine's own order; 44100 is 0xAC44 and comes out as 44 AC 00 00.
void put_u32(std::FILE* f, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void put_u16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

// Clamping comes before scaling because a sample beyond 1 would not fit in 16 bits. Both signs use
// the same factor, so -1 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
std::int16_t to_pcm(float s) {
    const float c = std::clamp(s, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(c * 32767.0f));
}

// Writes the pages the stream has ready; true once the end-of-stream page is out.
bool write_pages(std::FILE* f, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    bool eos = false;
    // A flush forces out even a part-filled page, while pageout holds data back until a page is
    // worth sending or the stream has ended.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
        if (ogg_page_eos(&page)) eos = true;
    }
    return eos;
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<float>& mono, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Two bytes per sample: one second at 44100 Hz is 88200 bytes.
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk with
    // its header, 8 for the data chunk's header, then the samples.
    put_u32(f, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put_u32(f, 16);
    put_u16(f, 1);  // PCM
    put_u16(f, 1);  // mono
    put_u32(f, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame and bits per sample; the three must agree with each
    // other and with the mono 16-bit data.
    put_u32(f, static_cast<std::uint32_t>(rate * 2));
    put_u16(f, 2);
    put_u16(f, 16);
    std::fwrite("data", 1, 4, f);
    put_u32(f, data_bytes);
    std::vector<unsigned char> bytes(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Going through unsigned keeps the bit pattern for the split below: -32767 becomes 0x8001,
        // stored as 01 80.
        const std::uint16_t v = static_cast<std::uint16_t>(to_pcm(mono[i]));
        bytes[i * 2] = static_cast<unsigned char>(v & 0xff);
        bytes[i * 2 + 1] = static_cast<unsigned char>(v >> 8);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    return std::fclose(f) == 0;
}

bool write_ogg(const std::string& path, const std::vector<float>& interleaved, int channels, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Only info has been set up at this point, so a refused channel count or rate has nothing else
    // to release.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.35f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Fungus Clockwork");
    vorbis_comment_add_tag(&comment, "LOOP", "whole file");
    vorbis_dsp_state dsp;
    vorbis_block block;
    // The encoder state keeps using info, which must therefore stay alive until dsp has been
    // cleared.
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x0a11e7);  // fixed serial: the file is the same on every build

    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A failed open skips the encoding but still reaches the clear calls at the end, so both paths
    // release the encoder.
    bool ok = f != nullptr;
    if (ok) {
        ogg_packet header, header_comment, header_code;
        // A decoder needs these three packets, in this order, before any audio.
        vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &header_comment);
        ogg_stream_packetin(&stream, &header_code);
        // The forced flush makes the audio start on a page of its own, as Vorbis in Ogg requires.
        write_pages(f, stream, true);

        // A frame is one sample per channel, so 10000 stereo values make 5000 frames, fed as 4096,
        // then 904, then the zero that ends the input.
        const size_t frames = interleaved.size() / static_cast<size_t>(channels);
        const size_t chunk = 4096;
        size_t done = 0;
        bool end = false;
        int tail_rounds = 0;
        while (!end) {
            const size_t n = std::min(chunk, frames - done);
            if (n == 0) {
                // A count of zero tells the encoder that no more input follows, so it can release
                // its last blocks and mark the final packet as the end of the stream.
                vorbis_analysis_wrote(&dsp, 0);
                if (++tail_rounds > 8) end = true;  // the encoder always ends sooner; a guard only
            } else {
                // The library wants one array per channel, so the interleaved input is pulled
                // apart: in stereo, frame 5 of channel 1 sits at index 11.
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
                for (size_t i = 0; i < n; ++i)
                    for (int c = 0; c < channels; ++c)
                        buffer[c][i] = interleaved[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                vorbis_analysis_wrote(&dsp, static_cast<int>(n));
                done += n;
            }
            // Blocks do not line up with chunks; one chunk may yield none or several, so this
            // drains all that are ready before feeding more.
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    if (write_pages(f, stream, false)) end = true;
                }
            }
        }
        write_pages(f, stream, true);
        ok = std::fclose(f) == 0;
    }
    // Teardown runs in the reverse order of setup, because each object may rely on the ones made
    // before it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

}  // namespace asset_gen
