// The battle model's handlers: what a cleared stage, a started stage and a death mean outside
// the battle rules (records, daily counters, the codex queue, drops and the save). They run
// inside the model's own operations, before any playback; a death event gains copies of what
// dropped, so the playback can show it.
#include "engine/scene/scene_tree.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/spin_playback.hpp"

namespace orvane {

void Main::_on_stage_cleared(std::int64_t number) {
    stage_clear_audio_pending = true;
    if (purification->action_active) return;
    if (number % 5 != 0) return;
    const std::int64_t count = number / 5;
    if (count <= unlocked_records_count) return;
    unlocked_records_count = count;
    _save_progress();
}

void Main::_on_stage_started(std::int64_t number) {
    if (spin_playback) spin_playback->_clear_total_damage();
    if (purification->action_active) return;
    cultivation->record_daily_event("highest_stage", number);
    cultivation->record_daily_event("stages_reached", 1);
    pending_codex_stage = number;
    pending_codex_stage_announce = persistence_enabled;
    // The boss bonus toast waits for the step that started the stage to finish, so the
    // playback's own toasts of that step come first.
    if (model->last_codex_boss_bonus && tree()) {
        tree()->call_deferred(*this, [this] { _show_toast("档案能力 · 首领战获得 1 格共鸣", engine::Color::hex("#ffe18a")); });
    }
    _refresh_coin_displays();
}

void Main::_on_model_event(engine::Record& event) {
    if (engine::get_text(event, "type") != "death") return;
    if (purification->action_active) return;
    const std::int64_t target = engine::get_int(event, "target", -1);
    if (target < 0 || std::size_t(target) >= model->monsters.size()) return;
    const bool boss = engine::get_bool(model->monsters[std::size_t(target)], "boss", false);
    if (cultivation->fourth_scene_unlocked) event["purification_drop"] = purification->record_kill(boss).to_record();
    cultivation->record_daily_event("monster_kills", 1);
    const EquipmentItem item = equipment->add_drop(model->stage_number, boss);
    event["equipment_drop"] = item;
    pending_equipment_drops.push_back(item);
    const engine::Record seed = cultivation->add_random_seed_drop().to_record();
    event["seed_drop"] = seed;
    pending_seed_drops.push_back(seed);
    _save_progress();
}

}  // namespace orvane
