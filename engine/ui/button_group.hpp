// An exclusive group of toggle buttons: pressing one unpresses the others. Pressing the pressed
// one again does nothing unless `allow_unpress` is set; code may still unpress every member
// (Button::set_pressed(false)), leaving the group with none pressed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/node_ref.hpp"

namespace engine {

class Button;

class ButtonGroup {
public:
    bool allow_unpress = false;

    // The pressed member, or null.
    Button* pressed_button() const;
    std::vector<Button*> buttons() const;

    // A member was pressed by the user (after its own signals).
    Signal<Button*> pressed;

private:
    friend class Button;
    void add(Button* button);
    void remove(Button* button);
    // Unpresses every member but `keep`; with `signals`, each one unpressed emits toggled.
    void unpress_others(Button* keep, bool signals);

    std::vector<NodeRef<Button>> members_;
};

using ButtonGroupRef = std::shared_ptr<ButtonGroup>;

}  // namespace engine
