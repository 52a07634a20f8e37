/*
 * Connects the purification page to the main screen: it builds the page, turns its signals into
 * changes of the station state, and offers dialogs for the supply and for the workers. A request
 * that succeeds plays a sound and ends in a common refresh that redraws the page and saves. When
 * the player leaves for another scene, the open tab is remembered in Main, and a shared button
 * brings them back to it. The same button also serves the arrival and commission trips, so its
 * text and its handler read the same flags in the same order. State lives in Main and the objects
 * it holds; this class keeps only a reference to it.
 */
#include "scripts/main/station_wiring.hpp"

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/render/resources.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/purification_theme.hpp"
#include "scripts/purification_view.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 RETURN_BUTTON_SIZE{254, 52};
constexpr Vec2 RETURN_ON_BATTLE{430, 723};
constexpr Vec2 RETURN_ELSEWHERE{233, 122};
// Above the station page's own layer, so the return button is not covered by it.
constexpr int RETURN_Z = 85;
constexpr int STATION_Z = 30;

constexpr Vec2 SUPPLY_PANEL_POSITION{60, 410};
constexpr Vec2 SUPPLY_PANEL_SIZE{600, 460};
constexpr Vec2 WORKER_PANEL_POSITION{60, 320};
constexpr Vec2 WORKER_PANEL_SIZE{600, 640};

const Color WORKSHOP_FILL = Color::hex("#4f8a74");

constexpr std::string_view PARTS_TOAST = "怪物掉落零件；每个阶段首领额外掉落动力核心。";
const Color PARTS_TOAST_COLOR = Color::hex("#91eaca");

// The only scenes the station page may send the player to; _purification_route ignores other
// names.
bool is_route(std::string_view route) {
    return route == "battle" || route == "farm" || route == "third" || route == "town";
}

}  // namespace

// Main must outlive this object, and this object must outlive the buttons and page signals, whose
// handlers capture it.
StationWiring::StationWiring(Main& main) : main_(main) {}

// The box owns the label; the returned pointer is for further changes and must not be deleted.
engine::Label* StationWiring::_add_dialog_text(engine::VBox& content, const std::string& text, int font_size,
                                               int line_spacing, const char* name) {
    auto label = StyleHelpers::_label(text, font_size, purification_theme::LIGHT);
    label->set_name(name);
    label->set_h_align(engine::HAlign::Center);
    label->set_line_spacing(line_spacing);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return content.add_child(std::move(label));
}

// --- The page and the shared return button ---------------------------------------------------

void StationWiring::_build_purification_scene() {
    Main& m = main_;
    engine::Resources* res = m.resources();
    // Nothing is built unless the whole state exists. The screen and button references then stay
    // empty, which is why the methods below test them.
    if (!res || !m.purification || !m.cultivation || !m.beaver_state || !m.model) return;
    auto page = std::make_unique<PurificationView>(res->textures(), m.clock());
    page->set_name("PurificationScene");
    page->setup(*m.purification, *m.cultivation, *m.beaver_state, *m.model);
    // Created hidden and kept for later visits; opening the station refreshes this one page
    // instead of building another.
    page->set_visible(false);
    page->set_z_index(STATION_Z);

    // Going back through the page's own exit forgets the tab, so the shared button has no station
    // trip left to offer.
    page->return_requested.connect(m, [&m] {
        m.purification_return_tab.clear();
        m._set_world_page("third");
    });
    page->route_requested.connect(m, [this](std::string& route) { _purification_route(route); });
    page->submit_requested.connect(m, [this](std::string& id) { _submit_purification_material(id); });
    page->build_requested.connect(m, [this] { _start_purification_build(); });
    page->craft_requested.connect(m, [this] { _craft_purification_supply(); });
    page->pack_requested.connect(m, [this] { _pack_purification_supply(); });
    // The switch is written straight into the state; the refresh that follows also saves it.
    page->auto_pack_requested.connect(m, [this, &m](bool& value) {
        m.purification->auto_pack = value;
        _refresh_purification_ui();
    });
    page->assign_requested.connect(m, [this](std::string& job) { _show_purification_workers(job); });
    page->action_requested.connect(m, [this] { _start_purification_action(); });
    page->sfx_requested.connect(m, [&m](std::string& id) { m._play_sfx(id); });
    page->settings_changed.connect(m, [&m] { m._save_progress(); });
    m.purification_screen = m.add_child(std::move(page));

    auto button = std::make_unique<engine::Button>("← 返回净水工程", "ReturnToPurification");
    purification_theme::apply_button(res->textures(), *button, false, false, 20);
    // The shared button keeps its own 254 x 52 over the workshop button's usual 56.
    button->set_custom_minimum_size(RETURN_BUTTON_SIZE);
    button->set_size(RETURN_BUTTON_SIZE);
    button->set_position(RETURN_ELSEWHERE);
    button->set_z_index(RETURN_Z);
    button->set_visible(false);
    // One handler for all three texts: _return_to_purification decides from the flags what the
    // press means.
    button->pressed.connect(m, [this] { _return_to_purification(); });
    m.purification_return_button = m.add_child(std::move(button));
}

