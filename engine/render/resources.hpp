// What drawing needs beside the renderer: textures by path, the font and its text masks, and
// the flat-style rasters. Made once by the App (or the test harness) and lent to the scene tree.
#pragma once

#include <string>

#include "engine/render/font_cache.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/style_raster.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

class Resources {
public:
    // `asset_root` holds "assets/"; the font is DEFAULT_FONT_PATH under it unless `font_file`
    // names another file.
    Resources(Renderer& renderer, std::string asset_root, std::string font_file = "");

    Renderer& renderer() { return renderer_; }
    TextureCache& textures() { return textures_; }
    FontCache& fonts() { return fonts_; }
    StyleRasterCache& styles() { return styles_; }
    const std::string& asset_root() const { return textures_.asset_root(); }

private:
    Renderer& renderer_;
    TextureCache textures_;
    FontCache fonts_;
    StyleRasterCache styles_;
};

}  // namespace engine
