// The beavers' idle sprite: an animated sprite that carries the "beaver_idle" breathing effect
// and breathes exactly while its current animation is "idle". The farm's red-hat and the town's
// beavers other than libao are drawn by it.
#pragma once

#include <string>

#include "engine/ui/animated_sprite.hpp"

namespace orvane {

class BeaverIdleSprite : public engine::AnimatedSprite {
public:
    // Takes a fresh beaver idle material (not breathing until an animation is chosen).
    explicit BeaverIdleSprite(std::string name = {});
    const char* type_name() const override { return "BeaverIdleSprite"; }

    // Whether the material's "breathing" is on (the current animation is "idle").
    bool breathing() const;

private:
    // Every change of the current animation, the first choice of "idle" included.
    void _on_animation_changed();
};

}  // namespace orvane
