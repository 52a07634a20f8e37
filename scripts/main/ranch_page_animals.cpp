#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"

namespace orvane {

void RanchPage::_sync_ranch_animals() {}
void RanchPage::_process_ranch_animals(double) {}
void RanchPage::_show_ranch_animal_detail(const std::string&) {}
void RanchPage::_refresh_ranch_animal_detail() {}

}  // namespace orvane
