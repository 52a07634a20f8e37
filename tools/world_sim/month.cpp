// The default mode: a new player's month. Every day the game is loaded as the root screen loads
// it (the sections restored at the load time without their own closed-game step, then one
// offline world step since the last save), played for a session of online frames with a pause
// in it, and saved; one line a day shows the world. The checks compare twin copies of the
// day's world stepped online and offline where the rules say they agree or differ, watch that
// no count goes negative, set the device clock back once, and time the whole run.
#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/world_sim/script.hpp"

namespace orvane::world_sim {

using engine::Record;

namespace {

constexpr double kHour = 3600.0;
constexpr double kDay = 24 * kHour;
// Monday 1 January 2024, 09:00 at UTC+8: the first load of the month.
constexpr double kFirstMorning = 1704038400.0 + 9 * kHour;
constexpr std::int64_t kBias = 480;
constexpr int kDays = 30;
constexpr int kClockSetBackDay = 14;  // the device's clock runs 3 h behind the last save
constexpr int kLongSessionDay = 5;    // 17 h online: online idling costs hearts
constexpr double kFrame = 1.0 / 60.0;
constexpr double kCoarseFrame = 60.0;  // the rest of a session goes in these

struct Sections {
    Record cultivation;
    Record beavers;
    Record purification;
};

class Checks {
public:
    void expect(bool ok, const std::string& what) {
        ++count_;
        if (!ok) failed_.push_back(what);
    }
    int count() const { return count_; }
    const std::vector<std::string>& failed() const { return failed_; }

private:
    int count_ = 0;
    std::vector<std::string> failed_;
};

std::unique_ptr<World> new_world(std::uint64_t seed, double now) {
    auto world = std::make_unique<World>(seed);
    world->set_clock(now, kBias);
    world->build();
    return world;
}

Sections save(World& world) {
    return {world.wallet().save_data(world.clock().now_unix()), world.beavers().save_data(),
            world.station().save_data()};
}

// Through the JSON text, as the save file holds it.
Sections reread(const Sections& saved) {
    const auto text = [](const Record& section) { return *engine::parse_record(engine::dump_record(section)); };
    return {text(saved.cultivation), text(saved.beavers), text(saved.purification)};
}

// The root screen's load, up to (not including) the closed-game step.
std::unique_ptr<World> load(const Sections& saved, std::uint64_t seed, double now) {
    std::unique_ptr<World> world = new_world(seed, now);
    world->wallet().restore_data(saved.cultivation, now, false);
    world->beavers().restore_data(saved.beavers, now, false);
    world->station().restore_data(saved.purification);
    world->station().sync_dispatch_workers(world->beavers());
    return world;
}

bool step(World& world, double seconds, bool offline) {
    world.set_clock(world.clock().now_unix() + std::max(0.0, seconds), kBias);
    return world.station().advance_world(seconds, offline, world.wallet(), world.beavers());
}

// --- Counts ------------------------------------------------------------------------------------

bool may_be_minus_one(const std::string& key) {
    return key == "claimed_week" || key == "action_week" || key == "daily_key" || key == "codex_seed_offer_day";
}

// The first path under which a number is negative (−1 only where a key allows it), or "".
std::string negative_count(const Record& value, const std::string& path, bool minus_one_allowed = false) {
    if (value.is_number()) {
        const double number = *engine::as_real(value);
        return number < (minus_one_allowed ? -1.0 : 0.0) ? path : "";
    }
    if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            if (std::string found = negative_count(item, path + "." + key, may_be_minus_one(key)); !found.empty())
                return found;
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (std::string found = negative_count(value[i], path + "[" + std::to_string(i) + "]"); !found.empty())
                return found;
    }
    return "";
}

void check_counts(const Sections& saved, int day, Checks& checks) {
    const std::string where = negative_count(Record{{"cultivation", saved.cultivation}, {"beavers", saved.beavers},
                                                    {"purification", saved.purification}},
                                             "day " + std::to_string(day));
    checks.expect(where.empty(), "no count goes negative: " + where);
}

// --- Twin checks -------------------------------------------------------------------------------

// Two copies of a world, to be stepped online and offline alike.
struct Twins {
    std::unique_ptr<World> online;
    std::unique_ptr<World> offline;

