#include "scripts/beaver_idle_sprite.hpp"

#include <utility>

#include "shaders/beaver_idle.hpp"

namespace orvane {

BeaverIdleSprite::BeaverIdleSprite(std::string name) : engine::AnimatedSprite(std::move(name)) {
    set_material(make_beaver_idle_material());
    // The sprite owns the signal, so the slot can never outlive it.
    animation_changed.connect([this] { _on_animation_changed(); });
}

bool BeaverIdleSprite::breathing() const { return material() && material()->param_bool("breathing"); }

void BeaverIdleSprite::_on_animation_changed() {
    if (engine::Material* m = material()) m->set_param("breathing", animation() == "idle");
}

}  // namespace orvane
