// The beaver town's rules: time steps, gifts, chat, watering, the home, introductions, saving.
#include "scripts/beaver_state.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/numbers.hpp"

namespace orvane {

using engine::Record;
namespace DB = BeaverDB;

namespace {

// The ids must match the spellings in BEAVER_ORDER: they are the keys of `beavers`, and a mismatch
// would make find() return null.
constexpr std::string_view kLibao = "libao";
constexpr std::string_view kDali = "dali";
constexpr std::string_view kRedhat = "redhat";
constexpr std::string_view kAili = "aili";
// Stepping and restoring share this bound, so a loaded cursor lies in the same range as one
// reached by chatting.
constexpr std::int64_t kMaxCursor = CultivationState::MAX_WHOLE;
// A restored beaver is never at a whole heart of progress.
constexpr double kMaxRestoredProgress = DB::LOYALTY_PROGRESS_PER_HEART - 0.001;

// Who introduces whom, once the home is built and the introducer has full hearts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kIntroductions = {{
    {"libao", "redhat"},
    {"dali", "aili"},
}};

// What one gift of a kind is worth, per item; coins scale it by the amount.
struct GiftKind {
    std::string_view kind;
    // Points towards the next heart, which takes LOYALTY_PROGRESS_PER_HEART; for coins this is the
    // worth of COIN_GIFT_COST coins, not of one.
    double progress;
};
// reward() refuses a kind without a row here. A new row also needs its own stock there, because
// whatever is neither coin nor produce is taken from ranch_inventory.
constexpr std::array<GiftKind, 3> kGiftKinds = {{
    {"coin", DB::COIN_GIFT_PROGRESS},
    {"produce", DB::PRODUCE_GIFT_PROGRESS},
    {"ranch", DB::RANCH_GIFT_PROGRESS},
}};

// NaN fails the comparison and infinity fails isfinite, so both become 0 and cannot spread into
// the timers.
double positive_seconds(double seconds) { return seconds > 0.0 && std::isfinite(seconds) ? seconds : 0.0; }

// The cap bounds how often the heart loops subtract an interval after a very long step.
void grow_timer(double& timer, double seconds) {
    timer = std::min(timer + seconds, BeaverState::MAX_TIMER_SECONDS);
}

// Stops at the bound instead of overflowing; from there the same line repeats.
std::int64_t next_cursor(std::int64_t cursor) { return cursor < kMaxCursor ? cursor + 1 : kMaxCursor; }

// The cursor counts lines ever spoken and wraps only here: in a pool of 12, cursor 14 gives index
// 2. The pool must not be empty, which next_dialogue checks first.
std::string line_at(std::span<const std::string_view> pool, std::int64_t cursor) {
    return std::string(pool[static_cast<std::size_t>(engine::positive_mod(cursor, static_cast<std::int64_t>(pool.size())))]);
}

// Takes one item from a count map; false when it holds none.
bool take_one(CountMap& counts, std::string_view id) {
    const auto found = counts.find(id);
    if (found == counts.end() || found->second < 1) return false;
    // The entry stays in the map at 0, and the check above refuses it from then on just like a
    // missing id.
    --found->second;
    return true;
}

// A missing key counts as 0, and the cap is the one grow_timer keeps.
double saved_seconds(const Record& record, std::string_view key) {
    return std::clamp(engine::get_real(record, key, 0.0), 0.0, BeaverState::MAX_TIMER_SECONDS);
}

std::int64_t saved_cursor(const Record& record, std::string_view key) {
    return std::clamp<std::int64_t>(engine::get_int(record, key, 0), 0, kMaxCursor);
}

}  // namespace

// --- Records -----------------------------------------------------------------------------------

Record BeaverEntry::to_record() const {
    // restore_beavers reads these same keys. A key renamed on one side only would quietly load as
    // its default.
    return Record{{"unlocked", unlocked},
                  {"loyalty", loyalty},
                  {"loyalty_progress", loyalty_progress},
                  {"idle_seconds", idle_seconds},
                  {"offline_seconds", offline_seconds},
                  {"dialogue_cursor", dialogue_cursor},
                  {"reply_cursor", reply_cursor},
                  {"work_seconds", work_seconds}};
}

// progress_gain is the gift's full worth, not the difference of the two progress values: from 95,
// a gift worth 40 ends at 35 with one heart more.
Record GiftResult::to_record() const {
    return Record{{"before", before},
                  {"after", after},
                  {"gain", gain},
                  {"progress_before", progress_before},
                  {"progress_after", progress_after},
                  {"progress_gain", progress_gain},
                  {"kind", kind},
                  {"item_id", item_id},
                  {"coin_amount", coin_amount}};
}

