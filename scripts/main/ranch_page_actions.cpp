#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"

namespace orvane {

void RanchPage::_show_ranch_feed_picker() {}
void RanchPage::_add_ranch_feed(const std::string&) {}
void RanchPage::_quick_add_ranch_feed() {}
void RanchPage::_show_ranch_backpack() {}
void RanchPage::_refresh_ranch_backpack_counts() {}
void RanchPage::_show_ranch_butcher() {}
double RanchPage::_heaviest_ranch_pig_weight() const { return 0.0; }
void RanchPage::_submit_ranch_butcher(const std::string&, const std::string&) {}
void RanchPage::_use_arrival_feed() {}

}  // namespace orvane
