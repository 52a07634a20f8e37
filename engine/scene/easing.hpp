// Easing curves for tweens: a transition family (how the curve bends) and an ease direction
// (which end it bends at). Every curve maps 0 to 0 and 1 to 1; back overshoots in between.
#pragma once

namespace engine {

enum class Trans { Linear, Sine, Quad, Cubic, Expo, Back, Bounce };
enum class Ease { In, Out, InOut };

// The eased progress at `t` in [0, 1] (clamped).
double ease(Trans trans, Ease ease, double t);

}  // namespace engine
