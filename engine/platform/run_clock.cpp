// The pinnable clock.
#include "engine/platform/run_clock.hpp"

#include <cmath>

namespace engine {

// Answers from pinned values where given, else from the system clock; time and zone are pinned
// independently.
RunClock::RunClock(const RunPins& pins) : pinned_now_(pins.fake_now), pinned_tz_(pins.fake_tz_minutes) {}

double RunClock::now_unix() const { return pinned_now_ ? *pinned_now_ + advanced_ : system_.now_unix(); }

std::int64_t RunClock::timezone_bias_minutes() const {
    return pinned_tz_ ? *pinned_tz_ : system_.timezone_bias_minutes();
}

std::int64_t RunClock::msec_since_start() const {
    // Rounded, not truncated: ninety steps of 1/60 s give 1500 ms.
    return pinned_now_ ? std::llround(advanced_ * 1000.0) : system_.msec_since_start();
}

void RunClock::advance(double seconds) {
    // Negative, NaN or infinite steps are dropped, so pinned time never runs backwards.
    if (pinned_now_ && std::isfinite(seconds) && seconds > 0.0) advanced_ += seconds;
}

}  // namespace engine
