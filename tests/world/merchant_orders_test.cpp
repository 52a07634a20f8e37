// The merchant orders screen on the booted root screen: a sale through the real press (coins,
// produce, the farm's hint, the sounds in order, one save, the rebuilt screen), orders that
// cannot be sold, the needs broken into lines, a press on yesterday's orders after 05:00, the
// coin displays refreshed before the pages exist, and the screenshot mode's demo.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/scene/task.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/merchant_orders.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

using orvane::CultivationDB::CROP_IDS;
using orvane::MerchantOrder;
using orvane::MerchantOrders;

engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + separator.size();
    }
}

class MerchantOrdersTest : public WorldScreen {
protected:
    // A returning player's game with saving on: the first-play cards and the arrival guide out
    // of the way, so the farm's merchant opens the screen on a bare page.
    void boot_saving() {
        harness.reset();
        if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
        boot_world(true);
        wallet().arrival.reset();
        if (main->overlay_open()) main->_clear_overlay(false);
        harness->step(1);
        backend->plays.clear();
    }
    orvane::CultivationState& wallet() { return *main->cultivation; }
    const MerchantOrder& order(std::size_t i) { return wallet().merchant_orders.at(i); }

    // Exactly the produce order `i` asks for, nothing else.
    void stock_exactly(std::size_t i) {
        for (std::string_view crop : CROP_IDS) wallet().produce[std::string(crop)] = 0;
        for (const auto& [crop, count] : order(i).items) wallet().produce[crop] = count;
    }
    void stock_every_crop(std::int64_t count) {
        for (std::string_view crop : CROP_IDS) wallet().produce[std::string(crop)] = count;
    }
    // The farm page shown and the screen opened from its merchant, as a player does.
    void open_from_farm() {
        main->_go_to_farm();
        harness->step_seconds(0.5);
        ASSERT_TRUE(harness->press("FarmMerchant"));
        harness->step(1);
        ASSERT_NE(node("MerchantOrders"), nullptr);
        backend->plays.clear();
    }
    engine::Node* row(std::size_t i) { return node("MerchantOrder_" + std::to_string(i)); }
    engine::Button* submit(std::size_t i) { return node<engine::Button>("MerchantSubmit_" + std::to_string(i)); }
    engine::Label* row_label(std::size_t i, const char* name) {
        engine::Node* r = row(i);
        return r ? r->find<engine::Label>(name) : nullptr;
    }
    std::string text_of(std::string_view name) {
        auto* label = node<engine::Label>(name);
        return label ? label->text() : std::string("<none>");
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> ids;
        for (const auto& play : backend->plays) ids.push_back(play.id);
        return ids;
    }
};

TEST_F(MerchantOrdersTest, ASalePaysTakesTheProduceSavesOnceAndReopensWithTheOrderDone) {
    boot_saving();
    stock_exactly(0);
    wallet().produce["carrot"] += 3;  // more than asked: the rest stays
    wallet().coins = 7;
    const std::map<std::string, std::int64_t> before(wallet().produce.begin(), wallet().produce.end());
    open_from_farm();
    const MerchantOrder sold = order(0);
    ASSERT_NE(submit(0), nullptr);
    EXPECT_EQ(submit(0)->text(), "售卖");
    ASSERT_FALSE(submit(0)->is_disabled());
    const std::int64_t saves = main->save_write_count();

    ASSERT_TRUE(harness->press("MerchantSubmit_0"));

    EXPECT_EQ(wallet().coins, 7 + sold.coins);
    for (std::string_view crop_view : CROP_IDS) {
        const std::string crop(crop_view);
        const auto asked = sold.items.find(crop);
        const std::int64_t taken = asked == sold.items.end() ? 0 : asked->second;
        EXPECT_EQ(wallet().produce[crop], before.at(crop) - taken) << crop;
    }
    EXPECT_TRUE(order(0).completed);
    EXPECT_EQ(wallet().daily_counters["merchant_orders"], 1);
    const std::string hint = main->farm_page->farm_hint->text();
    EXPECT_NE(hint.find("订单完成：获得 " + std::to_string(sold.coins) + " 金币。"), std::string::npos) << hint;
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"merchant_sell", "ui_confirm", "merchant_open"}));

    // Rebuilt by the end of the frame: one screen, with the new figures.
    EXPECT_EQ(main->overlay_layer->children().size(), 1u);
    ASSERT_NE(submit(0), nullptr);
    EXPECT_EQ(submit(0)->text(), "已完成");
    EXPECT_TRUE(submit(0)->is_disabled());
    EXPECT_EQ(text_of("MerchantCoins"), std::to_string(7 + sold.coins));
    EXPECT_EQ(main->farm_coin_label->text(), std::to_string(7 + sold.coins));
    EXPECT_EQ(text_of("MerchantProduceCount_carrot"), "×" + std::to_string(wallet().produce["carrot"]));

    // The done order stays done: a second press sells nothing.
    backend->plays.clear();
    harness->press("MerchantSubmit_0");
    EXPECT_EQ(wallet().coins, 7 + sold.coins);
    EXPECT_EQ(count_of("merchant_sell"), 0u);
    EXPECT_EQ(main->save_write_count(), saves + 1);
}

