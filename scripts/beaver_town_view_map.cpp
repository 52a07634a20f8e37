#include "scripts/beaver_town_view.hpp"

namespace orvane {

void BeaverTownView::_show_relationship_map() {}

}  // namespace orvane
