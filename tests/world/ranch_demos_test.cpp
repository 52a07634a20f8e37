// The ranch's screenshot demos in process: each row stocks the same ranch, walks from the farm
// to the ranch page and opens what its name says, leaving no failed texture and no missing
// sound behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "scripts/ranch_db.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

// Runs the ranch's screenshot demos to their end inside a booted game and checks the state they
// leave. The stage helper boots, finds a row by name, and starts its staging task wrapped in this
// coroutine, which raises a flag once the inner task has finished. The frame loop there polls that
// flag, so a staging that hangs fails the test instead of blocking it. The test then compares the
// stocked wallet, the shown page and the open dialog with what the row's name calls for.
engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

class RanchDemos : public WorldScreen {
protected:
    // Stages the named row on a fresh boot and steps until its staging ends; false when it has
    // no row or had not ended after 10 s.
    bool stage(const std::string& name) {
        boot_world();
        const orvane::DemoRow* found = nullptr;
        // Held in a member so the rows, and the callables in them, outlive this call; found points
        // into the vector, so it must not be refilled while a staging runs.
        rows_ = orvane::ranch_demo_rows();
        for (const orvane::DemoRow& row : rows_)
            if (row.name == name) found = &row;
        if (!found) return false;
        bool done = false;
        main->tree()->start(*main, watch(found->stage(*main, name), &done));
        // 600 single steps make up the 10 s limit, at 60 steps a second; the loop leaves early
        // once the flag is up.
        for (int i = 0; i < 600 && !done; ++i) harness->step(1);
        return done;
    }

private:
    std::vector<orvane::DemoRow> rows_;
};

TEST_F(RanchDemos, EveryRowStocksTheRanchAndOpensWhatItsNameSays) {
    const char* names[] = {"third",      "ranch",        "ranch_merchant", "ranch_butcher", "ranch_bag",
                           "ranch_feed", "ranch_detail", "ranch_ground",   "ranch_unlock"};
    std::vector<std::string> listed;
    for (const orvane::DemoRow& row : orvane::ranch_demo_rows()) {
        EXPECT_FALSE(row.prefix) << row.name;
        EXPECT_EQ(row.captures, std::vector<std::string>{std::string(row.name)});
        // Copied into owned strings because the vector of rows is a temporary that ends with this
        // loop, while the list is compared after it.
        listed.emplace_back(row.name);
    }
    EXPECT_EQ(listed, std::vector<std::string>(std::begin(names), std::end(names)));

    for (const std::string name : names) {
        SCOPED_TRACE(name);
        // A failed staging ends the whole test here, so the names after it are not tried.
        ASSERT_TRUE(stage(name));
        // Taken after stage(), which boots again for each name; a reference from the turn before
        // would belong to the earlier boot.
        orvane::CultivationState& wallet = *main->cultivation;
        EXPECT_TRUE(wallet.third_scene_unlocked);
        // 480 less the six prices 18 + 95 + 45 + 72 + 18 + 45.
        EXPECT_EQ(wallet.coins, 187);
        for (std::string_view crop : orvane::CultivationDB::CROP_IDS) EXPECT_EQ(wallet.produce[std::string(crop)], 18);
        ASSERT_EQ(wallet.ranch_animals.size(), 6u);
        const char* types[] = {"chicken", "cow", "pig", "chicken", "chick", "pig"};
        const char* variants[] = {"white", "", "", "black", "", ""};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(wallet.ranch_animals[i].type, types[i]) << i;
            EXPECT_EQ(wallet.ranch_animals[i].variant, variants[i]) << i;
        }
        EXPECT_NEAR(wallet.ranch_animals[2].weight, 168.0, 0.1);
        EXPECT_NEAR(wallet.ranch_feed_units, 86.0, 0.5) << "a little eaten since";
        // Counts rise with the index (2, 3, 4 and so on), so two items stocked in each other's
        // place show up as a mismatch.
        for (std::size_t i = 0; i < orvane::RanchDB::ITEM_IDS.size(); ++i)
            EXPECT_EQ(wallet.ranch_inventory[std::string(orvane::RanchDB::ITEM_IDS[i])], std::int64_t(i) + 2) << i;
        EXPECT_EQ(main->active_scene, "third");
        EXPECT_FLOAT_EQ(main->third_screen->position().x, 0.0f);
        EXPECT_EQ(main->ranch_page->ranch_animal_nodes.size(), 6u);

        if (name == "third" || name == "ranch") {
            EXPECT_FALSE(main->overlay_open());
        } else if (name == "ranch_merchant") {
            EXPECT_NE(node("RanchMerchantShop"), nullptr);
        } else if (name == "ranch_detail") {
            EXPECT_TRUE(main->overlay_open());
            EXPECT_EQ(main->ranch_detail_animal_id, wallet.ranch_animals[0].id);
        } else if (name == "ranch_ground") {
            EXPECT_FALSE(main->overlay_open());
            const std::pair<const char*, std::int64_t> piles[] = {{"white_egg", 3}, {"milk", 2}, {"wool", 1}};
            // Indexes into ranch_animals, one per pile: the wool belongs to index 3, not 2.
            const std::size_t owners[] = {0, 1, 3};
            ASSERT_EQ(wallet.ranch_ground_outputs.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(wallet.ranch_ground_outputs[i].item_id, piles[i].first);
                EXPECT_EQ(wallet.ranch_ground_outputs[i].amount, piles[i].second);
                EXPECT_EQ(wallet.ranch_ground_outputs[i].animal_id, wallet.ranch_animals[owners[i]].id);
            }
            EXPECT_EQ(main->ranch_page->ranch_ground_output_nodes.size(), 3u);
        } else {
            // The butcher, the backpack, the feed picker and the station gate are dialogs.
            EXPECT_TRUE(main->overlay_open());
        }

        // Runs half a second past the default screenshot delay, so loads and sounds asked for up
        // to then are counted too.
        harness->step_seconds(orvane::ScreenshotMode::DEFAULT_DELAY + 0.5);
        EXPECT_EQ(harness->textures().failed_loads(), std::vector<std::string>{});
        EXPECT_EQ(audio->missing_files(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace world_test
