// CPU rasterisation of flat boxes: rounded corners (each its own radius), borders and soft
// shadows, anti-aliased, into textures cached by their parameters and whole-pixel size. SDL
// draws neither rounded corners nor blurs, so a flat style with any of these is drawn as one
// cached texture. The cache also keeps other styles baked at their size (nine-patches), so
// each style costs one plain copy per frame.
//
// The shadow is the box's shape, moved by its offset and blurred over its size; it shows only
// outside the box's own shape, so a box with a transparent fill and a shadow is a glow around
// its edge (a focus ring) and does not tint what lies under it.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class Renderer;

struct FlatBoxShape {
    int width = 0;  // the box, whole pixels
    int height = 0;
    Color fill = Color::transparent();
    bool draw_center = true;
    float radius[4] = {0, 0, 0, 0};  // top-left, top-right, bottom-right, bottom-left
    float border[4] = {0, 0, 0, 0};  // left, top, right, bottom
    Color border_color = Color::transparent();
    Color shadow_color = Color::transparent();
    float shadow_size = 0;
    Vec2 shadow_offset;
    bool anti_aliased = true;

    bool has_shadow() const { return shadow_size > 0 && shadow_color.a > 0; }
    std::string key() const;
};

struct FlatBoxRaster {
    PixelImage image;
    Vec2 origin;  // where the box's top-left corner lies inside the image
};

FlatBoxRaster rasterize_flat_box(const FlatBoxShape& shape);

class StyleRasterCache {
public:
    struct Raster {
        TextureRef texture;
        Vec2 origin;
    };

    // At most `max_entries` rasters and about `max_bytes` of pixels are kept.
    explicit StyleRasterCache(Renderer* renderer, std::size_t max_entries = 1024,
                              std::size_t max_bytes = std::size_t(96) << 20);
    // The cached raster of a shape (made on first use); null without a renderer or for an
    // empty shape.
    const Raster* get(const FlatBoxShape& shape);
    // Any other raster under a key of the caller's, made by `make` on first use (null when it
    // gives an empty image).
    const Raster* get(const std::string& key, const std::function<FlatBoxRaster()>& make);

    std::size_t size() const { return entries_.size(); }
    std::size_t misses() const { return misses_; }
    std::size_t bytes() const { return bytes_; }
    void clear();

private:
    struct Entry {
        Raster raster;
        std::size_t bytes;
        std::list<std::string>::iterator order;
    };
    Renderer* renderer_;
    std::size_t max_entries_;
    std::size_t max_bytes_;
    std::size_t misses_ = 0;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> recency_;
};

}  // namespace engine
