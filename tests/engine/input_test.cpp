// Input from SDL: translation to logical pixels, touch and mouse de-duplication, the action map,
// the unhandled stage, and drag scrolling with its dead zone.
#include "engine/platform/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/input_map.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/scroll_container.hpp"

namespace {

using namespace engine;
using Type = InputEvent::Type;

// The braces zero the whole event, so fields not set here read as 0. A which of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made from a touch.
SDL_Event mouse_button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The state is a mask of held buttons such as SDL_BUTTON_LMASK, not a button number. xrel and yrel
// stay 0, so relative motion has to come from successive positions.
SDL_Event mouse_motion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1. A touch id of SDL_MOUSE_TOUCHID
// marks a finger event that SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the key code is filled in and the scancode stays zero, so these tests rest on keysym.sym.
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Window points are halved into logical pixels; touches span a 100 × 200 window.
SdlInput make_input() {
    // The second function turns touch fractions into window points, which then go through the
    // first like mouse points: (0.5, 0.5) becomes (50, 100) and then (25, 50).
    return SdlInput([](Vec2 p) { return Vec2(p.x / 2, p.y / 2); },
                    [](Vec2 n) { return Vec2(n.x * 100, n.y * 200); });
}

// The events must go in order through one translator, because it remembers the last position and
// which pointer is down. Those that translate to nothing are dropped, so the size of the result
// tells how many got through.
std::vector<InputEvent> feed(SdlInput& input, const std::vector<SDL_Event>& events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events)
        if (auto got = input.translate(e)) out.push_back(*got);
    return out;
}

