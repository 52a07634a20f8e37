// The game's clock: the system's, with the wall time and the time zone each pinnable by the
// run pins (ORVANE_FAKE_NOW, ORVANE_FAKE_TZ_MINUTES). A pinned wall clock stands still until
// advance() moves it; the App advances it with virtual time in screenshot mode, so a capture
// sees the same times on every run. The time zone is pinned on its own: a pinned zone with a
// live clock is a real run in another zone.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/clock.hpp"
#include "engine/platform/run_pins.hpp"

namespace engine {

class RunClock final : public Clock {
public:
    explicit RunClock(const RunPins& pins = {});

    double now_unix() const override;
    std::int64_t timezone_bias_minutes() const override;
    // With the wall clock pinned: the time advanced so far; else real running time.
    std::int64_t msec_since_start() const override;

    bool wall_clock_pinned() const { return pinned_now_.has_value(); }
    // Moves a pinned wall clock forward (negative steps are ignored); no effect when live.
    void advance(double seconds);

private:
    SystemClock system_;
    std::optional<double> pinned_now_;
    std::optional<std::int64_t> pinned_tz_;
    double advanced_ = 0.0;
};

}  // namespace engine