// --- Construction ------------------------------------------------------------------------------

BeaverState::BeaverState(double now_unix, const engine::Clock& clock) : clock_(&clock) {
    // A negative time means "ask the clock". The clock is kept by pointer, so it must outlive this
    // object.
    clock_unix = now_unix >= 0.0 ? now_unix : clock_->now_unix();
    // Every beaver gets an entry, locked ones too, so later lookups with beavers[id] find a real
    // entry instead of creating one.
    for (std::string_view id : DB::BEAVER_ORDER) beavers[std::string(id)] = _new_beaver(id == kLibao);
}

BeaverEntry BeaverState::_new_beaver(bool unlocked) {
    BeaverEntry entry;
    entry.unlocked = unlocked;
    return entry;
}

// Null for an unknown id. The pointer aims into `beavers`, so it must not be kept across
// restore_beavers, which clears the map.
const BeaverEntry* BeaverState::find(std::string_view beaver_id) const {
    const auto found = beavers.find(beaver_id);
    return found == beavers.end() ? nullptr : &found->second;
}

BeaverEntry* BeaverState::find(std::string_view beaver_id) {
    const auto found = beavers.find(beaver_id);
    return found == beavers.end() ? nullptr : &found->second;
}

// --- Time --------------------------------------------------------------------------------------

bool BeaverState::advance(double delta, const AssignedWork& assigned_work) {
    // Online steps fill idle_seconds and also book the watering.
    return _advance_time(delta, false, assigned_work);
}

bool BeaverState::advance_offline(double delta, const AssignedWork& assigned_work) {
    // Offline steps fill offline_seconds, which has its own longer interval, and book no watering.
    // The two timers never add up to one lost heart.
    return _advance_time(delta, true, assigned_work);
}

// Kept to whole microseconds: 28800 × 1.1 in doubles lies just above 31680, and 8.8 h of
// watering, which takes no tolerance, would then never cost its heart.
double BeaverState::work_interval() const {
    // Limits the bonus again although the setter does so too; a NaN fails the comparison and
    // counts as no bonus.
    const double bonus = codex_work_duration_bonus > 0.0 ? std::min(codex_work_duration_bonus, 1.0) : 0.0;
    return std::round(DB::WORK_LOYALTY_SECONDS * (1.0 + bonus) * 1e6) / 1e6;
}

// The work left before the last heart goes. With 2 hearts, no bonus and 3600 s already booked: 2 ×
// 28800 − 3600 = 54000 s. A locked, unknown or heartless beaver has none.
double BeaverState::work_capacity_seconds(std::string_view beaver_id) const {
    const BeaverEntry* entry = find(beaver_id);
    if (!entry || !entry->unlocked || entry->loyalty <= 0) return 0.0;
    const double hearts = static_cast<double>(std::min(entry->loyalty, DB::MAX_LOYALTY));
    return std::max(0.0, hearts * work_interval() - entry->work_seconds);
}

// One step for the whole town: the home first, then work and idling of each beaver, then the
// watering. Signals for single events go out along the way, `changed` at most once at the end.
bool BeaverState::_advance_time(double delta, bool offline, const AssignedWork& assigned_work) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(delta > 0.0) || !std::isfinite(delta)) return false;
    clock_unix = std::min(clock_unix + delta, std::numeric_limits<double>::max());
    bool updated = advance_home(delta);

    for (std::string_view id_view : DB::BEAVER_ORDER) {
        const std::string id(id_view);
        BeaverEntry& entry = beavers[id];
        if (!entry.unlocked) continue;
        const auto assigned = assigned_work.find(id);
        double work = assigned == assigned_work.end() ? 0.0 : std::min(positive_seconds(assigned->second), delta);
        // Work beyond the capacity turns into idling. With one heart, nothing booked and 36000 s
        // assigned in a 36000 s step, 28800 s are work and 7200 s are idle.
        work = std::min(work, work_capacity_seconds(id));
        // The call stands left of `||` so that it runs even when `updated` is already true; the
        // other way round the work would be lost. The same holds for the calls below.
        if (work > 0.0) updated = book_work(id, entry, work) || updated;

        const double idle = delta - work;
        if (offline) {
            grow_timer(entry.offline_seconds, idle);
            updated = _consume_decay(id, entry, &BeaverEntry::offline_seconds, DB::OFFLINE_LOYALTY_DECAY_SECONDS) ||
                      updated;
        } else if (!(id == kRedhat && watering_active)) {  // the watering red-hat is never idle online
            grow_timer(entry.idle_seconds, idle);
            updated = _consume_decay(id, entry, &BeaverEntry::idle_seconds, DB::LOYALTY_DECAY_SECONDS) || updated;
        }
    }

    // Comes after the loop, so the red-hat still counts as watering there and gathers no idle time
    // in the very step that uses up the last heart.
    if (!offline) updated = book_watering(delta) || updated;
    // Timers that merely grew by idling do not count as an update, so a quiet step emits nothing.
    if (updated) changed.emit();
    return updated;
}

