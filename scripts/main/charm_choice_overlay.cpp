#include "scripts/main/charm_choice_overlay.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

CharmChoiceOverlay::CharmChoiceOverlay(Main& main) : main_(main) {}

void CharmChoiceOverlay::_show_charm_choice() {}

}  // namespace orvane
