// The battle console's resonance strip kept in step with the model (progress cells, status,
// the five inline icon choices), the resonance rules modal of the "共鸣" button, and a press on
// a choice turned into the model's tuning.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/style_box_texture.hpp"

namespace orvane {

class Main;

class ResonanceControls {
public:
    // The three rule sections of the rules modal: heading, body.
    struct RuleSection {
        std::string_view heading;
        std::string_view body;
    };
    static const std::array<RuleSection, 3> RULE_SECTIONS;

    explicit ResonanceControls(Main& main);

    // Brings the button, the status, the cells and the choices in step with the model.
    void _refresh_resonance_button();
    // The press of the resonance button: opens the rules modal (not while busy or over
    // another overlay).
    void _show_resonance_tuning();
    // The toggle of an inline choice: a choice that became pressed tunes its icon.
    void _on_resonance_choice_toggled(bool pressed, const std::string& icon);

private:
    // The disabled skin of a choice: "rune_selected" when pressed, else "rune", darkened.
    // Built once; every choice shares the two.
    const engine::StyleRef& _disabled_skin(bool pressed);

    Main& main_;
    engine::StyleRef disabled_rune_;
    engine::StyleRef disabled_rune_selected_;
};

}  // namespace orvane
