// Textures by asset path, loaded once and shared. A file that cannot be loaded is tried once,
// recorded in `failed_loads()` (the visual checks report it) and then answered from memory:
// `load` gives a visible fallback texture (a magenta and black checker), `try_load` gives null
// for callers that handle the miss themselves.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class TextureCache {
public:
    TextureCache(Renderer& renderer, std::string asset_root);

    // The texture at an asset path ("assets/ui/pixel/panel_nine.png"), or the fallback.
    TextureRef load(std::string_view path);
    // The texture, or null when the file cannot be loaded.
    TextureRef try_load(std::string_view path);
    // A region of the texture at `path` (the fallback's whole area when the file is missing).
    TextureRegion region(std::string_view path, Rect2 region);
    // A texture made from CPU pixels, not cached by path; it keeps its pixels for scans.
    TextureRef from_pixels(const PixelImage& image, std::string name);
    // The region of `source` cut down to its used (non-transparent) pixels; the source itself
    // when it is fully transparent or has no readable pixels.
    static TextureRegion trimmed(const TextureRegion& source);

    TextureRef fallback();
    bool is_loaded(std::string_view path) const;
    // Every path that failed, once each, in the order of the first failure.
    const std::vector<std::string>& failed_loads() const { return failed_; }
    void clear_failures() { failed_.clear(); }
    const std::string& asset_root() const { return root_; }
    std::size_t size() const { return textures_.size(); }
    Renderer& renderer() { return renderer_; }

private:
    Renderer& renderer_;
    std::string root_;
    std::unordered_map<std::string, TextureRef> textures_;  // null entry: the file failed
    std::vector<std::string> failed_;
    TextureRef fallback_;
};

}  // namespace engine
