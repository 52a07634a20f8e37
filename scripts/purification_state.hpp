// The water purification station: a project rebuilt in five stages from materials, its own
// stock of battle materials, the two beaver workers it sends to the farm and the ranch, the
// supply workshop that cooks emergency soup for battles, two page settings, running totals,
// the weekly purification action, and the world clock.
//
// The world clock (`advance_world`) is the one place where time passes for the slow world: the
// wallet's crops and ranch, the beavers' loyalty, work and home, and the station's
// construction. It cuts each step where a worker's capacity or the construction time runs out,
// so their effects start and stop at the exact second even inside a long closed-game step.
//
// The model draws nothing; failures return 0, false or an empty value and change nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/record.hpp"
#include "engine/core/signal.hpp"
#include "scripts/battle_model.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/cultivation_state.hpp"

namespace orvane {

struct MaterialNeed {
    std::string_view id;
    std::int64_t count;
};

// One stage of the project, indexed by the stage being worked on.
struct StationStageRecord {
    std::string_view name;
    std::string_view story;               // stored with the row, shown by no screen
    std::span<const MaterialNeed> needs;  // in the order the station page lists them
    double seconds;                       // construction time
    std::string_view reward;              // what completing the stage opens
};

// A material id with one of its texts (display name or the page it is gathered on).
struct MaterialText {
    std::string_view id;
    std::string_view text;
};

struct PollutionRecord {
    std::string_view id;  // "tide", "bloom" or "murk": the battle model's affix
    std::string_view name;
    std::string_view desc;
    engine::Record to_record() const;
};

struct MaterialDrop {
    std::int64_t parts = 0;
    std::int64_t cores = 0;
    engine::Record to_record() const;
};

struct ActionResult {
    bool won = false;       // all five stages cleared
    bool rewarded = false;  // this action paid the weekly reward
    bool practice = false;  // started below stage 5
    engine::Record to_record() const;
    // Keys missing from the record read false.
    static ActionResult from_record(const engine::Record& record);
};

// Where the station picture of a stage comes from: the stage's own image, or a cell of the
// atlas. The page loads it through its texture cache.
struct StationTexture {
    std::string path;
    bool atlas_cell = false;  // false: the whole image at `path`
    std::int64_t x = 0;       // the cell within the atlas; all 0 for a whole image
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    engine::Record to_record() const;
};

class PurificationState {
public:
    // --- Constants ----------------------------------------------------------------------------
    static const std::array<StationStageRecord, 5> STAGES;
    static constexpr std::int64_t FINAL_STAGE = 5;  // all five stages done
    // The first stage from which the station offers each of these.
    static constexpr std::int64_t SUPPLY_STAGE = 2;   // the supply workshop
    static constexpr std::int64_t WORKER_STAGE = 3;   // the farm and ranch workers
    static constexpr std::int64_t ACTION_STAGE = 4;   // the weekly action, as practice below stage 5
    static constexpr std::array<MaterialText, 7> RESOURCE_NAMES = {{
        {"parts", "机械零件"}, {"cores", "动力核心"}, {"produce", "任意农作物"}, {"ranch", "任意牧场产物"},
        {"coins", "金币"}, {"wool", "羊毛"}, {"milk", "牛奶"},
    }};
    // The world page each material's "去获取" leads to ("third" is the ranch).
    static constexpr std::array<MaterialText, 7> RESOURCE_ROUTES = {{
        {"parts", "battle"}, {"cores", "battle"}, {"produce", "farm"}, {"ranch", "third"},
        {"coins", "farm"}, {"wool", "third"}, {"milk", "third"},
    }};
    static constexpr std::string_view STATION_ATLAS = "assets/purification/station_stages.png";
    static constexpr std::int64_t STATION_CELL_SIZE = 512;
    static constexpr std::array<PollutionRecord, 3> POLLUTIONS = {{
        {"tide", "时间回潮", "每第 3 次转动额外消耗 1 点生命。"},
        {"bloom", "晶簇增生", "所有敌人生命增加 25%。"},
        {"murk", "浊水侵蚀", "血包恢复减少 25%；蔬菜汤不受影响。"},
    }};
    static constexpr std::int64_t SUPPLY_HEAL = 35;       // applied by the battle model
    static constexpr std::int64_t SUPPLY_THRESHOLD = 25;
    static constexpr std::int64_t MAX_SUPPLIES = 99;
    static constexpr double RANCH_SPEED = 1.2;  // the ranch's multiplier while its worker works
    // The week turns on Monday 00:00 at UTC+8: week n starts at n × WEEK_SECONDS − WEEK_SHIFT.
    static constexpr double WEEK_SECONDS = 7.0 * 86400.0;
    static constexpr double WEEK_SHIFT = 8.0 * 3600.0 + 3.0 * 86400.0;
    // The weekly reward of the first won action of a week at stage 5.
    static constexpr std::int64_t WEEKLY_COINS = 60;
    static constexpr std::int64_t WEEKLY_SEEDS_EACH = 2;  // carrot and potato
    static constexpr std::int64_t WEEKLY_PARTS = 8;

