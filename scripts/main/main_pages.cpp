// The root screen's calls into pages that are built by their own page classes. Until a page
// exists its calls do nothing; each call site is already where the frame loop, the start-up and
// the handlers need it.
#include "scripts/main/main.hpp"

#include "scripts/main/battle_page.hpp"

namespace orvane {

void Main::_build_town_scene() {}
void Main::_build_farm_scene() {}
void Main::_build_third_scene() {}
void Main::_build_purification_scene() {}
void Main::_refresh_all() {
    if (!model) return;
    if (battle_page) {
        battle_page->refresh_all();
    } else if (!busy) {
        codex_visible_stage = model->stage_number;
    }
}
void Main::_run_screenshot_mode() {}
void Main::_update_pet_breathing(double) {}
void Main::_process_farm_redhat(double) {}
void Main::_update_purification_return() {}
void Main::_refresh_purification_scene() {}
void Main::_refresh_coin_displays() {}
void Main::_show_daily_tasks(bool) {}
void Main::_refresh_daily_board_if_needed() {}
void Main::_maybe_show_arrival() {}
void Main::_refresh_farm_scene() {}
void Main::_refresh_ranch_scene() {}
void Main::_refresh_town_scene() {}
void Main::_refresh_ranch_animal_detail() {}
void Main::_process_ranch_animals(double) {}
bool Main::_dismiss_daily_reward_bubble() { return false; }
void Main::_on_spin_pressed() {
    if (battle_page) battle_page->on_spin_pressed();
}
void Main::_refresh_resonance_button() {}
void Main::_show_resonance_tuning() {}
void Main::_on_resonance_choice_toggled(bool, const std::string&) {}
void Main::_show_icon_damage(const std::string&) {}
void Main::_show_charm_detail(std::int64_t) {}
void Main::_show_monster_detail(std::int64_t) {}
void Main::_show_rules() {}
void Main::_show_level_up() {}
void Main::_show_charm_choice() {}
void Main::_show_end(bool) {}
void Main::_show_restart_confirmation() {}
void Main::_show_purification_end() {}
void Main::_maybe_show_tutorial() {}
void Main::_refresh_pet_companion() {}
void Main::_open_arrival_hub() {}
void Main::_show_item_bag() {}
void Main::_go_to_town() {}
void Main::_go_to_farm() {}
void Main::_show_supply_info() {}
void Main::_show_equipment() {}
void Main::_show_records() {}
void Main::_on_stage_cleared(std::int64_t) {}
void Main::_on_model_event(engine::Record&) {}
void Main::_on_ranch_output_generated(const std::string&, const std::string&, std::int64_t, const std::string&) {}
void Main::_refresh_ranch_backpack_counts() {}
void Main::_on_purification_stage_completed(std::int64_t) {}

void Main::_clear_overlay(bool play_sound) {
    if (play_sound) _play_sfx("ui_confirm");
    ranch_detail_animal_id.clear();
    if (overlay_layer) overlay_layer->free_children();
}

}  // namespace orvane
