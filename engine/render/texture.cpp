// Shared renderer textures and texture regions.
#include "engine/render/texture.hpp"

#include <algorithm>

#include <SDL.h>

namespace engine {

// Owns an SDL texture and answers whether its pixels are opaque, in a region or inside an inset.
// Both queries read a CPU copy through pixels(), which loads the source file when first needed,
// and remember their answers, so these const methods do write to cached state. A TextureRegion
// names a part of a texture, or all of it when its rectangle is empty.
Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void*> device_alive,
                 std::string name)
    : texture_(texture), width_(width), height_(height), device_alive_(std::move(device_alive)),
      name_(std::move(name)) {}

Texture::~Texture() {
    // SDL frees a renderer's textures along with it, so the handle is destroyed only while the
    // device token is still set.
    auto alive = device_alive_.lock();
    if (texture_ && alive && *alive) SDL_DestroyTexture(texture_);
}

bool Texture::is_region_opaque(int x, int y, int width, int height) const {
    if (opaque_) return true;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_ ||
        width_ > 0xFFFF || height_ > 0xFFFF)
        return false;
    // Packs the four numbers into 16 bits each; the bounds checks above guarantee that they fit.
    const std::uint64_t key = std::uint64_t(x) | std::uint64_t(y) << 16 | std::uint64_t(width) << 32 |
                              std::uint64_t(height) << 48;
    if (auto found = opaque_regions_.find(key); found != opaque_regions_.end()) return found->second;
    bool opaque = false;
    // A CPU copy of another size cannot be matched to the texture's pixels, so the answer stays
    // false.
    if (const PixelImage* image = pixels(); image && image->width() == width_ && image->height() == height_) {
        opaque = true;
        for (int row = y; row < y + height && opaque; ++row) {
            const std::uint32_t* line = image->row(row);
            for (int column = x; column < x + width && opaque; ++column) opaque = (line[column] >> 24) == 0xFF;
        }
    }
    opaque_regions_.emplace(key, opaque);
    return opaque;
}

// How many pixels to trim from every side so that the rest is fully opaque; -1 when unknown or too
// deep to be useful.
int Texture::opaque_inset() const {
    if (opaque_) return 0;
    if (opaque_inset_) return *opaque_inset_;
    int inset = -1;
    const bool held_before = pixels_.has_value();
    if (const PixelImage* image = pixels(); image && image->width() == width_ && image->height() == height_) {
        inset = 0;
        for (int row = 0; row < height_; ++row) {
            const std::uint32_t* line = image->row(row);
            for (int column = 0; column < width_; ++column) {
                if ((line[column] >> 24) == 0xFF) continue;
                // Distance to the nearest side. In a 100 by 40 picture, a see-through pixel at
                // column 3, row 10 has edge 3, so the inset must be at least 4.
                const int edge = std::min(std::min(column, row), std::min(width_ - 1 - column, height_ - 1 - row));
                inset = std::max(inset, edge + 1);
            }
        }
        // See-through pixels deep inside: nothing worth knowing.
        if (inset * 4 > std::min(width_, height_)) inset = -1;
    }
    // Read only for this: a large picture's CPU copy is not worth keeping (read again if needed).
    if (!held_before && pixels_) {
        // Clearing the flag as well lets pixels() load the file again later.
        pixels_.reset();
        pixels_tried_ = false;
    }
    opaque_inset_ = inset;
    return inset;
}

const PixelImage* Texture::pixels() const {
    if (pixels_) return &*pixels_;
    if (pixels_tried_ || source_file_.empty()) return nullptr;
    // Set before loading, so a file that fails is not tried on every call.
    pixels_tried_ = true;
    pixels_ = PixelImage::load(source_file_);
    return pixels_ ? &*pixels_ : nullptr;
}

Rect2 TextureRegion::source_rect() const {
    if (!texture) return {};
    if (region.empty()) return Rect2(0, 0, float(texture->width()), float(texture->height()));
    return region;
}

std::string TextureRegion::key() const {
    if (!texture) return {};
    // A whole-texture region uses the bare name, so it shares its key with every other such region
    // of a texture with that name.
    if (region.empty()) return texture->name();
    return texture->name() + "@" + region.to_string();
}

}  // namespace engine
