// The generator's small drawing kit: an RGBA image, filled shapes, masks with light-from-the-
// top-left shading, selective outlines, ordered dithering, value noise, whole-number upscaling
// and a seeded random source. Painters draw at art resolution (one art pixel per image pixel)
// and scale up at the end, so the art pixel stays one size in every file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/asset_gen/palette.hpp"

namespace asset_gen {

struct Vec2 {
    double x = 0;
    double y = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba get(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : CLEAR; }
    bool solid(int x, int y) const { return get(x, y).a != 0; }
    void set(int x, int y, Rgba c) {
        if (contains(x, y)) pixels_[index(x, y)] = c;
    }
    // Alpha-over: an opaque colour replaces, a translucent one mixes (snapped to the palette later).
    void blend(int x, int y, Rgba c);

    const std::vector<Rgba>& pixels() const { return pixels_; }
    std::vector<Rgba>& pixels() { return pixels_; }

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

// A set of pixels: the silhouette of one part before it is shaded.
class Mask {
public:
    Mask(int width, int height) : width_(width), height_(height), bits_(static_cast<size_t>(width * height), 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[static_cast<size_t>(y * width_ + x)] != 0;
    }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[static_cast<size_t>(y * width_ + x)] = on ? 1 : 0;
    }
    bool any() const;

    Mask& ellipse(double cx, double cy, double rx, double ry, bool on = true);
    Mask& rect(int x, int y, int w, int h, bool on = true);
    Mask& polygon(const std::vector<Vec2>& points, bool on = true);
    Mask& line(double x0, double y0, double x1, double y1, double radius, bool on = true);
    Mask& intersect(const Mask& other);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bits_;
};

// ----- Filled shapes, drawn straight into an image -----
void fill_rect(Image& img, int x, int y, int w, int h, Rgba c);
void fill_ellipse(Image& img, double cx, double cy, double rx, double ry, Rgba c);
void fill_polygon(Image& img, const std::vector<Vec2>& points, Rgba c);
void fill_mask(Image& img, const Mask& mask, Rgba c);
// A one-pixel line (Bresenham), or a round-ended thick one.
void line(Image& img, int x0, int y0, int x1, int y1, Rgba c);
void thick_line(Image& img, double x0, double y0, double x1, double y1, double radius, Rgba c);
void ring(Image& img, double cx, double cy, double r_outer, double r_inner, Rgba c);

// ----- Shading -----
// Shades a silhouette as a rounded solid lit from the top left: the middle in `base`, the lit
// rim one step up, a highlight near the top left at the ramp's top, the far rim one step down
// and the deepest shadow two steps down. `roundness` (0..1) widens the lit and shaded bands.
void shade_mask(Image& img, const Mask& mask, Ramp ramp, int base, double roundness = 0.5);
// A sphere-like part: the ellipse, shaded as above.
void shaded_ellipse(Image& img, double cx, double cy, double rx, double ry, Ramp ramp, int base,
                    double roundness = 0.5);
void shaded_polygon(Image& img, const std::vector<Vec2>& points, Ramp ramp, int base, double roundness = 0.5);

// A separate part of a figure: the mask shaded on its own layer, outlined, then laid over `dst`,
// so each part gets its own outline where it overlaps the parts below it.
void part(Image& dst, const Mask& mask, Ramp ramp, int tone, double roundness = 0.6);
// Masks the size of an image, holding one shape.
Mask ellipse_mask(const Image& size_of, double cx, double cy, double rx, double ry);
Mask rect_mask(const Image& size_of, int x, int y, int w, int h);

// ----- Outlines -----
// Draws a one-pixel outline around every opaque shape: on the shadow side (right and below)
// two ramp steps darker than the pixel it touches, on the lit side (top and left) only one.
void outline(Image& img);
// An outline in one fixed colour (used for plates and frames).
void outline_with(Image& img, Rgba c);

// ----- Textures -----
// Ordered 4 x 4 Bayer dither: true when a pixel at (x, y) belongs to a tone covering `level`
// sixteenths of an area.
bool bayer(int x, int y, int level);
// Smooth value noise in 0..1, repeating every `period` cells when period > 0.
double value_noise(double x, double y, std::uint32_t seed, int period = 0);
// Fractal sum of two or three octaves of value noise, in 0..1.
double fractal_noise(double x, double y, std::uint32_t seed, int octaves = 3, int period = 0);
std::uint32_t hash32(int x, int y, std::uint32_t seed);
std::uint32_t hash_text(std::string_view text);

// ----- Composition -----
// Alpha-over copy of `src` at (dx, dy), optionally mirrored left to right.
void blit(Image& dst, const Image& src, int dx, int dy, bool flip_x = false);
// Copy of a rectangle.
Image crop(const Image& src, int x, int y, int w, int h);
// Nearest-neighbour upscale by a whole number.
Image upscale(const Image& src, int factor);
Image flipped_x(const Image& src);
// Multiplies every opaque pixel's alpha (for ghosts and glows).
void fade(Image& img, double factor);
// Snaps every visible pixel to the nearest palette colour; alpha below `min_alpha` becomes clear.
void quantise(Image& img, int min_alpha = 8);
// Replaces one colour by another everywhere (palette swaps of a drawn sprite).
void recolour(Image& img, Rgba from, Rgba to);
// Maps every pixel of one ramp onto the same step of another ramp.
void swap_ramp(Image& img, Ramp from, Ramp to, int shift = 0);

// ----- Randomness -----
// splitmix64: a tiny, fully specified generator, so the art is identical on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view text) : state_(hash_text(text) * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint64_t next();
    double real();                     // [0, 1)
    int range(int lo, int hi);         // lo..hi inclusive
    double range(double lo, double hi);
    bool chance(double p) { return real() < p; }

private:
    std::uint64_t state_;
};

}  // namespace asset_gen
