// The farm page's bench: the world bench with the farm slid in and settled, and small helpers
// to lay out plots, equip a pet and read a plot button back.
#pragma once

#include <string>

#include "engine/core/record.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/seed_picker.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {

class FarmScreen : public WorldScreen {
protected:
    // Boots, slides to the farm and lets the slide finish; the sound record starts empty. The
    // farm's codex entries are known beforehand, so no reveal card covers the page.
    orvane::Main& boot_farm(bool saving = false) {
        orvane::Main& m = boot_world(saving);
        add_stand_in_pages();
        m._discover_codex_entries("regions", {"farm"}, false);
        m._discover_codex_entries("characters", {"merchant"}, false);
        m._go_to_farm();
        harness->step_seconds(0.5);
        backend->plays.clear();
        return m;
    }

    orvane::FarmPage& farm() { return *main->farm_page; }
    orvane::SeedPicker& picker() { return *main->farm_page->seed_picker; }

    void set_plot(int index, const std::string& crop_id, double remaining) {
        main->cultivation->plots[static_cast<std::size_t>(index)] = orvane::PlotRecord{crop_id, remaining};
    }
    void clear_plots() {
        for (auto& plot : main->cultivation->plots) plot = orvane::PlotRecord{};
    }
    void clear_seeds() {
        for (auto& [crop, count] : main->cultivation->seeds) count = 0;
    }

    std::string equip_pet() {
        const auto item = main->equipment->add_item("pet", "purple", "rain_sparrow");
        const std::string id = engine::get_text(item, "id");
        main->equipment->equip(id);
        return id;
    }

    engine::Button* plot_button(int index) { return node<engine::Button>("FarmPlot" + std::to_string(index)); }
    std::string hint_text() { return node<engine::Label>("FarmBottomHints")->text(); }
    std::string action_hint() { return node<engine::Label>("FarmBottomHints")->meta_text("action_hint"); }
    // The centre of a control in view coordinates.
    engine::Vec2 centre_of(engine::Control& control) {
        return control.to_global(control.size() * 0.5f);
    }
};

}  // namespace world_test
