/*
 * Finds generated assets on disk and decodes them into plain structs that tests can inspect. Each
 * reader turns the manifest path into a full path, decodes the file, and sets ok only once it has
 * succeeded, so callers must check ok before trusting the other fields. The measuring functions
 * work on the decoded pixels or samples alone and touch no file.
 */
#include "tests/assets/asset_files.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace asset_test {

// Manifest paths already begin with "assets/", so the last folder is cut off here: /build/assets
// gives /build, and full_path adds the rest. The macro must not end in a slash, or parent_path
// would drop only the slash.
std::string build_root() {
    // ORVANE_ASSET_DIR names the generated "assets" folder itself.
    return std::filesystem::path(ORVANE_ASSET_DIR).parent_path().string();
}

std::string full_path(std::string_view manifest_path) {
    // The manifest path must be relative; joining an absolute one would discard the root.
    return (std::filesystem::path(build_root()) / std::string(manifest_path)).string();
}

bool file_exists(std::string_view manifest_path) {
    // With an error code the check returns false for a missing file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(full_path(manifest_path), ec);
}

Pixels load_png(std::string_view manifest_path) {
    Pixels out;
    SDL_Surface* loaded = IMG_Load(full_path(manifest_path).c_str());
    if (!loaded) return out;
    // A packed 32-bit format puts red in the top byte and alpha in the lowest on any byte order,
    // which Pixels::alpha relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width * out.height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width *
        // 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy(row, row + out.width, out.rgba.begin() + static_cast<long>(y) * out.width);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.ok = true;
    return out;
}

long visible_pixels(const Pixels& p, int x, int y, int w, int h) {
    // An empty rectangle also gives -1, as does any rectangle on an image that failed to load,
    // since its size is 0 x 0. A result of 0 therefore means inside but fully transparent.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > p.width || y + h > p.height) return -1;
    long n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (p.alpha(xx, yy) != 0) ++n;
    return n;
}

namespace {

std::uint32_t u32(const unsigned char* b) {
    // Lowest byte first: the bytes 0x44, 0xAC, 0, 0 give 68 + 172 * 256 = 44100. The casts keep
    // the shift by 24 out of the sign bit of int.
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}
std::uint16_t u16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }

}  // namespace

Wav read_wav(std::string_view manifest_path) {
    Wav w;
    std::ifstream in(full_path(manifest_path), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as no bytes and ends here too.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        w.problem = "not a RIFF WAVE file";
        return w;
    }
    size_t pos = 12;
    bool have_fmt = false;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const std::uint32_t size = u32(chunk + 4);
        // Checked before the body is read, so the reads below stay inside the buffer.
        if (pos + 8 + size > bytes.size()) {
            w.problem = "chunk runs past the end of the file";
            return w;
        }
        // The body starts 8 bytes in, after id and size. The last field read ends at body byte 16,
        // hence the minimum size.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            w.format = u16(chunk + 8);
            w.channels = u16(chunk + 10);
            w.rate = static_cast<int>(u32(chunk + 12));
            w.bits = u16(chunk + 22);
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_fmt || w.bits != 16) {
                w.problem = "data before a 16-bit format chunk";
                return w;
            }
            for (size_t i = 0; i + 1 < size; i += 2) {
                const auto v = static_cast<std::int16_t>(u16(chunk + 8 + i));
                // -32768 becomes -1 and 16384 becomes 0.5; the top value 32767 stays just below 1.
                w.samples.push_back(static_cast<float>(v / 32768.0));
            }
            w.ok = true;
            return w;
        }
        // Chunks start on even offsets: a 5 byte body takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    w.problem = "no data chunk";
    return w;
}

Ogg read_ogg(std::string_view manifest_path) {
    Ogg o;
    OggVorbis_File file;
    if (ov_fopen(full_path(manifest_path).c_str(), &file) != 0) return o;
    const vorbis_info* info = ov_info(&file, -1);
    // The info belongs to the open file, so its values are copied out before ov_clear.
    o.channels = info ? info->channels : 0;
    o.rate = info ? static_cast<int>(info->rate) : 0;
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        // A decoding error leaves ok false, though channels, rate and the samples read so far stay
        // filled in.
        if (n < 0) {
            ov_clear(&file);
            return o;
        }
        if (n == 0) break;
        // n counts samples per channel, and each channel has its own array; this loop interleaves
        // them.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < o.channels; ++c) o.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    o.ok = o.channels > 0;
    return o;
}

double peak_dbfs(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // A peak of 0.5 gives about -6.02. Silence and an empty list give -200, as the logarithm of 0
    // is not finite.
    return peak > 0 ? 20 * std::log10(peak) : -200;
}

double rms_dbfs(const std::vector<float>& samples) {
    if (samples.empty()) return -200;
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    // The samples 1, 0, 0, 0 have a mean square of 0.25 and so an rms of 0.5, about -6.02 dBFS,
    // while their peak is 0 dBFS.
    const double rms = std::sqrt(sum / samples.size());
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

}  // namespace asset_test
