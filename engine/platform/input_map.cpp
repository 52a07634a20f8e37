// Action bindings.
#include "engine/platform/input_map.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Keeps a list of key codes per action name and tests input events against it. The press and
// release checks both go through bound(), which turns down non-key events and unknown actions.
InputMap InputMap::defaults() {
    InputMap map;
    map.bind("spin", SDLK_SPACE);
    map.bind("spin", SDLK_RETURN);
    map.bind("spin", SDLK_KP_ENTER);
    return map;
}

void InputMap::bind(std::string action, int key) {
    // operator[] creates an empty list on an action's first binding; binding the same key again
    // leaves the list unchanged.
    std::vector<int>& keys = actions_[std::move(action)];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void InputMap::clear(std::string_view action) {
    auto found = actions_.find(action);
    if (found != actions_.end()) actions_.erase(found);
}

bool InputMap::has_action(std::string_view action) const { return actions_.find(action) != actions_.end(); }

// Null for an unknown action. The pointer looks into the map itself, so clearing the action leaves
// it dangling.
const std::vector<int>* InputMap::keys(std::string_view action) const {
    auto found = actions_.find(action);
    return found == actions_.end() ? nullptr : &found->second;
}

bool InputMap::bound(const InputEvent& event, std::string_view action) const {
    if (event.type != InputEvent::Type::Key) return false;
    const std::vector<int>* list = keys(action);
    return list && std::find(list->begin(), list->end(), event.key) != list->end();
}

bool InputMap::is_action_pressed(const InputEvent& event, std::string_view action) const {
    return event.key_pressed && !event.echo && bound(event, action);
}

bool InputMap::is_action_released(const InputEvent& event, std::string_view action) const {
    return !event.key_pressed && bound(event, action);
}

}  // namespace engine
