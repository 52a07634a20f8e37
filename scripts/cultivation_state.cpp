// The wallet's construction, coins, records and the "cultivation" save section.
#include "scripts/cultivation_state.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include "scripts/cultivation_state_detail.hpp"

namespace orvane {

using engine::Record;
using namespace wallet_detail;
namespace Crops = CultivationDB;

namespace {

// settle_ids() reads the numbers back out of ids with these prefixes. After a change here, ids in
// existing saves would no longer count toward the next free number.
constexpr std::string_view kAnimalIdPrefix = "ranch_";
constexpr std::string_view kOutputIdPrefix = "output_";
// The count of meat saved under this id before the chicken colours existed.
constexpr std::string_view kRetiredChickenMeat = "chicken_meat";

// Gives each known id an entry of 0, so code that walks or indexes the map meets the full set from
// the start.
template <typename Ids>
CountMap zero_counts(const Ids& ids) {
    CountMap counts;
    for (std::string_view id : ids) counts.emplace(std::string(id), 0);
    return counts;
}

// The known ids drive the loop, not the saved keys: an id missing from the save gets 0, and a
// saved key outside the list is dropped.
template <typename Ids>
CountMap saved_counts(const Record& saved, const Ids& ids) {
    CountMap counts;
    for (std::string_view id : ids) counts.emplace(std::string(id), saved_whole_at(saved, id, 0));
    return counts;
}

Record counts_record(const CountMap& counts) {
    Record record = Record::object();
    for (const auto& [id, count] : counts) record[id] = count;
    return record;
}

template <typename Entries>
Record list_record(const Entries& entries) {
    Record list = Record::array();
    for (const auto& entry : entries) list.push_back(entry.to_record());
    return list;
}

// The order of the arguments matters: std::max returns its first one when the comparison is false,
// so a value that is not a number gives 0.0 just as a negative one does.
double saved_real_at_least_zero(const Record& record, std::string_view key) {
    return std::max(0.0, engine::get_real(record, key, 0.0));
}

// The number of "prefix%d"; nullopt for any other id.
std::optional<std::int64_t> numeric_suffix(std::string_view id, std::string_view prefix) {
    // The size test also turns away the bare prefix: "ranch_" has no number, while "ranch_12"
    // gives 12.
    if (id.size() <= prefix.size() || id.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = id.substr(prefix.size());
    // from_chars would stop quietly at the first other character, so "ranch_12x" is ruled out here
    // instead of being read as 12.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return MAX_WHOLE;  // more digits than any counter reaches
    // The clamp runs on the unsigned value, before the cast, so a number above the signed range
    // cannot turn negative.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, MAX_WHOLE));
}

// Gives every entry without an id, or with an id an earlier entry holds, the next free
// "prefix%d", and leaves `next` above every number in use, so piles of different animals can
// never share an id.
template <typename Entry>
void settle_ids(std::vector<Entry>& entries, std::string_view prefix, std::int64_t& next) {
    // The whole list is scanned before any id is handed out; otherwise a new id could equal one
    // held by a later entry. With `next` at 1 and the ids "ranch_3", "" and "ranch_3", this pass
    // raises `next` to 4.
    for (const Entry& entry : entries)
        if (const auto number = numeric_suffix(entry.id, prefix)) next = std::max(next, add_whole(*number, 1));
    std::set<std::string, std::less<>> seen;
    for (Entry& entry : entries) {
        // The first holder keeps its id and later ones are renumbered. In the same example the
        // second entry becomes "ranch_4", the third "ranch_5", and `next` ends at 6.
        if (entry.id.empty() || seen.count(entry.id)) {
            entry.id = numbered_id(prefix, next);
            next = add_whole(next, 1);
        }
        seen.insert(entry.id);
    }
}

}  // namespace

// --- Records -----------------------------------------------------------------------------------

Record PlotRecord::to_record() const { return Record{{"crop_id", crop_id}, {"remaining", remaining}}; }

// The pet's id is not part of the record; save_data() uses it as the key.
Record PetEntry::to_record() const { return Record{{"level", level}, {"xp", xp}}; }

Record SeedDrop::to_record() const { return Record{{"crop_id", crop_id}, {"amount", amount}, {"name", name}}; }

Record HarvestResult::to_record() const {
    return Record{{"crop_id", crop_id}, {"amount", amount}, {"name", name}};
}

Record PlantingEntry::to_record() const { return Record{{"plot", plot}, {"crop_id", crop_id}}; }

Record PetFeedResult::to_record() const {
    return Record{{"level", level}, {"xp", xp}, {"levels_gained", levels_gained},
                  {"xp_gain", xp_gain}, {"preferred", preferred}};
}

Record RanchAnimal::to_record() const {
    return Record{{"id", id},       {"type", type},         {"variant", variant}, {"age", age},
                  {"progress", progress}, {"weight", weight}, {"x", x},           {"y", y}};
}

Record GroundOutput::to_record() const {
    return Record{{"id", id}, {"item_id", item_id}, {"amount", amount},
                  {"animal_id", animal_id}, {"x", x}, {"y", y}};
}

Record FeedBatchResult::to_record() const {
    return Record{{"consumed", counts_record(consumed)}, {"units", units}};
}

Record ButcherResult::to_record() const {
    return Record{{"animal", animal.to_record()}, {"item_id", item_id}, {"amount", amount}, {"coins", coins}};
}

// The template holds views, so the texts are copied and the task owns them. The baseline stays
// empty, which marks a commission that was not swapped in.
DailyTask DailyTask::from_template(const CommissionTemplate& row) {
    return DailyTask{std::string(row.id),    std::string(row.counter), row.target,
                     std::string(row.title), std::string(row.route),   std::string(row.icon),
                     std::nullopt};
}

DailyTask DailyTask::from_record(const Record& record) {
    DailyTask task{engine::get_text(record, "id"),    engine::get_text(record, "counter"),
                   engine::get_int(record, "target"), engine::get_text(record, "title"),
                   engine::get_text(record, "route"), engine::get_text(record, "icon"),
                   std::nullopt};
    // A missing key must stay apart from a saved 0: an empty baseline means there was no swap,
    // while 0 means a swap when the counter stood at 0.
    if (engine::has_key(record, "baseline")) task.baseline = engine::get_int(record, "baseline");
    return task;
}

Record DailyTask::to_record() const {
    Record record{{"id", id},       {"counter", counter}, {"target", target},
                  {"title", title}, {"route", route},     {"icon", icon}};
    if (baseline) record["baseline"] = *baseline;
    return record;
}

// Name and items are copied, so the day's order stands on its own and can be marked completed
// without touching the recipe table.
MerchantOrder MerchantOrder::from_recipe(const MerchantRecipe& recipe) {
    MerchantOrder order{std::string(recipe.name), {}, recipe.coins, false};
    for (const RecipeItem& item : recipe.items) order.items[std::string(item.crop_id)] = item.count;
    return order;
}

Record MerchantOrder::to_record() const {
    return Record{{"name", name}, {"items", counts_record(items)}, {"coins", coins}, {"completed", completed}};
}

namespace {

// The save keys of the guide's flags, in table order.
constexpr std::array<std::pair<std::string_view, bool ArrivalFlags::*>, 10> kArrivalFlagFields = {{
    {"kit", &ArrivalFlags::kit},
    {"quick_plot", &ArrivalFlags::quick_plot},
    {"harvest", &ArrivalFlags::harvest},
    {"talked", &ArrivalFlags::talked},
    {"ranch_gift", &ArrivalFlags::ranch_gift},
    {"feed_pack", &ArrivalFlags::feed_pack},
    {"ranch_output", &ArrivalFlags::ranch_output},
    {"story_seen", &ArrivalFlags::story_seen},
    {"ranch_seen", &ArrivalFlags::ranch_seen},
    {"station_seen", &ArrivalFlags::station_seen},
}};

}  // namespace

// The pointer leads into this object. It dangles once the flags are destroyed, for instance when
// the wallet's `arrival` is reset.
bool* ArrivalFlags::flag(std::string_view name) {
    for (const auto& [key, member] : kArrivalFlagFields)
        if (key == name) return &(this->*member);
    return nullptr;
}

// Dropping const is harmless here because the other overload writes nothing, and the result is
// const again for the caller.
const bool* ArrivalFlags::flag(std::string_view name) const {
    return const_cast<ArrivalFlags*>(this)->flag(name);
}

// Saving, loading and lookup by name share kArrivalFlagFields, so a new flag needs a row there or
// it is lost on every save.
Record ArrivalFlags::to_record() const {
    Record record = Record::object();
    for (const auto& [key, member] : kArrivalFlagFields) record[std::string(key)] = this->*member;
    return record;
}

ArrivalFlags ArrivalFlags::from_record(const Record& record) {
    ArrivalFlags flags;
    for (const auto& [key, member] : kArrivalFlagFields) flags.*member = engine::get_bool(record, key);
    return flags;
}

Record ArrivalGoal::to_record() const {
    return Record{{"title", title}, {"body", body}, {"route", route}, {"action", action}};
}

// --- Construction and coins ------------------------------------------------------------------

CultivationState::CultivationState(std::uint64_t seed_value, const engine::Clock& clock)
    : CultivationState(seed_value == 0 ? std::make_unique<engine::Rng>()
                                       : std::make_unique<engine::Rng>(seed_value),
                       clock) {}

// Both constructors end here. ensure_daily() stands in the body because it needs the generator,
// the clock and the zeroed stores to be in place. A null generator is replaced before anything can
// draw from it.
CultivationState::CultivationState(std::unique_ptr<engine::Rng> rng, const engine::Clock& clock)
    : seeds(zero_counts(Crops::CROP_IDS)),
      produce(zero_counts(Crops::CROP_IDS)),
      plots(PLOT_COUNT, _empty_plot()),
      ranch_inventory(zero_counts(RanchDB::ITEM_IDS)),
      rng_(rng ? std::move(rng) : std::make_unique<engine::Rng>()),
      clock_(&clock) {
    ensure_daily();
}

// Time 0 is a real time; only a negative argument, or one that is not a number, falls back to the
// clock.
double CultivationState::resolve_now(double now_unix) const {
    return now_unix >= 0.0 ? now_unix : clock_->now_unix();
}

std::int64_t CultivationState::count_of(const CountMap& counts, std::string_view id) const {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// The balance is stored before the signal goes out, so listeners read the new value. The signal
// also fires when the amount is 0 or saturation leaves the balance as it was.
std::int64_t CultivationState::add_coins(std::int64_t amount) {
    coins = add_whole(coins, amount);
    changed.emit();
    return coins;
}

// Testing before subtracting keeps the balance from going below 0, so no saturation is needed:
// with 5 coins, 6 is refused and 5 leaves 0. A negative amount would otherwise add coins.
bool CultivationState::spend_coins(std::int64_t amount) {
    if (amount < 0 || amount > coins) return false;
    coins -= amount;
    changed.emit();
    return true;
}

PlotRecord CultivationState::_empty_plot() { return PlotRecord{}; }

// Map entries do not move, so the reference survives the adding of other pets, but not the removal
// of this entry or restore_pets(), which clears the map. Looking up an unknown pet adds it to what
// is saved.
PetEntry& CultivationState::_pet_entry(std::string_view pet_id) {
    auto found = pet_progress.find(pet_id);
    if (found == pet_progress.end()) found = pet_progress.emplace(std::string(pet_id), PetEntry{}).first;
    return found->second;
}

// --- Save section ----------------------------------------------------------------------------

Record CultivationState::save_data(double now_unix) const {
    Record pets = Record::object();
    for (const auto& [id, entry] : pet_progress) pets[id] = entry.to_record();
    Record claimed = Record::array();
    for (std::int64_t stage : daily_claimed) claimed.push_back(stage);

    // The keys are the save format: restore_data() and its helpers look them up by these names, so
    // a renamed key loses its value from existing saves. A guide that is not running is written as
    // an empty object, and the saved time lets the next load work out how long the player was
    // away.
    return Record{
        {"version", SAVE_VERSION},
        {"arrival", arrival ? arrival->to_record() : Record::object()},
        {"saved_at_unix", resolve_now(now_unix)},
        {"seeds", counts_record(seeds)},
        {"produce", counts_record(produce)},
        {"plots", list_record(plots)},
        {"pet_progress", pets},
        {"third_scene_unlocked", third_scene_unlocked},
        {"fourth_scene_unlocked", fourth_scene_unlocked},
        {"coins", coins},
        {"ranch_animals", list_record(ranch_animals)},
        {"ranch_inventory", counts_record(ranch_inventory)},
        {"ranch_ground_outputs", list_record(ranch_ground_outputs)},
        {"ranch_feed_units", ranch_feed_units},
        {"next_ranch_animal_id", next_ranch_animal_id},
        {"next_ranch_output_id", next_ranch_output_id},
        {"daily_refreshed", daily_refreshed},
        {"daily_event_title", daily_event_title},
        {"daily_key", daily_key},
        {"daily_tasks", list_record(daily_tasks)},
        {"daily_counters", counts_record(daily_counters)},
        {"daily_claimed", claimed},
        {"merchant_orders", list_record(merchant_orders)},
        {"codex_seed_offer_day", codex_seed_offer_day},
        {"codex_seed_offer_choices", codex_seed_offer_choices},
        {"codex_seed_offer_refreshed", codex_seed_offer_refreshed},
        {"codex_seed_offer_claimed", codex_seed_offer_claimed},
        {"rng_state", rng_->state_text()},
    };
}

bool CultivationState::restore_data(const Record& saved, double now_unix, bool apply_offline) {
    // A missing section is no failure: the freshly built wallet simply stays as it is.
    if (saved.is_null() || (saved.is_object() && saved.empty())) return true;
    const std::int64_t version = engine::get_int(saved, "version", 0);
    // This test stands before the first write, so a refused section leaves the wallet whole. A
    // section without a version reads as 0 and is refused too.
    if (version != 1 && version != SAVE_VERSION) return false;

    const Record& saved_arrival = engine::get_object(saved, "arrival");
    // Emptiness of the record, not the values in it, tells whether the guide runs. Flags that are
    // all false still write ten keys, so a guide that has just begun comes back as running.
    arrival = saved_arrival.empty() ? std::nullopt : std::optional(ArrivalFlags::from_record(saved_arrival));
    seeds = saved_counts(engine::get_object(saved, "seeds"), Crops::CROP_IDS);
    produce = saved_counts(engine::get_object(saved, "produce"), Crops::CROP_IDS);
    restore_plots(saved);
    restore_pets(saved);
    third_scene_unlocked = engine::get_bool(saved, "third_scene_unlocked");
    fourth_scene_unlocked = engine::get_bool(saved, "fourth_scene_unlocked");
    coins = saved_whole_at(saved, "coins", 0);
    restore_ranch(saved);
    restore_daily_board(saved);
    restore_merchant_orders(saved);
    restore_seed_offer(saved);
    // A state that is no 64-bit decimal is ignored: the generator keeps its own.
    rng_->set_state_text(engine::get_text(saved, "rng_state"));

    // The time away runs only after the plots, the ranch and the generator are restored, since it
    // advances those very stores. A save stamped later than now, as after the clock was set back,
    // counts as 0 seconds: saved at 5000 and loaded at 4000 gives max(0, -1000). Without a
    // readable stamp this step is skipped.
    if (const Record* saved_at = value_at(saved, "saved_at_unix"); apply_offline && saved_at) {
        if (const auto at = engine::as_real(*saved_at)) advance_offline(std::max(0.0, resolve_now(now_unix) - *at));
    }
    // The day check comes last so that it judges the restored board; run any earlier, its result
    // would be overwritten by the saved one.
    ensure_daily(now_unix);
    return true;
}

void CultivationState::restore_plots(const Record& saved) {
    // Starting from a full set of empty plots keeps the size at PLOT_COUNT whatever the save
    // holds: a short list leaves the rest empty, and entries past the twentieth are ignored.
    plots.assign(PLOT_COUNT, _empty_plot());
    const Record& list = engine::get_list(saved, "plots");
    const std::size_t count = std::min(list.size(), PLOT_COUNT);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string crop_id = engine::get_text(list[i], "crop_id");
        // Skipping leaves plot i empty instead of moving later entries up, so each crop stays on
        // the plot where it was planted.
        if (!Crops::is_crop(crop_id)) continue;  // also every entry that is no record
        plots[i] = PlotRecord{crop_id, saved_real_at_least_zero(list[i], "remaining")};
    }
}

void CultivationState::restore_pets(const Record& saved) {
    pet_progress.clear();
    for (const auto& [id, entry] : engine::get_object(saved, "pet_progress").items()) {
        if (!entry.is_object()) continue;
        // A missing level reads as 1, a saved 0 is raised to 1 and a saved 35 is lowered to 20.
        const std::int64_t level = std::clamp<std::int64_t>(saved_whole_at(entry, "level", 1), 1, Crops::PET_MAX_LEVEL);
        pet_progress[id] = PetEntry{level, saved_whole_at(entry, "xp", 0)};
    }
}

// The order counts: animals and piles first, then the two id counters, whose fallbacks depend on
// the list sizes, and last the settling of ids, which needs both.
void CultivationState::restore_ranch(const Record& saved) {
    ranch_animals.clear();
    for (const Record& entry : engine::get_list(saved, "ranch_animals")) {
        const std::string type = engine::get_text(entry, "type");
        if (!RanchDB::is_animal_type(type)) continue;  // also every entry that is no record
        RanchAnimal animal;
        animal.id = engine::get_text(entry, "id");
        animal.type = type;
        // The colour is kept as saved, even when empty or unknown; chicken_colour() sorts that out
        // when it is asked.
        animal.variant = engine::get_text(entry, "variant");
        animal.age = saved_real_at_least_zero(entry, "age");
        animal.progress = saved_real_at_least_zero(entry, "progress");
        // A missing weight gives the start weight, which is also the lower bound, so other animals
        // carry it unused.
        animal.weight = std::clamp(engine::get_real(entry, "weight", RanchDB::PIG_START_WEIGHT),
                                   RanchDB::PIG_START_WEIGHT, RanchDB::PIG_MAX_WEIGHT);
        animal.x = engine::get_real(entry, "x", 0.5);  // kept as saved, even outside 0..1
        animal.y = engine::get_real(entry, "y", 0.5);
        ranch_animals.push_back(std::move(animal));
    }

    ranch_inventory = saved_counts(engine::get_object(saved, "ranch_inventory"), RanchDB::ITEM_IDS);
    // saved_counts() above keeps only ids in ITEM_IDS, so the old id is read straight from the
    // save. An old count of 3 joins a white count of 2 to make 5.
    const std::int64_t retired_meat =
        saved_whole_at(engine::get_object(saved, "ranch_inventory"), kRetiredChickenMeat, 0);
    auto& white_meat = ranch_inventory[std::string(RanchDB::chicken_meat("white"))];
    white_meat = add_whole(white_meat, retired_meat);

    ranch_ground_outputs.clear();
    for (const Record& entry : engine::get_list(saved, "ranch_ground_outputs")) {
        const std::string item_id = engine::get_text(entry, "item_id");
        const std::int64_t amount = saved_whole_at(entry, "amount", 0);
        // A pile must hold a known item and more than 0 of it, so anything else is dropped here.
        if (!RanchDB::is_item(item_id) || amount <= 0) continue;
        // Unlike an animal's place, a pile's is pulled back into bounds: x = 1.2 becomes 0.95. The
        // animal id is copied without a lookup, so a pile stays even when its animal is gone.
        ranch_ground_outputs.push_back(GroundOutput{
            engine::get_text(entry, "id"), item_id, amount, engine::get_text(entry, "animal_id"),
            std::clamp(engine::get_real(entry, "x", 0.5), 0.05, 0.95),
            std::clamp(engine::get_real(entry, "y", 0.5), 0.08, 0.92)});
    }

    ranch_feed_units = saved_real_at_least_zero(saved, "ranch_feed_units");
    // Stands in for a counter missing from the save: three restored animals give 4. It counts only
    // the entries kept, so it may still be too low for the ids in use, which settle_ids()
    // corrects.
    const auto restored_count = [](std::size_t size) { return static_cast<std::int64_t>(size) + 1; };
    next_ranch_animal_id = std::max<std::int64_t>(
        1, saved_whole_at(saved, "next_ranch_animal_id", restored_count(ranch_animals.size())));
    next_ranch_output_id = std::max<std::int64_t>(
        1, saved_whole_at(saved, "next_ranch_output_id", restored_count(ranch_ground_outputs.size())));
    // A saved counter of 2 beside an animal "ranch_7" is raised to 8 here. Renumbering does not
    // touch the animal ids inside the piles, so after a duplicate they still lead to the first
    // holder.
    settle_ids(ranch_animals, kAnimalIdPrefix, next_ranch_animal_id);
    settle_ids(ranch_ground_outputs, kOutputIdPrefix, next_ranch_output_id);
}

}  // namespace orvane