// The home's countdown needs no worker and runs online and offline alike. A home under
// construction with no time left (a damaged or hand-edited save) completes in the next step:
// otherwise it would stand unfinished for good and block the whole chain of the town.
bool BeaverState::advance_home(double delta) {
    if (building_stage != 1) return false;
    construction_remaining = std::max(0.0, construction_remaining - delta);
    if (construction_remaining <= 0.0) {
        // The stage is set before the signal, so listeners already see the finished home.
        building_stage = 2;
        building_completed.emit();
    }
    // True on every step of the countdown, so `changed` fires while the home is being built and
    // not only at its end.
    return true;
}

bool BeaverState::book_work(const std::string& beaver_id, BeaverEntry& entry, double work) {
    grow_timer(entry.work_seconds, work);
    const double interval = work_interval();
    // Without the tolerance, rounding could leave the booked time a hair below the interval and
    // the heart would stay. One long step can cost several hearts.
    while (entry.work_seconds + WORK_TOLERANCE_SECONDS >= interval && entry.loyalty > 0) {
        // The tolerance lets the loop run slightly early, where the plain difference would be
        // negative.
        entry.work_seconds = std::max(0.0, entry.work_seconds - interval);
        lose_heart(beaver_id, entry);
    }
    return true;  // work booked counts as an update even when no heart goes
}

// Watering is not limited by the red-hat's capacity and takes no tolerance.
bool BeaverState::book_watering(double delta) {
    BeaverEntry* redhat = find(kRedhat);
    if (!watering_active || !redhat || !redhat->unlocked) return false;
    bool updated = false;
    grow_timer(redhat->work_seconds, delta);
    const double interval = work_interval();
    const std::string id(kRedhat);
    // With 2 hearts, an interval of 28800 s and 60000 s booked, both hearts go and 2400 s remain.
    // The loop ends at 0 hearts however much time is left.
    while (redhat->work_seconds >= interval && redhat->loyalty > 0) {
        redhat->work_seconds -= interval;
        lose_heart(id, *redhat);
        updated = true;
    }
    // Watering ends with the last heart, also when that heart was lost elsewhere, and a later gift
    // does not resume it.
    if (redhat->loyalty <= 0) {
        watering_active = false;
        updated = true;
    }
    return updated;
}

// The member pointer picks the timer, so both kinds of idling share one rule. With 3 hearts,
// 120000 s against 57600 s costs 2 hearts and leaves 4800 s. At 0 hearts the timer keeps growing
// until a gift clears it.
bool BeaverState::_consume_decay(const std::string& beaver_id, BeaverEntry& entry, double BeaverEntry::*timer,
                                 double interval) {
    bool lost = false;
    while (entry.*timer >= interval && entry.loyalty > 0) {
        entry.*timer -= interval;
        lose_heart(beaver_id, entry);
        lost = true;
    }
    return lost;
}

// Progress towards the next heart is kept. The warning goes out once per heart, with the new
// count, in the middle of the step and before `changed`.
void BeaverState::lose_heart(const std::string& beaver_id, BeaverEntry& entry) {
    entry.loyalty = std::max<std::int64_t>(entry.loyalty - 1, 0);
    std::string id = beaver_id;
    loyalty_warning.emit(id, entry.loyalty);
}

// --- Queries -----------------------------------------------------------------------------------

bool BeaverState::is_unlocked(std::string_view beaver_id) const {
    const BeaverEntry* entry = find(beaver_id);
    return entry && entry->unlocked;
}

std::int64_t BeaverState::loyalty(std::string_view beaver_id) const {
    const BeaverEntry* entry = find(beaver_id);
    // An unknown id reads as 0 hearts, which is why is_striking also asks whether the beaver is
    // unlocked.
    return entry ? std::clamp<std::int64_t>(entry->loyalty, 0, DB::MAX_LOYALTY) : 0;
}

