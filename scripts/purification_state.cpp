// The station's project, materials, workers, supplies and the "purification" save section.
// The world clock is in purification_state_world.cpp, the weekly action in
// purification_state_action.cpp.
#include "scripts/purification_state.hpp"

#include <algorithm>
#include <cstdio>

#include "scripts/cultivation_db.hpp"

namespace orvane {

using engine::Record;

namespace {

constexpr std::int64_t kMaxWhole = CultivationState::MAX_WHOLE;

// These arrays need static storage, because the rows of STAGES hold spans that point into them
// rather than copies.
constexpr std::array<MaterialNeed, 3> kFoundationNeeds = {{{"parts", 8}, {"produce", 6}, {"coins", 20}}};
constexpr std::array<MaterialNeed, 3> kFilterNeeds = {{{"wool", 2}, {"milk", 3}, {"coins", 35}}};
constexpr std::array<MaterialNeed, 3> kPowerNeeds = {{{"cores", 2}, {"parts", 15}, {"coins", 45}}};
constexpr std::array<MaterialNeed, 3> kOperationNeeds = {{{"parts", 20}, {"produce", 10}, {"ranch", 5}}};

// These two are held in the project's own `materials`; every other material is counted in and paid
// from the wallet.
constexpr std::array<std::string_view, 2> kBattleMaterials = {"parts", "cores"};
constexpr std::array<std::string_view, 2> kJobs = {"farm", "ranch"};

// Looks up without inserting, so asking about an unknown id gives 0 and leaves no empty entry in
// the map.
std::int64_t count_in(const CountMap& counts, std::string_view id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

CountMap empty_materials() { return CountMap{{"parts", 0}, {"cores", 0}}; }

Record counts_record(const CountMap& counts) {
    Record record = Record::object();
    for (const auto& [id, count] : counts) record[id] = count;
    return record;
}

bool is_battle_material(std::string_view id) {
    return std::find(kBattleMaterials.begin(), kBattleMaterials.end(), id) != kBattleMaterials.end();
}

// Brings a saved number into 0..kMaxWhole, so a negative count loads as 0 and later additions
// start from a valid value.
std::int64_t saved_whole(const Record& record, std::string_view key, std::int64_t fallback = 0) {
    return std::clamp<std::int64_t>(engine::get_int(record, key, fallback), 0, kMaxWhole);
}

}  // namespace

// Completing row i raises `stage` to i + 1. Row 0 has no needs and takes no time, so start_build()
// finishes it within the same call. The rows must stay in step with the stage numbers tested
// elsewhere, such as SUPPLY_STAGE and builder().
const std::array<StationStageRecord, 5> PurificationState::STAGES = {{
    {"污染水井", "废井里翻起紫色孢子，据点的水源已经被污染。", {}, 0.0, "材料追踪 · 每种资源都有去处"},
    {"修复地基", "先用零件和木料把开裂的井台重新垫稳。", kFoundationNeeds, 12.0, "农场加工 · 制作应急蔬菜汤"},
    {"建造过滤池", "羊毛做滤层，牛奶调黏土，一层层筑起过滤池。", kFilterNeeds, 25.0, "河狸派工 · 自动收获与牧场提速"},
    {"重启动力室", "装上动力核心，让生锈的水泵重新转动起来。", kPowerNeeds, 30.0, "污染词缀 · 开放五关试运行"},
    {"净水站运行", "管线全部接通，清水终于流回河湾。", kOperationNeeds, 35.0, "每周净水行动 · 守护这片绿洲"},
}};

Record PollutionRecord::to_record() const { return Record{{"id", id}, {"name", name}, {"desc", desc}}; }

Record MaterialDrop::to_record() const { return Record{{"parts", parts}, {"cores", cores}}; }

Record ActionResult::to_record() const { return Record{{"won", won}, {"rewarded", rewarded}, {"practice", practice}}; }

ActionResult ActionResult::from_record(const Record& record) {
    return ActionResult{engine::get_bool(record, "won"), engine::get_bool(record, "rewarded"),
                        engine::get_bool(record, "practice")};
}

Record StationTexture::to_record() const {
    return Record{{"path", path}, {"atlas_cell", atlas_cell}, {"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

// Counts and totals saturate: a saved count near the top must not overflow when one is added.
std::int64_t PurificationState::add_count(std::int64_t count, std::int64_t amount) {
    // Clamping the base first keeps the room left, kMaxWhole - base, from going negative. One
    // below the maximum plus 3 therefore adds only 1, and a negative amount adds nothing.
    const std::int64_t base = std::clamp<std::int64_t>(count, 0, kMaxWhole);
    return base + std::clamp<std::int64_t>(amount, 0, kMaxWhole - base);
}

PurificationState::PurificationState(const engine::Clock& clock) : materials(empty_materials()), clock_(&clock) {}

// --- The project -------------------------------------------------------------------------------

StationTexture PurificationState::station_texture(std::int64_t stage_index,
                                                  const std::function<bool(const std::string&)>& picture_exists) {
    // There are six pictures, 0 to 5, one more than there are rows in STAGES, because the finished
    // station has its own. In the atlas, stage 4 falls in column 1 of row 1, so x and y are both
    // 512.
    const std::int64_t index = std::clamp<std::int64_t>(stage_index, 0, FINAL_STAGE);
    char own[64];
    std::snprintf(own, sizeof own, "assets/purification/stages/stage_%d.png", static_cast<int>(index));
    if (picture_exists && picture_exists(own)) return StationTexture{own, false, 0, 0, 0, 0};
    // Three columns and two rows: stages 0 to 2 on top, 3 to 5 below.
    return StationTexture{std::string(STATION_ATLAS), true, (index % 3) * STATION_CELL_SIZE,
                          (index / 3) * STATION_CELL_SIZE, STATION_CELL_SIZE, STATION_CELL_SIZE};
}

const StationStageRecord& PurificationState::definition() const {
    return STAGES[static_cast<std::size_t>(std::clamp<std::int64_t>(stage, 0, FINAL_STAGE - 1))];
}

std::int64_t PurificationState::need(std::string_view material_id) const {
    // definition() falls back to the last row at stage 5, so without this test a finished station
    // would still ask for that row's materials.
    if (stage < 0 || stage >= FINAL_STAGE) return 0;
    for (const MaterialNeed& row : definition().needs)
        if (row.id == material_id) return row.count;
    return 0;
}

std::int64_t PurificationState::submitted_count(std::string_view material_id) const {
    return count_in(submitted, material_id);
}

// "produce" and "ranch" are not stock entries but stand for any item of their kind, so they are
// totalled over several. Other ids, such as "wool" and "milk", are looked up in the ranch
// inventory, where an id that is not stocked reads 0.
std::int64_t PurificationState::available(std::string_view material_id, const CultivationState& wallet) const {
    if (is_battle_material(material_id)) return count_in(materials, material_id);
    if (material_id == "coins") return wallet.coins;
    if (material_id == "ranch") return wallet.any_ranch_count();
    if (material_id == "produce") {
        std::int64_t total = 0;
        for (std::string_view crop : CultivationDB::CROP_IDS) total = add_count(total, count_in(wallet.produce, crop));
        return total;
    }
    return std::max<std::int64_t>(0, count_in(wallet.ranch_inventory, material_id));
}

// Does not check the stock itself: `amount` must be positive and no more than available() reports,
// which submit() ensures. A larger amount would drive battle materials, coins or single ranch
// goods below zero.
void PurificationState::take_material(std::string_view material_id, std::int64_t amount, CultivationState& wallet) {
    if (is_battle_material(material_id)) {
        materials[std::string(material_id)] -= amount;
    } else if (material_id == "coins") {
        wallet.coins -= amount;
    } else if (material_id == "ranch") {
        wallet.consume_any_ranch(amount);
    } else if (material_id == "produce") {
        // Crop by crop in CROP_IDS order, each as far as it goes: carrots go first.
        for (std::string_view crop : CultivationDB::CROP_IDS) {
            const auto stock = wallet.produce.find(crop);
            if (stock == wallet.produce.end() || stock->second <= 0) continue;
            // With 4 of the first crop, 5 of the next and 6 to pay, this takes 4, then 2, and the
            // loop ends with 3 of the second crop left.
            const std::int64_t taken = std::min(stock->second, amount);
            stock->second -= taken;
            amount -= taken;
            if (amount == 0) break;
        }
    } else {
        wallet.ranch_inventory[std::string(material_id)] -= amount;
    }
}

std::int64_t PurificationState::submit(std::string_view material_id, CultivationState& wallet) {
    // The refusal during a build keeps `submitted` fixed while the construction time runs.
    if (stage >= FINAL_STAGE || build_running()) return 0;
    const std::int64_t needed = need(material_id);
    if (needed <= 0) return 0;
    // Takes the smaller of what is still missing and what is held: for 8 parts with 5 given and 10
    // in stock, 3. Once a need is filled the difference is 0, so further calls take nothing.
    const std::int64_t amount = std::min(needed - submitted_count(material_id), available(material_id, wallet));
    if (amount <= 0) return 0;
    take_material(material_id, amount, wallet);
    submitted[std::string(material_id)] = submitted_count(material_id) + amount;
    // Both models are fully updated before either signal goes out, so a listener to one can read
    // the other and see the same payment.
    wallet.changed.emit();
    changed.emit();
    return amount;
}

bool PurificationState::requirements_met() const {
    if (stage < 0 || stage >= FINAL_STAGE) return false;
    // A stage without needs passes at once, which lets stage 0 start with nothing submitted.
    for (const MaterialNeed& row : definition().needs)
        if (submitted_count(row.id) < row.count) return false;
    return true;
}

std::string PurificationState::builder() const { return stage <= 1 ? "libao" : "dali"; }

bool PurificationState::worker_available(std::string_view beaver_id, const BeaverState& beavers) const {
    // Written as a negated comparison so that a capacity that is not a number is refused as well
    // as zero or less.
    if (beaver_id.empty() || !(beavers.work_capacity_seconds(beaver_id) > 0.0)) return false;
    // Redhat is also unavailable while watering, whatever capacity is left.
    return !(beaver_id == "redhat" && beavers.watering_active);
}

bool PurificationState::can_build(const CultivationState& wallet, const BeaverState& beavers) const {
    if (!wallet.fourth_scene_unlocked || stage >= FINAL_STAGE || build_running() || !requirements_met()) return false;
    if (stage == 0) return true;  // the survey needs no builder
    const std::string who = builder();
    // The other half of the rule in assign(): a beaver holding the farm or ranch job cannot build,
    // and the running build's beaver cannot take either job. The player must clear the job first.
    return worker_available(who, beavers) && who != farm_worker && who != ranch_worker;
}

bool PurificationState::start_build(const CultivationState& wallet, const BeaverState& beavers) {
    if (!can_build(wallet, beavers)) return false;
    // Nothing is paid here, since submit() has already taken the materials. Stage 1 sets 12
    // seconds, which makes build_running() true; stage 0 sets 0 and completes on the next line.
    construction_remaining = definition().seconds;
    if (!(construction_remaining > 0.0)) _complete_stage();
    changed.emit();
    return true;
}

void PurificationState::_complete_stage() {
    stage = std::min(stage + 1, FINAL_STAGE);
    construction_remaining = 0.0;
    // Stages share material ids, so old counts would pass for new ones: the 20 coins given at
    // stage 1 would count towards the 35 of stage 2.
    submitted.clear();
    // A local copy keeps the announced number fixed even if a listener changes `stage`. By now the
    // state already belongs to the new stage, with nothing submitted and no build running.
    std::int64_t completed = stage;
    stage_completed.emit(completed);
    changed.emit();
}

// A boss gives 3 parts and 1 core, any other enemy 1 part. The returned drop is the full one even
// when the stock is at its ceiling and takes in less.
MaterialDrop PurificationState::record_kill(bool boss) {
    const MaterialDrop drop = boss ? MaterialDrop{3, 1} : MaterialDrop{1, 0};
    materials["parts"] = add_count(count_in(materials, "parts"), drop.parts);
    materials["cores"] = add_count(count_in(materials, "cores"), drop.cores);
    changed.emit();
    return drop;
}

// --- Supplies and workers ----------------------------------------------------------------------

bool PurificationState::craft_supply(CultivationState& wallet) {
    if (stage < SUPPLY_STAGE || supplies >= MAX_SUPPLIES) return false;
    // Both crops are checked before either is spent, so a shortage of potatoes costs no carrots.
    // It also means the subscripts below find existing entries.
    if (count_in(wallet.produce, "carrot") < 2 || count_in(wallet.produce, "potato") < 1) return false;
    wallet.produce["carrot"] -= 2;
    wallet.produce["potato"] -= 1;
    ++supplies;
    wallet.changed.emit();
    changed.emit();
    return true;
}

bool PurificationState::pack_supply(BattleModel& battle) {
    if (stage < SUPPLY_STAGE || supplies <= 0) return false;
    // A soup can only go into a run that has not spun yet and has neither a soup waiting nor one
    // used, so a run gets at most one and a refused call costs no stock.
    if (battle.spin_count > 0 || battle.supply_ready || battle.supply_used || battle.game_over || battle.victory)
        return false;
    --supplies;
    battle.supply_ready = true;
    changed.emit();
    return true;
}

bool PurificationState::assign(std::string_view job, std::string_view beaver_id, BeaverState& beavers) {
    if (stage < WORKER_STAGE || std::find(kJobs.begin(), kJobs.end(), job) == kJobs.end()) return false;
    std::string& field = job == "farm" ? farm_worker : ranch_worker;
    const std::string& other = job == "farm" ? ranch_worker : farm_worker;
    // An empty id skips these checks, so a job can be cleared even when its beaver is exhausted or
    // watering.
    if (!beaver_id.empty()) {
        if (!worker_available(beaver_id, beavers)) return false;
        if (build_running() && beaver_id == builder()) return false;
        // Moving a beaver straight from one job to the other is refused; its first job has to be
        // cleared before it can take the second.
        if (beaver_id == other) return false;
    }
    field = std::string(beaver_id);
    // The beavers get the new worker list before the signal, so listeners already see both models
    // agree.
    sync_dispatch_workers(beavers);
    changed.emit();
    return true;
}

// --- Saving ------------------------------------------------------------------------------------

Record PurificationState::save_data() const {
    return Record{{"version", 1},
                  {"stage", stage},
                  {"submitted", counts_record(submitted)},
                  {"materials", counts_record(materials)},
                  {"construction_remaining", construction_remaining},
                  {"farm_worker", farm_worker},
                  {"ranch_worker", ranch_worker},
                  {"supplies", supplies},
                  {"auto_pack", auto_pack},
                  {"reduced_motion", reduced_motion},
                  {"harvest_total", harvest_total},
                  {"pickup_total", pickup_total},
                  {"claimed_week", claimed_week},
                  {"badges", badges},
                  {"action_active", action_active},
                  {"action_practice", action_practice},
                  {"action_week", action_week},
                  {"suspended_run", suspended_run},
                  {"action_result", action_result}};
}

void PurificationState::restore_data(const Record& saved) {
    // Must be read first: the submitted counts, construction time, workers and running action
    // below are all checked against the stage.
    stage = std::clamp<std::int64_t>(engine::get_int(saved, "stage", 0), 0, FINAL_STAGE);
    restore_submitted(saved);

    materials = empty_materials();
    const Record& stock = engine::get_object(saved, "materials");
    // Only the two known ids are read, so any other key in the saved stock is dropped.
    for (std::string_view id : kBattleMaterials) materials[std::string(id)] = saved_whole(stock, id);

    // A build runs only on a stage whose needs were all given.
    construction_remaining = 0.0;
    // Relies on the submitted counts restored above. At stage 1 a saved time of 40 becomes 12, and
    // with only 7 of the 8 parts given it becomes 0, so no build resumes.
    if (stage < FINAL_STAGE && requirements_met())
        construction_remaining = std::clamp(engine::get_real(saved, "construction_remaining", 0.0), 0.0,
                                            definition().seconds);

    restore_workers(saved);
    supplies = std::clamp<std::int64_t>(engine::get_int(saved, "supplies", 0), 0, MAX_SUPPLIES);
    auto_pack = engine::get_bool(saved, "auto_pack", true);
    reduced_motion = engine::get_bool(saved, "reduced_motion", false);
    harvest_total = saved_whole(saved, "harvest_total");
    pickup_total = saved_whole(saved, "pickup_total");
    badges = saved_whole(saved, "badges");
    // -1 stands for no week claimed yet, and lower values are raised to it.
    claimed_week = std::max<std::int64_t>(engine::get_int(saved, "claimed_week", -1), -1);

    // An action cannot be running below the stage that opens it, so such a flag is dropped.
    action_active = engine::get_bool(saved, "action_active", false) && stage >= ACTION_STAGE;
    action_practice = engine::get_bool(saved, "action_practice", false);
    action_week = engine::get_int(saved, "action_week", -1);
    suspended_run = engine::get_object(saved, "suspended_run");
    action_result = engine::get_object(saved, "action_result");
}

void PurificationState::restore_submitted(const Record& saved) {
    submitted.clear();
    // definition() would return the last row here, and a finished station must not pick up counts
    // for it.
    if (stage >= FINAL_STAGE) return;
    const Record& given = engine::get_object(saved, "submitted");
    for (const MaterialNeed& row : definition().needs) {
        // A saved 50 parts at stage 1 loads as 8, so the amount still missing can never be
        // negative.
        const std::int64_t count = std::clamp<std::int64_t>(engine::get_int(given, row.id, 0), 0, row.count);
        if (count > 0) submitted[std::string(row.id)] = count;  // keys the stage does not need are dropped
    }
}

// Unlike assign(), this does not look at capacity, so a worker who was exhausted when saved keeps
// the job. If both jobs name the same beaver, the farm keeps it and the ranch job stays empty.
void PurificationState::restore_workers(const Record& saved) {
    farm_worker.clear();
    ranch_worker.clear();
    if (stage < WORKER_STAGE) return;
    const std::string farm = engine::get_text(saved, "farm_worker");
    const std::string ranch = engine::get_text(saved, "ranch_worker");
    if (BeaverDB::is_beaver(farm)) farm_worker = farm;
    if (BeaverDB::is_beaver(ranch) && ranch != farm_worker) ranch_worker = ranch;
}

}  // namespace orvane
