// The pet chase rules of the cultivation tables, against the pet definitions.
#include "scripts/cultivation_db.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace cdb = orvane::CultivationDB;
using Hits = std::vector<std::int64_t>;

TEST(CultivationDbPetChase, HitsByTypeAndLevel) {
    struct Case {
        std::string type;
        std::int64_t level;
        Hits hits;
    };
    // The sparrow adds 0.65 a level to a base of 2, so level 10 gives 8.5 and rounds to 9, level
    // 15 gives 11.75 and rounds to 12, and level 20 gives exactly 15. Below level 10 the list is
    // empty, not filled with zeros.
    const std::vector<Case> cases = {
        {"basket_fungus", 9, {}},        {"rain_sparrow", 9, {}},         {"moss_mouse", -3, {}},
        {"basket_fungus", 10, {24}},     {"moss_mouse", 10, {12, 12}},    {"pipe_mole", 10, {30}},
        {"rain_sparrow", 10, {9, 9, 9}}, {"basket_fungus", 20, {44}},     {"moss_mouse", 20, {22, 22}},
        {"pipe_mole", 20, {50}},         {"rain_sparrow", 20, {15, 15, 15}},
        {"rain_sparrow", 15, {12, 12, 12}},  // 2 + 9.75
        {"no_such_pet", 10, {24}},       // the default pet type
    };
    for (const Case& c : cases) EXPECT_EQ(cdb::pet_chase_hits(c.type, c.level), c.hits) << c.type << " " << c.level;
    EXPECT_EQ(cdb::PET_CHASE_LEVEL, 10);
    // At the largest level only the number of hits is pinned; the damage itself is left open.
    EXPECT_EQ(cdb::pet_chase_hits("pipe_mole", INT64_MAX).size(), 1u);
}

}  // namespace
