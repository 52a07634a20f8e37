// The root screen's calls into pages that are built by their own page classes. Until a page
// exists its calls do nothing; each call site is already where the frame loop, the start-up and
// the handlers need it.
#include "scripts/main/main.hpp"

#include "engine/render/resources.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/arrival_hub.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/charm_choice_overlay.hpp"
#include "scripts/main/codex_screen.hpp"
#include "scripts/main/daily_board.hpp"
#include "scripts/main/detail_modals.hpp"
#include "scripts/main/equipment_screen.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/farm_redhat.hpp"
#include "scripts/main/item_bag.hpp"
#include "scripts/main/level_up_overlay.hpp"
#include "scripts/main/merchant_orders.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/main/resonance_controls.hpp"
#include "scripts/main/run_end.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "scripts/main/spin_playback.hpp"
#include "scripts/main/station_wiring.hpp"
#include "scripts/main/tutorial.hpp"
#include "scripts/main/unlock_screens.hpp"
#include "scripts/main/world_navigation.hpp"
#include "scripts/purification_view.hpp"

namespace orvane {

// Builds the town page once its textures and both models exist; without any one of them it returns
// and town_screen is left as it was. The page holds no route back of its own: leaving, saving and
// sounds are raised as signals that the root screen answers.
void Main::_build_town_scene() {
    engine::Resources* res = resources();
    if (!res || !beaver_state || !cultivation) return;
    auto page = std::make_unique<BeaverTownView>(res->textures());
    // Starts one full view height below the top of the root, so the new page is outside the
    // visible area until something moves it.
    page->set_position({0, VIEW_HEIGHT});
    page->setup(*beaver_state, *cultivation);
    // The handlers are connected while page still owns the screen. The move into add_child empties
    // that pointer, so setup and connections have to come before it.
    page->return_requested.connect(*this, [this] { _return_from_town(); });
    page->save_requested.connect(*this, [this] { _save_progress(); });
    page->sfx_requested.connect(*this, [this](std::string& sound_id) { _play_sfx(sound_id); });
    town_screen = add_child(std::move(page));
    // The navigation object must already exist here. If it is made later, town_set_active stays
    // unset by this method and the town is not told when it becomes active.
    if (world_navigation) {
        world_navigation->town_set_active = [this](bool active) {
            // Asks town_screen again on each call instead of keeping the pointer from the build,
            // so a call after the page is gone does nothing.
            if (BeaverTownView* town = town_screen.get()) town->set_active(active);
        };
    }
}
void Main::_build_farm_scene() {
    if (farm_page) farm_page->_build_farm_scene();
}
void Main::_build_third_scene() {
    if (ranch_page) ranch_page->_build_third_scene();
}
void Main::_build_purification_scene() {
    if (station_wiring) station_wiring->_build_purification_scene();
}
// Redraws from the model, and without a model there is nothing to show. The battle page takes over
// the whole refresh when it exists, including whatever it does about the codex stage.
void Main::_refresh_all() {
    if (!model) return;
    if (battle_page) {
        battle_page->refresh_all();
    } else if (!busy) {
        codex_visible_stage = model->stage_number;
    }
}
void Main::_run_screenshot_mode() {
    if (screenshot_mode) screenshot_mode->run();
}
// The item bag animates the pets, not the farm page, so this frame call goes there. The same holds
// for _show_farm_pet_detail.
void Main::_update_pet_breathing(double delta) {
    if (item_bag) item_bag->_update_pet_breathing(delta);
}
// Two pointers are checked because redhat is a part of the farm page and can be absent while the
// page itself is there.
void Main::_process_farm_redhat(double delta) {
    if (farm_page && farm_page->redhat) farm_page->redhat->_process_farm_redhat(delta);
}
void Main::_update_purification_return() {
    if (station_wiring) station_wiring->_update_purification_return();
}
void Main::_refresh_purification_scene() {
    if (station_wiring) station_wiring->_refresh_purification_scene();
}
void Main::_show_daily_tasks(bool play_sound) {
    if (daily_board) daily_board->_show_daily_tasks(play_sound);
}
void Main::_refresh_daily_board_if_needed() {
    if (daily_board) daily_board->_refresh_daily_board_if_needed();
}
void Main::_maybe_show_arrival() {
    if (arrival_hub) arrival_hub->_maybe_show_arrival();
}
void Main::_refresh_farm_scene() {
    if (farm_page) farm_page->_refresh_farm_scene();
}
void Main::_refresh_ranch_scene() {
    if (ranch_page) ranch_page->_refresh_ranch_scene();
}
void Main::_refresh_town_scene() {
    if (BeaverTownView* town = town_screen.get()) town->refresh();
}
void Main::_refresh_ranch_animal_detail() {
    if (ranch_page) ranch_page->_refresh_ranch_animal_detail();
}
void Main::_process_ranch_animals(double delta) {
    if (ranch_page) ranch_page->_process_ranch_animals(delta);
}
// Returns what the board reports, and false when there is no board, so a caller can read true as
// "a bubble was there and has been handled".
bool Main::_dismiss_daily_reward_bubble() { return daily_board && daily_board->_dismiss_daily_reward_bubble(); }
void Main::_show_daily_reward_bubble(std::int64_t stage, engine::Button* chest) {
    if (daily_board) daily_board->_show_daily_reward_bubble(stage, chest);
}
void Main::_on_daily_chest_pressed(std::int64_t stage, engine::Button* chest) {
    if (daily_board) daily_board->_on_daily_chest_pressed(stage, chest);
}
// The open state is not stored anywhere; it is read from the overlay's nodes. The board's root has
// to keep the name "DailyTasks", or this answers false while the board is on screen.
bool Main::_daily_board_open() const {
    return overlay_layer && overlay_layer->find_child("DailyTasks", true) != nullptr;
}
// True from the moment an arrival is recorded until the fourth scene is unlocked. With no arrival
// it is false, and after the unlock it is false even though the arrival value is still present.
// _refresh_coin_displays picks the daily button's text by it.
bool Main::_arrival_guide_running() const {
    return cultivation && cultivation->arrival.has_value() && !cultivation->fourth_scene_unlocked;
}
// The modal layer exists even with nothing in it, so a modal counts as open only when the layer
// has a child. The scene check comes first: a modal left in the town while another scene is active
// does not count.
bool Main::_town_modal_open() const {
    const BeaverTownView* town = town_screen.get();
    return active_scene == "town" && town && town->modal_layer && town->modal_layer->child_count() > 0;
}
void Main::_on_spin_pressed() {
    if (spin_playback) spin_playback->_on_spin_pressed();
}
void Main::_refresh_resonance_button() {
    if (resonance_controls) resonance_controls->_refresh_resonance_button();
}
void Main::_show_resonance_tuning() {
    if (resonance_controls) resonance_controls->_show_resonance_tuning();
}
void Main::_on_resonance_choice_toggled(bool pressed, const std::string& icon) {
    if (resonance_controls) resonance_controls->_on_resonance_choice_toggled(pressed, icon);
}
void Main::_show_icon_damage(int reel_index) {
    if (detail_modals) detail_modals->_show_icon_damage(reel_index);
}
void Main::_show_charm_detail(std::int64_t index) {
    if (detail_modals) detail_modals->_show_charm_detail(index);
}
void Main::_show_monster_detail(std::int64_t index) {
    if (detail_modals) detail_modals->_show_monster_detail(index);
}
void Main::_show_rules() {
    if (detail_modals) detail_modals->_show_rules();
}
void Main::_show_level_up() {
    if (level_up_overlay) level_up_overlay->_show_level_up();
}
void Main::_show_charm_choice() {
    if (charm_choice_overlay) charm_choice_overlay->_show_charm_choice();
}
void Main::_show_end(bool won) {
    if (run_end) run_end->_show_end(won);
}
void Main::_show_restart_confirmation() {
    if (run_end) run_end->_show_restart_confirmation();
}
void Main::_restart() {
    if (run_end) run_end->_restart();
}
void Main::_start_purification_action() {
    if (station_wiring) station_wiring->_start_purification_action();
}
void Main::_show_leave_purification_confirmation() {
    if (station_wiring) station_wiring->_show_leave_purification_confirmation();
}
void Main::_leave_purification_action() {
    if (station_wiring) station_wiring->_leave_purification_action();
}
void Main::_show_purification_end() {
    if (station_wiring) station_wiring->_show_purification_end();
}
void Main::_maybe_show_tutorial() {
    if (tutorial) tutorial->_maybe_show_tutorial();
}
void Main::_show_tutorial(int step, engine::Control& target) {
    if (tutorial) tutorial->_show_tutorial(step, target);
}
void Main::_dismiss_tutorial(int step) {
    if (tutorial) tutorial->_dismiss_tutorial(step);
}
void Main::_open_arrival_hub() {
    if (arrival_hub) arrival_hub->_open_arrival_hub();
}
void Main::_show_arrival(const std::string& mode) {
    if (arrival_hub) arrival_hub->_show_arrival(mode);
}
void Main::_arrival_route(const std::string& route) {
    if (arrival_hub) arrival_hub->_arrival_route(route);
}
void Main::_show_item_bag() {
    if (item_bag) item_bag->_show_item_bag();
}
void Main::_go_to_town() {
    if (world_navigation) world_navigation->_go_to_town();
}
void Main::_go_to_farm() {
    if (world_navigation) world_navigation->_go_to_farm();
}
void Main::_return_to_battle() {
    if (world_navigation) world_navigation->_return_to_battle();
}
void Main::_go_to_third_scene() {
    if (world_navigation) world_navigation->_go_to_third_scene();
}
void Main::_return_to_farm() {
    if (world_navigation) world_navigation->_return_to_farm();
}
void Main::_return_from_town() {
    if (world_navigation) world_navigation->_return_from_town();
}
void Main::_set_world_page(const std::string& page) {
    if (world_navigation) world_navigation->_set_world_page(page);
}
void Main::_set_farm_hint(const std::string& action_text) {
    if (farm_page) farm_page->_set_farm_hint(action_text);
}
// Kept with the item bag, which also owns the pet animation, although the pet is shown on the
// farm.
void Main::_show_farm_pet_detail(const std::string& pet_id) {
    if (item_bag) item_bag->_show_farm_pet_detail(pet_id);
}
void Main::_show_merchant_orders() {
    if (merchant_orders) merchant_orders->_show_merchant_orders();
}
void Main::_on_third_scene_pressed() {
    if (unlock_screens) unlock_screens->_on_third_scene_pressed();
}
void Main::_show_ranch_notice(const std::string& message, engine::Color color) {
    if (ranch_page) ranch_page->_show_ranch_notice(message, color);
}
void Main::_show_ranch_feed_picker() {
    if (ranch_page) ranch_page->_show_ranch_feed_picker();
}
void Main::_show_third_scene_unlock() {
    if (unlock_screens) unlock_screens->_show_third_scene_unlock();
}
void Main::_show_fourth_scene_unlock() {
    if (unlock_screens) unlock_screens->_show_fourth_scene_unlock();
}
// The ranch page spends the feed; the arrival hub is not involved in this call.
void Main::_use_arrival_feed() {
    if (ranch_page) ranch_page->_use_arrival_feed();
}
void Main::_open_purification(const std::string& tab) {
    if (station_wiring) station_wiring->_open_purification(tab);
}
void Main::_show_supply_info() {
    if (station_wiring) station_wiring->_show_supply_info();
}
void Main::_show_equipment(int fusion_count) {
    if (equipment_screen) equipment_screen->_show_equipment(fusion_count);
}
void Main::_show_records() {
    if (codex_screen) codex_screen->_show_records();
}
void Main::_on_ranch_output_generated(const std::string& output_id, const std::string& item_id, std::int64_t amount,
                                      const std::string& animal_id) {
    if (ranch_page) ranch_page->_on_ranch_output_generated(output_id, item_id, amount, animal_id);
}
void Main::_refresh_ranch_backpack_counts() {
    if (ranch_page) ranch_page->_refresh_ranch_backpack_counts();
}
void Main::_on_purification_stage_completed(std::int64_t stage) {
    if (station_wiring) station_wiring->_on_purification_stage_completed(stage);
}

// --- Coins and the pet beside the hero ----------------------------------------------------------

void Main::_refresh_coin_displays() {
    // Coins live in the cultivation state alone, and the labels are copies. Code that changes the
    // balance has to call this afterwards, as _on_stage_started does, or the labels keep the old
    // number.
    if (!cultivation) return;
    const std::string coins = std::to_string(cultivation->coins);
    // Each label belongs to a page that may not be built yet, so each is tested by itself and a
    // missing one does not stop the others.
    if (engine::Label* label = farm_coin_label.get()) label->set_text(coins);
    if (engine::Label* label = ranch_coin_label.get()) label->set_text(coins);
    // The town has no coin label handled here, so its whole page is refreshed instead.
    if (town_screen) _refresh_town_scene();
    // The daily button's caption is settled together with the coins: with an arrival recorded and
    // the fourth scene still locked it reads "河湾计划", in the other cases "每日委托".
    if (battle_page && battle_page->daily_button) {
        battle_page->daily_button->set_text(_arrival_guide_running() ? "河湾计划" : "每日委托");
    }
}

// An empty string stands for "no pet" and also for "no equipment model", so callers need just one
// test.
std::string Main::_equipped_pet_id() const { return equipment ? equipment->equipped_id("pet") : std::string(); }

// Shows the equipped pet beside the hero once it has reached PET_CHASE_LEVEL. It has to run again
// after the pet is changed or gains a level, since nothing here watches for either.
void Main::_refresh_pet_companion() {
    engine::TextureRect* companion = battle_page ? battle_page->pet_companion.get() : nullptr;
    if (!companion) return;
    const std::string pet_id = _equipped_pet_id();
    // With no pet the level is set to 1 without asking the cultivation state about an empty id.
    // The value does not matter then, because shown also requires an id.
    const std::int64_t level = pet_id.empty() ? 1 : cultivation->pet_level(pet_id);
    const bool shown = !pet_id.empty() && level >= CultivationDB::PET_CHASE_LEVEL;
    companion->set_visible(shown);
    // Returns before the icon lookup. Past this point pet_id is not empty, which also proves that
    // equipment is not null, since _equipped_pet_id gives an empty id without it.
    if (!shown) return;
    const std::string icon = EquipmentDB::item_icon_path(equipment->item_by_id(pet_id));
    companion->set_texture(engine::TextureRegion(battle_page->styles().textures().load(icon)));
    // The pivot is the middle of the lower edge, for example (50, 80) on a 100 by 80 picture.
    // Scaling then keeps the pet's feet in place instead of lifting them. It is worked out from
    // the current size, so a later resize needs a new call.
    companion->set_pivot({companion->size().x * 0.5f, companion->size().y});
}

// The shared way to close whatever lies on the overlay. Callers that open the next page straight
// away depend on it having emptied the layer first.
void Main::_clear_overlay(bool play_sound) {
    if (play_sound) _play_sfx("ui_confirm");
    // Forgotten before the layer is checked, so the ranch detail's animal does not stay selected
    // even when there is no overlay to clear.
    ranch_detail_animal_id.clear();
    if (!overlay_layer) return;
    overlay_layer->free_children();
    // Pages that open here set the layer to Stop, as the merchant page does. Without this reset
    // the empty layer would go on taking clicks meant for the scene below.
    overlay_layer->set_mouse_filter(engine::MouseFilter::Ignore);
}

}  // namespace orvane