    Twins(World& world, std::uint64_t seed) {
        const Sections saved = save(world);
        const double now = world.clock().now_unix();
        online = load(saved, seed, now);
        offline = load(saved, seed, now);
    }
    void both(const std::function<void(World&)>& change) {
        change(*online);
        change(*offline);
    }
    void step_both(double seconds) {
        step(*online, seconds, false);
        step(*offline, seconds, true);
    }
};

void check_home_countdown(World& world, std::uint64_t seed, Checks& checks) {
    Twins twins(world, seed);
    twins.step_both(12.0);
    checks.expect(twins.online->beavers().construction_remaining == twins.offline->beavers().construction_remaining &&
                      twins.online->beavers().construction_remaining == 8.0,
                  "the home's countdown agrees online and offline");
}

void check_station_countdown(World& world, std::uint64_t seed, Checks& checks) {
    Twins twins(world, seed);
    const std::string builder = world.station().builder();
    twins.step_both(5.0);
    const double online_left = twins.online->station().construction_remaining;
    checks.expect(online_left == twins.offline->station().construction_remaining &&
                      online_left == std::max(0.0, world.station().construction_remaining - 5.0),
                  "the station's countdown agrees online and offline");
    checks.expect(twins.online->beavers().beavers[builder].work_seconds ==
                      twins.offline->beavers().beavers[builder].work_seconds,
                  "the builder's work is booked alike online and offline");
}

void check_work_booking(World& world, std::uint64_t seed, Checks& checks) {
    Twins twins(world, seed);
    twins.step_both(kHour);
    for (const std::string& worker : {world.station().farm_worker, world.station().ranch_worker}) {
        if (worker.empty()) continue;
        checks.expect(twins.online->beavers().beavers[worker].work_seconds ==
                              twins.offline->beavers().beavers[worker].work_seconds &&
                          twins.online->beavers().loyalty(worker) == twins.offline->beavers().loyalty(worker),
                      "work booking agrees online and offline: " + worker);
    }
}

// Crops and the ranch run at half rate offline: 600 s closed equal 300 s online for the whole
// wallet, and a growing crop moves half as far in the same time.
void check_half_rate(World& world, std::uint64_t seed, Checks& checks) {
    Twins twins(world, seed);
    twins.both([](World& w) { w.beavers().set_watering_active(false); });
    step(*twins.online, 300.0, false);
    step(*twins.offline, 600.0, true);
    const double now = world.clock().now_unix();
    checks.expect(twins.online->wallet().save_data(now) == twins.offline->wallet().save_data(now),
                  "crops and ranch run at half rate offline");

    Twins plots(world, seed);
    plots.both([](World& w) { w.beavers().set_watering_active(false); });
    plots.step_both(600.0);
    bool halved = true;
    for (std::size_t i = 0; i < world.wallet().plots.size(); ++i) {
        const double before = world.wallet().plots[i].remaining;
        if (!(before > 600.0)) continue;
        halved = halved && plots.online->wallet().plots[i].remaining == before - 600.0 &&
                 plots.offline->wallet().plots[i].remaining == before - 300.0;
    }
    checks.expect(halved, "a growing crop moves half as far offline");
}

// Idle decay: a heart per 16 h online, per 20 h closed.
void check_idle_decay(World& world, std::uint64_t seed, Checks& checks) {
    Twins twins(world, seed);
    twins.both([](World& w) {
        w.station().assign("farm", "", w.beavers());
        w.station().assign("ranch", "", w.beavers());
        w.station().construction_remaining = 0.0;
        w.beavers().set_watering_active(false);
        BeaverEntry& libao = w.beavers().beavers["libao"];
        libao.loyalty = 3;
        libao.idle_seconds = libao.offline_seconds = libao.work_seconds = 0.0;
    });
    twins.step_both(16 * kHour);
    checks.expect(twins.online->beavers().loyalty("libao") == 2 && twins.offline->beavers().loyalty("libao") == 3,
                  "idling costs a heart after 16 h online but not offline");
    step(*twins.offline, 4 * kHour, true);
    checks.expect(twins.offline->beavers().loyalty("libao") == 2, "idling costs a heart after 20 h offline");
}

// Watering adds 30 % to the crops online and nothing offline.
void check_watering(World& world, std::uint64_t seed, Checks& checks) {
    Twins twins(world, seed);
    twins.both([](World& w) {
        w.station().assign("farm", "", w.beavers());
        w.station().assign("ranch", "", w.beavers());
        w.beavers().beavers["redhat"].loyalty = 3;
        w.beavers().beavers["redhat"].work_seconds = 0.0;
        w.beavers().set_watering_active(true);
        w.wallet().plots[0] = PlotRecord{"corn", 3000.0};
    });
    twins.step_both(100.0);
    checks.expect(twins.online->wallet().plots[0].remaining == 2870.0 &&
                      twins.offline->wallet().plots[0].remaining == 2950.0,
                  "watering speeds the crops online only");
}

// --- The player's day --------------------------------------------------------------------------

// What a player does on a visit: earns coins in battle, keeps the farm planted and the ranch
// fed, rewards tired beavers, gives the station what it needs and starts its builds.
class Player {
public:
    Player(World& world, int day) : w_(world), day_(day) {}

