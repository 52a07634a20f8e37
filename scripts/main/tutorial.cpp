#include "scripts/main/tutorial.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

Tutorial::Tutorial(Main& main) : main_(main) {}

void Tutorial::_maybe_show_tutorial() {}
void Tutorial::_show_tutorial(int, engine::Control&) {}
void Tutorial::_dismiss_tutorial(int) {}

}  // namespace orvane
