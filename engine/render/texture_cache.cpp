// Loading textures by path, with the fallback for missing files.
#include "engine/render/texture_cache.hpp"

#include "engine/render/asset_paths.hpp"

namespace engine {

// Answers texture requests by asset path from one map that holds misses as well as hits. Path
// lookups go through try_load, which stores whatever it got, null included; load and region then
// swap a null for one shared checker texture. Textures made by from_pixels and the checker itself
// never enter the map, so is_loaded and size do not count them.
TextureCache::TextureCache(Renderer& renderer, std::string asset_root)
    : renderer_(renderer), root_(std::move(asset_root)) {}

TextureRef TextureCache::try_load(std::string_view path) {
    const std::string key(path);
    if (auto found = textures_.find(key); found != textures_.end()) return found->second;
    TextureRef texture;
    const std::string file = resolve_asset_path(root_, path);
    if (auto image = PixelImage::load(file)) {
        texture = renderer_.create_texture(*image, key);
        if (texture) texture->set_source_file(file);
    }
    // Reached once per path, because the null stored below answers later calls. clear_failures
    // empties this list but not the map, so a failed path is neither retried nor listed again.
    if (!texture) failed_.push_back(key);
    textures_.emplace(key, texture);
    return texture;
}

TextureRef TextureCache::load(std::string_view path) {
    if (TextureRef texture = try_load(path)) return texture;
    return fallback();
}

TextureRegion TextureCache::region(std::string_view path, Rect2 region) {
    TextureRef texture = try_load(path);
    // The requested region is dropped here, since it was measured in the pixels of the file that
    // did not load.
    if (!texture) return TextureRegion(fallback());
    return TextureRegion(std::move(texture), region);
}

TextureRef TextureCache::from_pixels(const PixelImage& image, std::string name) {
    return renderer_.create_texture(image, std::move(name), true);
}

TextureRegion TextureCache::trimmed(const TextureRegion& source) {
    if (!source.texture) return source;
    const PixelImage* pixels = source.texture->pixels();
    if (!pixels) return source;
    const Rect2 used = pixels->used_rect(source.source_rect());
    // An empty region would stand for the whole texture, so a fully transparent cell would turn
    // into its entire sheet.
    if (used.empty()) return source;
    return TextureRegion(source.texture, used);
}

TextureRef TextureCache::fallback() {
    if (fallback_) return fallback_;
    // 16 × 16 checker of 4-px magenta and black squares: unmistakable on any page.
    PixelImage image(16, 16);
    // Integer division numbers the squares: (0, 0) sums to 0 and is magenta, (4, 0) sums to 1 and
    // is black, (4, 4) sums to 2 and is magenta again.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.set(x, y, ((x / 4 + y / 4) % 2 == 0) ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255});
    // When creation fails this stays null, so the next call tries again.
    fallback_ = renderer_.create_texture(image, "<fallback>", true);
    if (fallback_) fallback_->mark_fallback();
    return fallback_;
}

bool TextureCache::is_loaded(std::string_view path) const {
    auto found = textures_.find(std::string(path));
    return found != textures_.end() && found->second != nullptr;
}

}  // namespace engine
