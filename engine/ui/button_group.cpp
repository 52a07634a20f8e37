// Exclusive groups of toggle buttons.
#include "engine/ui/button_group.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"

namespace engine {

// Keeps the member list behind exclusive toggle buttons, holding node references rather than
// owning the buttons. Lookups skip references whose button is gone, and add() and remove() purge
// them.
Button* ButtonGroup::pressed_button() const {
    for (const NodeRef<Button>& ref : members_)
        if (Button* b = ref.get(); b && b->is_pressed()) return b;
    return nullptr;
}

std::vector<Button*> ButtonGroup::buttons() const {
    std::vector<Button*> result;
    for (const NodeRef<Button>& ref : members_)
        if (Button* b = ref.get()) result.push_back(b);
    return result;
}

void ButtonGroup::add(Button* button) {
    std::erase_if(members_, [](const NodeRef<Button>& ref) { return ref.is_null(); });
    members_.emplace_back(button);
}

void ButtonGroup::remove(Button* button) {
    std::erase_if(members_, [&](const NodeRef<Button>& ref) { return ref.is_null() || ref.get() == button; });
}

void ButtonGroup::unpress_others(Button* keep, bool signals) {
    // Unpressing does not come back into the group, since apply_pressed() calls here only when a
    // button becomes pressed.
    for (Button* other : buttons())
        if (other != keep && other->toggled_on_) other->apply_pressed(false, signals);
}

}  // namespace engine
