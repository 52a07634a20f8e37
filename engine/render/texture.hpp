// A texture on the renderer, shared by everything that draws it, and a region of one (an atlas
// cell, a sprite-sheet frame). Textures keep no CPU copy of their pixels unless asked: `pixels()`
// reads the file again on first use, or returns the buffer the texture was made from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/geometry.hpp"
#include "engine/render/pixel_image.hpp"

struct SDL_Texture;

namespace engine {

enum class TextureFilter { Inherit, Nearest, Linear };

// Always made shared (the renderer makes them): a recorded frame keeps the textures it draws alive
// until it has been executed.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Takes ownership of `texture`. `device_alive` watches the renderer: once it is gone the
    // SDL texture has been freed with it and is not destroyed again.
    Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void*> device_alive,
            std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {float(width_), float(height_)}; }
    // The asset path it was loaded from, or the name it was given.
    const std::string& name() const { return name_; }
    bool is_fallback() const { return fallback_; }
    // Every pixel fully opaque: drawn without blending when nothing makes it translucent.
    bool is_opaque() const { return opaque_; }
    void set_opaque(bool opaque) { opaque_ = opaque; }
    // Every pixel of the rectangle (whole pixels, inside the texture) fully opaque, judged from
    // the CPU pixels once per rectangle; false when they cannot be read.
    bool is_region_opaque(int x, int y, int width, int height) const;
    // How far from the texture's edges its see-through pixels lie: every pixel at least this
    // many pixels inside every edge is opaque (0 for an opaque texture; -1 when the pixels cannot
    // be read or see-through pixels lie deep inside). Judged once from the CPU pixels.
    int opaque_inset() const;
    // A number unique among the textures of one renderer (0 when not given), for cache keys
    // that must not confuse a new texture with a freed one at the same address.
    std::uint64_t serial() const { return serial_; }
    void set_serial(std::uint64_t serial) { serial_ = serial; }

    // The CPU pixels: the kept buffer, or the file read again once (null when it cannot be).
    const PixelImage* pixels() const;

    // Set by the cache.
    void keep_pixels(PixelImage image) { pixels_ = std::move(image); }
    void set_source_file(std::string file) { source_file_ = std::move(file); }
    void mark_fallback() { fallback_ = true; }

    // The scale mode last set on the SDL texture (-1: none yet). The renderer flushes before
    // changing it, because SDL reads it when the batch runs, not when a draw is queued.
    mutable int applied_scale_mode = -1;

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::weak_ptr<void*> device_alive_;
    std::string name_;
    std::string source_file_;
    bool fallback_ = false;
    bool opaque_ = false;
    std::uint64_t serial_ = 0;
    mutable std::optional<PixelImage> pixels_;
    mutable bool pixels_tried_ = false;
    mutable std::optional<int> opaque_inset_;
    mutable std::unordered_map<std::uint64_t, bool> opaque_regions_;
};

using TextureRef = std::shared_ptr<Texture>;

// A texture, whole or a rectangle of it. An empty region means the whole texture.
struct TextureRegion {
    TextureRef texture;
    Rect2 region;  // in the texture's pixels; empty: the whole texture

    TextureRegion() = default;
    TextureRegion(TextureRef texture_) : texture(std::move(texture_)) {}
    TextureRegion(TextureRef texture_, Rect2 region_) : texture(std::move(texture_)), region(region_) {}

    bool valid() const { return texture != nullptr; }
    explicit operator bool() const { return valid(); }
    // The source rectangle in the texture's pixels.
    Rect2 source_rect() const;
    Vec2 size() const { return source_rect().size; }
    // The texture's name, followed by the region's text form when it is a region, so two
    // regions of one sheet have different keys.
    std::string key() const;
    friend bool operator==(const TextureRegion& x, const TextureRegion& y) {
        return x.texture == y.texture && x.region == y.region;
    }
};

}  // namespace engine
