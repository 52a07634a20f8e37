#include "scripts/main/arrival_hub.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

ArrivalHub::ArrivalHub(Main& main) : main_(main) {}
void ArrivalHub::_open_arrival_hub() {}
void ArrivalHub::_maybe_show_arrival() {}
void ArrivalHub::_show_arrival(const std::string&) {}
void ArrivalHub::_arrival_route(const std::string&) {}

}  // namespace orvane
