// The wallet: the one model of the farm, the ranch and daily life. Coins, seeds and produce,
// the 20 farm plots, the pets' growth, the ranch with its animals, feed, ground outputs and
// items, the daily board (commissions, chests, merchant orders, codex seed offer) and the
// arrival guide's milestones. It draws nothing and announces its changes with signals.
//
// Time comes in as arguments or from the injected clock; a negative `now_unix` argument means
// "the clock's time". Whole numbers stay within [0, MAX_WHOLE] (exact in a JSON double) and
// are added with saturation. The operations are implemented by topic:
//   cultivation_state.cpp         construction, coins, the save section
//   cultivation_state_farm.cpp    plots, crop growth, pets
//   cultivation_state_ranch.cpp   the ranch simulation and its gates
//   cultivation_state_daily.cpp   daily commissions, chests, merchant orders, the seed offer
//   cultivation_state_arrival.cpp the arrival guide
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"
#include "engine/core/signal.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/ranch_db.hpp"

namespace orvane {

// Counts keyed by id: ranch items, daily counters.
using CountMap = std::map<std::string, std::int64_t, std::less<>>;

// One farm plot: empty when `crop_id` is "", growing while `remaining` > 0, else mature.
struct PlotRecord {
    std::string crop_id;
    double remaining = 0.0;  // growth seconds left; 0.0 on an empty plot

    bool empty() const { return crop_id.empty(); }
    bool mature() const { return !crop_id.empty() && !(remaining > 0.0); }
    engine::Record to_record() const;
    friend bool operator==(const PlotRecord&, const PlotRecord&) = default;
};

// One pet's growth, keyed by the pet's equipment item id.
struct PetEntry {
    std::int64_t level = 1;  // 1 to PET_MAX_LEVEL
    std::int64_t xp = 0;     // experience within the level; 0 at the top level
    engine::Record to_record() const;
    friend bool operator==(const PetEntry&, const PetEntry&) = default;
};

struct SeedDrop {
    std::string crop_id;
    std::int64_t amount = 0;  // 1 or 2
    std::string name;         // the crop's seed name
    engine::Record to_record() const;
};

struct HarvestResult {
    std::string crop_id;
    std::int64_t amount = 0;
    std::string name;
    engine::Record to_record() const;
};

struct PlantingEntry {
    std::int64_t plot = 0;
    std::string crop_id;
    engine::Record to_record() const;
};

struct PetFeedResult {
    std::int64_t level = 1;
    std::int64_t xp = 0;
    std::int64_t levels_gained = 0;
    std::int64_t xp_gain = 0;
    bool preferred = false;
    engine::Record to_record() const;
};

// One animal; the list keeps purchase order.
struct RanchAnimal {
    std::string id;       // "ranch_%d"; never reused
    std::string type;     // "chick", "chicken", "cow", "pig" or "sheep"
    std::string variant;  // a chicken's colour; "" for every other animal
    double age = 0.0;     // fed seconds a chick has grown; stays >= 600 once grown
    double progress = 0.0;  // fed seconds toward the next output or a pig's next kilogram
    double weight = RanchDB::PIG_START_WEIGHT;  // kg, 50 to 300
    double x = 0.5;       // place in the pen as fractions of its width and height
    double y = 0.5;
    engine::Record to_record() const;
    friend bool operator==(const RanchAnimal&, const RanchAnimal&) = default;
};

// One pile of output on the ground: at most one per animal and item.
struct GroundOutput {
    std::string id;  // "output_%d"
    std::string item_id;
    std::int64_t amount = 0;  // > 0
    std::string animal_id;    // the animal that produced it
    double x = 0.5;           // 0.05 to 0.95
    double y = 0.5;           // 0.08 to 0.92
    engine::Record to_record() const;
    friend bool operator==(const GroundOutput&, const GroundOutput&) = default;
};

struct FeedBatchResult {
    CropCounts consumed;  // produce taken per crop
    double units = 0.0;   // feed units added
    engine::Record to_record() const;
};

struct ButcherResult {
    RanchAnimal animal;  // the animal removed
    std::string item_id;
    std::int64_t amount = 0;
    std::int64_t coins = 0;
    engine::Record to_record() const;
};

// What a pig pays the butcher, worked out in doubles: max(2, weight / 25 rounded half away from
// zero) pork and max(1, weight × 0.35 rounded down) coins (180 kg: 7 and 62, since 180 × 0.35
// is 62.999…). The butcher page shows these same figures. A weight that is not a number counts
// as the start weight; weights are taken within 0 to PIG_MAX_WEIGHT.
struct PigPayout {
    std::int64_t pork = 0;
    std::int64_t coins = 0;
};
PigPayout pig_butcher_payout(double weight_kg);

// A chicken's colour for counting and butchering: its variant when that is one of
// CHICKEN_VARIANTS, else "white" (an old save's chicken may carry "" or an unknown colour).
std::string_view chicken_colour(const RanchAnimal& animal);

// A row of a commission pool.
struct CommissionTemplate {
    std::string_view id;
    std::string_view counter;  // the daily counter that measures it
    std::int64_t target;
    std::string_view title;
    std::string_view route;    // "battle", "farm", "town" or "delivery"
    std::string_view icon;
};

// One of the day's commissions, a copy of a pool row.
struct DailyTask {
    std::string id;
    std::string counter;
    std::int64_t target = 0;
    std::string title;
    std::string route;
    std::string icon;
    std::optional<std::int64_t> baseline;  // only on a swapped-in commission: counter at the swap

