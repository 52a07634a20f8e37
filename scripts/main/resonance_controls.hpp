// The battle console's resonance strip kept in step with the model (progress cells, status,
// the five inline icon choices), the resonance rules modal of the "共鸣" button, and a press on
// a choice turned into the model's tuning.
#pragma once

#include <string>

namespace orvane {

class Main;

class ResonanceControls {
public:
    explicit ResonanceControls(Main& main);

    void _refresh_resonance_button();
    void _show_resonance_tuning();
    void _on_resonance_choice_toggled(bool pressed, const std::string& icon);

private:
    Main& main_;
};

}  // namespace orvane