TEST_F(MerchantOrdersTest, ShortAndDoneOrdersCannotBeSoldWhileTheOthersCan) {
    boot_saving();
    // Order 0 delivered already, order 1 one short of its first item, order 2 in full.
    stock_exactly(0);
    ASSERT_TRUE(wallet().complete_merchant_order(0));
    stock_every_crop(0);
    for (std::size_t i : {std::size_t{1}, std::size_t{2}})
        for (const auto& [crop, count] : order(i).items) wallet().produce[crop] += count;
    const std::string short_crop = order(1).items.begin()->first;
    wallet().produce[short_crop] -= 1;
    ASSERT_FALSE(wallet().can_complete_merchant_order(1));
    const std::int64_t coins = wallet().coins;
    open_from_farm();

    struct Expected {
        std::size_t index;
        const char* text;
        bool disabled;
    };
    for (const Expected& e : {Expected{0, "已完成", true}, Expected{1, "售卖", true}, Expected{2, "售卖", false}}) {
        SCOPED_TRACE(e.index);
        ASSERT_NE(submit(e.index), nullptr);
        EXPECT_EQ(submit(e.index)->text(), e.text);
        EXPECT_EQ(submit(e.index)->is_disabled(), e.disabled);
        EXPECT_EQ(row_label(e.index, "MerchantOrderTitle")->text(), order(e.index).name);
        EXPECT_EQ(row_label(e.index, "MerchantOrderReward")->text(),
                  "售价  " + std::to_string(order(e.index).coins) + " 金币");
    }
    // The summary shows what is held, the short crop too.
    for (std::string_view crop : CROP_IDS)
        EXPECT_EQ(text_of("MerchantProduceCount_" + std::string(crop)),
                  "×" + std::to_string(wallet().produce[std::string(crop)]))
            << crop;

    const std::int64_t saves = main->save_write_count();
    for (const char* name : {"MerchantSubmit_0", "MerchantSubmit_1"}) harness->press(name);
    EXPECT_EQ(wallet().coins, coins);
    EXPECT_FALSE(order(1).completed);
    EXPECT_EQ(count_of("merchant_sell"), 0u);
    EXPECT_EQ(main->save_write_count(), saves);
    // A refused sale shows nothing: the screen is still the one that was opened.
    EXPECT_EQ(count_of("merchant_open"), 0u);
}

TEST_F(MerchantOrdersTest, TheReturnButtonClosesWithTheConfirmSound) {
    boot_world();
    open_from_farm();
    ASSERT_TRUE(harness->press("MerchantReturn"));
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_confirm"}));
}

