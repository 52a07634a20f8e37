// Translation of SDL events, with the de-duplication of touch and mouse.
#include "engine/platform/sdl_input.hpp"

#include <SDL.h>

namespace engine {

// Turns one SDL event at a time into at most one engine event, for a single pointer shared by
// mouse and finger. translate drops mirrored events and those that do not fit the current state.
// Accepted presses, releases and motions go through pointer_event, which measures the move from
// last_ and then stores the new position there; wheel and key events only read last_. Since down_
// and finger_down_ decide who owns the pointer, events must be passed in the order they happened.
SdlInput::SdlInput(ToLogical to_logical, TouchToWindow touch_to_window)
    : to_logical_(std::move(to_logical)), touch_to_window_(std::move(touch_to_window)) {}

InputEvent SdlInput::pointer_event(InputEvent::Type type, Vec2 at, bool touch) {
    InputEvent e;
    e.type = type;
    e.position = at;
    // Has to be computed before last_ is overwritten below. With last_ at (10, 10) and a new point
    // at (14, 9), relative is (4, -1).
    e.relative = at - last_;
    e.touch = touch;
    last_ = at;
    return e;
}

std::optional<InputEvent> SdlInput::translate(const SDL_Event& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // a touch's mirror
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            if (finger_down_) return std::nullopt;  // a finger owns the pointer
            const bool press = event.type == SDL_MOUSEBUTTONDOWN;
            // This also drops a release whose press was never passed on, such as that of a button
            // pressed while a finger owned the pointer.
            if (press == down_) return std::nullopt;  // no second press without a release
            const Vec2 at = to_logical_({float(event.button.x), float(event.button.y)});
            InputEvent e = pointer_event(press ? Type::PointerPress : Type::PointerRelease, at, false);
            down_ = press;
            return e;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_down_) return std::nullopt;
            const Vec2 at = to_logical_({float(event.motion.x), float(event.motion.y)});
            InputEvent e = pointer_event(Type::PointerMotion, at, false);
            // down_ says that a press was passed on, the mask that the left button is held during
            // this motion. Both must hold, so a drag whose press was dropped is reported as a
            // plain move.
            e.button_held = down_ && (event.motion.state & SDL_BUTTON_LMASK) != 0;
            return e;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // preciseY can carry fractions of a step; the whole-number y is used when it is zero.
            float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps == 0) return std::nullopt;
            return InputEvent::wheel_at(last_, steps);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // a mouse's mirror
            // Finger positions arrive as fractions of the window, so they need one conversion more
            // than mouse positions.
            const Vec2 at = to_logical_(touch_to_window_({f.x, f.y}));
            if (event.type == SDL_FINGERDOWN) {
                // down_ alone means that the mouse holds the pointer; a finger landing then is
                // ignored, and so are its later moves and its lift.
                if (finger_down_ || down_) return std::nullopt;  // one pointer at a time
                finger_down_ = down_ = true;
                finger_ = std::int64_t(f.fingerId);
                // A finger can land far from the last pointer position. Moving last_ first makes
                // the relative motion of the press zero instead of a jump.
                last_ = at;
                InputEvent e = pointer_event(Type::PointerPress, at, true);
                e.finger = int(f.fingerId);
                return e;
            }
            // Moves and lifts of a second finger, or of one whose press was refused, end here.
            if (!finger_down_ || std::int64_t(f.fingerId) != finger_) return std::nullopt;
            if (event.type == SDL_FINGERUP) {
                finger_down_ = down_ = false;
                InputEvent e = pointer_event(Type::PointerRelease, at, true);
                e.finger = int(f.fingerId);
                return e;
            }
            InputEvent e = pointer_event(Type::PointerMotion, at, true);
            e.button_held = true;
            e.finger = int(f.fingerId);
            return e;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent e;
            e.type = Type::Key;
            e.position = last_;
            e.key = int(event.key.keysym.sym);
            e.key_pressed = event.type == SDL_KEYDOWN;
            e.echo = event.key.repeat != 0;
            return e;
        }
        default: return std::nullopt;
    }
}

}  // namespace engine
