#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"

namespace orvane {

void RanchPage::_show_ranch_merchant() {}
void RanchPage::_buy_ranch_animal(const std::string&) {}

}  // namespace orvane
