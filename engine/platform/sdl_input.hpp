// SDL's mouse, touch, wheel and key events as the scene tree's input events, in logical pixels.
//
// One physical touch must never press twice: SDL mirrors touches as mouse events (which ==
// SDL_TOUCH_MOUSEID) and mice as touches (touchId == SDL_MOUSE_TOUCHID); both mirrors are
// dropped, and of several fingers only the first one down drives the pointer until it lifts.
// Only the left button presses; a drag with another button is a plain move. Relative motion is
// measured in logical pixels between successive pointer events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/render/geometry.hpp"
#include "engine/scene/input_event.hpp"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    // Window coordinates (SDL's mouse units) to logical pixels of the view.
    using ToLogical = std::function<Vec2(Vec2 window_point)>;
    // Normalised touch coordinates (0..1 of the window) to window coordinates.
    using TouchToWindow = std::function<Vec2(Vec2 normalised)>;

    SdlInput(ToLogical to_logical, TouchToWindow touch_to_window);

    // The event for the tree, or nothing for events it does not take.
    std::optional<InputEvent> translate(const SDL_Event& event);

    bool pointer_down() const { return down_; }
    Vec2 pointer() const { return last_; }

private:
    InputEvent pointer_event(InputEvent::Type type, Vec2 at, bool touch);

    ToLogical to_logical_;
    TouchToWindow touch_to_window_;
    Vec2 last_;
    bool down_ = false;
    bool finger_down_ = false;
    std::int64_t finger_ = 0;  // the finger that drives the pointer, while finger_down_
};

}  // namespace engine
