// Fonts, glyph metrics and text mask textures.
#include "engine/render/font_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/render/renderer.hpp"
#include "engine/render/text_layout.hpp"

namespace engine {

// Opens fonts on demand and turns text into measurements and finished textures, with every result
// kept in a map so that repeated calls are lookups. The measuring methods and text_texture all get
// their TTF_Font from font(), which also remembers failed opens as null. Text textures share one
// key between entries_ and recency_: a hit moves its key to the front, and a miss renders, stores
// and then trims from the back. At least 16 text textures are allowed, whatever limit is passed
// in.
FontCache::FontCache(std::string font_file, Renderer* renderer, std::size_t max_text_textures)
    : file_(std::move(font_file)), renderer_(renderer), max_entries_(std::max<std::size_t>(16, max_text_textures)) {
    ttf_started_ = TTF_Init() == 0;
}

FontCache::~FontCache() {
    // The textures go first, then the fonts, and TTF_Quit comes last because a font has to be
    // closed while SDL_ttf is still running.
    entries_.clear();
    // The map can hold null for a size that failed to open.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (ttf_started_) TTF_Quit();
}

bool FontCache::ok() {
    // Tries size 16 once and remembers the answer; a failure here makes font() return null from
    // then on.
    if (open_state_ == 0) open_state_ = font(16) ? 1 : -1;
    return open_state_ > 0;
}

TTF_Font* FontCache::font(int size, int outline, bool bold) {
    if (!ttf_started_ || open_state_ < 0) return nullptr;
    size = std::clamp(size, 1, 512);
    outline = std::clamp(outline, 0, 64);
    // The key is built from the clamped values, so sizes 512 and 900 share one open font.
    const auto key = std::make_tuple(size, outline, bold);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(file_.c_str(), size);
    if (opened) {
        TTF_SetFontKerning(opened, 0);  // widths are sums of advances, as the layout measures
        // Hard-edged glyphs: the pixel font stays crisp at sizes off its 16-px grid, like the
        // nearest-filtered pixel art around it.
        TTF_SetFontHinting(opened, TTF_HINTING_MONO);
        if (outline > 0) TTF_SetFontOutline(opened, outline);
        if (bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    } else if (fonts_.empty()) {
        // Only a failure on the very first open condemns the file as a whole. A later one is
        // stored as null for its own size, and other sizes go on working.
        open_state_ = -1;
    }
    fonts_.emplace(key, opened);
    return opened;
}

FontMetrics FontCache::metrics(int size, bool bold) {
    const auto key = std::make_pair(size, bold);
    if (auto found = metrics_.find(key); found != metrics_.end()) return found->second;
    FontMetrics m;
    if (TTF_Font* f = font(size, 0, bold)) {
        m.height = float(TTF_FontHeight(f));
        m.ascent = float(TTF_FontAscent(f));
    }
    metrics_.emplace(key, m);
    return m;
}

float FontCache::advance(char32_t code_point, int size, bool bold) {
    // Packs three values without overlap: the code point in the low 32 bits, bold in bit 32, the
    // size from bit 33 up.
    const std::uint64_t key = (std::uint64_t(std::uint32_t(size)) << 33) | (std::uint64_t(bold) << 32) |
                              std::uint64_t(code_point);
    if (auto found = advances_.find(key); found != advances_.end()) return found->second;
    float result = 0;
    if (TTF_Font* f = font(size, 0, bold)) {
        int min_x = 0, max_x = 0, min_y = 0, max_y = 0, adv = 0;
        if (TTF_GlyphMetrics32(f, std::uint32_t(code_point), &min_x, &max_x, &min_y, &max_y, &adv) == 0)
            result = float(adv);
    }
    advances_.emplace(key, result);
    return result;
}

float FontCache::text_width(std::string_view text, int size, bool bold) {
    float widest = 0, width = 0;
    for_each_code_point(text, [&](char32_t cp, std::size_t) {
        if (cp == U'\n') {
            widest = std::max(widest, width);
            width = 0;
        } else {
            width += advance(cp, size, bold);
        }
    });
    return std::max(widest, width);
}

bool FontCache::has_glyph(char32_t code_point) {
    TTF_Font* f = font(16);
    return f && TTF_GlyphIsProvided32(f, std::uint32_t(code_point)) != 0;
}

TextureRef FontCache::text_texture(std::string_view text, int size, Color color, int outline,
                                   Color outline_color, bool bold) {
    if (text.empty() || !renderer_) return nullptr;
    // An invisible outline is treated as none, so its colour does not split the cache: the key
    // then holds 0 in its place.
    if (outline_color.a <= 0) outline = 0;
    char head[96];
    std::snprintf(head, sizeof head, "%d|%d|%d|%08x|%08x|", size, outline, int(bold), PixelImage::pack(color),
                  outline > 0 ? PixelImage::pack(outline_color) : 0u);
    std::string key(head);
    key.append(text);
    if (auto found = entries_.find(key); found != entries_.end()) {
        // Splicing moves the list node without invalidating the iterator stored in the entry.
        recency_.splice(recency_.begin(), recency_, found->second.order);
        return found->second.texture;
    }
    TextureRef texture;
    const std::string line(text);
    const SDL_Color fill{color.r8(), color.g8(), color.b8(), color.a8()};
    SDL_Surface* surface = nullptr;
    if (TTF_Font* f = font(size, 0, bold)) surface = TTF_RenderUTF8_Blended(f, line.c_str(), fill);
    if (surface && outline > 0) {
        // The stroked text in the outline colour, with the fill laid over it.
        const SDL_Color edge{outline_color.r8(), outline_color.g8(), outline_color.b8(), outline_color.a8()};
        TTF_Font* stroked = font(size, outline, bold);
        SDL_Surface* under = stroked ? TTF_RenderUTF8_Blended(stroked, line.c_str(), edge) : nullptr;
        if (under) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            // The stroked surface extends by the outline size on each side, so with outline 2 the
            // fill is laid at (2, 2) to sit in the middle of its stroke.
            SDL_Rect at{outline, outline, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, under, &at);
            SDL_FreeSurface(surface);
            surface = under;
        }
    }
    if (surface) {
        texture = renderer_->adopt_texture(SDL_CreateTextureFromSurface(renderer_->sdl(), surface), surface->w,
                                           surface->h, "<text>");
        SDL_FreeSurface(surface);
    }
    // A null texture is stored too, so a text that failed to render is not tried again until its
    // entry is dropped.
    recency_.push_front(key);
    entries_.emplace(std::move(key), Entry{texture, recency_.begin()});
    trim();
    return texture;
}

void FontCache::clear_text_textures() {
    entries_.clear();
    recency_.clear();
}

void FontCache::trim() {
    while (entries_.size() > max_entries_ && !recency_.empty()) {
        // The map entry is erased first because its key is read from the list node that pop_back
        // destroys.
        entries_.erase(recency_.back());
        recency_.pop_back();
    }
}

}  // namespace engine