double BeaverState::loyalty_progress(std::string_view beaver_id) const {
    const BeaverEntry* entry = find(beaver_id);
    // At full hearts there is no next heart to fill, so the progress reads 0.
    if (!entry || loyalty(beaver_id) >= DB::MAX_LOYALTY) return 0.0;
    return std::clamp(entry->loyalty_progress, 0.0, DB::LOYALTY_PROGRESS_PER_HEART);
}

bool BeaverState::is_striking(std::string_view beaver_id) const {
    return is_unlocked(beaver_id) && loyalty(beaver_id) == 0;
}

std::string BeaverState::work_status(std::string_view beaver_id) const {
    const std::int64_t hearts = loyalty(beaver_id);
    // Low hearts are reported before any activity, so the warning at 1 heart hides the watering
    // text.
    if (hearts == 0) return "躺平罢工中：送礼恢复忠心后才会工作。";
    if (hearts == 1) return "只剩 1 颗心：我真的需要奖励和休息了。";
    if (beaver_id == kRedhat && watering_active) {
        const char* bonus = codex_work_duration_bonus > 0.0 ? " 档案能力使连续工作时间 +10%。" : "";
        // The percentage is spelled out in the text; a change of WATER_GROWTH_BONUS has to be
        // repeated here.
        return std::string("正在草地浇水：作物成长速度 +30%。") + bonus;
    }
    if (beaver_id == kDali) return "砍树功能已登记，等待树林场景开放。";
    return "状态良好。";
}

// --- Chat --------------------------------------------------------------------------------------

std::string BeaverState::next_dialogue(std::string_view beaver_id) {
    BeaverEntry* entry = find(beaver_id);
    if (!entry || !entry->unlocked) return "";
    const std::span<const std::string_view> pool = DB::dialogue_pool(beaver_id);
    if (pool.empty()) return "……";
    // The line is picked before the cursor moves, so a new beaver starts with the first line of
    // the pool.
    std::string line = line_at(pool, entry->dialogue_cursor);
    entry->dialogue_cursor = next_cursor(entry->dialogue_cursor);
    changed.emit();
    return line;
}

std::string BeaverState::next_aili_reply(bool paid) {
    BeaverEntry& aili = beavers[std::string(kAili)];
    // Both pools share one cursor, so the replies do not start over when the player switches
    // between paying and refusing: cursor 13 gives index 1 of the 12 flattering lines, or index 13
    // of the 24 sarcastic ones.
    const std::span<const std::string_view> pool =
        paid ? std::span<const std::string_view>(DB::AILI_FLATTERY) : std::span<const std::string_view>(DB::AILI_SARCASM);
    std::string line = line_at(pool, aili.reply_cursor);
    aili.reply_cursor = next_cursor(aili.reply_cursor);
    changed.emit();
    return line;
}

// --- Gifts -------------------------------------------------------------------------------------

std::optional<GiftResult> BeaverState::reward(std::string_view beaver_id, std::string_view kind,
                                              CultivationState& wallet, std::string_view item_id,
                                              std::int64_t coin_amount) {
    // All checks that can refuse come before the beaver is touched, and the payment is the last of
    // them, so a refused gift costs nothing.
    BeaverEntry* entry = find(beaver_id);
    if (!entry || !entry->unlocked) return std::nullopt;
    const auto gift = std::find_if(kGiftKinds.begin(), kGiftKinds.end(),
                                   [&](const GiftKind& row) { return row.kind == kind; });
    if (gift == kGiftKinds.end()) return std::nullopt;

    GiftResult result;
    result.kind = std::string(kind);
    result.item_id = std::string(item_id);
    double worth = gift->progress;
    if (kind == "coin") {
        // A missing or negative amount means the smallest gift.
        const std::int64_t amount = coin_amount > 0 ? coin_amount : DB::COIN_GIFT_COST;
        const auto& amounts = DB::COIN_GIFT_AMOUNTS;
        if (std::find(amounts.begin(), amounts.end(), amount) == amounts.end()) return std::nullopt;
        if (!wallet.spend_coins(amount)) return std::nullopt;
        // 20 coins are worth 10 × 20 / 5 = 40 points.
        worth = gift->progress * static_cast<double>(amount) / static_cast<double>(DB::COIN_GIFT_COST);
        result.coin_amount = amount;
    } else if (!take_one(kind == "produce" ? wallet.produce : wallet.ranch_inventory, item_id)) {
        return std::nullopt;
    }

    result.before = entry->loyalty;
    result.progress_before = entry->loyalty_progress;
    result.progress_gain = worth;
    entry->loyalty_progress += worth;
    // 50 coins at 3 hearts and 90 points: 190 points make one heart and leave 90.
    while (entry->loyalty_progress >= DB::LOYALTY_PROGRESS_PER_HEART && entry->loyalty < DB::MAX_LOYALTY) {
        entry->loyalty_progress -= DB::LOYALTY_PROGRESS_PER_HEART;
        ++entry->loyalty;
    }
    if (entry->loyalty >= DB::MAX_LOYALTY) entry->loyalty_progress = 0.0;  // what goes past full is lost
    // Any accepted gift, even at full hearts, restarts all three countdowns: seven hours of work
    // towards the next lost heart are forgotten.
    entry->idle_seconds = 0.0;
    entry->offline_seconds = 0.0;
    entry->work_seconds = 0.0;
    result.after = entry->loyalty;
    result.gain = result.after - result.before;
    result.progress_after = entry->loyalty_progress;

    changed.emit();
    // take_one edits the wallet's maps directly, so the wallet's own signal is raised here, once
    // both sides are up to date.
    wallet.changed.emit();
    return result;
}

