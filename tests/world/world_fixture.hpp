// The world pages' test bench: the battle screen's bench (fake clock, recording host and timed
// sounds) plus a scripted generator for the farm red-hat's choices, a 720 x 1280 stand-in for
// the ranch page, and a recorder on the town page's activation hook.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/rng.hpp"
#include "engine/ui/control.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/main/main.hpp"
#include "scripts/purification_view.hpp"
#include "scripts/main/world_navigation.hpp"
#include "tests/battle_screen/battle_screen_fixture.hpp"

namespace world_test {

class WorldScreen : public battle_screen_test::BattleScreen {
protected:
    // Boots the root screen with the red-hat's generator scripted. With `saving` the save
    // folder is fresh and the first-play cards are dismissed.
    orvane::Main& boot_world(bool saving = false, std::vector<std::string> args = {}) {
        orvane::Main& m = saving ? boot(std::move(args), make_data_dir()) : boot(std::move(args));
        if (saving) skip_tutorial();
        auto scripted = std::make_unique<engine::ScriptedRng>(7);
        redhat_rng = scripted.get();
        m.farm_redhat_rng = std::move(scripted);
        backend->plays.clear();
        return m;
    }

    // A stand-in for the ranch page at its battle-page resting place, and a recorder on the
    // navigation's town hook that still passes each call on to the town page.
    void add_stand_in_pages() {
        main->third_screen = stand_in("RanchStandIn", {720, 0});
        auto town_hook = main->world_navigation->town_set_active;
        main->world_navigation->town_set_active = [this, town_hook](bool active) {
            town_active_calls.push_back(active);
            if (town_hook) town_hook(active);
        };
    }

    // Writes the view as `file_name`.png into $ORVANE_CAPTURE_DIR (else /tmp), to be looked at,
    // and fails on a blank picture.
    void write_capture(const std::string& file_name) {
        const char* dir = std::getenv("ORVANE_CAPTURE_DIR");
        const std::string path = std::string(dir ? dir : "/tmp") + "/" + file_name + ".png";
        ASSERT_EQ(harness->capture(path), engine::CaptureStatus::Ok) << path;
        auto image = harness->render();
        ASSERT_TRUE(image);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < image->height(); y += 37)
            for (int x = 0; x < image->width(); x += 29) colours.insert(image->row(y)[x]);
        EXPECT_GE(colours.size(), 16u) << "a blank picture";
    }

    engine::ScriptedRng* redhat_rng = nullptr;
    std::vector<bool> town_active_calls;

private:
    engine::Control* stand_in(const std::string& name, engine::Vec2 position) {
        auto page = std::make_unique<engine::Control>(name);
        page->set_size({orvane::Main::VIEW_WIDTH, orvane::Main::VIEW_HEIGHT});
        page->set_position(position);
        return main->add_child(std::move(page));
    }
};

}  // namespace world_test