    static DailyTask from_template(const CommissionTemplate& row);
    // Reads the fields as they are, without checks (the tools pass tasks in this form).
    static DailyTask from_record(const engine::Record& record);
    engine::Record to_record() const;
    friend bool operator==(const DailyTask&, const DailyTask&) = default;
};

// One of the day's merchant orders: a copy of a recipe with its delivery mark.
struct MerchantOrder {
    std::string name;
    CropCounts items;
    std::int64_t coins = 0;
    bool completed = false;

    static MerchantOrder from_recipe(const MerchantRecipe& recipe);
    engine::Record to_record() const;
    friend bool operator==(const MerchantOrder&, const MerchantOrder&) = default;
};

// The arrival guide's milestones. The wallet holds them in an optional: empty while the guide
// is not running.
struct ArrivalFlags {
    bool kit = false;           // the starter kit was granted
    bool quick_plot = false;    // the first planting after the kit grew in 60 s
    bool harvest = false;       // the first harvest after the kit paid
    bool talked = false;        // a beaver dialog was opened
    bool ranch_gift = false;    // the ranch opened while the guide ran; the chicken was given
    bool feed_pack = false;     // the starter feed waits; cleared when used
    bool ranch_output = false;  // the first collection after the kit paid
    bool story_seen = false;    // set by the arrival screens
    bool ranch_seen = false;
    bool station_seen = false;

    // The flag saved under `name`; null for a name that is no flag.
    bool* flag(std::string_view name);
    const bool* flag(std::string_view name) const;
    engine::Record to_record() const;
    static ArrivalFlags from_record(const engine::Record& record);
    friend bool operator==(const ArrivalFlags&, const ArrivalFlags&) = default;
};

struct ArrivalGoal {
    std::string title;
    std::string body;
    std::string route;   // a page, an unlock screen or "feed"
    std::string action;  // the button's label
    engine::Record to_record() const;
};

class CultivationState {
public:
    static constexpr std::size_t PLOT_COUNT = 20;
    static constexpr double OFFLINE_GROWTH_RATE = 0.5;
    static constexpr std::int64_t SAVE_VERSION = 2;
    // Every whole number the wallet keeps stays within [0, MAX_WHOLE]: 2^53 - 1.
    static constexpr std::int64_t MAX_WHOLE = (std::int64_t{1} << 53) - 1;
    // The time-zone argument that stands for the clock's own bias.
    static constexpr std::int64_t SYSTEM_TIMEZONE = 99999;
    static constexpr double DAY_START_SECONDS = 5.0 * 3600.0;  // the board turns at 05:00

    // The generator is randomised for seed 0, else seeded with it. The clock must outlive the
    // wallet. Construction makes the day's board with the clock's time.
    explicit CultivationState(std::uint64_t seed = 0, const engine::Clock& clock = engine::system_clock());
    // Takes over the given generator (a scripted one in tests); null means a randomised one.
    explicit CultivationState(std::unique_ptr<engine::Rng> rng,
                              const engine::Clock& clock = engine::system_clock());

    CultivationState(const CultivationState&) = delete;
    CultivationState& operator=(const CultivationState&) = delete;