// --- Watering ----------------------------------------------------------------------------------

bool BeaverState::set_watering_active(bool value) {
    // Only switching on has conditions; switching off is never refused.
    if (value) {
        const bool dispatched =
            std::find(dispatch_workers.begin(), dispatch_workers.end(), kRedhat) != dispatch_workers.end();
        if (dispatched || !is_unlocked(kRedhat) || is_striking(kRedhat)) return false;
    }
    // The result says whether the wanted state holds, so asking for the current one succeeds
    // without a signal.
    if (watering_active == value) return true;
    watering_active = value;
    changed.emit();
    return true;
}

double BeaverState::watering_growth_bonus(double delta) const {
    if (!watering_active || is_striking(kRedhat)) return 0.0;
    // A 10 s step adds 3 s of growth.
    return positive_seconds(delta) * DB::WATER_GROWTH_BONUS;
}

void BeaverState::set_codex_work_duration_bonus(double value) {
    // The bonus is not part of save_data. restore_data already uses it for the offline step, so it
    // has to be set before the restore to count there.
    codex_work_duration_bonus = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

// --- The home ----------------------------------------------------------------------------------

bool BeaverState::start_construction(CultivationState& wallet) {
    if (building_stage != 0 || !(story_seen || story_offer_reached)) return false;
    // Coins are spent after the other conditions, so a call at the wrong stage or before the story
    // takes nothing.
    if (!wallet.spend_coins(DB::BUILD_COST)) return false;
    building_stage = 1;
    construction_remaining = DB::BUILD_SECONDS;
    changed.emit();
    return true;
}

void BeaverState::mark_story_seen() {
    if (story_seen) return;
    story_seen = true;
    changed.emit();
}

void BeaverState::mark_story_offer_reached() {
    if (story_offer_reached) return;
    story_offer_reached = true;
    changed.emit();
}

bool BeaverState::finish_gratitude() {
    if (building_stage != 2 || gratitude_seen) return false;
    gratitude_seen = true;
    // unlock_beaver emits `changed` itself, so an arrival raises it twice; gratitude_seen is set
    // first so that listeners see it each time.
    const bool dali_arrived = unlock_beaver(kDali);
    changed.emit();
    return dali_arrived;
}

// --- Introductions -----------------------------------------------------------------------------

bool BeaverState::unlock_beaver(std::string_view beaver_id) {
    BeaverEntry* entry = find(beaver_id);
    if (!entry || entry->unlocked) return false;
    entry->unlocked = true;
    // Idling starts from zero on arrival; hearts, progress and booked work stay as they are.
    entry->idle_seconds = 0.0;
    entry->offline_seconds = 0.0;
    std::string id(beaver_id);
    beaver_unlocked.emit(id);
    changed.emit();
    return true;
}

std::string BeaverState::introduction_target(std::string_view beaver_id) const {
    // A locked beaver introduces nobody, whatever a save says of its hearts.
    if (building_stage != 2 || !is_unlocked(beaver_id) || loyalty(beaver_id) < DB::MAX_LOYALTY) return "";
    // The target must still be locked, so each introduction happens once.
    for (const auto& [from, target] : kIntroductions)
        if (from == beaver_id && !is_unlocked(target)) return std::string(target);
    return "";
}

std::string BeaverState::introduce_from(std::string_view beaver_id) {
    // The target is read before unlocking; afterwards introduction_target would return nothing.
    std::string target = introduction_target(beaver_id);
    if (!target.empty()) unlock_beaver(target);
    return target;
}

// --- Saving ------------------------------------------------------------------------------------

Record BeaverState::save_data() const {
    Record entries = Record::object();
    for (std::string_view id : DB::BEAVER_ORDER)
        if (const BeaverEntry* entry = find(id)) entries[std::string(id)] = entry->to_record();
    // The time saved is the state's own clock, moved by the steps it was given. On restore, the
    // time since then becomes the offline step.
    return Record{{"version", SAVE_VERSION},
                  {"saved_at_unix", clock_unix},
                  {"building_stage", building_stage},
                  {"construction_remaining", construction_remaining},
                  {"story_seen", story_seen},
                  {"story_offer_reached", story_offer_reached},
                  {"gratitude_seen", gratitude_seen},
                  {"watering_active", watering_active},
                  {"beavers", entries}};
}

bool BeaverState::restore_data(const Record& saved, double now_unix, bool apply_offline) {
    // No save at all is a success that leaves the state as it was.
    if (saved.is_null() || (saved.is_object() && saved.empty())) return true;
    const std::int64_t version = engine::get_int(saved, "version", 0);
    // Refused before any field is written, so a failed restore changes nothing.
    if (version != 1 && version != SAVE_VERSION) return false;

    const double restore_time = now_unix >= 0.0 ? now_unix : clock_->now_unix();
    // Without a saved time the clock starts at the restore time, so no offline time passes.
    clock_unix = engine::get_real(saved, "saved_at_unix", restore_time);
    building_stage = std::clamp<std::int64_t>(engine::get_int(saved, "building_stage", 0), 0, 2);
    construction_remaining = std::clamp(engine::get_real(saved, "construction_remaining", 0.0), 0.0, DB::BUILD_SECONDS);
    story_seen = engine::get_bool(saved, "story_seen", false);
    story_offer_reached = engine::get_bool(saved, "story_offer_reached", story_seen);  // version 1 has none
    // Thanks answered before the home stood would never be offered again once it does.
    gratitude_seen = engine::get_bool(saved, "gratitude_seen", false) && building_stage == 2;
    watering_active = engine::get_bool(saved, "watering_active", false);
    // Needs gratitude_seen from above, and must run before the watering check below, which looks
    // at the restored red-hat.
    restore_beavers(engine::get_object(saved, "beavers"));
    if (!is_unlocked(kRedhat) || loyalty(kRedhat) == 0) watering_active = false;

    // Saved at 1000 and restored at 4600, the town idles 3600 s. With a system clock set back the
    // difference becomes 0 and the step does nothing.
    if (apply_offline) advance_offline(std::max(0.0, restore_time - clock_unix));
    return true;
}

void BeaverState::restore_beavers(const Record& saved) {
    beavers.clear();  // saved ids outside BEAVER_ORDER are dropped
    for (std::string_view id_view : DB::BEAVER_ORDER) {
        const std::string id(id_view);
        BeaverEntry entry = _new_beaver(id == kLibao);
        const Record& s = engine::get_object(saved, id);
        // libao lives in the town from the start; nothing in the game could bring him back.
        entry.unlocked = id == kLibao || engine::get_bool(s, "unlocked", false);
        // A missing record yields an empty object's defaults: locked unless libao, with 2 hearts.
        entry.loyalty = std::clamp<std::int64_t>(engine::get_int(s, "loyalty", DB::DEFAULT_LOYALTY), 0, DB::MAX_LOYALTY);
        entry.loyalty_progress = std::clamp(engine::get_real(s, "loyalty_progress", 0.0), 0.0, kMaxRestoredProgress);
        entry.idle_seconds = saved_seconds(s, "idle_seconds");
        entry.offline_seconds = saved_seconds(s, "offline_seconds");
        entry.work_seconds = saved_seconds(s, "work_seconds");
        entry.dialogue_cursor = saved_cursor(s, "dialogue_cursor");
        entry.reply_cursor = saved_cursor(s, "reply_cursor");
        beavers[id] = entry;
    }
    // The thanks unlock dali in the same call: answered thanks with dali away would leave the
    // station's builder out of reach for good.
    if (gratitude_seen) beavers[std::string(kDali)].unlocked = true;
}

}  // namespace orvane
