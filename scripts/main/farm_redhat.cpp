#include "scripts/main/farm_redhat.hpp"

#include "scripts/main/farm_page.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

FarmRedhat::FarmRedhat(Main& main, FarmPage& page) : main_(main), page_(page) {}
void FarmRedhat::build(engine::Control&) {}
void FarmRedhat::refresh() {}
void FarmRedhat::_process_farm_redhat(double) {}

}  // namespace orvane