void StationWiring::_refresh_purification_scene() {
    if (PurificationView* page = main_.purification_screen.get()) page->refresh();
}

void StationWiring::_update_purification_return() {
    Main& m = main_;
    engine::Button* button = m.purification_return_button.get();
    if (!button) return;
    // The arrival trip goes before the commission trip, and both before the remembered tab.
    // _return_to_purification tests them in the same order, so the text matches what a press does.
    const char* text = m.arrival_navigation      ? "修复计划"
                       : m.commission_navigation ? "返回委托"
                                                 : "← 返回净水工程";
    // Text and position are written only when they differ, so repeated updates leave an unchanged
    // button alone.
    if (button->text() != text) button->set_text(text);
    const bool action = m.purification && m.purification->action_active;
    const bool wanted = m.arrival_navigation || m.commission_navigation || !m.purification_return_tab.empty();
    // Hidden on the station page itself and during an action, which is left through its own
    // confirmation. After leaving the "supply" tab for the farm, for example, the tab is set and
    // the button shows there.
    button->set_visible(wanted && m.active_scene != "purification" && !action);
    // The same conditions that make _return_to_purification ignore a press.
    button->set_disabled(m.busy || m.overlay_open() || m._town_modal_open());
    const Vec2 place = m.active_scene == "battle" ? RETURN_ON_BATTLE : RETURN_ELSEWHERE;
    if (button->position() != place) button->set_position(place);
}

void StationWiring::_return_to_purification() {
    Main& m = main_;
    if (m.busy || m.overlay_open() || m._town_modal_open()) return;
    if (m.arrival_navigation) {
        // The flag is cleared before the dialog opens, and the button is updated after it. The
        // button then hides or shows the next reason that still holds, and it is disabled if an
        // overlay is now open.
        m.arrival_navigation = false;
        m._show_arrival("guide");
        _update_purification_return();
        return;
    }
    if (m.commission_navigation) {
        m.commission_navigation = false;
        m._show_daily_tasks();
        _update_purification_return();
        return;
    }
    // Without a remembered tab the station opens on "project".
    _open_purification(m.purification_return_tab.empty() ? "project" : m.purification_return_tab);
}

void StationWiring::_open_purification(const std::string& tab) {
    Main& m = main_;
    // Refused during an action, when the model holds the action's run and the main run is held
    // aside.
    if (m.busy || m.overlay_open() || !m.purification || m.purification->action_active) return;
    if (!m.cultivation || !m.cultivation->fourth_scene_unlocked) return;
    PurificationView* page = m.purification_screen.get();
    if (!page) return;
    // Copied first: the tab may be the remembered one that is cleared here.
    const std::string wanted = tab;
    m.purification_return_tab.clear();
    // The page is brought up to date before it is shown, and the tab is chosen last, on the page
    // that is now active.
    page->refresh();
    m._set_world_page("purification");
    page->select_tab(wanted);
    m._play_sfx("ranch_open");
}

void StationWiring::_purification_route(const std::string& route) {
    Main& m = main_;
    if (m.busy || m.overlay_open() || !is_route(route)) return;
    // Must come before the scene change: the remembered tab is what makes the return button appear
    // in the new scene and what it leads back to.
    if (PurificationView* page = m.purification_screen.get()) m.purification_return_tab = page->active_tab;
    m._set_world_page(route);
    if (route == "farm" || route == "town") m._discover_codex_entries("regions", {route}, m.persistence_enabled);
    if (route == "battle") m._show_toast(std::string(PARTS_TOAST), PARTS_TOAST_COLOR);
    m._save_progress();
}

