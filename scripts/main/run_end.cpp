#include "scripts/main/run_end.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

RunEnd::RunEnd(Main& main) : main_(main) {}

void RunEnd::_show_end(bool) {}
void RunEnd::_show_restart_confirmation() {}
void RunEnd::_restart() {}

std::string Main::_debt_description(std::int64_t) const { return {}; }

}  // namespace orvane
