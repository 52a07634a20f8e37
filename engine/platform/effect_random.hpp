// The random source of screen effects: which icons pass on a spinning reel, a projectile's
// pitch, a spark's offset. Kept apart from the models' generators, so drawing an effect never
// shifts a game roll. Seeded from entropy, or by ORVANE_SEED so tests and captures repeat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/rng.hpp"
#include "engine/platform/run_pins.hpp"

namespace engine {

class EffectRandom {
public:
    EffectRandom();                                  // from entropy
    explicit EffectRandom(std::uint64_t seed);
    // Any generator, for tests that script exact values (a ScriptedRng).
    explicit EffectRandom(std::unique_ptr<Rng> source);
    // Pinned by the run pins' seed when there is one, else from entropy.
    static EffectRandom from_pins(const RunPins& pins);

    // A real in [0, 1).
    double randf() { return source_->randf(); }
    // A real from a towards b (either may be the larger), b itself excluded.
    double randf_range(double a, double b);
    // A whole number in [a, b], both ends included.
    std::int64_t randi_range(std::int64_t a, std::int64_t b) { return source_->randi_range(a, b); }
    // An index into a list of `count` items; 0 for an empty list.
    std::size_t index(std::size_t count);

    void seed(std::uint64_t seed);
    Rng& source() { return *source_; }

private:
    std::unique_ptr<Rng> source_;
};

}  // namespace engine