// Widths of one unit a byte, lines of at most 10.
TEST(MerchantNeedsLines, ItemsFillALineAndNeverBreakInside) {
    const auto bytes = [](std::string_view text) { return float(text.size()); };
    struct Case {
        const char* needs;
        const char* lines;
    };
    for (const Case& c : {
             Case{"", ""},
             Case{"ab", "ab"},
             Case{"ab + cd", "ab + cd"},            // 7 fits
             Case{"abc + def", "abc + def"},        // exactly 9
             Case{"abcd + efg", "abcd + efg"},      // exactly 10 still fits
             Case{"abcd + efgh", "abcd\nefgh"},     // 11 does not
             Case{"a + b + c + d", "a + b + c\nd"},
             Case{"abcdefghijklm", "abcdefghijklm"},          // too wide alone: stays whole
             Case{"ab + abcdefghijklm + cd", "ab\nabcdefghijklm\ncd"},
             Case{"abcdefghijklm + cd + ef", "abcdefghijklm\ncd + ef"},
         }) {
        EXPECT_EQ(MerchantOrders::break_needs(c.needs, bytes, 10.0f), c.lines) << c.needs;
    }
}

TEST_F(MerchantOrdersTest, NeedsAreBrokenInTheLabelsOwnFontAndTheTextsStackCentred) {
    boot_world();
    // A wide order (every crop) and a narrow one (a single item).
    for (std::string_view crop : CROP_IDS) wallet().merchant_orders[0].items[std::string(crop)] = 12;
    wallet().merchant_orders[1].items = {{"carrot", 1}};
    open_from_farm();

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Label* needs = row_label(i, "MerchantOrderNeeds");
        ASSERT_NE(needs, nullptr);
        const std::string whole = orvane::CultivationDB::merchant_order_text(order(i).items);
        const std::vector<std::string> lines = split(needs->text(), "\n");
        // Lines of whole items that give back the text; each within 292 px unless one item alone.
        std::string joined;
        for (const std::string& line : lines) joined += (joined.empty() ? "" : " + ") + line;
        EXPECT_EQ(joined, whole);
        const std::vector<std::string> items = split(whole, " + ");
        for (const std::string& line : lines) {
            for (const std::string& item : split(line, " + "))
                EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << line;
            if (split(line, " + ").size() > 1) {
                EXPECT_LE(needs->measure_text_width(line), 292.0f) << line;
            }
        }
        // A line is never left short when the next item would still have fitted on it.
        for (std::size_t l = 0; l + 1 < lines.size(); ++l) {
            const std::string longer = lines[l] + " + " + split(lines[l + 1], " + ").front();
            EXPECT_GT(needs->measure_text_width(longer), 292.0f) << longer;
        }
        if (i == 0) {
            EXPECT_GT(lines.size(), 2u) << "eight items do not fit on one line";
        }
        if (i == 1) {
            EXPECT_EQ(lines.size(), 1u);
        }

        // Each text as tall as its lines, 14 px apart, the stack centred in the 176 px row.
        engine::Label* title = row_label(i, "MerchantOrderTitle");
        engine::Label* reward = row_label(i, "MerchantOrderReward");
        for (engine::Label* label : {title, needs, reward}) EXPECT_FLOAT_EQ(label->size().y, label->minimum_size().y);
        EXPECT_FLOAT_EQ(needs->position().y, title->position().y + title->size().y + 14.0f);
        EXPECT_FLOAT_EQ(reward->position().y, needs->position().y + needs->size().y + 14.0f);
        const float bottom_gap = 176.0f - (reward->position().y + reward->size().y);
        EXPECT_NEAR(title->position().y, bottom_gap, 0.01f);
    }
    EXPECT_GT(row_label(0, "MerchantOrderNeeds")->size().y, row_label(1, "MerchantOrderNeeds")->size().y);
}

