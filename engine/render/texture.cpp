// Shared renderer textures and texture regions.
#include "engine/render/texture.hpp"

#include <SDL.h>

namespace engine {

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void*> device_alive,
                 std::string name)
    : texture_(texture), width_(width), height_(height), device_alive_(std::move(device_alive)),
      name_(std::move(name)) {}

Texture::~Texture() {
    auto alive = device_alive_.lock();
    if (texture_ && alive && *alive) SDL_DestroyTexture(texture_);
}

const PixelImage* Texture::pixels() const {
    if (pixels_) return &*pixels_;
    if (pixels_tried_ || source_file_.empty()) return nullptr;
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
    if (region.empty()) return texture->name();
    return texture->name() + "@" + region.to_string();
}

}  // namespace engine