    void morning() {
        w_.wallet().add_coins(day_ == 0 ? 800 : 300);  // a starting purse, then the day's battles
        for (int i = 0; i < 10; ++i) w_.station().record_kill(i == 0);
        for (std::string_view crop : CultivationDB::CROP_IDS) w_.wallet().add_seed(crop, 3);
        w_.wallet().plant_all();
        if (day_ == 0) open_the_world();
        if (w_.wallet().ranch_feed_units < 3000.0) w_.wallet().ranch_feed_units += 3000.0;  // a feed cart
        tend_by_hand();
        reward_tired_beavers();
        w_.beavers().introduce_from("libao");
        w_.beavers().introduce_from("dali");
        staff_the_station();
        build();
        supplies_and_action();
    }

    // After the session's frames: the thanks once the home stands, and what the day brought.
    void evening() {
        w_.beavers().finish_gratitude();
        tend_by_hand();
        w_.wallet().plant_all();  // what grows overnight
        build();
    }

    // The weekly action's main run came back untouched.
    bool main_run_given_back() const { return given_back_; }

private:
    // The gates of the ranch and the station are the wallet's and tested with it: opened here.
    void open_the_world() {
        w_.wallet().third_scene_unlocked = true;
        for (std::string_view animal : {"cow", "sheep", "chick", "pig", "sheep"}) w_.wallet().buy_ranch_animal(animal);
        w_.wallet().fourth_scene_unlocked = true;
        w_.beavers().mark_story_offer_reached();
        w_.beavers().start_construction(w_.wallet());
        w_.beavers().mark_story_seen();
    }

    // Until the station sends workers, the player harvests and picks up by hand.
    void tend_by_hand() {
        if (w_.station().stage >= PurificationState::WORKER_STAGE) return;
        w_.wallet().harvest_all();
        w_.wallet().plant_all();
        for (const GroundOutput& output : std::vector<GroundOutput>(w_.wallet().ranch_ground_outputs))
            w_.wallet().collect_ranch_output(output.id);
    }

    void reward_tired_beavers() {
        for (std::string_view id : BeaverDB::BEAVER_ORDER)
            while (w_.beavers().is_unlocked(id) && w_.beavers().loyalty(id) < BeaverDB::MAX_LOYALTY &&
                   w_.wallet().coins >= 50 && w_.beavers().loyalty(id) <= (day_ < 2 ? 4 : 2))
                w_.beavers().reward(id, "coin", w_.wallet(), "", 50);
    }

    // The red-hat waters on days 10 to 12 and harvests the farm otherwise; libao tends the ranch.
    void staff_the_station() {
        if (w_.station().stage < PurificationState::WORKER_STAGE) return;
        const bool watering_days = day_ >= 10 && day_ <= 12;
        if (watering_days) {
            w_.station().assign("farm", "", w_.beavers());
            w_.beavers().set_watering_active(true);
        } else {
            w_.beavers().set_watering_active(false);
            w_.station().assign("farm", "redhat", w_.beavers());
        }
        w_.station().assign("ranch", "libao", w_.beavers());
    }

