// The root screen's calls into pages that are built by their own page classes. Until a page
// exists its calls do nothing; each call site is already where the frame loop, the start-up and
// the handlers need it.
#include "scripts/main/main.hpp"

namespace orvane {

void Main::_build_town_scene() {}
void Main::_build_farm_scene() {}
void Main::_build_third_scene() {}
void Main::_build_purification_scene() {}
void Main::_setup_audio() {}
void Main::_refresh_all() {
    if (!busy && model) codex_visible_stage = model->stage_number;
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
void Main::_on_spin_pressed() {}
void Main::_on_stage_cleared(std::int64_t) {}
void Main::_on_model_event(engine::Record&) {}
void Main::_on_ranch_output_generated(const std::string&, const std::string&, std::int64_t, const std::string&) {}
void Main::_refresh_ranch_backpack_counts() {}
void Main::_on_purification_stage_completed(std::int64_t) {}
void Main::_play_sfx(std::string_view, double) {}

void Main::_clear_overlay(bool play_sound) {
    if (play_sound) _play_sfx("ui_confirm");
    ranch_detail_animal_id.clear();
    if (overlay_layer) overlay_layer->free_children();
}

}  // namespace orvane