    // --- Signals ------------------------------------------------------------------------------
    engine::Signal<> changed;
    // A message of the arrival guide's rewards.
    engine::Signal<std::string> arrival_rewarded;
    // Output id, item id, amount added, animal id; only for output laid in online time.
    engine::Signal<std::string, std::string, std::int64_t, std::string> ranch_output_generated;

    // --- Fields (public: other models take from them and emit `changed` themselves) -----------
    CropCounts seeds;                 // 0 for every crop id
    CropCounts produce;               // 0 for every crop id
    std::vector<PlotRecord> plots;    // PLOT_COUNT plots
    std::map<std::string, PetEntry, std::less<>> pet_progress;
    bool third_scene_unlocked = false;   // the ranch is open
    bool fourth_scene_unlocked = false;  // the purification station is open
    std::int64_t coins = 0;
    std::vector<RanchAnimal> ranch_animals;
    CountMap ranch_inventory;         // 0 for every ranch item id
    std::vector<GroundOutput> ranch_ground_outputs;
    double ranch_feed_units = 0.0;
    std::int64_t next_ranch_animal_id = 1;
    std::int64_t next_ranch_output_id = 1;
    std::optional<ArrivalFlags> arrival;  // empty while the guide is not running
    std::int64_t daily_key = -1;
    std::vector<DailyTask> daily_tasks;
    CountMap daily_counters;
    std::vector<std::int64_t> daily_claimed;  // chest stages claimed today
    bool daily_refreshed = false;             // the day's free swap is used
    std::string daily_event_title;
    std::vector<MerchantOrder> merchant_orders;
    std::int64_t codex_seed_offer_day = -1;
    std::vector<std::string> codex_seed_offer_choices;
    bool codex_seed_offer_refreshed = false;
    bool codex_seed_offer_claimed = false;

    // Every random draw of the farm and the ranch; the ranch page draws from it too.
    engine::Rng& rng() { return *rng_; }
    const engine::Rng& rng() const { return *rng_; }
    const engine::Clock& clock() const { return *clock_; }

    // --- Coins and the save section -------------------------------------------------------------
    // Coins become max(0, coins + amount); emits `changed`; returns the new balance.
    std::int64_t add_coins(std::int64_t amount);
    // False, unchanged, for a negative amount or more than the balance; 0 succeeds.
    bool spend_coins(std::int64_t amount);
    static PlotRecord _empty_plot();
    // The pet's entry, created at level 1 when it has none.
    PetEntry& _pet_entry(std::string_view pet_id);

    // The "cultivation" section, with "saved_at_unix" the given time (the clock's if negative).
    engine::Record save_data(double now_unix = -1.0) const;
    // True for an empty record (nothing changes) and an accepted section; false, unchanged,
    // for a "version" other than 1 or 2. Damaged entries are dropped, clamped or remade.
    // With `apply_offline`, the time since "saved_at_unix" runs offline; then the day is checked.
    bool restore_data(const engine::Record& saved, double now_unix = -1.0, bool apply_offline = true);

    // --- Farm plots and crop growth --------------------------------------------------------------
    SeedDrop add_random_seed_drop();
    void add_seed(std::string_view crop_id, std::int64_t amount = 1);
    bool plant(std::int64_t plot_index, std::string_view crop_id);
    std::vector<PlantingEntry> plant_all();
    std::optional<HarvestResult> harvest(std::int64_t plot_index);
    std::vector<HarvestResult> harvest_all();
    // Whether a plot or the ranch changed.
    bool advance_online(double seconds, double ranch_multiplier = 1.0);
    // Time away counts at OFFLINE_GROWTH_RATE; no output signals.
    bool advance_offline(double seconds_away, double ranch_multiplier = 1.0);
    bool accelerate_crops(double extra_seconds);
    bool _advance_growth(double growth_seconds);

    // --- Pets ------------------------------------------------------------------------------------
    // 1 for an empty id; otherwise through _pet_entry, which may create the entry.
    std::int64_t pet_level(std::string_view pet_id);
    std::int64_t pet_xp(std::string_view pet_id);
    std::optional<PetFeedResult> feed_pet(std::string_view pet_id, std::string_view crop_id,
                                          std::string_view pet_type = EquipmentDB::DEFAULT_PET_TYPE);
    // The best growth among the consumed pets goes to the result; their entries are removed.
    std::optional<PetEntry> inherit_pet_fusion(const std::vector<std::string>& consumed,
                                               std::string_view result_id);

