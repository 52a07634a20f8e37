// Seeded random numbers with a single 64-bit state word (PCG32, XSH-RR output).
//
// The state is readable and settable as signed decimal text, because saves keep it that way.
// The distributions are our own: std:: distributions differ between standard libraries and
// would break saved sequences.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

class Rng {
public:
    Rng();                                // seeded from entropy
    explicit Rng(std::uint64_t seed);
    virtual ~Rng() = default;

    void seed(std::uint64_t seed);
    void randomize();                     // reseed from entropy

    std::int64_t state() const { return static_cast<std::int64_t>(state_); }
    void set_state(std::int64_t state) { state_ = static_cast<std::uint64_t>(state); }
    std::string state_text() const;
    // False, and the state unchanged, unless the text is a whole signed 64-bit decimal.
    bool set_state_text(std::string_view text);

    std::uint32_t next_u32();
    // A real in [0, 1).
    virtual double randf();
    // A whole number in [a, b], both ends included; the ends may come in either order.
    virtual std::int64_t randi_range(std::int64_t a, std::int64_t b);

private:
    std::uint64_t state_ = 0;
};

// A generator for tests: hands out queued values first, then falls back to the seeded stream.
class ScriptedRng : public Rng {
public:
    explicit ScriptedRng(std::uint64_t seed = 1) : Rng(seed) {}

    void queue_real(double value) { reals_.push_back(value); }
    void queue_int(std::int64_t value) { ints_.push_back(value); }
    std::size_t reals_left() const { return reals_.size(); }
    std::size_t ints_left() const { return ints_.size(); }

    double randf() override;
    // A queued value is clamped into [a, b] so a script can never break a caller's bounds.
    std::int64_t randi_range(std::int64_t a, std::int64_t b) override;

private:
    std::deque<double> reals_;
    std::deque<std::int64_t> ints_;
};

}  // namespace engine
