#include "engine/core/hash.hpp"

#include <gtest/gtest.h>

namespace {

// Reference FNV-1a values with the top bit cleared: fixed forever, because saved items pick
// their set from this hash.
TEST(StableHash, MatchesFixedValues) {
    struct Case { const char* text; std::int32_t expected; };
    const Case cases[] = {
        {"", 0x811C9DC5 & 0x7FFFFFFF},
        {"a", 0xE40C292C & 0x7FFFFFFF},
        {"foobar", static_cast<std::int32_t>(0xBF9CF968u & 0x7FFFFFFFu)},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::stable_hash(c.text), c.expected) << c.text;
}

TEST(StableHash, IsNeverNegativeAndReadsEveryByte) {
    const char* texts[] = {"eq_00000001:123", "eq_00000001:-123", "eq_00000002:pet", "裂刃", "equipment"};
    for (const char* text : texts) EXPECT_GE(engine::stable_hash(text), 0) << text;
    EXPECT_NE(engine::stable_hash("eq_00000001:1"), engine::stable_hash("eq_00000001:2"));
    EXPECT_NE(engine::stable_hash("ab"), engine::stable_hash("ba"));
}

}  // namespace
