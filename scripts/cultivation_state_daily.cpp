// The wallet's daily board: the day key, commissions and their counters, the four chests, the
// swap and the carrot delivery; the day's merchant orders and the codex seed offer.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "engine/core/numbers.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/cultivation_state_detail.hpp"

namespace orvane {

using engine::Record;
using namespace wallet_detail;
namespace Crops = CultivationDB;

namespace {

// Has to match the number of pools below: _make_daily_commissions takes one row from the pool of
// each slot, and a slot without a pool yields an empty span that must not be indexed.
constexpr std::size_t kCommissionCount = 3;
// A board saved under the older layout of five commissions keeps its day's counters.
constexpr std::size_t kOldCommissionCount = 5;
// Orders use the first entries of a seven-row shuffle, so this cannot go above 7.
constexpr std::size_t kOrderCount = 3;
// The offer is drawn without repeats, so CROP_IDS must hold at least this many crops.
constexpr std::size_t kOfferSize = 3;
// Stages 1 to 3 belong to the commissions at index 0 to 2; this one asks for all three together.
constexpr std::int64_t kFinalStage = 4;
constexpr double kSecondsPerDay = 86400.0;

// The outer index is the slot and the inner one the choice within it. Ids must be unique across
// all pools, because pool_row searches them together and the swap tells the two rows of a slot
// apart by id.
constexpr std::array<std::array<CommissionTemplate, 2>, 3> kCommissionPools = {{
    {{{"defeat", "monster_kills", 8, "清理管道旁的怪物", "battle", "assets/ui/reels/blade.png"},
      {"stage", "stages_reached", 3, "探索物资运输路线", "battle", "assets/ui/reels/time.png"}}},
    {{{"harvest", "crops_harvested", 2, "收获施工队的口粮", "farm", "assets/farming/crops/carrot_produce.png"},
      {"sow", "seeds_planted", 2, "播种后续补给作物", "farm", "assets/farming/crops/carrot_seed.png"}}},
    {{{"talk", "beaver_talks", 1, "与河狸商议施工", "town", "assets/ui/daily/chest_closed.png"},
      {"delivery", "commission_delivery", 2, "提交胡萝卜支援施工", "delivery",
       "assets/farming/crops/carrot_produce.png"}}},
}};

// By the day key's remainder when divided by 3.
constexpr std::array<std::string_view, 3> kDailyEventTitles = {"修复过滤池", "疏通净水管线", "筹备清水补给"};

// The counters a new day starts with; others start when first recorded.
constexpr std::array<std::string_view, 5> kDayStartCounters = {
    "monster_kills", "highest_stage", "seeds_planted", "crops_harvested", "merchant_orders"};

constexpr std::string_view kHighestStage = "highest_stage";
constexpr std::string_view kBeaverTalks = "beaver_talks";
// Must equal the counter named in the delivery row above, or submitted carrots would not move that
// commission.
constexpr std::string_view kDeliveryCounter = "commission_delivery";
constexpr std::string_view kDeliveryRoute = "delivery";
constexpr std::string_view kDeliveryCrop = "carrot";

// Seeds are formed in unsigned arithmetic: far-off day keys wrap instead of overflowing.
std::uint64_t day_seed(std::int64_t key, std::uint64_t factor, std::uint64_t offset) {
    // Key -1 with the order constants wraps to 96810, the same as 104729 - 7919, so negative days
    // get a defined seed too.
    return static_cast<std::uint64_t>(key) * factor + offset;
}

// The pointer leads into the constant table and stays valid for the whole run; null means the id
// is in no pool.
const CommissionTemplate* pool_row(std::string_view id) {
    for (const auto& pool : kCommissionPools)
        for (const CommissionTemplate& row : pool)
            if (row.id == id) return &row;
    return nullptr;
}

// A saved commission that can be trusted: a record of a pool id with a counter and a target
// above 0. Its texts come from the pool row, so save text never names a route or an icon.
std::optional<DailyTask> saved_task(const Record& entry) {
    if (!entry.is_object()) return std::nullopt;
    const CommissionTemplate* row = pool_row(engine::get_text(entry, "id"));
    const std::string counter = engine::get_text(entry, "counter");
    const std::int64_t target = saved_whole_at(entry, "target", 0);
    if (!row || counter.empty() || target <= 0) return std::nullopt;
    DailyTask task = DailyTask::from_template(*row);
    // Counter and target come from the save, not from the pool row, so a commission already under
    // way keeps its terms when the table changes.
    task.counter = counter;
    task.target = target;
    // A missing baseline is fine and leaves the task as the template made it. One that is present
    // but unreadable rejects the task, since progress would otherwise be measured from the wrong
    // point.
    if (const Record* saved_baseline = value_at(entry, "baseline")) {
        const auto baseline = saved_whole(*saved_baseline);
        if (!baseline) return std::nullopt;
        task.baseline = *baseline;
    }
    return task;
}

// A saved order that can be delivered soundly: known crops, whole counts of at least 0 with
// something asked for, and whole coins of at least 0.
std::optional<MerchantOrder> saved_order(const Record& entry) {
    const Record* saved_coins = value_at(entry, "coins");
    if (!saved_coins) return std::nullopt;
    const auto order_coins = engine::as_int(*saved_coins);
    if (!order_coins || *order_coins < 0) return std::nullopt;
    MerchantOrder order{engine::get_text(entry, "name"), {}, clamp_whole(*order_coins),
                        engine::get_bool(entry, "completed")};
    // Zero counts are allowed beside a real one: carrot 0 with potato 2 is kept, while carrot 0
    // alone is refused because it would pay coins for nothing.
    bool asks_something = false;
    for (const auto& [crop_id, value] : engine::get_object(entry, "items").items()) {
        const auto count = engine::as_int(value);
        // One bad item refuses the whole order; dropping just that item would make the order
        // cheaper to fill.
        if (!Crops::is_crop(crop_id) || !count || *count < 0) return std::nullopt;
        order.items[crop_id] = clamp_whole(*count);
        asks_something = asks_something || *count > 0;
    }
    if (!asks_something) return std::nullopt;
    return order;
}

// The set catches repeats: carrot, carrot, potato has the right size but only two distinct ids.
bool is_whole_offer(const std::vector<std::string>& choices) {
    if (choices.size() != kOfferSize) return false;
    const std::set<std::string> distinct(choices.begin(), choices.end());
    return distinct.size() == kOfferSize &&
           std::all_of(choices.begin(), choices.end(), [](const std::string& id) { return Crops::is_crop(id); });
}

}  // namespace

// --- Day key and roll-over ---------------------------------------------------------------------

std::int64_t CultivationState::day_key_at(double now_unix, std::int64_t bias_minutes) {
    // Shifting by DAY_START_SECONDS makes the day change at that local time instead of at
    // midnight.
    const double local = now_unix + static_cast<double>(bias_minutes) * 60.0 - DAY_START_SECONDS;
    // Floor, not truncation, keeps days before the origin apart: one second before day 0 gives -1,
    // where truncation would give 0 and make day 0 twice as long.
    const std::int64_t key = engine::saturating_trunc(std::floor(local / kSecondsPerDay));
    return std::clamp<std::int64_t>(key, -MAX_WHOLE, MAX_WHOLE);
}

// Returns true when the board was remade. The methods that read or change the board call this
// first, so the day rolls over on first use and needs no timer.
bool CultivationState::ensure_daily(double now_unix, std::int64_t timezone_offset) {
    const std::int64_t bias = timezone_offset == SYSTEM_TIMEZONE ? clock_->timezone_bias_minutes() : timezone_offset;
    const std::int64_t key = day_key_at(resolve_now(now_unix), bias);
    if (key == daily_key && merchant_orders.size() == kOrderCount) {
        if (daily_tasks.size() == kCommissionCount) return false;
        if (daily_tasks.size() == kOldCommissionCount) {
            // Only the commissions and the event title are remade here; claims, orders and the
            // seed offer stay as they are.
            _make_daily_commissions(key);
            changed.emit();
            return true;
        }
    }
    // A new day, or a board that is not whole. A clock set back also lands here.
    roll_over_daily(key);
    changed.emit();
    return true;
}

// Replaces everything that belongs to a day, and progress or chests left unclaimed are gone. It
// emits nothing itself; ensure_daily emits changed once the whole board is in place.
void CultivationState::roll_over_daily(std::int64_t key) {
    daily_key = key;
    daily_counters.clear();
    for (std::string_view counter : kDayStartCounters) daily_counters.emplace(std::string(counter), 0);
    daily_claimed.clear();
    daily_refreshed = false;
    codex_seed_offer_day = key;
    // The offer depends only on the key and the offer number, so the same day brings the same
    // three seeds.
    codex_seed_offer_choices = _make_codex_seed_offer(key, 0);
    codex_seed_offer_refreshed = false;
    codex_seed_offer_claimed = false;
    _make_daily_commissions(key);
    merchant_orders.clear();
    // The rows are a permutation, so the three orders come from three different recipes.
    // MERCHANT_RECIPES must have at least seven entries.
    const std::array<std::size_t, 7> rows = merchant_order_rows(key);
    for (std::size_t i = 0; i < kOrderCount; ++i)
        merchant_orders.push_back(MerchantOrder::from_recipe(Crops::MERCHANT_RECIPES[rows[i]]));
}

std::span<const CommissionTemplate> CultivationState::_commission_pool(std::int64_t slot) {
    if (slot < 0 || slot >= static_cast<std::int64_t>(kCommissionPools.size())) return {};
    return kCommissionPools[static_cast<std::size_t>(slot)];
}

void CultivationState::_make_daily_commissions(std::int64_t day_key) {
    // positive_mod keeps the index in range for negative keys: key -1 gives 2, where plain % would
    // give -1.
    daily_event_title = std::string(kDailyEventTitles[static_cast<std::size_t>(engine::positive_mod(day_key, 3))]);
    daily_tasks.clear();
    // Neighbouring slots alternate with the parity of the day. Key 20001 is odd: slot 0 takes row
    // 1 (stage), slot 1 takes row 0 (harvest) and slot 2 stays at talk. An even key gives defeat,
    // sow and talk.
    for (std::int64_t slot = 0; slot < static_cast<std::int64_t>(kCommissionCount); ++slot) {
        // The town slot always starts with its first row; "delivery" only comes by the swap.
        const std::int64_t choice = slot == 2 ? 0 : engine::positive_mod(engine::positive_mod(day_key, 2) + slot, 2);
        daily_tasks.push_back(DailyTask::from_template(_commission_pool(slot)[static_cast<std::size_t>(choice)]));
    }
}

// --- Counters and progress -----------------------------------------------------------------

std::int64_t CultivationState::counter_value(std::string_view counter) const {
    return count_of(daily_counters, counter);
}

std::int64_t CultivationState::task_progress(const DailyTask& task) const {
    // The baseline is the counter's value when the task was swapped in. Swapped in at 4 harvests,
    // the harvest task shows 1 of 2 when the counter reaches 5. The result stays between 0 and the
    // target, even if the baseline lies above the counter.
    const std::int64_t counted = counter_value(task.counter) - clamp_whole(task.baseline.value_or(0));
    return std::max<std::int64_t>(0, std::min(counted, task.target));
}

bool CultivationState::task_complete(const DailyTask& task) const {
    // A target of 0 would complete without any event and pay its chest at once.
    return task.target > 0 && task_progress(task) >= task.target;
}

void CultivationState::record_daily_event(std::string_view counter, std::int64_t value) {
    // The guide's flag is separate from the day's counters, so it survives the roll-over that the
    // next call may cause.
    if (counter == kBeaverTalks && value > 0 && arrival) arrival->talked = true;
    // Has to come before the count: an event that is the first of a new day would otherwise be
    // added to the old counters and then wiped with them.
    ensure_daily();
    auto found = daily_counters.find(counter);
    if (found == daily_counters.end()) found = daily_counters.emplace(std::string(counter), 0).first;
    // Counters only grow within a day; a negative value adds nothing.
    if (counter == kHighestStage)
        found->second = std::max(found->second, clamp_whole(value));
    else
        found->second = add_whole(found->second, std::max<std::int64_t>(0, value));
}

// Brings the day up to date first; the const task_progress cannot do that and reads the board as
// it stands.
std::int64_t CultivationState::daily_task_progress(const DailyTask& task) {
    ensure_daily();
    return task_progress(task);
}

std::int64_t CultivationState::daily_completed_count() {
    ensure_daily();
    return std::count_if(daily_tasks.begin(), daily_tasks.end(),
                         [this](const DailyTask& task) { return task_complete(task); });
}

// --- Chests, swap and delivery ---------------------------------------------------------------

bool CultivationState::can_claim_daily_stage(std::int64_t stage) {
    ensure_daily();
    if (stage < 1 || stage > kFinalStage) return false;
    if (std::find(daily_claimed.begin(), daily_claimed.end(), stage) != daily_claimed.end()) return false;
    // Asks for all three commissions to be complete, not for their own chests to have been
    // claimed, so the chests can be opened in any order.
    if (stage == kFinalStage)
        return daily_tasks.size() == kCommissionCount &&
               daily_completed_count() == static_cast<std::int64_t>(kCommissionCount);
    // Stages count from 1 and tasks from 0, so stage 2 looks at daily_tasks[1].
    const auto index = static_cast<std::size_t>(stage - 1);
    return index < daily_tasks.size() && task_complete(daily_tasks[index]);
}

// Only records the claim and pays nothing itself. The recorded stage makes a second claim fail
// until the next roll-over.
bool CultivationState::claim_daily_stage(std::int64_t stage) {
    if (!can_claim_daily_stage(stage)) return false;
    daily_claimed.push_back(stage);
    changed.emit();
    return true;
}

// One swap a day, and only for a commission that is neither complete nor claimed; a finished one
// would lose its progress.
bool CultivationState::refresh_daily_task(std::int64_t index) {
    ensure_daily();
    if (daily_refreshed || index < 0 || index >= static_cast<std::int64_t>(daily_tasks.size())) return false;
    // Chest numbers are one above the task index.
    if (std::find(daily_claimed.begin(), daily_claimed.end(), index + 1) != daily_claimed.end()) return false;
    DailyTask& task = daily_tasks[static_cast<std::size_t>(index)];
    if (task_complete(task)) return false;
    const std::span<const CommissionTemplate> pool = _commission_pool(index);
    const auto other = std::find_if(pool.begin(), pool.end(),
                                    [&](const CommissionTemplate& row) { return row.id != task.id; });
    if (other == pool.end()) return false;
    // Assigned in place, so the new commission keeps the slot and its chest. The baseline has to
    // be set after this, because the assignment replaces the whole task and the counter to read is
    // the new one.
    task = DailyTask::from_template(*other);
    task.baseline = counter_value(task.counter);  // only later events count
    daily_refreshed = true;
    changed.emit();
    return true;
}

// Returns the number of carrots taken, 0 when nothing could be delivered.
std::int64_t CultivationState::submit_daily_produce(std::int64_t index) {
    ensure_daily();
    if (index < 0 || index >= static_cast<std::int64_t>(daily_tasks.size())) return 0;
    const DailyTask& task = daily_tasks[static_cast<std::size_t>(index)];
    if (task.route != kDeliveryRoute) return 0;
    auto carrots = produce.find(kDeliveryCrop);
    if (carrots == produce.end()) return 0;
    // Takes no more than is still missing: with 5 carrots in stock and 0 of 2 delivered it takes 2
    // and leaves 3. With 1 in stock it takes 1, and the rest can follow later.
    const std::int64_t amount = std::min(carrots->second, task.target - task_progress(task));
    if (amount <= 0) return 0;
    carrots->second -= amount;
    // The stock is reduced before this call, and the counter then grows by the same amount, which
    // is how the delivery task advances.
    record_daily_event(kDeliveryCounter, amount);
    changed.emit();
    return amount;
}

// --- Merchant orders -----------------------------------------------------------------------------

std::array<std::size_t, 7> CultivationState::merchant_order_rows(std::int64_t day_key) {
    std::array<std::size_t, 7> rows{};
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    engine::Rng day_rng(day_seed(day_key, 7919, 104729));
    // Stops at 1 because the last swap would be with itself, and an unsigned index must not be
    // counted below 0.
    for (std::size_t i = rows.size() - 1; i >= 1; --i) {
        const auto j = static_cast<std::size_t>(day_rng.randi_range(0, static_cast<std::int64_t>(i)));
        std::swap(rows[i], rows[j]);
    }
    return rows;
}

bool CultivationState::can_complete_merchant_order(std::int64_t index) {
    ensure_daily();
    if (index < 0 || index >= static_cast<std::int64_t>(merchant_orders.size())) return false;
    const MerchantOrder& order = merchant_orders[static_cast<std::size_t>(index)];
    if (order.completed || order.coins < 0) return false;
    // A negative count would add produce on delivery.
    return std::all_of(order.items.begin(), order.items.end(), [this](const auto& item) {
        return item.second >= 0 && count_of(produce, item.first) >= item.second;
    });
}

std::optional<MerchantOrder> CultivationState::complete_merchant_order(std::int64_t index) {
    if (!can_complete_merchant_order(index)) return std::nullopt;
    MerchantOrder& order = merchant_orders[static_cast<std::size_t>(index)];
    // The check above has just confirmed the stock for each item, so no count falls below zero.
    for (const auto& [crop_id, count] : order.items) produce[crop_id] -= count;
    // Marked before the coins are added, so the order cannot be delivered again from anything the
    // payment sets off.
    order.completed = true;
    // A copy, because record_daily_event may roll the day over and clear merchant_orders, which
    // would leave the reference dangling.
    const MerchantOrder delivered = order;
    add_coins(delivered.coins);
    record_daily_event("merchant_orders", 1);
    changed.emit();
    return delivered;
}

// --- Codex seed offer ------------------------------------------------------------------------

std::vector<std::string> CultivationState::_make_codex_seed_offer(std::int64_t day_key, std::int64_t offer_number) {
    engine::Rng offer_rng(day_seed(day_key, 3571, 94151) + static_cast<std::uint64_t>(offer_number) * 15485863u);
    std::vector<std::string_view> left(Crops::CROP_IDS.begin(), Crops::CROP_IDS.end());
    std::vector<std::string> choices;
    while (choices.size() < kOfferSize) {
        const std::int64_t last = static_cast<std::int64_t>(left.size()) - 1;
        const auto index = static_cast<std::size_t>(offer_rng.randi_range(0, last));
        choices.emplace_back(left[index]);
        // Removing the drawn crop is what keeps the choices distinct; the range shrinks by one
        // with each draw.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return choices;
}

std::vector<std::string> CultivationState::current_codex_seed_offer() {
    ensure_daily();
    // Catches a restored board whose day is current while its saved offer belongs to another day.
    // ensure_daily does not look at the offer and would leave it.
    if (codex_seed_offer_day != daily_key || codex_seed_offer_choices.size() != kOfferSize) {
        codex_seed_offer_day = daily_key;
        codex_seed_offer_choices = _make_codex_seed_offer(daily_key, 0);
        codex_seed_offer_refreshed = false;
        codex_seed_offer_claimed = false;
    }
    return codex_seed_offer_choices;
}

bool CultivationState::refresh_codex_seed_offer() {
    current_codex_seed_offer();
    // One replacement a day, and none after a claim, which would otherwise put new choices beside
    // a spent offer.
    if (codex_seed_offer_refreshed || codex_seed_offer_claimed) return false;
    // Drawn from the full crop list again, so the new offer may share crops with the old one.
    codex_seed_offer_choices = _make_codex_seed_offer(daily_key, 1);
    codex_seed_offer_refreshed = true;
    changed.emit();
    return true;
}

bool CultivationState::claim_codex_seed(std::string_view crop_id) {
    // Fetching the offer may start a new day and reset the claimed flag, so it must happen before
    // that flag is tested.
    const std::vector<std::string> choices = current_codex_seed_offer();
    if (codex_seed_offer_claimed || std::find(choices.begin(), choices.end(), crop_id) == choices.end())
        return false;
    codex_seed_offer_claimed = true;
    auto& stock = seeds[std::string(crop_id)];
    stock = add_whole(stock, 1);
    changed.emit();
    return true;
}

// --- Restoring the board ---------------------------------------------------------------------

void CultivationState::restore_daily_board(const Record& saved) {
    daily_refreshed = engine::get_bool(saved, "daily_refreshed");
    daily_event_title = engine::get_text(saved, "daily_event_title");
    // Clamped to the range day_key_at uses, so the two can be compared. Without a saved key the
    // day becomes -1, and the next ensure_daily rolls over to the present day.
    daily_key = std::clamp<std::int64_t>(engine::get_int(saved, "daily_key", -1), -MAX_WHOLE, MAX_WHOLE);

    daily_counters.clear();
    for (const auto& [counter, value] : engine::get_object(saved, "daily_counters").items())
        if (const auto count = saved_whole(value)) daily_counters[counter] = *count;

    // Unreadable stages are dropped. Repeated ones do no harm, as claims are only searched for.
    daily_claimed.clear();
    for (const Record& stage : engine::get_list(saved, "daily_claimed"))
        if (const auto number = saved_whole(stage)) daily_claimed.push_back(*number);

    daily_tasks.clear();
    bool damaged = false;
    for (const Record& entry : engine::get_list(saved, "daily_tasks")) {
        std::optional<DailyTask> task = saved_task(entry);
        damaged = damaged || !task;
        if (task) daily_tasks.push_back(std::move(*task));
    }
    // Counters and claims stay: the day's progress is the player's.
    if (damaged) _make_daily_commissions(daily_key);
}

// Call after restore_daily_board, because replacement orders are drawn from daily_key.
void CultivationState::restore_merchant_orders(const Record& saved) {
    merchant_orders.clear();
    const Record& list = engine::get_list(saved, "merchant_orders");
    // Leaves the wallet without orders, so the next ensure_daily finds the board incomplete and
    // rolls the whole day over, counters included.
    if (list.empty()) return;
    const std::array<std::size_t, 7> rows = merchant_order_rows(daily_key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::optional<MerchantOrder> order = saved_order(list[i]);
        if (!order) {
            // The day's draw at this position, keeping the delivery mark so nothing pays twice.
            if (i >= rows.size()) continue;
            // If the second saved order is damaged, recipe rows[1] takes its place, the one this
            // day's roll-over would put there. Entries past the seventh have no such row and are
            // dropped.
            order = MerchantOrder::from_recipe(Crops::MERCHANT_RECIPES[rows[i]]);
            order->completed = engine::get_bool(list[i], "completed");
        }
        merchant_orders.push_back(std::move(*order));
    }
}

// A saved offer from another day is kept here; current_codex_seed_offer replaces it when it is
// next asked for.
void CultivationState::restore_seed_offer(const Record& saved) {
    codex_seed_offer_day =
        std::clamp<std::int64_t>(engine::get_int(saved, "codex_seed_offer_day", -1), -MAX_WHOLE, MAX_WHOLE);
    codex_seed_offer_refreshed = engine::get_bool(saved, "codex_seed_offer_refreshed");
    codex_seed_offer_claimed = engine::get_bool(saved, "codex_seed_offer_claimed");
    codex_seed_offer_choices.clear();
    for (const Record& choice : engine::get_list(saved, "codex_seed_offer_choices"))
        codex_seed_offer_choices.push_back(text_of(choice));
    // Redraws with the saved day and the number that matches the refreshed flag, so a player who
    // had already replaced the offer gets the replacement back and not the first draw.
    if (!is_whole_offer(codex_seed_offer_choices))
        codex_seed_offer_choices = _make_codex_seed_offer(codex_seed_offer_day, codex_seed_offer_refreshed ? 1 : 0);
}

}  // namespace orvane
