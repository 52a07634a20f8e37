#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"

namespace orvane {

void RanchPage::_refresh_ranch_ground_outputs() {}
void RanchPage::_on_ranch_output_generated(const std::string&, const std::string&, std::int64_t, const std::string&) {}
void RanchPage::_collect_ranch_ground_output(const std::string&) {}

}  // namespace orvane
