// The curves, each written as its "in" form; out and in-out are derived from it.
#include "engine/scene/easing.hpp"

#include <cmath>

namespace engine {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double BACK = 1.70158;  // the usual overshoot, about 10 %

double bounce_out(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double ease_in(Trans trans, double t) {
    switch (trans) {
        case Trans::Linear: return t;
        case Trans::Sine: return 1 - std::cos(t * PI / 2);
        case Trans::Quad: return t * t;
        case Trans::Cubic: return t * t * t;
        case Trans::Expo: return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10);
        case Trans::Back: return t * t * ((BACK + 1) * t - BACK);
        case Trans::Bounce: return 1 - bounce_out(1 - t);
    }
    return t;
}

}  // namespace

double ease(Trans trans, Ease mode, double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (t >= 1) return 1;  // exact at the end, whatever the curve's rounding
    switch (mode) {
        case Ease::In: return ease_in(trans, t);
        case Ease::Out: return 1 - ease_in(trans, 1 - t);
        case Ease::InOut:
            return t < 0.5 ? ease_in(trans, 2 * t) / 2 : 1 - ease_in(trans, 2 - 2 * t) / 2;
    }
    return t;
}

}  // namespace engine
