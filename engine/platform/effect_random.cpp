// The effects' random source.
#include "engine/platform/effect_random.hpp"

namespace engine {

namespace {

// The pinned seed is shared with the models; mixing it keeps the effect stream a different one
// from a model generator seeded with the same number.
constexpr std::uint64_t EFFECT_STREAM = 0x9e3779b97f4a7c15ull;

}  // namespace

EffectRandom::EffectRandom() : source_(std::make_unique<Rng>()) {}

EffectRandom::EffectRandom(std::uint64_t seed) : source_(std::make_unique<Rng>(seed ^ EFFECT_STREAM)) {}

EffectRandom::EffectRandom(std::unique_ptr<Rng> source)
    : source_(source ? std::move(source) : std::make_unique<Rng>()) {}

EffectRandom EffectRandom::from_pins(const RunPins& pins) {
    return pins.seed ? EffectRandom(*pins.seed) : EffectRandom();
}

double EffectRandom::randf_range(double a, double b) { return a + (b - a) * source_->randf(); }

std::size_t EffectRandom::index(std::size_t count) {
    if (count == 0) return 0;
    return std::size_t(source_->randi_range(0, std::int64_t(count) - 1));
}

void EffectRandom::seed(std::uint64_t seed) { source_->seed(seed ^ EFFECT_STREAM); }

}  // namespace engine
