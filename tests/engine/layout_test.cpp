// Layout: anchors and presets, minimum sizes, size flags, and each container's placement as
// numbers. Layout is lazy: nothing moves until the tree lays out before drawing.
#include <gtest/gtest.h>

#include "engine/ui/box_container.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;
using engine_test::HarnessTest;
using engine_test::place;

// A child of a fixed minimum size.
Control* block(Node& parent, Vec2 min, int h_flags = SIZE_FILL, int v_flags = SIZE_FILL, const char* name = "") {
    auto* c = parent.make_child<ColorRect>(Color::white(), name);
    c->set_custom_minimum_size(min);
    c->set_h_size_flags(h_flags);
    c->set_v_size_flags(v_flags);
    return c;
}

// Positions are relative to the parent, not to the screen. The name in the message tells which of
// several nodes failed.
void expect_rect(const Control* c, Rect2 want) {
    EXPECT_FLOAT_EQ(c->position().x, want.position.x) << c->name();
    EXPECT_FLOAT_EQ(c->position().y, want.position.y) << c->name();
    EXPECT_FLOAT_EQ(c->size().x, want.size.x) << c->name();
    EXPECT_FLOAT_EQ(c->size().y, want.size.y) << c->name();
}

class LayoutTest : public HarnessTest {};

TEST_F(LayoutTest, AnchorsPresetsAndTheMinimumSize) {
    auto* full = h.root().make_child<Control>("Full");
    full->set_anchors_and_offsets_preset(LayoutPreset::FullRect, 10);
    // The numbers come from a root of 720 × 1280 with 10 taken off on each side. They hold without
    // a step, so a preset on a free control takes effect at once.
    expect_rect(full, Rect2(10, 10, 700, 1260));

    auto* corner = full->make_child<Control>("Corner");
    // The size is set before the preset, because the preset places the control by the size it has:
    // 700 - 100 - 5 = 595 and 1260 - 40 - 5 = 1215.
    corner->set_size({100, 40});
    corner->set_anchors_and_offsets_preset(LayoutPreset::BottomRight, 5);
    expect_rect(corner, Rect2(595, 1215, 100, 40));
    auto* center = full->make_child<Control>("Center");
    center->set_size({200, 100});
    center->set_anchors_and_offsets_preset(LayoutPreset::Center);
    // Half of what is left on each axis: (700 - 200) / 2 = 250 and (1260 - 100) / 2 = 580.
    expect_rect(center, Rect2(250, 580, 200, 100));

    // Resizing the parent moves anchored children by their anchors.
    full->set_offset(SIDE_RIGHT, -110);
    h.step();
    expect_rect(corner, Rect2(495, 1215, 100, 40));

    // A real-valued free placement stays real: a tile 45.33 px wide.
    auto* tile = place(*full, Rect2(45.333f, 0, 45.333f, 45.333f));
    EXPECT_FLOAT_EQ(tile->rect().end().x, 90.666f);

    // The minimum size wins over a smaller size, growing towards the end.
    auto* small = place(*full, Rect2(100, 100, 10, 10));
    small->set_custom_minimum_size({64, 56});
    h.tree().update_layout();
    expect_rect(small, Rect2(100, 100, 64, 56));
    // The minimum adds 54 to the width and 46 to the height. Both splits the 54 evenly, 100 - 27 =
    // 73, and Begin puts all 46 before the start, 100 - 46 = 54.
    small->set_grow_direction(GrowDirection::Both, GrowDirection::Begin);
    expect_rect(small, Rect2(73, 54, 64, 56));
}

TEST_F(LayoutTest, LayoutWaitsForTheFrame) {
    auto* box = place<VBox>(h.root(), Rect2(0, 0, 100, 300));
    Control* a = block(*box, {10, 40});
    h.step();
    Control* b = block(*box, {10, 40});
    EXPECT_FLOAT_EQ(b->position().y, 0) << "not placed before the layout pass";
    // Two blocks of 40 and the default gap of 4 make 84. The sum already counts b, although b has
    // not been placed yet.
    EXPECT_FLOAT_EQ(box->minimum_size().y, 84) << "minimum sizes are always current";
    h.tree().update_layout();
    EXPECT_FLOAT_EQ(b->position().y, 44);
    a->hide();
    h.step();
    // The gap goes together with the hidden child; otherwise b would sit at 4.
    EXPECT_FLOAT_EQ(b->position().y, 0) << "hidden children take no room";
}

