// The station page opened on one tab at a chosen stage, with every page signal recorded as
// "name:argument" and a way to force one rebuild of the content after changing the models.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "scripts/purification_theme.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {

class StationTabsScreen : public TownStationScreen {
protected:
    // Boots the game with every beaver met at full loyalty, opens the station at `stage` and
    // shows `tab`. Motion is off so no fade stands between a rebuild and the next assertion.
    void open_tab(std::int64_t stage, const std::string& tab) {
        boot_world();
        main->cultivation->fourth_scene_unlocked = true;
        for (auto& [id, entry] : main->beaver_state->beavers) {
            entry.unlocked = true;
            entry.loyalty = 5;
        }
        project().stage = stage;
        station().reduced_motion = true;
        // Taken in while hidden, the stage comes without the completion banner.
        station().refresh();
        station().active_tab = tab;
        main->_set_world_page("purification");
        rebuild();
        record_signals();
    }

    // One rebuild of the content from the models as they stand, without stepping the world.
    void rebuild() {
        station().last_refresh_hash = 0;
        station().refresh();
    }

    void record_signals() {
        orvane::PurificationView& page = station();
        page.submit_requested.connect([this](const std::string& id) { log.push_back("submit:" + id); });
        page.build_requested.connect([this] { log.push_back("build"); });
        page.route_requested.connect([this](const std::string& r) { log.push_back("route:" + r); });
        page.craft_requested.connect([this] { log.push_back("craft"); });
        page.pack_requested.connect([this] { log.push_back("pack"); });
        page.auto_pack_requested.connect(
            [this](bool value) { log.push_back(std::string("auto_pack:") + (value ? "true" : "false")); });
        page.assign_requested.connect([this](const std::string& job) { log.push_back("assign:" + job); });
        page.action_requested.connect([this] { log.push_back("action"); });
    }

    engine::Button* button(const std::string& name) { return station_node<engine::Button>(name); }
    std::string button_text(const std::string& name) {
        engine::Button* b = button(name);
        return b ? b->text() : std::string("<none>");
    }
    std::string label_text(const std::string& name) {
        auto* label = station_node<engine::Label>(name);
        return label ? label->text() : std::string("<none>");
    }
    // Whether some label of the content shows exactly `text`.
    bool shows(const std::string& text) {
        for (engine::Label* label : station().content->find_all<engine::Label>())
            if (label->text() == text && !label->is_queued_for_deletion()) return true;
        return false;
    }
    // A primary workshop button draws its normal text in dark ink; plain and selected in light.
    static bool looks_primary(const engine::Button& b) {
        return b.state_font_color(engine::Button::DrawMode::Normal) == engine::Color::hex("#362414");
    }

public:
    // The models, for the cases' setup steps.
    orvane::PurificationState& project() { return *main->purification; }
    orvane::CultivationState& wallet() { return *main->cultivation; }
    orvane::BattleModel& battle() { return *main->model; }
    orvane::BeaverEntry& beaver(const std::string& id) { return main->beaver_state->beavers[id]; }

protected:
    std::vector<std::string> log;
};

}  // namespace town_station_test
