// Pictures of the station page's tabs at 720 x 1280, to be looked at, each checked for labels
// that leave their panel's safe area.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tests/town_station/station_tabs_support.hpp"

namespace town_station_test {
namespace {

// For each shot the test opens the tab at its stage, lets the shot's setup change the models,
// forces a rebuild and steps a few frames before checking and saving the picture. The setup has to
// follow the opening, which boots the world and resets loyalty. The layout self-check covers the
// whole page, so its findings are narrowed to the labels of the content area.
class StationTabsCaptures : public StationTabsScreen {
protected:
    // The layout self-check's findings for the labels of the content area.
    std::vector<std::string> content_issues() {
        // A finding starts with its label's text and a colon, so these prefixes tell which ones
        // belong to the content. The set keeps one entry per text, or two labels reading the same
        // would report a finding twice.
        std::set<std::string> texts;
        for (engine::Label* label : station().content->find_all<engine::Label>())
            if (!label->text().empty()) texts.insert(label->text() + ": ");
        std::vector<std::string> found;
        for (const std::string& issue : station().text_border_issues())
            for (const std::string& text : texts)
                if (issue.rfind(text, 0) == 0) found.push_back(issue);
        return found;
    }
};

TEST_F(StationTabsCaptures, EachTabAtARepresentativeStage) {
    struct Shot {
        const char* file;
        std::int64_t stage;
        const char* tab;
        // The setups reach the models through the fixture's public accessors, since protected
        // members cannot be used through a reference to this base type.
        std::function<void(StationTabsCaptures&)> setup;
    };
    const Shot shots[] = {
        {"station_tab_project_survey", 0, "project", [](StationTabsCaptures&) {}},
        {"station_tab_project_rows", 2, "project",
         [](StationTabsCaptures& t) {
             t.project().submitted["wool"] = 2;
             t.wallet().ranch_inventory["milk"] = 1;
             t.wallet().coins = 80;
         }},
        {"station_tab_project_building", 3, "project",
         [](StationTabsCaptures& t) {
             for (const orvane::MaterialNeed& need : t.project().definition().needs)
                 t.project().submitted[std::string(need.id)] = need.count;
             // With every need given, 14 seconds left make this a running build.
             t.project().construction_remaining = 14;
         }},
        {"station_tab_project_done", 5, "project", [](StationTabsCaptures& t) { t.project().badges = 2; }},
        {"station_tab_supply", 3, "supply",
         [](StationTabsCaptures& t) {
             t.project().supplies = 4;
             t.wallet().produce["carrot"] = 7;
             t.wallet().produce["potato"] = 3;
             t.battle().supply_ready = true;
         }},
        {"station_tab_crew", 4, "crew",
         [](StationTabsCaptures& t) {
             t.project().farm_worker = "redhat";
             t.project().ranch_worker = "aili";
             t.beaver("aili").loyalty = 3;
             t.project().harvest_total = 42;
             t.project().pickup_total = 17;
         }},
        {"station_tab_action_trial", 4, "action", [](StationTabsCaptures&) {}},
        {"station_tab_action_weekly", 5, "action", [](StationTabsCaptures&) {}},
        {"station_tab_locked_crew", 1, "crew", [](StationTabsCaptures&) {}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        open_tab(shot.stage, shot.tab);
        shot.setup(*this);
        // The setup changed the models behind the page's back, so the content is rebuilt before
        // the picture is taken.
        rebuild();
        harness->step(3);
        // Comparing with an empty list, not just testing for emptiness, prints the offending
        // labels on failure.
        EXPECT_EQ(content_issues(), std::vector<std::string>{});
        EXPECT_TRUE(harness->textures().failed_loads().empty());
        write_capture(shot.file);
    }
}

}  // namespace
}  // namespace town_station_test
