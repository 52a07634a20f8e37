// Draw order and pick order: (z, tree order) to draw, exactly the reverse to pick; mouse
// filters; transforms and clipping apply to picking as they do to drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/box_container.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;
using engine_test::HarnessTest;
using engine_test::pixel_is;
using engine_test::place;

// A control that records the events it receives.
class Probe : public Control {
public:
    // The log is borrowed, not owned, so the vector must still be alive whenever a press is
    // delivered to this control.
    Probe(std::string name, std::vector<std::string>* log) : Control(std::move(name)), log_(log) {}
    void gui_input(InputEvent& event) override {
        // Releases are left out, so one tap adds a single name for each control it reaches and the
        // log reads as the route of the press.
        if (event.type == InputEvent::Type::PointerPress) log_->push_back(name());
        if (consume) event.handled = true;
    }
    // While this is false the probe leaves event.handled alone, so the mouse filters alone decide
    // how far an event travels.
    bool consume = false;

private:
    std::vector<std::string>* log_;
};

class PickTest : public HarnessTest {};

TEST_F(PickTest, DrawOrderIsZThenTreeOrderAndPickingIsItsReverse) {
    // Three overlapping squares: red (z 1), green (z 0), blue (z 0, later in tree order).
    auto* red = place<ColorRect>(h.root(), Rect2(0, 0, 100, 100), Color::rgb(1, 0, 0), "Red");
    auto* green = place<ColorRect>(h.root(), Rect2(50, 0, 100, 100), Color::rgb(0, 1, 0), "Green");
    auto* blue = place<ColorRect>(h.root(), Rect2(25, 50, 100, 100), Color::rgb(0, 0, 1), "Blue");
    // Red is the first child, so tree order alone would put it under the other two; z 1 is what
    // lifts it.
    red->set_z_index(1);
    h.step();
    auto image = h.render();
    ASSERT_TRUE(image);
    // Red and green overlap at (75, 25), green and blue at (120, 75), red and blue at (40, 75).
    // Each point therefore settles one pair, and the picks below must name the node whose colour
    // was drawn.
    EXPECT_TRUE(pixel_is(*image, 75, 25, {255, 0, 0, 255})) << "z 1 draws over both";
    EXPECT_TRUE(pixel_is(*image, 120, 75, {0, 0, 255, 255})) << "later sibling over earlier at equal z";
    EXPECT_TRUE(pixel_is(*image, 40, 75, {255, 0, 0, 255}));
    EXPECT_EQ(h.tree().pick({75, 25}), red);
    EXPECT_EQ(h.tree().pick({120, 75}), blue);
    EXPECT_EQ(h.tree().pick({140, 25}), green);
    // An empty spot gives null rather than the root.
    EXPECT_EQ(h.tree().pick({400, 400}), nullptr);

    // z is relative to the parent's: a child of red at z -2 sits at z -1 overall, under both.
    auto* under = place<ColorRect>(*red, Rect2(60, 20, 10, 10), Color::rgb(1, 1, 1), "Under");
    under->set_z_index(-2);
    // The z values add up along the parents: 1 + (-2) = -1. At (65, 25) the order from the top is
    // red at 1, green at 0, then the child at -1, so a parent can hide its own child.
    EXPECT_EQ(under->z_in_tree(), -1);
    EXPECT_EQ(h.tree().pick({65, 25}), red) << "red (z 1) covers its own child at z -1";
    // The first image was taken before the child existed, so the scene has to be rendered again.
    auto again = h.render();
    EXPECT_TRUE(pixel_is(*again, 65, 25, {255, 0, 0, 255}));
}

