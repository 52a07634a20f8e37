// Fonts and rendered text on SDL2_ttf, for the one pixel font of the game (any TrueType/OpenType
// file works). Fonts are opened once per (size, outline, bold); glyph advances are cached per
// size, so measuring and laying out text never touches FreeType twice for the same glyph.
//
// Text textures are the finished text, cached per (text, size, outline, bold, colours) and
// trimmed least recently used: the fill colour over the outline colour, the outline being the
// text stroked by the outline size, so the texture's top-left lies (outline, outline) up and
// left of the text's own. Drawing one is a single plain copy (no colour modulation), which
// matters on the software renderer. Bold is SDL_ttf's synthetic emboldening. Glyphs use
// FreeType's monochrome hinting: hard pixel edges at every size.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Renderer;

struct FontMetrics {
    float height = 0;  // the font's line height at this size
    float ascent = 0;
};

class FontCache {
public:
    // `renderer` may be null: then text can be measured and laid out but not drawn.
    FontCache(std::string font_file, Renderer* renderer, std::size_t max_text_textures = 1024);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // False when the font file could not be opened (every size then measures as zero).
    bool ok();
    const std::string& font_file() const { return file_; }

    // The open font, or null. Sizes are clamped to 1..512.
    TTF_Font* font(int size, int outline = 0, bool bold = false);
    FontMetrics metrics(int size, bool bold = false);
    // The horizontal advance of one code point at this size (0 for a missing font).
    float advance(char32_t code_point, int size, bool bold = false);
    // The width of a text: the widest of its lines when it holds "\n".
    float text_width(std::string_view text, int size, bool bold = false);
    bool has_glyph(char32_t code_point);

    // A single line of text in `color`, outlined in `outline_color` when `outline` > 0; null
    // for an empty text or without a renderer.
    TextureRef text_texture(std::string_view text, int size, Color color = Color::white(), int outline = 0,
                            Color outline_color = Color::black(), bool bold = false);

    std::size_t text_texture_count() const { return entries_.size(); }
    std::size_t max_text_textures() const { return max_entries_; }
    void clear_text_textures();

private:
    struct Entry {
        TextureRef texture;
        std::list<std::string>::iterator order;
    };
    void trim();

    std::string file_;
    Renderer* renderer_;
    std::size_t max_entries_;
    bool ttf_started_ = false;
    int open_state_ = 0;  // 0 unknown, 1 ok, -1 failed
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::map<std::pair<int, bool>, FontMetrics> metrics_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> recency_;  // most recently used first
};

}  // namespace engine
