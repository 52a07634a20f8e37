// `battle_sim --script`: drives one BattleModel line by line. Each line names a public
// operation followed by its arguments as JSON values; each prints one JSON line with the
// result, the events and signals it emitted and the saved state after it.
#pragma once

#include <iosfwd>

namespace battle_sim {

// Runs every line against a model seeded with `seed`, printing to `out`. Returns the number of
// lines that could not be run (unknown operation, bad arguments).
int run_script(std::istream& in, unsigned long long seed, std::ostream& out);

}  // namespace battle_sim
