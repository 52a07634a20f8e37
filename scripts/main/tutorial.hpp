// The first-play tutorial: six cards, one per step, each pointing at the control it explains
// (the spin button, a monster of stages 2 to 4, the first charm offer, the resonance strip) and
// shown once; a step counts as seen when its card is confirmed.
#pragma once

namespace engine {
class Control;
}

namespace orvane {

class Main;

class Tutorial {
public:
    explicit Tutorial(Main& main);

    void _maybe_show_tutorial();
    void _show_tutorial(int step, engine::Control& target);
    void _dismiss_tutorial(int step);

private:
    Main& main_;
};

}  // namespace orvane