    void build() {
        for (const MaterialNeed& need : w_.station().definition().needs) w_.station().submit(need.id, w_.wallet());
        w_.station().start_build(w_.wallet(), w_.beavers());
    }

    void supplies_and_action() {
        BattleModel& battle = w_.battle();
        for (int i = 0; i < 2; ++i) w_.station().craft_supply(w_.wallet());
        battle.start_new_run();
        if (w_.station().auto_pack) w_.station().pack_supply(battle);
        const RunState main_run = battle.save_state();
        if (!w_.station().begin_action(battle)) return;
        battle.start_purification_action(EquipmentDB::empty_combat_snapshot(),
                                         PurificationState::pollution(w_.station().action_week).id);
        w_.station().finish_action(day_ % 3 != 1, w_.wallet());
        battle.restore_state(w_.station().end_action());
        given_back_ = battle.save_state() == main_run;
    }

    World& w_;
    int day_;
    bool given_back_ = true;
};

// --- The month ---------------------------------------------------------------------------------

// A session: a few real frames, then the rest of the time in coarse frames, with a pause in the
// middle that runs as closed-game time on resume.
void play_session(World& world, double hours, double pause_hours) {
    for (int i = 0; i < 60; ++i) step(world, kFrame, false);
    const int coarse = static_cast<int>(hours * kHour / kCoarseFrame);
    for (int i = 0; i < coarse; ++i) {
        if (i == coarse / 2 && pause_hours > 0.0) step(world, pause_hours * kHour, true);
        step(world, kCoarseFrame, false);
    }
}

Record day_line(int day, World& world, bool loaded_changed) {
    const CultivationState& wallet = world.wallet();
    std::int64_t growing = 0, mature = 0, produce = 0;
    for (const PlotRecord& plot : wallet.plots) (plot.mature() ? mature : growing) += plot.empty() ? 0 : 1;
    for (const auto& [crop, count] : wallet.produce) produce += count;
    Record hearts = Record::object();
    for (std::string_view id : BeaverDB::BEAVER_ORDER)
        if (world.beavers().is_unlocked(id)) hearts[std::string(id)] = world.beavers().loyalty(id);
    const PurificationState& station = world.station();
    return Record{
        {"day", day},
        {"unix", world.clock().now_unix()},
        {"load_changed", loaded_changed},
        {"coins", wallet.coins},
        {"produce", produce},
        {"plots", {{"growing", growing}, {"mature", mature}}},
        {"ranch", {{"animals", wallet.ranch_animals.size()}, {"outputs", wallet.ranch_ground_outputs.size()},
                   {"items", wallet.any_ranch_count()}, {"feed", std::round(wallet.ranch_feed_units)}}},
        {"home", world.beavers().building_stage},
        {"hearts", hearts},
        {"watering", world.beavers().watering_active},
        {"station", {{"stage", station.stage}, {"build", station.construction_remaining},
                     {"farm_worker", station.farm_worker}, {"ranch_worker", station.ranch_worker},
                     {"harvest_total", station.harvest_total}, {"pickup_total", station.pickup_total},
                     {"supplies", station.supplies}, {"badges", station.badges}}},
    };
}

// The device clock set back: the load's delta is negative, the world clock is asked for no
// time at all, and nothing changes.
bool check_clock_set_back(World& world, double delta, Checks& checks) {
    const Sections before = save(world);
    const std::vector<std::string> dispatched = world.beavers().dispatch_workers;
    checks.expect(delta <= 0.0, "a clock set back gives a delta of 0 or less");
    const bool moved = world.station().advance_world(delta, true, world.wallet(), world.beavers()) ||
                       world.station().advance_world(std::max(0.0, delta), true, world.wallet(), world.beavers());
    checks.expect(!moved, "advance_world returns false for a clock set back");
    const Sections after = save(world);
    checks.expect(before.beavers == after.beavers && before.purification == after.purification &&
                      world.beavers().dispatch_workers == dispatched,
                  "a clock set back changes nothing");
    return moved;
}

struct Milestones {
    bool home_countdown = false;
    bool station_countdown = false;
    bool work_booking = false;
    bool half_rate = false;
    bool idle_decay = false;
    bool watering = false;
};

void run_twin_checks(World& world, std::uint64_t seed, Milestones& done, Checks& checks) {
    if (!done.home_countdown && world.beavers().building_stage == 1 &&
        world.beavers().construction_remaining == BeaverDB::BUILD_SECONDS) {
        check_home_countdown(world, seed, checks);
        done.home_countdown = true;
    }
    if (!done.station_countdown && world.station().construction_remaining > 5.0) {
        check_station_countdown(world, seed, checks);
        done.station_countdown = true;
    }
    if (!done.work_booking && !world.station().farm_worker.empty() && !world.station().ranch_worker.empty()) {
        check_work_booking(world, seed, checks);
        done.work_booking = true;
    }
    bool growing = false;
    for (const PlotRecord& plot : world.wallet().plots) growing = growing || plot.remaining > 600.0;
    if (!done.half_rate && growing && !world.wallet().ranch_animals.empty()) {
        check_half_rate(world, seed, checks);
        done.half_rate = true;
    }
    if (!done.idle_decay) {
        check_idle_decay(world, seed, checks);
        done.idle_decay = true;
    }
    if (!done.watering && world.beavers().is_unlocked("redhat")) {
        check_watering(world, seed, checks);
        done.watering = true;
    }
}

}  // namespace