TEST_F(LayoutTest, BoxSharesFreeSpaceByStretchRatioRespectingMinimums) {
    auto* row = place<HBox>(h.root(), Rect2(0, 0, 400, 50));
    row->set_separation(10);
    // Without the expand flag this child keeps its minimum of 50 and takes no part in sharing the
    // free width. Its shrink flag centres it across the row: (50 - 20) / 2 = 15.
    Control* fixed = block(*row, {50, 20}, SIZE_FILL, SIZE_SHRINK_CENTER, "Fixed");
    Control* one = block(*row, {0, 0}, SIZE_EXPAND_FILL, SIZE_FILL, "One");
    Control* two = block(*row, {0, 0}, SIZE_EXPAND_FILL, SIZE_SHRINK_END, "Two");
    two->set_stretch_ratio(2);
    two->set_custom_minimum_size({0, 30});
    h.step();
    // Free: 400 - 50 - 2 × 10 = 330, shared 1 : 2.
    expect_rect(fixed, Rect2(0, 15, 50, 20));
    expect_rect(one, Rect2(60, 0, 110, 50));
    expect_rect(two, Rect2(180, 20, 220, 30));

    // A child whose minimum beats its share keeps its minimum; the others share the rest.
    one->set_custom_minimum_size({200, 0});
    h.step();
    EXPECT_FLOAT_EQ(one->size().x, 200);
    // The share of 110 is below the new minimum of 200, so that child is fixed at 200 and what
    // remains, 330 - 200 = 130, goes to the other. It then starts at 50 + 10 + 200 + 10 = 270.
    EXPECT_FLOAT_EQ(two->size().x, 130);
    EXPECT_FLOAT_EQ(two->position().x, 270);
}

TEST_F(LayoutTest, BoxAlignmentAndCrossAxisFlags) {
    auto* column = place<VBox>(h.root(), Rect2(0, 0, 100, 200));
    column->set_separation(4);
    // Neither block expands along the column, so free height is left over for the alignment to
    // place. The horizontal flags work on their own: (100 - 40) / 2 = 30 here and 100 - 40 = 60
    // for the next.
    Control* a = block(*column, {40, 30}, SIZE_SHRINK_CENTER, SIZE_FILL, "A");
    Control* b = block(*column, {40, 30}, SIZE_SHRINK_END, SIZE_FILL, "B");
    column->set_alignment(BoxAlignment::Center);
    h.step();
    // Content 64 tall in 200: starts at 68.
    expect_rect(a, Rect2(30, 68, 40, 30));
    expect_rect(b, Rect2(60, 102, 40, 30));
    column->set_alignment(BoxAlignment::End);
    h.step();
    EXPECT_FLOAT_EQ(b->rect().end().y, 200);
    // Along the box the minimums and gaps add up, 30 + 4 + 30 = 64; across it the widest child
    // counts, 40. The alignment changes neither.
    EXPECT_EQ(column->minimum_size(), Vec2(40, 64));
}

TEST_F(LayoutTest, MarginCenterAndPanelContainers) {
    auto* margin = place<MarginContainer>(h.root(), Rect2(0, 0, 300, 200));
    // The order is left, top, right, bottom: the inner width is 300 - 10 - 30 = 260 and the height
    // 200 - 20 - 40 = 140.
    margin->set_margins(10, 20, 30, 40);
    Control* inner = block(*margin, {50, 50}, SIZE_FILL, SIZE_FILL);
    // The odd size leaves halves to settle: (301 - 100) / 2 = 100.5 and (101 - 50) / 2 = 25.5,
    // which are placed at 100 and 25.
    auto* center = place<CenterContainer>(h.root(), Rect2(300, 0, 301, 101));
    Control* badge = block(*center, {100, 50});
    auto* panel = place<PanelContainer>(h.root(), Rect2(0, 300, 10, 10));
    // The panel shares this style object with the test, so a later change to it must reach the
    // panel without setting the style again.
    auto style = std::make_shared<StyleBoxFlat>(Color::black());
    style->set_content_margin(SIDE_LEFT, 28);
    style->set_content_margin(SIDE_RIGHT, 28);
    style->set_content_margin(SIDE_TOP, 24);
    style->set_content_margin(SIDE_BOTTOM, 24);
    panel->set_panel_style(style);
    Control* content = block(*panel, {100, 40});
    h.step();
    expect_rect(inner, Rect2(10, 20, 260, 140));
    EXPECT_EQ(margin->minimum_size(), Vec2(90, 110));
    expect_rect(badge, Rect2(100, 25, 100, 50));  // centred at whole pixels
    // 100 + 28 + 28 = 156 and 40 + 24 + 24 = 88, both more than the 10 × 10 the panel was given.
    EXPECT_EQ(panel->size(), Vec2(156, 88)) << "grown to the content plus the style's margins";
    expect_rect(content, Rect2(28, 24, 100, 40));
    // Changing the style's margins in place re-lays the panel.
    style->set_content_margin(SIDE_LEFT, 8);
    h.step();
    EXPECT_FLOAT_EQ(content->position().x, 8);
}