// The screen shows the orders of the day it was built on; the wallet rolls the orders over at
// 05:00 local before it sells. A press on yesterday's row must not sell today's order at its
// index: it sells nothing and shows the new day.
TEST_F(MerchantOrdersTest, APressAfterFiveInTheMorningSellsNothingAndShowsTheNewOrders) {
    for (bool frame_loop_first : {false, true}) {
        SCOPED_TRACE(frame_loop_first ? "the frame loop rolled the day first" : "the press rolls the day");
        // 04:59:00 local at UTC+8.
        const double day = 86400.0, local_bias = 480.0 * 60.0;
        const double start = std::floor(1'800'000'000.0 / day) * day + 4 * 3600 + 59 * 60 - local_bias;
        clock.set(start, 480);
        boot_saving();
        stock_every_crop(99);
        open_from_farm();
        const std::int64_t yesterday = wallet().daily_key;
        ASSERT_EQ(main->merchant_orders->shown_daily_key, yesterday);
        const std::int64_t coins = wallet().coins;

        clock.advance(120.0);  // 05:01
        if (frame_loop_first) {
            harness->step_seconds(1.2);
            ASSERT_NE(wallet().daily_key, yesterday) << "the frame loop's daily check";
            ASSERT_NE(node("MerchantOrders"), nullptr) << "the screen stays as built";
        }
        const std::int64_t saves = main->save_write_count();
        backend->plays.clear();
        ASSERT_TRUE(harness->press("MerchantSubmit_1"));

        EXPECT_EQ(wallet().daily_key, yesterday + 1);
        EXPECT_EQ(wallet().coins, coins);
        for (std::string_view crop : CROP_IDS) EXPECT_EQ(wallet().produce[std::string(crop)], 99) << crop;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(order(i).completed) << i;
        EXPECT_EQ(count_of("merchant_sell"), 0u);
        EXPECT_EQ(main->save_write_count(), saves);
        // Rebuilt on today's orders, which can be sold now.
        EXPECT_EQ(main->merchant_orders->shown_daily_key, wallet().daily_key);
        EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_confirm", "merchant_open"}));
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_NE(row_label(i, "MerchantOrderTitle"), nullptr);
            EXPECT_EQ(row_label(i, "MerchantOrderTitle")->text(), order(i).name) << i;
        }
        EXPECT_FALSE(submit(1)->is_disabled());
        ASSERT_TRUE(harness->press("MerchantSubmit_1"));
        EXPECT_TRUE(order(1).completed);
        EXPECT_EQ(wallet().coins, coins + order(1).coins);
    }
}

// A stage given at start-up starts before any page is built, and its start refreshes the coin
// displays; a screen without the tree's textures never builds them at all.
TEST_F(MerchantOrdersTest, CoinDisplaysRefreshBeforeThePagesExist) {
    boot_world(false, {"stage=12"});
    EXPECT_EQ(main->model->stage_number, 12);
    ASSERT_TRUE(main->farm_coin_label);
    EXPECT_EQ(main->farm_coin_label->text(), std::to_string(wallet().coins));

    engine::Audio silent(std::make_unique<engine::RecordingAudioBackend>());
    orvane::MainOptions options;
    options.args = engine::UserArgs({"no_persistence", "stage=3"});
    options.clock = &clock;
    options.host = &host;
    options.audio = &silent;
    orvane::Main bare(std::move(options));
    bare._refresh_coin_displays();  // before start-up: no models either
    bare._ready();
    ASSERT_TRUE(bare.cultivation);
    EXPECT_FALSE(bare.farm_coin_label);
    EXPECT_FALSE(bare.page_kit);
    bare.cultivation->add_coins(40);
    bare._refresh_coin_displays();
    bare._show_merchant_orders();
    EXPECT_FALSE(bare.overlay_open());
}

TEST_F(MerchantOrdersTest, TheDemoRowOpensTheScreenOverTheRestingFarmWithThirtyOfEach) {
    const std::vector<orvane::DemoRow> rows = orvane::merchant_demo_rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "merchant");
    EXPECT_FALSE(rows[0].prefix);
    EXPECT_EQ(rows[0].captures, std::vector<std::string>{"merchant"});

    // Staged as the screenshot mode runs it, through the demo table.
    boot_world();
    bool done = false;
    main->tree()->start(*main, watch(main->screenshot_mode->stage_demo("merchant"), &done));
    ASSERT_TRUE(step_until([&] { return done; }));
    harness->step(2);
    EXPECT_EQ(main->active_scene, "farm");
    EXPECT_EQ(main->farm_screen->position(), engine::Vec2(0, 0)) << "the page has slid in";
    for (std::string_view crop : CROP_IDS) EXPECT_EQ(wallet().produce[std::string(crop)], 30) << crop;
    ASSERT_NE(main->overlay_layer->find_child("MerchantOrders", true), nullptr);
    EXPECT_EQ(text_of("MerchantProduceCount_carrot"), "×30");
}

}  // namespace
}  // namespace world_test
