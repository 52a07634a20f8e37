// The beaver town: the beavers' home (ruin, construction, built), each beaver's unlock, hearts
// of loyalty and progress, its idle, closed-game and work timers and chat cursors, the red-hat
// beaver's watering, gifts, and the chain by which beavers introduce one another.
//
// Time reaches the town only through the world clock (PurificationState::advance_world), which
// tells it how long each beaver worked in every slice; the model reads its clock only at
// construction and in `restore_data`. It draws nothing and announces changes with signals.
// Coins, produce and ranch products come from the wallet's public fields.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/record.hpp"
#include "engine/core/signal.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/cultivation_state.hpp"

namespace orvane {

// One beaver's state; saved with all eight keys.
struct BeaverEntry {
    bool unlocked = false;            // lives in the town
    std::int64_t loyalty = BeaverDB::DEFAULT_LOYALTY;  // hearts, 0..MAX_LOYALTY; 0 = striking
    double loyalty_progress = 0.0;    // points towards the next heart, below 100
    double idle_seconds = 0.0;        // online idling not yet turned into a lost heart
    double offline_seconds = 0.0;     // closed-game idling not yet turned into a lost heart
    std::int64_t dialogue_cursor = 0;  // chat lines spoken
    std::int64_t reply_cursor = 0;     // tip replies given (aili's entry only)
    double work_seconds = 0.0;        // work since the last heart lost to work or the last gift

    engine::Record to_record() const;
    friend bool operator==(const BeaverEntry&, const BeaverEntry&) = default;
};

// Seconds each beaver worked in one time step, by beaver id.
using AssignedWork = std::map<std::string, double, std::less<>>;

// What a gift did; `reward` returns none when it refuses.
struct GiftResult {
    std::int64_t before = 0;  // hearts
    std::int64_t after = 0;
    std::int64_t gain = 0;
    double progress_before = 0.0;
    double progress_after = 0.0;  // 0 at full hearts
    double progress_gain = 0.0;   // what the gift was worth
    std::string kind;             // "coin", "produce" or "ranch"
    std::string item_id;          // as passed; "" for coins
    std::int64_t coin_amount = 0;  // 0 for items

    engine::Record to_record() const;
};

class BeaverState {
public:
    static constexpr std::int64_t SAVE_VERSION = 2;
    // Work that ends within this of a heart's interval still costs the heart: a worker that
    // works exactly up to its capacity strikes despite rounding in the slice lengths.
    static constexpr double WORK_TOLERANCE_SECONDS = 0.00001;
    // Timers and the construction time are kept below this (about 30 000 years), so saved
    // numbers near the top of the real range can never overflow when a step is added. Any
    // timer past it has already cost every heart a beaver can hold.
    static constexpr double MAX_TIMER_SECONDS = 1e12;

    // `clock_unix` starts at `now_unix`, or the clock's time when it is negative. The clock is
    // read again only by `restore_data`; it must outlive the model.
    explicit BeaverState(double now_unix = -1.0, const engine::Clock& clock = engine::system_clock());
    BeaverState(const BeaverState&) = delete;
    BeaverState& operator=(const BeaverState&) = delete;

    // --- Signals ----------------------------------------------------------------------------
    engine::Signal<> changed;
    engine::Signal<> building_completed;
    engine::Signal<std::string> beaver_unlocked;                // beaver id
    engine::Signal<std::string, std::int64_t> loyalty_warning;  // beaver id, hearts left

    // --- Fields -----------------------------------------------------------------------------
    std::int64_t building_stage = 0;     // the home: 0 ruin, 1 under construction, 2 built
    double construction_remaining = 0.0;  // seconds left of the home's construction
    bool story_seen = false;              // libao's story is done (set once the home is paid)
    bool story_offer_reached = false;     // the story's last page, with the offer, was shown
    bool gratitude_seen = false;          // the thanks were answered and dali called
    bool watering_active = false;         // the red-hat beaver waters the farm
    double clock_unix = 0.0;              // moved on by every time step; saved as "saved_at_unix"
    std::map<std::string, BeaverEntry, std::less<>> beavers;  // one entry per id of BEAVER_ORDER
    double codex_work_duration_bonus = 0.0;  // 0..1, lengthens the work time per heart
    std::vector<std::string> dispatch_workers;  // the station's farm and ranch workers; not saved

