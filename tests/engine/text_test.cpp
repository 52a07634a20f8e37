// Text: the font covers the game's texts and symbols; widths are sums of advances; wrapping
// breaks between Chinese characters, keeps closing punctuation off a line's start and Latin
// words whole; labels measure their text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/asset_paths.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/label.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;

class TextTest : public ::testing::Test {
protected:
    FontCache fonts{resolve_asset_path(find_asset_root(), DEFAULT_FONT_PATH), nullptr};

    std::vector<std::string> wrap(std::string_view text, float width, int size = 16) {
        TextLayoutOptions options;
        options.font_size = size;
        options.wrap = true;
        options.max_width = width;
        std::vector<std::string> lines;
        for (const TextLine& line : layout_text(fonts, text, options).lines) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(TextTest, TheFontCoversTheGamesSymbolsAndTexts) {
    ASSERT_TRUE(fonts.ok()) << "the font is placed under the build tree's assets/fonts/";
    const std::u32string needed =
        U"↑↓→←·×◆◇＋…“”\u3000，。！？）（：；、"
        U"菌穴前哨第关河湾计划每日委托装备物品重新游玩探索档案共鸣转动生命经验挂件规则诺伊"
        U"蔬菜汤已用携带补给未耗尽净水污染债务狸宝的故事返回牧场城镇";
    for (char32_t cp : needed) EXPECT_TRUE(fonts.has_glyph(cp)) << "U+" << std::hex << std::uint32_t(cp);
}

TEST_F(TextTest, WidthIsTheSumOfAdvancesAndTheWidestLine) {
    // The pixel font: Chinese characters are one em wide, Latin letters half of one.
    EXPECT_FLOAT_EQ(fonts.text_width("转动", 16), 32);
    EXPECT_FLOAT_EQ(fonts.text_width("LV16", 16), 32);
    EXPECT_FLOAT_EQ(fonts.text_width("生命\n经验 0 / 50", 16), 16 * 2 + 8 * 7);
    EXPECT_FLOAT_EQ(fonts.text_width("转动", 32), 64);
    EXPECT_FLOAT_EQ(fonts.text_width("", 16), 0);
}

TEST_F(TextTest, WrappingBreaksBetweenChineseCharactersAndKeepsPunctuationOffLineStarts) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Between any two characters.
        {"一二三四五六", 64, {"一二三四", "五六"}},
        // "，" would start line two: the character before it comes down with it.
        {"一二三四，五六", 64, {"一二三", "四，五六"}},
        // Closing punctuation in a row, and a closing quote.
        {"一二三。”四", 48, {"一二", "三。”", "四"}},
        // An opening bracket never ends a line: it goes down with what it opens.
        {"一二三（四五）", 64, {"一二三", "（四五）"}},
        // Latin words stay whole and break at spaces; spaces at the break vanish.
        {"hello world again", 96, {"hello world", "again"}},
        // Chinese next to Latin breaks either side; the Latin word moves whole.
        {"中文Latin中文", 72, {"中文Latin", "中文"}},
        {"中文中Latin", 40, {"中文", "中", "Latin"}},
        // "\n" always breaks, wrapping or not.
        {"一二\n三", 200, {"一二", "三"}},
        // A word longer than the line is cut where it overflows.
        {"abcdefghij", 40, {"abcde", "fghij"}},
        // A line of nothing but closing punctuation hangs rather than starting a line with it.
        {"一，，，", 16, {"一，，，"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text;
}

TEST_F(TextTest, MixedParagraphFitsItsWidthAndLosesNoCharacter) {
    const std::string text =
        "狸宝在河湾边种下了第一棵树，Noah 说：“明天我们再来浇水！”这段文字混合了中文与 Latin words，"
        "换行时不会让逗号、句号或感叹号出现在行首。";
    TextLayoutOptions options;
    options.wrap = true;
    options.max_width = 200;
    options.line_spacing = 3;
    const TextLayout layout = layout_text(fonts, text, options);
    ASSERT_GT(layout.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 200.0f) << line.text;
        std::u32string cps;
        for_each_code_point(line.text, [&](char32_t cp, std::size_t) { cps.push_back(cp); });
        ASSERT_FALSE(cps.empty());
        EXPECT_FALSE(is_no_line_start(cps.front())) << line.text;
        EXPECT_FALSE(is_no_line_end(cps.back())) << line.text;
        joined += line.text;
    }
    // Only the spaces at breaks may go.
    auto strip = [](std::string s) {
        std::erase(s, ' ');
        return s;
    };
    EXPECT_EQ(strip(joined), strip(text));
    const float n = float(layout.lines.size());
    EXPECT_FLOAT_EQ(layout.height, n * layout.line_height + (n - 1) * 3);
}

TEST_F(TextTest, MalformedUtf8ReadsAsReplacementCharacters) {
    std::u32string cps;
    for_each_code_point(std::string("a\xFF\xE4\xB8") + "中", [&](char32_t cp, std::size_t) { cps.push_back(cp); });
    EXPECT_EQ(cps, (std::u32string{U'a', 0xFFFD, 0xFFFD, 0xFFFD, U'中'}));
}

class LabelTest : public engine_test::HarnessTest {};

TEST_F(LabelTest, MinimumSizeIsTheMeasuredTextPlusTheBackgroundMargins) {
    auto* label = h.root().make_child<Label>("第 01 关\n菌穴前哨");
    label->set_font_size(16);
    label->set_line_spacing(2);
    const float line = h.fonts().metrics(16).height;
    EXPECT_EQ(label->minimum_size(), Vec2(16 * 2 + 8 * 4, 2 * line + 2));
    EXPECT_EQ(label->size(), label->minimum_size()) << "a free label grows to its text";
    label->set_text("");
    EXPECT_FLOAT_EQ(label->minimum_size().x, 0);
    EXPECT_FLOAT_EQ(label->minimum_size().y, line) << "an empty label keeps one line";
    label->set_font_size(29);
    EXPECT_FLOAT_EQ(label->minimum_size().y, h.fonts().metrics(29).height);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInItsRectangle) {
    auto* label = engine_test::place<Label>(h.root(), Rect2(0, 0, 200, 100), "中中");
    label->set_font_size(16);
    label->set_font_color(Color::white());
    label->set_h_align(HAlign::Right);
    label->set_v_align(VAlign::Bottom);
    h.step();
    auto image = h.render();
    ASSERT_TRUE(image);
    // The view is cleared to opaque black: look for the white glyph pixels instead.
    int min_x = 999, max_x = -1, max_y = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (image->at(x, y).r > 128) {
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                max_y = std::max(max_y, y);
            }
    EXPECT_GE(min_x, 200 - 32);
    EXPECT_LE(max_x, 199);
    EXPECT_GE(max_y, 100 - int(h.fonts().metrics(16).height));
}

}  // namespace
