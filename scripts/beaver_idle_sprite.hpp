// The beavers' idle sprite: an animated sprite that carries the "beaver_idle" breathing effect
// and breathes exactly while its current animation is "idle".
#pragma once

#include <string>

#include "engine/ui/animated_sprite.hpp"

namespace orvane {

class BeaverIdleSprite : public engine::AnimatedSprite {
public:
    explicit BeaverIdleSprite(std::string name = {});
    const char* type_name() const override { return "BeaverIdleSprite"; }

    // Whether the material's "breathing" is on (the current animation is "idle").
    bool breathing() const;
};

}  // namespace orvane