TEST_F(PickTest, MouseFiltersStopPassAndIgnore) {
    std::vector<std::string> log;
    // The three probes are nested and have equal rectangles, so one tap point lies in all of them
    // and an event can climb from Front to Panel to Back.
    auto* back = place<Probe>(h.root(), Rect2(0, 0, 200, 200), "Back", &log);
    auto* panel = place<Probe>(*back, Rect2(0, 0, 200, 200), "Panel", &log);
    auto* front = place<Probe>(*panel, Rect2(0, 0, 200, 200), "Front", &log);
    (void)back;

    // Pass delivers the event to Front and then to its parent. Stop delivers it to Panel and ends
    // the climb, which is why Back never appears in the log.
    front->set_mouse_filter(MouseFilter::Pass);
    panel->set_mouse_filter(MouseFilter::Stop);
    h.tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Front", "Panel"})) << "pass hands on, stop ends it";

    log.clear();
    front->set_mouse_filter(MouseFilter::Ignore);  // changed at run time
    h.tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel"}));

    log.clear();
    front->set_mouse_filter(MouseFilter::Pass);
    // Front is still on Pass, so here the handled flag alone keeps the press from Panel.
    front->consume = true;
    h.tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Front"})) << "a used event climbs no further";

    log.clear();
    panel->set_mouse_filter(MouseFilter::Ignore);
    front->set_mouse_filter(MouseFilter::Ignore);
    int unhandled = 0;
    h.tree().unhandled_input.connect([&](InputEvent& e) {
        // A tap also sends a release, which reaches this stage as well when no control takes it;
        // counting presses keeps the expected number at 1.
        if (e.type == InputEvent::Type::PointerPress) ++unhandled;
    });
    back->set_mouse_filter(MouseFilter::Ignore);
    h.tap({50, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(unhandled, 1) << "nothing took it: the unhandled stage sees it";
}

TEST_F(PickTest, ACardBuiltByCompositionHearsItsInputThroughItsSignal) {
    auto* card = place<Control>(h.root(), Rect2(100, 100, 180, 180), "ReelCard");
    auto* content = place<Control>(*card, Rect2(0, 0, 180, 180), "Content");
    // Content covers the whole card and is the deeper node. Ignoring the mouse lets the press and
    // the hover land on the card itself, where the signal and the cursor shape are set.
    content->set_mouse_filter(MouseFilter::Ignore);
    card->set_cursor_shape(CursorShape::PointingHand);
    std::vector<Vec2> presses;
    card->gui_event.connect([&](InputEvent& e) {
        if (e.type == InputEvent::Type::PointerPress && e.button == 1) presses.push_back(e.local);
    });
    h.tap({130, 150});
    ASSERT_EQ(presses.size(), 1u);
    // The signal carries the point in the card's own space: (130, 150) less the card's origin
    // (100, 100) is (30, 50).
    EXPECT_EQ(presses[0], Vec2(30, 50));
    h.move_to({150, 150});
    h.step();
    // The cast gives null both for no hovered node and for one that is not a Control, so the
    // assertion must come before the cursor shape is read.
    auto* hovered = dynamic_cast<Control*>(h.tree().hovered());
    ASSERT_NE(hovered, nullptr);
    EXPECT_EQ(hovered->cursor_shape(), CursorShape::PointingHand);
    // The secondary button never reaches controls.
    h.tree().push_input(InputEvent::press({130, 150}, 3));
    h.tree().push_input(InputEvent::release({130, 150}, 3));
    h.step();
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(PickTest, PreHandlerCanKeepAnEventFromTheControls) {
    std::vector<std::string> log;
    place<Probe>(h.root(), Rect2(0, 0, 100, 100), "Target", &log);
    bool swallow = true;
    // This signal runs ahead of the controls, and an event marked handled here is not delivered to
    // them. The lambda holds swallow by reference, so clearing the flag later lets the second tap
    // through the same connection.
    h.tree().input_pre.connect([&](InputEvent& e) {
        if (swallow && e.type == InputEvent::Type::PointerPress) e.handled = true;
    });
    h.tap({10, 10});
    EXPECT_TRUE(log.empty());
    swallow = false;
    h.tap({10, 10});
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PickTest, AHitAreaUnderAMirroredScaledParentIsPickedWhereItIsDrawn) {
    Node* sprite = h.root().make_child<Node>("Sprite");
    sprite->set_position({300, 300});
    sprite->set_scale({-1.5f, 1.2f});  // mirrored and breathing
    auto* hit = place<ColorRect>(*sprite, Rect2(10, -20, 40, 40), Color::rgb(1, 1, 0), "Hit");
    h.step();
    // Local x 10..50 mirrors to 300 - 75 .. 300 - 15; local y -20..20 to 276..324.
    EXPECT_EQ(h.tree().pick({250, 300}), hit);
    // Without the mirror the area would span 300 + 15 to 300 + 75, and 320 lies in that range. A
    // pick that dropped the sign of the scale would find the node here.
    EXPECT_EQ(h.tree().pick({320, 300}), nullptr) << "the unmirrored place is empty";
    auto image = h.render();
    EXPECT_TRUE(pixel_is(*image, 250, 300, {255, 255, 0, 255}));
    EXPECT_TRUE(pixel_is(*image, 320, 300, {0, 0, 0, 255}));
    // The way back undoes each step in turn: (250 - 300) / -1.5 = 33.33 in the sprite's space,
    // less the area's own x of 10 gives 23.33.
    const Vec2 local = hit->to_local({250, 300});
    EXPECT_NEAR(local.x, (300 - 250) / 1.5f - 10, 1e-3);
}

TEST_F(PickTest, ClippedContentIsNeitherDrawnNorPickedOutsideItsClip) {
    auto* scroll = place<ScrollContainer>(h.root(), Rect2(0, 0, 200, 100), "Scroll");
    auto* column = scroll->make_child<VBox>("Column");
    // The rows must touch for the points below to hold: with no gap, row i covers y from 50 × i to
    // 50 × i + 50.
    column->set_separation(0);
    std::vector<Button*> rows;
    for (int i = 0; i < 5; ++i) {
        auto* b = column->make_child<Button>("row " + std::to_string(i), "Row" + std::to_string(i));
        b->set_custom_minimum_size({0, 50});
        rows.push_back(b);
    }
    h.step();
    EXPECT_EQ(h.tree().pick({100, 75}), rows[1]);
    EXPECT_EQ(h.tree().pick({100, 125}), nullptr) << "row 2 lies below the clip";
    // Pressing by name obeys the clip too: row 3 spans 150 to 200, outside the view's 100, so the
    // call reports false.
    EXPECT_FALSE(h.press("Row3"));
    // An offset of 100 puts row 2 at 0 to 50 and row 3 at 50 to 100. It is within the limit of 250
    // - 100 = 150, and the pick sees it without another step.
    scroll->set_scroll_vertical(100);
    EXPECT_EQ(h.tree().pick({100, 25}), rows[2]);
    EXPECT_TRUE(h.press("Row3"));
}

TEST_F(PickTest, DragGoesToTheNodeThatTookThePressAndHoverFollowsThePointer) {
    auto* a = place<Button>(h.root(), Rect2(0, 0, 100, 100), "a", "A");
    auto* b = place<Button>(h.root(), Rect2(200, 0, 100, 100), "b", "B");
    int a_presses = 0, b_presses = 0;
    a->pressed.connect([&] { ++a_presses; });
    b->pressed.connect([&] { ++b_presses; });
    h.move_to({50, 50});
    h.step();
    EXPECT_EQ(h.tree().hovered(), a);
    EXPECT_TRUE(a->is_hovered());
    // The press makes A the receiver of the whole drag. The release is over B, so A does not count
    // it as a press, and B never had a press of its own; the hover still moves to B.
    h.drag({50, 50}, {250, 50});
    EXPECT_EQ(a_presses, 0) << "released outside: no press";
    EXPECT_EQ(b_presses, 0) << "the drag belonged to A";
    EXPECT_EQ(h.tree().hovered(), b);
    EXPECT_FALSE(a->is_hovered());
}

}  // namespace
