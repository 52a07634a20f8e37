// Readers for the generated files, for the asset tests: PNG pixels through SDL_image, WAV
// samples parsed by hand (so the header itself is checked), Ogg Vorbis through vorbisfile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace asset_test {

// Where the build wrote the assets: the folder that holds "assets/".
std::string build_root();
// The full path of a manifest path ("assets/...").
std::string full_path(std::string_view manifest_path);
bool file_exists(std::string_view manifest_path);

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;  // 0xRRGGBBAA, row by row
    bool ok = false;

    std::uint32_t at(int x, int y) const { return rgba[static_cast<size_t>(y * width + x)]; }
    std::uint8_t alpha(int x, int y) const { return static_cast<std::uint8_t>(at(x, y) & 0xff); }
};

Pixels load_png(std::string_view manifest_path);

// How many pixels of a rectangle are visible (alpha above 0); -1 when it leaves the image.
long visible_pixels(const Pixels& p, int x, int y, int w, int h);

struct Wav {
    bool ok = false;
    std::string problem;
    int format = 0;  // 1: PCM
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

Wav read_wav(std::string_view manifest_path);

struct Ogg {
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved
};

Ogg read_ogg(std::string_view manifest_path);

double peak_dbfs(const std::vector<float>& samples);
double rms_dbfs(const std::vector<float>& samples);

}  // namespace asset_test