bool run_month(std::ostream& out, std::uint64_t seed) {
    const auto started = std::chrono::steady_clock::now();
    Checks checks;
    Milestones done;
    bool actions_given_back = true;
    std::unique_ptr<World> world = new_world(seed, kFirstMorning);
    Sections saved = save(*world);

    for (int day = 0; day < kDays; ++day) {
        double load_time = kFirstMorning + day * kDay;
        const double saved_at = engine::get_real(saved.cultivation, "saved_at_unix", load_time);
        if (day == kClockSetBackDay) load_time = saved_at - 3 * kHour;
        world = load(reread(saved), seed, load_time);
        bool load_changed = false;
        if (day == kClockSetBackDay) {
            load_changed = check_clock_set_back(*world, load_time - saved_at, checks);
        } else if (day > 0) {
            load_changed = world->station().advance_world(std::max(0.0, load_time - saved_at), true, world->wallet(),
                                                          world->beavers());
        }
        world->beavers().set_codex_work_duration_bonus(day >= 20 ? 0.1 : 0.0);

        Player player(*world, day);
        player.morning();
        actions_given_back = actions_given_back && player.main_run_given_back();
        run_twin_checks(*world, seed, done, checks);
        play_session(*world, day == kLongSessionDay ? 17.0 : 1.0, day % 2 == 1 ? 2.0 : 0.0);
        player.evening();

        saved = save(*world);
        check_counts(saved, day, checks);
        out << engine::dump_record(day_line(day, *world, load_changed)) << '\n';
    }

    checks.expect(done.home_countdown && done.station_countdown && done.work_booking && done.half_rate &&
                      done.idle_decay && done.watering,
                  "every online and offline comparison ran");
    checks.expect(actions_given_back, "every weekly action gave the main run back untouched");
    checks.expect(world->station().stage == PurificationState::FINAL_STAGE && world->station().badges > 0,
                  "the station is complete and has paid a weekly reward");
    bool all_unlocked = true;
    for (std::string_view id : BeaverDB::BEAVER_ORDER) all_unlocked = all_unlocked && world->beavers().is_unlocked(id);
    checks.expect(all_unlocked, "every beaver lives in the town");

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
#ifdef NDEBUG
    checks.expect(seconds < 1.0, "the month runs in well under a second");
#endif  // an unoptimised, sanitised build only reports its time
    Record failed = Record::array();
    for (const std::string& what : checks.failed()) failed.push_back(what);
    out << engine::dump_record(Record{{"month", "done"},
                                      {"checks", checks.count()},
                                      {"failed", failed},
                                      {"seconds", std::round(seconds * 1000.0) / 1000.0},
                                      {"ok", checks.failed().empty()}})
        << '\n';
    return checks.failed().empty();
}

}  // namespace orvane::world_sim