// The common end of a successful request. The farm is redrawn only when it is on screen, because a
// request may have used up its goods or changed its worker.
void StationWiring::_refresh_purification_ui() {
    Main& m = main_;
    _refresh_purification_scene();
    if (m.active_scene == "farm") m._refresh_farm_scene();
    m._save_progress();
}

// --- The station's requests ------------------------------------------------------------------

void StationWiring::_submit_purification_material(const std::string& material_id) {
    Main& m = main_;
    // A result of 0 or less means nothing was handed in, so there is no sound, redraw or save. The
    // state is not tested for null: the page whose signal leads here is built only when it exists.
    if (m.purification->submit(material_id, *m.cultivation) <= 0) return;
    m._play_sfx("merchant_sell");
    _refresh_purification_ui();
}

void StationWiring::_start_purification_build() {
    Main& m = main_;
    // A refused build ends silently and leaves the page as it was.
    if (!m.purification->start_build(*m.cultivation, *m.beaver_state)) return;
    m._play_sfx("town_build");
    _refresh_purification_ui();
}

void StationWiring::_craft_purification_supply() {
    Main& m = main_;
    // Crafting draws on the cultivation state to fill the station's stock; putting a portion into
    // a run is the separate step below.
    if (!m.purification->craft_supply(*m.cultivation)) return;
    m._play_sfx("supply_ready");
    _refresh_purification_ui();
}

void StationWiring::_pack_purification_supply() {
    Main& m = main_;
    // Packs into the run the model holds now. Starting an action makes the same call by itself
    // when auto_pack is on.
    if (!m.purification->pack_supply(*m.model)) return;
    m._play_sfx("supply_ready");
    _refresh_purification_ui();
}

void StationWiring::_on_purification_stage_completed(std::int64_t) {
    Main& m = main_;
    m._play_sfx("purification_complete");
    // The caller (a build or the world clock) is still changing the station: redraw once it is done.
    if (engine::SceneTree* tree = m.tree()) tree->call_deferred(m, [this] { _refresh_purification_ui(); });
    else _refresh_purification_ui();
}

// --- The supply info -------------------------------------------------------------------------

void StationWiring::_show_supply_info() {
    Main& m = main_;
    if (m.busy || m.overlay_open() || !m.page_kit || !m.model || !m.purification) return;
    engine::VBox* content =
        m.page_kit->_begin_ranch_modal("BattleSupplyInfo", "应急蔬菜汤", SUPPLY_PANEL_POSITION, SUPPLY_PANEL_SIZE);
    if (!content) return;
    // "Used" is tested before "ready", so a run that has spent its portion says so whatever the
    // other flag holds.
    const char* status = m.model->supply_used    ? "本局已经使用，下一局可以再次携带。"
                         : m.model->supply_ready ? "本局已携带，将在危急时自动使用。"
                                                 : "本局尚未携带。首次转动前可以装入。";
    char stock[64];
    std::snprintf(stock, sizeof stock, "工坊库存：%lld 份", static_cast<long long>(m.purification->supplies));
    const std::string text = std::string(status) +
                             "\n\n转动结算后生命不高于25，自动恢复35生命。\n每局最多一份，不能在战斗中反复补充。\n" + stock;
    _add_dialog_text(*content, text, 16, 4, "BattleSupplyText");

    // Left out during an action, when _open_purification would refuse and the button would do
    // nothing.
    if (!m.purification->action_active) {
        auto* workshop = content->add_child(std::make_unique<engine::Button>("前往补给工坊", "OpenSupplyWorkshop"));
        m.page_kit->styles()._style_button(*workshop, WORKSHOP_FILL, Color::white(), 16);
        workshop->set_custom_minimum_size({240, 56});
        workshop->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
        workshop->pressed.connect(m, [&m] {
            // The dialog has to close first, because the station does not open while an overlay is
            // up.
            m._clear_overlay();
            m._open_purification("supply");
        });
    }
    m.page_kit->_add_ranch_modal_close(*content, "返回战斗");
}

