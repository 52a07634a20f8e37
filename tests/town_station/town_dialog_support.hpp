// The town dialogs' bench: the town bench with the models at hand, ways to put the town into a
// state of its story, and lookups of what the open modal shows and offers.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scripts/beaver_db.hpp"
#include "scripts/purification_state.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {

class TownDialogScreen : public TownStationScreen {
public:  // table cases arrange the bench through these
    orvane::BeaverState& beavers() { return *main->beaver_state; }
    orvane::CultivationState& wallet() { return *main->cultivation; }
    engine::Control& modal() { return *town().modal_layer; }
    bool modal_open() { return modal().child_count() > 0; }

    // The home standing, the thanks answered and dali home, as after the first meeting.
    void build_home() {
        beavers().building_stage = 2;
        beavers().construction_remaining = 0;
        beavers().story_seen = true;
        beavers().story_offer_reached = true;
        beavers().gratitude_seen = true;
        beavers().unlock_beaver("dali");
        town().refresh();
    }
    void unlock(const std::string& beaver_id) {
        beavers().unlock_beaver(beaver_id);
        town().refresh();
    }
    void set_hearts(const std::string& beaver_id, std::int64_t hearts) {
        beavers().beavers[beaver_id].loyalty = hearts;
        beavers().beavers[beaver_id].loyalty_progress = 0;
        town().refresh();
    }

    // The station takes the red-hat as its farm worker, as its dispatch page would.
    void dispatch_red_hat() {
        orvane::PurificationState& station_state = *main->purification;
        station_state.stage = std::max(station_state.stage, orvane::PurificationState::WORKER_STAGE);
        station_state.farm_worker = "redhat";
        station_state.sync_dispatch_workers(beavers());
    }

    std::int64_t talks() {
        const auto found = wallet().daily_counters.find("beaver_talks");
        return found == wallet().daily_counters.end() ? 0 : found->second;
    }

    // The open modal's button of that text, or null.
    engine::Button* button(const std::string& text) {
        for (engine::Button* found : modal().find_all<engine::Button>()) {
            if (found->text() == text && found->is_visible_in_tree()) return found;
        }
        return nullptr;
    }
    // Taps the button's centre through the pick path; false when the modal has no such button.
    bool tap(const std::string& text) {
        engine::Button* found = button(text);
        if (!found) return false;
        harness->tap(found->global_rect().center());
        return true;
    }
    // The action row's buttons, in order, with whether each is enabled.
    std::vector<std::pair<std::string, bool>> actions() {
        std::vector<std::pair<std::string, bool>> found;
        for (auto* row : modal().find_all<engine::HBox>()) {
            if (row->name() != "TownDialogueActions") continue;
            for (std::size_t i = 0; i < row->child_count(); ++i) {
                if (auto* action = dynamic_cast<engine::Button*>(row->child(i)))
                    found.emplace_back(action->text(), !action->is_disabled());
            }
        }
        return found;
    }
    std::string title() {
        auto* label = modal().find<engine::Label>("TownDialogueTitle");
        return label ? label->text() : std::string();
    }
    // Every label of the open modal, one a line.
    std::string texts() {
        std::string all;
        for (engine::Label* label : modal().find_all<engine::Label>()) all += label->text() + "\n";
        return all;
    }
    bool shows(const std::string& text) { return texts().find(text) != std::string::npos; }

    // Lets the root screen's codex reveal cards of a new game run out, for a clear picture.
    void settle_reveals() {
        EXPECT_TRUE(step_until(
            [&] { return !main->codex_reveal_running && main->codex_reveal_layer->children().empty(); }, 30.0));
    }

    // A press on a beaver's town button through the pick path, then a frame.
    void talk_to(const std::string& beaver_id) {
        ASSERT_TRUE(harness->press("TownBeaver_" + beaver_id)) << beaver_id;
        harness->step(1);
    }
};

}  // namespace town_station_test
