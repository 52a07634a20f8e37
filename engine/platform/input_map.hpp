// Named input actions bound to keys: the game asks "is this event a press of spin?" instead of
// naming keys. An action fires on a real key press only, never on the key's auto-repeat.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/input_event.hpp"

namespace engine {

class InputMap {
public:
    // The game's bindings: "spin" on Space, Enter and the keypad's Enter.
    static InputMap defaults();

    void bind(std::string action, int key);  // an SDL key code
    void clear(std::string_view action);
    bool has_action(std::string_view action) const;
    const std::vector<int>* keys(std::string_view action) const;

    // A fresh press (not auto-repeat) of a key bound to `action`.
    bool is_action_pressed(const InputEvent& event, std::string_view action) const;
    bool is_action_released(const InputEvent& event, std::string_view action) const;

private:
    bool bound(const InputEvent& event, std::string_view action) const;
    std::map<std::string, std::vector<int>, std::less<>> actions_;
};

}  // namespace engine
