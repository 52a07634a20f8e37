// CPU images: access, scans, PNG load and save through SDL_image.
#include "engine/render/pixel_image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Holds ARGB pixels row by row without padding, scans them for visible content, and moves them to
// and from files through SDL surfaces. Negative sizes become 0 before the pixel vector is sized,
// so every instance has exactly width times height pixels.
PixelImage::PixelImage(int width, int height, std::uint32_t fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill) {}

Rgba8 PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return unpack(row(y)[x]);
}

void PixelImage::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = pack(c);
}

Rect2 PixelImage::used_rect(Rect2 area) const {
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    if (!area.empty()) {
        // The casts drop fractions, and the clamps keep the scan inside the image; the far edges
        // are clamped from x0 and y0 up, so a rectangle outside the image scans nothing.
        x0 = std::clamp(int(area.position.x), 0, width_);
        y0 = std::clamp(int(area.position.y), 0, height_);
        x1 = std::clamp(int(area.position.x + area.size.x), x0, width_);
        y1 = std::clamp(int(area.position.y + area.size.y), y0, height_);
    }
    // The bounds start inside out, so if no pixel is found max_x stays below min_x, which is the
    // test for an empty result.
    int min_x = x1, min_y = y1, max_x = x0 - 1, max_y = y0 - 1;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* line = row(y);
        for (int x = x0; x < x1; ++x) {
            if ((line[x] >> 24) == 0) continue;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
    }
    if (max_x < min_x) return Rect2(float(x0), float(y0), 0, 0);
    // Both bounds are inclusive, hence the + 1: visible pixels at x 3 and 5 give a width of 3.
    return Rect2(float(min_x), float(min_y), float(max_x - min_x + 1), float(max_y - min_y + 1));
}

std::optional<PixelImage> PixelImage::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return std::nullopt;
    PixelImage image(converted->w, converted->h);
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than width * 4.
        const auto* source = static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch;
        std::memcpy(image.row(y), source, std::size_t(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

bool PixelImage::save_png(const std::string& path) const {
    if (empty()) return false;
    // The surface borrows the vector's memory instead of copying it. Saving only reads it, which
    // is why the const_cast is acceptable, and freeing the surface leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(pixels_.data()), width_, height_, 32, width_ * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
