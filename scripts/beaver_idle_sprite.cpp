#include "scripts/beaver_idle_sprite.hpp"

namespace orvane {

BeaverIdleSprite::BeaverIdleSprite(std::string name) : engine::AnimatedSprite(std::move(name)) {}
bool BeaverIdleSprite::breathing() const { return false; }

}  // namespace orvane