    // --- Ranch -----------------------------------------------------------------------------------
    bool can_unlock_third_scene() const;
    bool unlock_third_scene();
    FeedBatchResult add_ranch_feed_batch(std::int64_t limit = 10);
    double add_ranch_feed(std::string_view crop_id, std::int64_t amount = 1);
    std::optional<RanchAnimal> buy_ranch_animal(std::string_view type);
    std::int64_t ranch_count(std::string_view type, std::string_view variant = "") const;
    std::optional<ButcherResult> butcher_ranch_animal(std::string_view type, std::string_view variant = "");
    bool can_unlock_fourth_scene() const;
    bool unlock_fourth_scene();
    std::int64_t any_ranch_count() const;
    // Takes up to `amount` items in ITEM_IDS order; returns how many; emits nothing.
    std::int64_t consume_any_ranch(std::int64_t amount);
    bool _advance_ranch(double seconds, bool animate, double multiplier = 1.0);
    void _add_ranch_output(std::string_view item_id, std::int64_t amount, std::string_view animal_id,
                           bool animate);
    std::optional<GroundOutput> collect_ranch_output(std::string_view output_id);

    // --- Daily board -----------------------------------------------------------------------------
    // The day key of a time: floor((t + bias × 60 − 5 h) / 1 day).
    static std::int64_t day_key_at(double now_unix, std::int64_t bias_minutes);
    // Remakes the board on a new day (or a board that is not whole); whether it did.
    bool ensure_daily(double now_unix = -1.0, std::int64_t timezone_offset = SYSTEM_TIMEZONE);
    void record_daily_event(std::string_view counter, std::int64_t value = 1);
    std::int64_t daily_task_progress(const DailyTask& task);
    std::int64_t daily_completed_count();
    bool can_claim_daily_stage(std::int64_t stage);
    bool claim_daily_stage(std::int64_t stage);
    bool refresh_daily_task(std::int64_t index);
    std::int64_t submit_daily_produce(std::int64_t index);
    // The slot's two templates; empty outside slots 0 to 2.
    static std::span<const CommissionTemplate> _commission_pool(std::int64_t slot);
    void _make_daily_commissions(std::int64_t day_key);

    // --- Merchant orders and the codex seed offer ---------------------------------------------
    bool can_complete_merchant_order(std::int64_t index);
    std::optional<MerchantOrder> complete_merchant_order(std::int64_t index);
    std::vector<std::string> current_codex_seed_offer();
    bool refresh_codex_seed_offer();
    bool claim_codex_seed(std::string_view crop_id);
    // Offer number 0 is the day's first offer, 1 the refreshed one.
    static std::vector<std::string> _make_codex_seed_offer(std::int64_t day_key, std::int64_t offer_number);
    // The recipe rows of MERCHANT_RECIPES in the day's shuffled order; the first three are the
    // day's orders.
    static std::array<std::size_t, 7> merchant_order_rows(std::int64_t day_key);

    // --- Arrival guide ---------------------------------------------------------------------------
    void begin_arrival();
    bool grant_arrival_kit();
    bool _award_arrival(std::string_view milestone, std::int64_t coins);
    bool use_arrival_feed();
    ArrivalGoal arrival_goal() const;

private:
    double resolve_now(double now_unix) const;
    std::int64_t count_of(const CountMap& counts, std::string_view id) const;

    void roll_over_daily(std::int64_t key);
    std::int64_t counter_value(std::string_view counter) const;
    bool task_complete(const DailyTask& task) const;
    std::int64_t task_progress(const DailyTask& task) const;

    void restore_plots(const engine::Record& saved);
    void restore_pets(const engine::Record& saved);
    void restore_ranch(const engine::Record& saved);
    void restore_daily_board(const engine::Record& saved);
    void restore_merchant_orders(const engine::Record& saved);
    void restore_seed_offer(const engine::Record& saved);

    void advance_animal(std::size_t index, double fed_seconds, bool animate);
    double ranch_feed_rate() const;
    const RanchAnimal* find_animal(std::string_view id) const;
    std::string allocate_animal_id();
    void lay_outputs(const std::string& animal_id, std::string_view item_id, double count, bool animate);

    std::unique_ptr<engine::Rng> rng_;
    const engine::Clock* clock_;
};

}  // namespace orvane
