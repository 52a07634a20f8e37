// Breaking text into lines for a width. "\n" always breaks. With wrapping on, a line may break
// between any two Chinese (or other East Asian wide) characters and after a space between Latin
// words; closing punctuation ("，。！？）" and the like) never starts a line and opening
// punctuation ("（“") never ends one: the character before is carried down with it instead. A
// word or run that fits no line is cut where it overflows, with closing punctuation left
// hanging at the end of the line rather than starting the next one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontCache;

// Calls fn(code_point, byte_offset) for each code point of UTF-8 text; malformed bytes read as
// U+FFFD, one per byte.
template <typename Fn>
void for_each_code_point(std::string_view text, Fn&& fn);

bool is_wide_breakable(char32_t cp);  // Chinese, kana, fullwidth forms, CJK punctuation
bool is_no_line_start(char32_t cp);   // closing punctuation
bool is_no_line_end(char32_t cp);     // opening punctuation
void append_utf8(std::string& out, char32_t cp);

struct TextLayoutOptions {
    int font_size = 16;
    bool bold = false;
    bool wrap = false;
    float max_width = 0;     // wrapping width; wrapping is off when 0 or less
    float line_spacing = 0;  // extra pixels between lines
};

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;  // at least one, empty for an empty text
    float width = 0;              // the widest line
    float height = 0;             // lines × line height + spacings between them
    float line_height = 0;
};

TextLayout layout_text(FontCache& fonts, std::string_view text, const TextLayoutOptions& options);

// ---------------------------------------------------------------------------------------------

template <typename Fn>
void for_each_code_point(std::string_view text, Fn&& fn) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        std::size_t length = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            length = 2;
        } else if ((c >> 4) == 0xE) {
            length = 3;
        } else if ((c >> 3) == 0x1E) {
            length = 4;
        }
        if (length > 1) {
            bool valid = i + length <= n;
            char32_t value = c & (0x7F >> length);
            for (std::size_t k = 1; valid && k < length; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) valid = false;
                value = (value << 6) | (s[i + k] & 0x3F);
            }
            if (valid) {
                cp = value;
            } else {
                length = 1;
            }
        }
        fn(cp, i);
        i += length;
    }
}

}  // namespace engine
