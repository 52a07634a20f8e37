// The battle page's demos of the screenshot mode: the playback and its shows, the reel, charm
// and monster screens, the resonance controls, the level-up, the restart dialog and the
// tutorial's cards. Each staging sets the models as the scene needs and opens its screen
// directly; the shows and the drop batch are started, not awaited, so that the capture delay
// catches them mid-way.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_feedback.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "scripts/main/spin_playback.hpp"

namespace orvane {

namespace {

// The generator of the inventory that the drop demos put in place of the player's, so that
// their helmet is the same on every run.
constexpr std::uint64_t DROP_DEMO_EQUIPMENT_SEED = 97;
constexpr std::string_view ICON_DEMO_PREFIX = "icon_";

std::vector<std::string> icons_of(const SpinResult& result) {
    std::vector<std::string> icons;
    for (const auto& icon : engine::get_list(result, "icons")) {
        if (icon.is_string()) icons.push_back(icon.get<std::string>());
    }
    return icons;
}

// A forced triple of `icon`, shown on the reels and played back to its end, then the redraw.
engine::Task play_forced_triple(Main& m, std::string icon) {
    const std::int64_t stage_before = m.model->stage_number;
    const SpinResult result = m.model->spin({icon, icon, icon});
    const std::vector<std::string> icons = icons_of(result);
    for (std::size_t i = 0; i < icons.size(); ++i) m.battle_page->_set_reel(int(i), icons[i]);
    const auto& list = engine::get_list(result, "events");
    co_await m.spin_playback->_play_events(std::vector<engine::Record>(list.begin(), list.end()), icons,
                                           m.model->stage_number == stage_before);
    m._refresh_all();
}

void set_resonance(Main& m, std::int64_t streak, std::string tuned_icon) {
    m.model->all_different_streak = streak;
    m.model->resonance_tuned_icon = std::move(tuned_icon);
}

void set_reels(Main& m, const std::string& icon) {
    for (std::string& reel : m.model->reel_result) reel = icon;
}

// Level 8 with 44 experience and these icon levels.
void set_level_eight(Main& m) {
    m.model->player_level = 8;
    m.model->player_xp = 44;
    m.model->icon_levels = {{"blade", 2}, {"fire", 3}, {"frost", 1}, {"time", 4}, {"vortex", 2}};
}

// Runs a show of the battle's feedback as its own task on the root screen.
void start_show(Main& m, engine::Task show) {
    if (m.tree()) m.tree()->start(m, std::move(show));
}

// --- Stagings --------------------------------------------------------------------------------

engine::Task stage_effects(Main& m, std::string) {
    co_await play_forced_triple(m, "fire");
    m._show_toast("三个相同！炽焰爆发");
}

engine::Task stage_total(Main& m, std::string) { co_await play_forced_triple(m, "blade"); }

engine::Task stage_charm(Main& m, std::string) {
    const std::vector<CharmRecord>& all = ContentDB::charms();
    m.model->awaiting_charm = true;
    m.model->charm_choices = {all.at(0), all.at(4), all.at(7)};
    m._refresh_all();
    co_return;
}

engine::Task stage_charm_evolution(Main& m, std::string) {
    m.model->charms = {"blade_shard", "double_reed", "ember_jar"};
    m.model->awaiting_charm = true;
    m.model->charm_choices = {ContentDB::charm_by_id("storm_blade_core"), ContentDB::charm_by_id("frost_needle"),
                              ContentDB::charm_by_id("targeting_lens")};
    m._refresh_all();
    co_return;
}

engine::Task stage_equipped(Main& m, std::string) {
    m.model->charms = {"blade_shard", "ember_jar", "frost_needle", "echo_coil", "return_impeller"};
    m._refresh_all();
    co_return;
}

engine::Task stage_charm_detail(Main& m, std::string) {
    m.model->charms = {"echo_coil"};
    m.battle_page->_refresh_charms();
    m._show_charm_detail(0);
    co_return;
}

engine::Task stage_monster_detail(Main& m, std::string) {
    m._show_monster_detail(0);
    co_return;
}

engine::Task stage_low_bar(Main& m, std::string) {
    if (!m.model->monsters.empty()) m.model->monsters[0]["hp"] = 3;
    m.battle_page->_refresh_monsters();
    co_return;
}

engine::Task stage_hit_flash(Main& m, std::string) {
    // The flash's first tint, held: its tween is stopped and the tint set again.
    m.spin_playback->_flash_monster_hit(0);
    if (engine::TweenRef flash = m.spin_playback->hit_flash_tween(0)) flash->kill();
    if (m.battle_page->monster_cards.empty() || !m.battle_page->monster_cards[0]) co_return;
    if (auto* image = m.battle_page->monster_cards[0]->get<engine::Control>("Content/MonsterImage")) {
        image->set_modulate(engine::Color(1.0f, 0.04f, 0.04f));
    }
}

engine::Task stage_equipment_drop(Main& m, std::string) {
    m.equipment = std::make_unique<EquipmentInventory>(DROP_DEMO_EQUIPMENT_SEED);
    const EquipmentItem helmet = m.equipment->add_item("helmet", "purple");
    const engine::Record seed = m.cultivation->add_random_seed_drop().to_record();
    engine::Record death = engine::Record::object();
    death["target"] = 0;
    death["equipment_drop"] = helmet;
    death["seed_drop"] = seed;
    start_show(m, m.spin_playback->_play_equipment_drop_batch({death}));
    co_return;
}

engine::Task stage_resonance(Main& m, std::string) {
    set_resonance(m, 4, m.model->resonance_tuned_icon);
    m._refresh_all();
    m._show_resonance_tuning();
    co_return;
}

engine::Task stage_resonance_inline(Main& m, std::string) {
    set_resonance(m, 3, "");
    m._refresh_all();
    co_return;
}

engine::Task stage_resonance_tutorial(Main& m, std::string) {
    set_resonance(m, 3, "");
    m._refresh_all();
    co_await m.tree()->next_frame();
    if (m.battle_page && m.battle_page->resonance_strip) m._show_tutorial(6, *m.battle_page->resonance_strip);
}

engine::Task stage_resonance_burst(Main& m, std::string) {
    set_resonance(m, 5, "fire");
    m._refresh_all();
    start_show(m, m.battle_feedback->_resonance_burst_feedback("fire"));
    co_return;
}

engine::Task stage_resonance_chain(Main& m, std::string) {
    set_resonance(m, 5, "vortex");
    set_reels(m, "vortex");
    m._refresh_all();
    start_show(m, m.battle_feedback->_resonance_chain_feedback("vortex", 3, "万象连潮"));
    co_return;
}

engine::Task stage_lucky_triple(Main& m, std::string) {
    set_resonance(m, 4, "blade");
    set_reels(m, "blade");
    m._refresh_all();
    start_show(m, m.battle_feedback->_lucky_triple_feedback("blade"));
    co_return;
}

engine::Task stage_debt(Main& m, std::string) {
    m.max_debt_unlocked = 5;
    m.selected_debt_level = 3;
    m.cleared_debt_levels = {1, 2};
    m._show_restart_confirmation();
    co_return;
}

engine::Task stage_restart(Main& m, std::string) {
    m._show_restart_confirmation();
    co_return;
}

engine::Task stage_tutorial(Main& m, std::string) {
    m.model->start_stage(2);
    m._refresh_all();
    // The cards are rebuilt by the refresh and laid out in the next frame.
    co_await m.tree()->next_frame();
    const std::vector<MonsterRecord>& monsters = m.model->monsters;
    for (std::size_t i = 0; i < monsters.size() && i < m.battle_page->monster_cards.size(); ++i) {
        if (engine::get_text(monsters[i], "id") != "medicine_fungus") continue;
        if (engine::Control* card = m.battle_page->monster_cards[i].get()) m._show_tutorial(2, *card);
        break;
    }
}

engine::Task stage_pet_companion(Main& m, std::string) {
    const EquipmentItem pet = m.equipment->add_item("pet", "purple", "rain_sparrow");
    const std::string id = engine::get_text(pet, "id");
    m.equipment->equip(id);
    m.cultivation->pet_progress[id] = PetEntry{10, 0};
    m._refresh_all();
    co_return;
}

engine::Task stage_rules(Main& m, std::string) {
    m._show_rules();
    co_return;
}

// "icon_" and an icon id: that icon on reel 0 of the model and the screen, and its detail.
// Any other id stages nothing.
engine::Task stage_icon_of(Main& m, std::string name) {
    const std::string icon = name.substr(ICON_DEMO_PREFIX.size());
    if (!ContentDB::is_icon(icon)) co_return;
    m.model->reel_result[0] = icon;
    m.battle_page->_set_reel(0, icon);
    m._show_icon_damage(0);
}

engine::Task stage_icon(Main& m, std::string) {
    m._show_icon_damage(0);
    co_return;
}

engine::Task stage_level_up(Main& m, std::string) {
    set_level_eight(m);
    m.model->pending_level_ups = 1;
    m.pending_upgrade_icon = "time";
    m._refresh_all();
    co_return;
}

engine::Task stage_level_hud(Main& m, std::string) {
    set_level_eight(m);
    m.model->pending_level_ups = 0;
    m._refresh_all();
    co_return;
}

engine::Task stage_spin(Main& m, std::string) {
    m._on_spin_pressed();
    co_return;
}

// Every staging of this page needs the page and its playback; without a renderer there are
// none, and nothing is staged.
template <DemoRow::Staging Stage>
engine::Task on_battle_page(Main& m, std::string name) {
    if (!m.model || !m.battle_page || !m.spin_playback || !m.battle_feedback || !m.tree()) co_return;
    co_await Stage(m, std::move(name));
}

// A row for one name.
template <DemoRow::Staging Stage>
DemoRow row(std::string_view name, double delay = ScreenshotMode::DEFAULT_DELAY) {
    return DemoRow{name, false, delay, on_battle_page<Stage>, {std::string(name)}};
}

std::vector<std::string> icon_demo_names() {
    std::vector<std::string> names;
    for (std::string_view icon : ContentDB::ICONS) names.push_back(std::string(ICON_DEMO_PREFIX) + std::string(icon));
    return names;
}

}  // namespace

std::vector<DemoRow> battle_demo_rows() {
    return {
        row<stage_effects>("effects"),
        row<stage_total>("total"),
        row<stage_charm>("charm"),
        row<stage_charm_evolution>("charm_evolution"),
        row<stage_equipped>("equipped"),
        row<stage_charm_detail>("charm_detail"),
        row<stage_monster_detail>("monster_detail"),
        row<stage_low_bar>("low_bar"),
        row<stage_hit_flash>("hit_flash", 0.03),
        // The same drop, caught popping out and in its flight home.
        row<stage_equipment_drop>("equipment_drop", 0.36),
        row<stage_equipment_drop>("equipment_fly", 0.84),
        row<stage_resonance>("resonance"),
        row<stage_resonance_inline>("resonance_inline"),
        row<stage_resonance_tutorial>("resonance_tutorial"),
        row<stage_resonance_burst>("resonance_burst", 0.32),
        row<stage_resonance_chain>("resonance_chain", 0.28),
        row<stage_lucky_triple>("lucky_triple", 0.28),
        row<stage_debt>("debt"),
        row<stage_restart>("restart"),
        row<stage_tutorial>("tutorial"),
        row<stage_pet_companion>("pet_companion"),
        row<stage_rules>("rules"),
        DemoRow{ICON_DEMO_PREFIX, true, ScreenshotMode::DEFAULT_DELAY, on_battle_page<stage_icon_of>, icon_demo_names()},
        row<stage_icon>("icon"),
        row<stage_level_up>("level_up"),
        row<stage_level_hud>("level_hud"),
        row<stage_spin>("spin"),
    };
}

}  // namespace orvane