    // --- Time -------------------------------------------------------------------------------
    // One step while the game runs / of closed-game time; whether anything counted as updated.
    bool advance(double delta, const AssignedWork& assigned_work = {});
    bool advance_offline(double delta, const AssignedWork& assigned_work = {});
    // Work time left before the beaver strikes; 0 for a locked or striking beaver.
    double work_capacity_seconds(std::string_view beaver_id) const;

    // --- Queries ----------------------------------------------------------------------------
    bool is_unlocked(std::string_view beaver_id) const;
    std::int64_t loyalty(std::string_view beaver_id) const;        // 0..5; 0 for no beaver
    double loyalty_progress(std::string_view beaver_id) const;     // 0 at full hearts
    bool is_striking(std::string_view beaver_id) const;            // unlocked with 0 hearts
    std::string work_status(std::string_view beaver_id) const;     // the line under the chat

    // --- Chat -------------------------------------------------------------------------------
    // The next line of the beaver's pool; "" for a locked beaver.
    std::string next_dialogue(std::string_view beaver_id);
    // aili's next reply to a paid or refused tip; both pools share her one cursor.
    std::string next_aili_reply(bool paid);

    // --- Gifts ------------------------------------------------------------------------------
    // kind "coin" (coin_amount 5, 10, 20 or 50; 0 or less means 5), "produce" or "ranch" (one
    // item_id). Not refused at full hearts: the gift is taken and restarts the timers.
    std::optional<GiftResult> reward(std::string_view beaver_id, std::string_view kind, CultivationState& wallet,
                                     std::string_view item_id = "", std::int64_t coin_amount = 0);

    // --- Watering ---------------------------------------------------------------------------
    // Turning it on is refused while redhat is dispatched, locked or striking; off always works.
    bool set_watering_active(bool value);
    // Extra crop growth seconds for a step while the game runs.
    double watering_growth_bonus(double delta) const;
    void set_codex_work_duration_bonus(double value);

    // --- The home ---------------------------------------------------------------------------
    bool start_construction(CultivationState& wallet);
    void mark_story_seen();
    void mark_story_offer_reached();
    // Whether dali was newly unlocked; false when refused (home not built or thanks answered).
    bool finish_gratitude();

    // --- Introductions ----------------------------------------------------------------------
    bool unlock_beaver(std::string_view beaver_id);
    // The beaver this one introduces now, or "".
    std::string introduction_target(std::string_view beaver_id) const;
    std::string introduce_from(std::string_view beaver_id);

    // --- Saving -----------------------------------------------------------------------------
    engine::Record save_data() const;
    // True for an empty record (nothing changes) and an accepted section; false, unchanged,
    // for a "version" other than 1 or 2. A negative `now_unix` means the clock's time. With
    // `apply_offline`, the time since "saved_at_unix" runs as one closed-game step.
    bool restore_data(const engine::Record& saved, double now_unix = -1.0, bool apply_offline = true);

    // A fresh entry: unlocked as asked, DEFAULT_LOYALTY hearts, everything else 0.
    static BeaverEntry _new_beaver(bool unlocked);

private:
    bool _advance_time(double delta, bool offline, const AssignedWork& assigned_work);
    // Takes one heart per whole interval of the timer while the beaver has hearts.
    bool _consume_decay(const std::string& beaver_id, BeaverEntry& entry, double BeaverEntry::*timer,
                        double interval);

    bool advance_home(double delta);
    bool book_work(const std::string& beaver_id, BeaverEntry& entry, double work);
    bool book_watering(double delta);
    double work_interval() const;
    void lose_heart(const std::string& beaver_id, BeaverEntry& entry);
    const BeaverEntry* find(std::string_view beaver_id) const;
    BeaverEntry* find(std::string_view beaver_id);
    void restore_beavers(const engine::Record& saved);

    const engine::Clock* clock_;
};

}  // namespace orvane
