#include "scripts/main/resonance_controls.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

ResonanceControls::ResonanceControls(Main& main) : main_(main) {}

void ResonanceControls::_refresh_resonance_button() {}
void ResonanceControls::_show_resonance_tuning() {}
void ResonanceControls::_on_resonance_choice_toggled(bool, const std::string&) {}

}  // namespace orvane
