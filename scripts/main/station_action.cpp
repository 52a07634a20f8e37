#include "scripts/main/main.hpp"
#include "scripts/main/station_wiring.hpp"

namespace orvane {

void StationWiring::_start_purification_action() {}
void StationWiring::_show_purification_end() {}
void StationWiring::_show_leave_purification_confirmation() {}
void StationWiring::_leave_purification_action() {}

}  // namespace orvane