    // The clock gives `begin_action` its default time; it must outlive the model.
    explicit PurificationState(const engine::Clock& clock = engine::system_clock());
    PurificationState(const PurificationState&) = delete;
    PurificationState& operator=(const PurificationState&) = delete;

    // --- Signals ------------------------------------------------------------------------------
    engine::Signal<> changed;
    engine::Signal<std::int64_t> stage_completed;  // the new stage

    // --- Fields -------------------------------------------------------------------------------
    std::int64_t stage = 0;                // the stage worked on, 0..5; 5 = complete
    CountMap submitted;                    // given to the current stage, by material id
    CountMap materials;                    // the project's "parts" and "cores"
    double construction_remaining = 0.0;   // above 0 while a build runs
    std::string farm_worker;               // beaver id or ""
    std::string ranch_worker;
    std::int64_t supplies = 0;             // soups in stock, 0..99
    bool auto_pack = true;                 // pack a soup into every new run
    bool reduced_motion = false;           // the station page's motion setting
    std::int64_t harvest_total = 0;        // produce harvested by the farm worker, all time
    std::int64_t pickup_total = 0;         // ranch outputs picked up by the ranch worker
    std::int64_t claimed_week = -1;        // the last week whose action reward was paid
    std::int64_t badges = 0;
    bool action_active = false;            // a weekly action run is in progress
    bool action_practice = false;          // the running action pays nothing
    std::int64_t action_week = -1;         // week key of the running or last action
    RunState suspended_run = engine::Record::object();  // the main run held aside
    engine::Record action_result = engine::Record::object();  // ActionResult; empty until recorded

    // --- The project --------------------------------------------------------------------------
    // `picture_exists` says whether a stage's own picture is there; the page checks its assets.
    static StationTexture station_texture(std::int64_t stage_index,
                                          const std::function<bool(const std::string&)>& picture_exists = {});
    // The row of `stage`, the last row at stage 5.
    const StationStageRecord& definition() const;
    // How much of a material the player holds.
    std::int64_t available(std::string_view material_id, const CultivationState& wallet) const;
    // Gives as much as is needed and held; the amount given, 0 when refused.
    std::int64_t submit(std::string_view material_id, CultivationState& wallet);
    bool requirements_met() const;
    bool build_running() const { return construction_remaining > 0.0; }
    // "libao" up to stage 1, "dali" from stage 2.
    std::string builder() const;
    bool worker_available(std::string_view beaver_id, const BeaverState& beavers) const;
    bool can_build(const CultivationState& wallet, const BeaverState& beavers) const;
    bool start_build(const CultivationState& wallet, const BeaverState& beavers);
    MaterialDrop record_kill(bool boss);

    // --- Supplies and workers -------------------------------------------------------------------
    bool craft_supply(CultivationState& wallet);
    bool pack_supply(BattleModel& battle);
    // job "farm" or "ranch"; "" clears the job.
    bool assign(std::string_view job, std::string_view beaver_id, BeaverState& beavers);

    // --- World clock ----------------------------------------------------------------------------
    bool advance_world(double delta, bool offline, CultivationState& wallet, BeaverState& beavers);
    // [farm_worker, ranch_worker] from stage 3 on, empty below.
    void sync_dispatch_workers(BeaverState& beavers) const;
    // Where a step of `delta` seconds is cut, measured from its start, ascending: 0, delta, and
    // the capacities and construction time that run out inside it. At most six.
    std::vector<double> _cut_points(double delta, const BeaverState& beavers) const;

    // --- Weekly action --------------------------------------------------------------------------
    // floor((now + WEEK_SHIFT) / WEEK_SECONDS); a negative `now_unix` means the clock's time.
    static std::int64_t week_key(double now_unix = -1.0, const engine::Clock& clock = engine::system_clock());
    // The pollution of a week (a negative week means the current one).
    static const PollutionRecord& pollution(std::int64_t week = -1,
                                            const engine::Clock& clock = engine::system_clock());
    // Holds the battle's run aside; refused below stage 4 or while an action runs.
    bool begin_action(const BattleModel& battle, double now_unix = -1.0);
    // None when no action runs; pays at most once per action and once per week.
    std::optional<ActionResult> finish_action(bool won, CultivationState& wallet);
    // The main run held aside; the action is over.
    RunState end_action();

    // --- Saving ---------------------------------------------------------------------------------
    engine::Record save_data() const;
    // Reads any record without a version check, clamping field by field; emits nothing.
    void restore_data(const engine::Record& saved);

private:
    // count + amount within [0, CultivationState::MAX_WHOLE].
    static std::int64_t add_count(std::int64_t count, std::int64_t amount);
    void _complete_stage();
    std::int64_t need(std::string_view material_id) const;
    std::int64_t submitted_count(std::string_view material_id) const;
    void take_material(std::string_view material_id, std::int64_t amount, CultivationState& wallet);
    bool run_slice(double seconds, bool offline, CultivationState& wallet, BeaverState& beavers);
    void restore_submitted(const engine::Record& saved);
    void restore_workers(const engine::Record& saved);

    const engine::Clock* clock_;
};

}  // namespace orvane
