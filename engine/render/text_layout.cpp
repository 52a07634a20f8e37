// Line breaking with the Chinese punctuation rules.
#include "engine/render/text_layout.hpp"

#include <algorithm>

#include "engine/render/font_cache.hpp"

namespace engine {

namespace {

// Splits text into paragraphs at "\n" and, when wrapping, fills each line greedily until the next
// character would overflow. It then goes back to the last allowed break, or cuts at the overflow
// if there is none. The two tables here feed can_break_before, which decides where a break is
// allowed. layout_text gathers code points, byte offsets and advances side by side, measures lines
// by summing advances, and cuts each line's text from the original bytes. The three arrays must
// stay the same length.
constexpr char32_t NO_START[] = {
    U'，', U'。', U'！', U'？', U'）', U'、', U'；', U'：', U'」', U'』', U'】', U'》', U'〉', U'〕',
    U'｝', U'］', U'％', U'”', U'’', U'…', U'‥', U'～', U'·', U'・', U',', U'.', U'!', U'?', U';',
    U':', U')', U']', U'}', U'%'};
constexpr char32_t NO_END[] = {U'（', U'「', U'『', U'【', U'《', U'〈', U'〔', U'｛', U'［',
                               U'“', U'‘', U'(', U'[', U'{'};

bool is_space(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Needs i of at least 1. The punctuation rules come first and win even after a space. A break
// falls after a run of spaces, not before it, so "a b" may break only before the b. Between two
// Latin letters there is none, but one wide neighbour is enough.
bool can_break_before(const std::vector<char32_t>& cps, std::size_t i) {
    const char32_t prev = cps[i - 1];
    const char32_t cur = cps[i];
    if (is_no_line_start(cur) || is_no_line_end(prev)) return false;
    if (is_space(prev)) return !is_space(cur);
    if (is_space(cur)) return false;
    return is_wide_breakable(prev) || is_wide_breakable(cur);
}

}  // namespace

bool is_wide_breakable(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x25A0 && cp <= 0x25FF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool is_no_line_start(char32_t cp) {
    return std::find(std::begin(NO_START), std::end(NO_START), cp) != std::end(NO_START);
}

bool is_no_line_end(char32_t cp) {
    return std::find(std::begin(NO_END), std::end(NO_END), cp) != std::end(NO_END);
}

// Takes cp as a valid code point and does not check it. U+4E2D falls in the three-byte case and
// gives E4 B8 AD.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

TextLayout layout_text(FontCache& fonts, std::string_view text, const TextLayoutOptions& options) {
    TextLayout layout;
    layout.line_height = fonts.metrics(options.font_size, options.bold).height;
    const bool wrap = options.wrap && options.max_width > 0;
    constexpr float EPSILON = 0.01f;

    // One paragraph per "\n"; the code points, their byte offsets and advances of each.
    // Scratch buffers kept between calls: layout runs for every label on every text change.
    thread_local std::vector<char32_t> cps;
    thread_local std::vector<std::size_t> offsets;
    thread_local std::vector<float> advances;
    // The buffers outlive the call, so start empty even if an earlier call ended in an exception.
    cps.clear();
    offsets.clear();
    advances.clear();
    auto flush_paragraph = [&](std::size_t paragraph_end) {
        const std::size_t n = cps.size();
        auto emit = [&](std::size_t from, std::size_t to) {
            std::size_t last = to;
            while (last > from && is_space(cps[last - 1])) --last;  // trailing spaces take no room
            float width = 0;
            for (std::size_t k = from; k < last; ++k) width += advances[k];
            // Index n has no offset of its own; it stands for the paragraph's end.
            const std::size_t begin_byte = from < n ? offsets[from] : paragraph_end;
            const std::size_t end_byte = last < n ? offsets[last] : paragraph_end;
            layout.lines.push_back({std::string(text.substr(begin_byte, end_byte - begin_byte)), width});
        };
        // An empty paragraph still gives a line, so "a\n\nb" has three.
        if (!wrap || n == 0) {
            emit(0, n);
        } else {
            std::size_t start = 0;
            while (start < n) {
                float width = 0;
                std::size_t last_break = 0;
                std::size_t end = n;
                for (std::size_t i = start; i < n; ++i) {
                    if (i > start && can_break_before(cps, i)) last_break = i;
                    // The first character is accepted however wide it is, so every line takes at
                    // least one and the loop ends. Spaces may run over the edge, as they are
                    // trimmed later. With advances of 10 and a width of 30, "ab cd" overflows at c
                    // and goes back to the break before it.
                    if (i > start && !is_space(cps[i]) && width + advances[i] > options.max_width + EPSILON) {
                        if (last_break > start) {
                            end = last_break;
                        } else {
                            // No break on this line: cut inside the word. Closing punctuation that
                            // follows stays here, even past max_width.
                            end = i;
                            while (end < n && is_no_line_start(cps[end])) ++end;  // hang it
                        }
                        break;
                    }
                    width += advances[i];
                }
                emit(start, end);
                start = end;
                while (start < n && is_space(cps[start])) ++start;  // a wrapped line starts on text
            }
        }
        cps.clear();
        offsets.clear();
        advances.clear();
    };
    for_each_code_point(text, [&](char32_t cp, std::size_t offset) {
        if (cp == U'\n') {
            flush_paragraph(offset);
            return;
        }
        if (cp == U'\r') return;  // "\r\n" breaks once
        cps.push_back(cp);
        offsets.push_back(offset);
        advances.push_back(fonts.advance(cp, options.font_size, options.bold));
    });
    // The last paragraph has no "\n" to end it. This also gives empty text its one line, and text
    // ending in "\n" a final empty one.
    flush_paragraph(text.size());

    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    const float count = float(layout.lines.size());
    // Three lines of 20 with spacing 4 make 60 + 8 = 68.
    layout.height = count * layout.line_height + std::max(0.0f, count - 1) * options.line_spacing;
    return layout;
}

}  // namespace engine