TEST_F(LayoutTest, GridColumnsRowsAndExpandingColumns) {
    auto* grid = place<GridContainer>(h.root(), Rect2(0, 0, 300, 100), 3);
    grid->set_separation(10, 5);
    Control* c0 = block(*grid, {40, 20});
    Control* c1 = block(*grid, {60, 10}, SIZE_EXPAND_FILL);
    Control* c2 = block(*grid, {30, 30});
    // The fourth child wraps to the first column of a second row and widens that column from 40 to
    // 50. It starts at y 30 + 5 = 35.
    Control* c3 = block(*grid, {50, 15});
    h.step();
    EXPECT_EQ(grid->minimum_size(), Vec2(50 + 60 + 30 + 20, 30 + 15 + 5));
    // Column widths 50, 60 + the free 140, 30; rows 30 and 15.
    expect_rect(c0, Rect2(0, 0, 50, 30));
    // The minimum width is 160, so 140 of the 300 is free, and the one expanding column takes it
    // all: 60 + 140 = 200. No child expands downwards, so the spare height stays empty.
    expect_rect(c1, Rect2(60, 0, 200, 30));
    expect_rect(c2, Rect2(270, 0, 30, 30));
    expect_rect(c3, Rect2(0, 35, 50, 15));
}

TEST_F(LayoutTest, ScrollOffsetIsWholePixelsAndBounded) {
    auto* scroll = place<ScrollContainer>(h.root(), Rect2(0, 0, 200, 100));
    auto* column = scroll->make_child<VBox>();
    column->set_separation(0);
    for (int i = 0; i < 5; ++i) block(*column, {0, 50});
    h.step();
    EXPECT_EQ(column->size(), Vec2(200, 250)) << "as wide as the view";
    // Five rows of 50 make 250, less the view's height of 100.
    EXPECT_EQ(scroll->max_scroll_vertical(), 150);
    scroll->set_scroll_vertical(400);
    EXPECT_EQ(scroll->scroll_vertical(), 150);
    // The column moves as soon as the offset is set; no layout step is needed for it.
    EXPECT_FLOAT_EQ(column->position().y, -150);
    scroll->set_scroll_vertical(-5);
    EXPECT_EQ(scroll->scroll_vertical(), 0);
    EXPECT_FLOAT_EQ(scroll->minimum_size().y, 0) << "a scroll view needs no height";

    // Content that shrinks pulls the offset back within bounds.
    scroll->set_scroll_vertical(150);
    // Four rows leave 200, so the limit falls to 100. The old offset of 150 is corrected by the
    // next step, not by the removal itself.
    column->child(4)->remove_and_free();
    h.step();
    EXPECT_EQ(scroll->scroll_vertical(), 100);

    // A drag that reaches the view (through children that let it pass) scrolls past the dead zone.
    for (std::size_t i = 0; i < column->child_count(); ++i)
        static_cast<Control*>(column->child(i))->set_mouse_filter(MouseFilter::Ignore);
    scroll->set_deadzone(6);
    // Back to the start, so that the first drag of 5 pixels can be seen to change nothing; the
    // second, of 40, has room within the limit of 100.
    scroll->set_scroll_vertical(0);
    h.drag({100, 80}, {100, 75}, 1);
    EXPECT_EQ(scroll->scroll_vertical(), 0) << "inside the dead zone";
    h.drag({100, 80}, {100, 40}, 4);
    EXPECT_GT(scroll->scroll_vertical(), 20);
}

TEST_F(LayoutTest, WrappedLabelHeightFollowsTheWidthItIsGiven) {
    auto* column = place<VBox>(h.root(), Rect2(0, 0, 160, 600));
    auto* label = column->make_child<Label>("一二三四五六七八九十一二三四五六七八九十");
    label->set_font_size(16);
    label->set_wrap(true);
    Control* below = block(*column, {10, 10});
    h.step();
    // 20 characters of 16 px in 160 px: two lines.
    ASSERT_EQ(label->lines().lines.size(), 2u);
    // The line height is read from the label because it depends on the font, so the expected
    // heights hold for whichever font is loaded.
    const float line = label->lines().line_height;
    EXPECT_FLOAT_EQ(label->size().y, 2 * line);
    // The label's height is known only once its width is, and the child below must use that new
    // height in the same step. The 4 is the default gap.
    EXPECT_FLOAT_EQ(below->position().y, 2 * line + 4) << "settled within the same frame";
    column->set_size({80, 600});
    h.step();
    // At 80 px five characters fit on a line, so the same 20 need four lines.
    EXPECT_EQ(label->lines().lines.size(), 4u);
    EXPECT_FLOAT_EQ(below->position().y, 4 * line + 4);
}

}  // namespace
