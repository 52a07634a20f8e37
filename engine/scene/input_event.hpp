// Input events as the scene tree sees them, in logical pixels. The platform turns SDL's mouse,
// touch, wheel and key events into these; the test harness makes them directly.
#pragma once

#include "engine/render/geometry.hpp"

namespace engine {

// How a control takes the pointer: Stop receives it and ends it there; Pass receives it and
// hands it on to its parent when unused; Ignore is never picked (its children still may be).
enum class MouseFilter { Stop, Pass, Ignore };

struct InputEvent {
    enum class Type { PointerPress, PointerRelease, PointerMotion, Wheel, Key };

    Type type = Type::PointerMotion;
    Vec2 position;        // logical pixels of the view
    Vec2 relative;        // movement since the previous pointer event (motion)
    int button = 1;       // 1 primary (or a touch), 2 middle, 3 secondary
    bool button_held = false;  // motion with the primary button or a finger down
    bool touch = false;
    int finger = 0;
    float wheel = 0;      // wheel steps, positive away from the user (scrolls up)
    int key = 0;          // SDL key code (key events)
    bool key_pressed = false;
    bool echo = false;    // key auto-repeat
    bool handled = false; // set by whoever uses the event
    Vec2 local;           // the position in the receiving node's coordinates, set on delivery

    bool is_pointer() const { return type != Type::Key; }

    static InputEvent press(Vec2 at, int button = 1) {
        InputEvent e;
        e.type = Type::PointerPress;
        e.position = at;
        e.button = button;
        return e;
    }
    static InputEvent release(Vec2 at, int button = 1) {
        InputEvent e;
        e.type = Type::PointerRelease;
        e.position = at;
        e.button = button;
        return e;
    }
    static InputEvent motion(Vec2 at, Vec2 relative, bool held) {
        InputEvent e;
        e.type = Type::PointerMotion;
        e.position = at;
        e.relative = relative;
        e.button_held = held;
        return e;
    }
    static InputEvent wheel_at(Vec2 at, float steps) {
        InputEvent e;
        e.type = Type::Wheel;
        e.position = at;
        e.wheel = steps;
        return e;
    }
};

}  // namespace engine