// --- The worker picker -----------------------------------------------------------------------

void StationWiring::_show_purification_workers(const std::string& job) {
    Main& m = main_;
    if (!m.page_kit || !m.purification || !m.beaver_state) return;
    const bool farm = job == "farm";
    // Only the two dispatch jobs have a picker; another name opens nothing.
    if (!farm && job != "ranch") return;
    engine::VBox* content = m.page_kit->_begin_ranch_modal(
        "PurificationWorkerPicker", farm ? "安排收菜" : "安排牧场照料", WORKER_PANEL_POSITION, WORKER_PANEL_SIZE);
    if (!content) return;
    engine::TextureCache& textures = m.page_kit->textures();
    const PurificationState& station = *m.purification;
    const BeaverState& beavers = *m.beaver_state;
    // For the farm job the holder is the farm worker and "other" the ranch worker; for the ranch
    // job they swap. Both are references into the station, read only while the dialog is being
    // built.
    const std::string& holder = farm ? station.farm_worker : station.ranch_worker;
    const std::string& other = farm ? station.ranch_worker : station.farm_worker;

    for (std::string_view id_view : BeaverDB::BEAVER_ORDER) {
        const std::string id(id_view);
        // The holder of this job is never kept from it by the other job or the build.
        const bool occupied =
            id != holder && (id == other || (station.build_running() && id == station.builder()));
        std::string status;
        // The first match wins, so a beaver not yet met shows only that, and one that is both
        // working elsewhere and on strike is shown as working. The loyalty appears only when
        // nothing stands in the way.
        if (!beavers.is_unlocked(id)) {
            status = "尚未认识 · 去城镇";
        } else if (id == "redhat" && beavers.watering_active) {
            status = "正在浇水 · 请先休息";
        } else if (occupied) {
            status = "正在其他岗位工作";
        } else if (beavers.is_striking(id)) {
            status = "已罢工 · 送礼恢复";
        } else {
            status = std::to_string(beavers.loyalty(id)) + " 心";
        }
        const BeaverDefinition& definition = BeaverDB::beaver(id);
        auto* button = content->add_child(
            std::make_unique<engine::Button>(std::string(definition.name) + " · " + status, "DispatchWorker_" + id));
        purification_theme::apply_button(textures, *button, false, id == holder, 18);
        // Uses only the top left 96 x 80 of the sprite sheet, shown at most 48 wide.
        button->set_icon(engine::TextureRegion(textures.load(definition.sprite), engine::Rect2(0, 0, 96, 80)));
        button->add_constant_override("icon_max_width", 48);
        button->set_custom_minimum_size({460, 64});
        button->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
        // The status text does not decide this: the station's own check has the last word,
        // together with the occupied test above.
        button->set_disabled(occupied || !station.worker_available(id, beavers));
        // The job and the id are copied, since the handler runs after this method and its loop
        // have ended.
        button->pressed.connect(m, [this, job, id] { _assign_purification_worker(job, id); });
    }

    auto* stop = content->add_child(std::make_unique<engine::Button>("停止这个岗位的派工", "StopDispatchWorker"));
    purification_theme::apply_button(textures, *stop, false, false, 18);
    stop->set_custom_minimum_size({460, 56});
    stop->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // An empty id stands for nobody and takes the same path as a real choice.
    stop->pressed.connect(m, [this, job] { _assign_purification_worker(job, ""); });

    m.page_kit->_add_ranch_modal_close(*content, "返回工程");
    // The close button is made by the page kit, so it has to be looked up by name to get the
    // station's look.
    if (auto* close = content->find<engine::Button>("ModalClose")) {
        purification_theme::apply_button(textures, *close, false, false, 18);
    }
}

void StationWiring::_assign_purification_worker(const std::string& job, const std::string& beaver_id) {
    Main& m = main_;
    // A refused assignment leaves the picker open for another choice. Both arguments are used
    // before the overlay is cleared, as they may belong to the handler of the button that goes
    // with it.
    if (!m.purification->assign(job, beaver_id, *m.beaver_state)) return;
    m._clear_overlay();
    m._play_sfx("beaver_arrive");
    _refresh_purification_ui();
}

}  // namespace orvane
