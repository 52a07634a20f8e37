// The beaver town's tables: the numbers that rule loyalty, gifts, work and the home, the four
// beavers with their names, roles and sprite sheets, and what they say. Constant data and two
// lookups; no state. BeaverState applies the rules; the town, the station and the farm's
// red-hat beaver read the names and sprites.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace orvane {

struct BeaverDefinition {
    std::string_view name;
    std::string_view role;         // the dialog title is "name · role"
    std::string_view sprite;       // sheet of 96 × 80 frames; the top-left frame is the portrait
    std::string_view personality;  // one sentence shown beside the name
};

// A chat pool of one of the three beavers that share the plain dialogue rule.
struct DialoguePool {
    std::string_view beaver_id;
    std::array<std::string_view, 12> lines;
};

}  // namespace orvane

namespace orvane::BeaverDB {

inline constexpr std::int64_t BUILD_COST = 10;        // coins to rebuild the home
inline constexpr double BUILD_SECONDS = 20.0;         // the home's construction time
inline constexpr std::int64_t COIN_GIFT_COST = 5;     // smallest coin gift, and aili's tip
inline constexpr std::array<std::int64_t, 4> COIN_GIFT_AMOUNTS = {5, 10, 20, 50};
inline constexpr std::int64_t MAX_LOYALTY = 5;        // hearts
inline constexpr std::int64_t DEFAULT_LOYALTY = 2;
inline constexpr double LOYALTY_PROGRESS_PER_HEART = 100.0;
inline constexpr double COIN_GIFT_PROGRESS = 10.0;    // per COIN_GIFT_COST coins
inline constexpr double PRODUCE_GIFT_PROGRESS = 5.0;  // per item
inline constexpr double RANCH_GIFT_PROGRESS = 5.0;    // per item
inline constexpr double LOYALTY_DECAY_SECONDS = 16.0 * 3600.0;          // online idling per heart
inline constexpr double OFFLINE_LOYALTY_DECAY_SECONDS = 20.0 * 3600.0;  // closed-game idling per heart
inline constexpr double WORK_LOYALTY_SECONDS = 8.0 * 3600.0;            // work per heart, before the codex bonus
inline constexpr double WATER_GROWTH_BONUS = 0.3;     // extra crop growth per second of watering

// The one order of every loop over beavers: creation, saving, advancing, pickers, display.
inline constexpr std::array<std::string_view, 4> BEAVER_ORDER = {"libao", "dali", "redhat", "aili"};

// In BEAVER_ORDER; libao's row is the fallback of beaver().
extern const std::array<std::pair<std::string_view, BeaverDefinition>, 4> BEAVERS;

extern const std::array<std::string_view, 3> LIBAO_STORY;  // the last page asks for BUILD_COST
extern const std::array<std::string_view, 3> GRATITUDE;    // the last line calls dali
extern const std::array<DialoguePool, 3> DIALOGUES;        // libao, dali, redhat; libao's first
extern const std::array<std::string_view, 32> AILI_OPENINGS;
extern const std::array<std::string_view, 12> AILI_FLATTERY;  // after a paid tip
extern const std::array<std::string_view, 24> AILI_SARCASM;   // after a refused tip

bool is_beaver(std::string_view beaver_id);
// libao's entry for an id outside the table.
const BeaverDefinition& beaver(std::string_view beaver_id);
// aili's openings for "aili", the DIALOGUES pool of libao, dali and redhat, libao's otherwise.
std::span<const std::string_view> dialogue_pool(std::string_view beaver_id);

}  // namespace orvane::BeaverDB
