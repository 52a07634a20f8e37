// An image in CPU memory: 32-bit pixels (A, R, G, B from the high byte down, the layout of
// SDL_PIXELFORMAT_ARGB8888), straight (not premultiplied) alpha. Captures, style rasters and
// pixel scans (the used rectangle of a sprite) work on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    static std::uint32_t pack(Rgba8 c) {
        return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) |
               std::uint32_t(c.b);
    }
    static std::uint32_t pack(Color c) { return pack(Rgba8{c.r8(), c.g8(), c.b8(), c.a8()}); }
    static Rgba8 unpack(std::uint32_t p) {
        return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
    }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    // The smallest rectangle inside `area` (the whole image when empty) holding every pixel
    // whose alpha is not zero; an empty rectangle when all of them are transparent.
    Rect2 used_rect(Rect2 area = {}) const;

    // Loads a PNG (or any format SDL_image reads); nullopt when the file cannot be read.
    static std::optional<PixelImage> load(const std::string& path);
    // Writes a PNG, creating no folders; false when it cannot be written.
    bool save_png(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