TEST(SdlInput, MouseBecomesLogicalPointerEventsWithRelativeMotion) {
    SdlInput input = make_input();
    const auto out = feed(input, {mouse_button(true, 100, 200), mouse_motion(120, 260, SDL_BUTTON_LMASK),
                                  mouse_button(false, 120, 260), mouse_motion(140, 260, 0)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, Type::PointerPress);
    EXPECT_EQ(out[0].position, Vec2(50, 100));
    // The motion from (100, 200) to (120, 260) is (50, 100) to (60, 130) in logical pixels, so the
    // relative part is halved as well.
    EXPECT_EQ(out[1].relative, Vec2(10, 30));
    EXPECT_TRUE(out[1].button_held);
    EXPECT_EQ(out[2].type, Type::PointerRelease);
    EXPECT_FALSE(out[3].button_held);
}

TEST(SdlInput, OneTouchNeverPressesTwice) {
    SdlInput input = make_input();
    // A touch as SDL delivers it on many systems: the finger, then its mouse mirror.
    const auto touch = feed(input, {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
                                    mouse_button(true, 50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                                    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),  // a second finger
                                    finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                                    finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f),
                                    mouse_button(true, 10, 10),  // a real mouse while the finger is down
                                    finger(SDL_FINGERUP, 7, 0.6f, 0.5f),
                                    mouse_button(false, 50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    // Eight events leave three, all from finger 7: its press, its move and its release. Both mouse
    // mirrors, the second finger and the real mouse button pressed meanwhile give nothing.
    ASSERT_EQ(touch.size(), 3u);
    EXPECT_EQ(touch[0].type, Type::PointerPress);
    EXPECT_TRUE(touch[0].touch);
    EXPECT_EQ(touch[0].position, Vec2(25, 50));
    EXPECT_EQ(touch[1].type, Type::PointerMotion);
    // 0.6 × 100 / 2 = 30, less the earlier 25, is 5. The move of finger 8 in between must not
    // shift this starting point.
    EXPECT_NEAR(touch[1].relative.x, 5, 1e-4);
    EXPECT_EQ(touch[1].relative.y, 0);
    EXPECT_TRUE(touch[1].button_held);
    EXPECT_EQ(touch[2].type, Type::PointerRelease);

    // A mouse click with SDL's touch mirror of it: one press, one release.
    const auto click = feed(input, {mouse_button(true, 20, 20), finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),
                                    mouse_button(true, 20, 20), mouse_button(false, 20, 20),
                                    finger(SDL_FINGERUP, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)});
    // The same translator is used again, so this also shows that the touch before it was fully
    // released. The finger mirrors are dropped, and so is the second button down, since the button
    // is already held.
    ASSERT_EQ(click.size(), 2u);
    EXPECT_EQ(click[0].type, Type::PointerPress);
    EXPECT_EQ(click[1].type, Type::PointerRelease);
}

TEST(SdlInput, RightButtonIsIgnoredAndItsDragIsAPlainMove) {
    SdlInput input = make_input();
    const auto out = feed(input, {mouse_button(true, 10, 10, SDL_BUTTON_RIGHT), mouse_motion(10, 40, SDL_BUTTON_RMASK),
                                  mouse_button(false, 10, 40, SDL_BUTTON_RIGHT)});
    // The right button's press and release give no event at all. Its motion survives as a plain
    // move because the held state looks at the left button.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::PointerMotion);
    EXPECT_FALSE(out[0].button_held);
}

TEST(InputMap, SpinFiresOnARealPressOfSpaceOrEnterOnly) {
    const InputMap map = InputMap::defaults();
    SdlInput input = make_input();
    struct Row {
        SDL_Event event;
        bool fires;
    };
    const Row rows[] = {
        {key(true, SDLK_SPACE), true},   {key(true, SDLK_SPACE, true), false},  // auto-repeat
        {key(false, SDLK_SPACE), false}, {key(true, SDLK_RETURN), true},
        {key(true, SDLK_KP_ENTER), true}, {key(true, SDLK_a), false},
    };
    for (const Row& row : rows) {
        const auto event = input.translate(row.event);
        // Releases, auto-repeats and unbound keys still translate to events; it is the action map
        // that turns them down, so each row must get this far.
        ASSERT_TRUE(event);
        EXPECT_EQ(map.is_action_pressed(*event, "spin"), row.fires) << "key " << row.event.key.keysym.sym;
        // An action name that the map does not hold answers false.
        EXPECT_FALSE(map.is_action_pressed(*event, "jump"));
    }
    EXPECT_TRUE(map.is_action_released(*input.translate(key(false, SDLK_RETURN)), "spin"));
    EXPECT_FALSE(map.is_action_pressed(InputEvent::press({1, 1}), "spin")) << "pointer events are no actions";
}

TEST(InputStages, KeysAndUntakenPressesReachTheUnhandledStage) {
    SceneTree tree;
    Control* panel = tree.root().make_child<Control>("Panel");
    panel->set_rect(Rect2(0, 0, 100, 100));
    std::vector<Type> unhandled;
    // The press at (50, 50) ends at the panel, whose filter is left at its default. The one at
    // (500, 500) hits no control, and the key has none to take it, so two events arrive here in
    // the order they were pushed.
    tree.unhandled_input.connect([&](InputEvent& e) { unhandled.push_back(e.type); });
    tree.push_input(InputEvent::press({50, 50}));
    tree.push_input(InputEvent::press({500, 500}));
    InputEvent space;
    space.type = Type::Key;
    space.key = SDLK_SPACE;
    space.key_pressed = true;
    tree.push_input(space);
    tree.frame(1.0 / 60);
    EXPECT_EQ(unhandled, (std::vector<Type>{Type::PointerPress, Type::Key})) << "the panel stops its press";
}

// A list of a view of 300 over content of 1000, the content letting presses through.
struct ScrollFixture : ::testing::Test {
    // The tree must be declared first: the two pointers below are initialised from it in order of
    // declaration, and the nodes they point to belong to it.
    SceneTree tree;
    ScrollContainer* scroll = tree.root().make_child<ScrollContainer>("List");
    Control* content = scroll->make_child<Control>("Content");
    void SetUp() override {
        scroll->set_rect(Rect2(0, 0, 200, 300));
        content->set_custom_minimum_size({200, 1000});
        // With the default filter the content would stop the press, and the view behind it would
        // never see the start of a drag.
        content->set_mouse_filter(MouseFilter::Pass);
        scroll->set_deadzone(6);
        scroll->set_scroll_vertical(100);
        tree.frame(1.0 / 60);
        // Set again after a frame has laid out the content, so the starting offset of 100 does not
        // depend on how the call before any layout was bounded. The range is now 0 to 1000 - 300 =
        // 700.
        scroll->set_scroll_vertical(100);
    }
    // The list needs at least one value, since the first is where the press happens. Each later
    // value is a held motion relative to the one before it, and a single frame runs after the
    // release.
    void drag(std::vector<float> ys) {
        Vec2 at{100, ys.front()};
        tree.push_input(InputEvent::press(at));
        for (std::size_t i = 1; i < ys.size(); ++i) {
            const Vec2 next{100, ys[i]};
            tree.push_input(InputEvent::motion(next, next - at, true));
            at = next;
        }
        tree.push_input(InputEvent::release(at));
        tree.frame(1.0 / 60);
    }
};

TEST_F(ScrollFixture, DragScrollsPastTheDeadZoneOnlyAndTheWheelScrolls) {
    ASSERT_EQ(scroll->scroll_vertical(), 100);
    // The distance counts from the press, not from the last event: the points lie 5 and 4 away,
    // although the second move alone is 9 long.
    drag({150, 145, 154});  // never further than 6 from the press
    EXPECT_EQ(scroll->scroll_vertical(), 100);
    drag({150, 140, 120});  // the move that leaves the dead zone scrolls, and every one after
    // The move to 140 is 10 from the press and counts in full, without taking off the 6 of the
    // dead zone: 100 + 10 + 20 = 130.
    EXPECT_EQ(scroll->scroll_vertical(), 130);
    drag({150, 170, 400, 600});
    // The offset goes from 130 to 110 and would then be negative. The last points lie below the
    // view's height of 300, yet the drag still belongs to it.
    EXPECT_EQ(scroll->scroll_vertical(), 0) << "bounded at the top";
    // A negative wheel amount scrolls towards the end, so two notches from 0 give two wheel steps.
    tree.push_input(InputEvent::wheel_at({100, 100}, -2));
    tree.frame(1.0 / 60);
    EXPECT_EQ(scroll->scroll_vertical(), 2 * scroll->wheel_step());
}

TEST_F(ScrollFixture, AViewMovedByAnotherOwnerIgnoresItsOwnDrag) {
    // This turns off dragging alone; the offset can still be changed by the wheel and from code.
    scroll->set_drag_scrolls(false);
    drag({150, 140, 120});
    EXPECT_EQ(scroll->scroll_vertical(), 100);
    tree.push_input(InputEvent::wheel_at({100, 100}, -1));
    tree.frame(1.0 / 60);
    EXPECT_EQ(scroll->scroll_vertical(), 100 + scroll->wheel_step()) << "the wheel still scrolls";
}

}  // namespace
