// The ranch's ground outputs on the booted root screen: where piles lie and what their badge
// says, the landing under the animal (a new pile drops and grows, a grown one pulses), one
// sound and save per animal and step, nothing animated off the page, and the collection:
// saved at the press, a second press ignored, the flight's end on and off the page, and
// buttons that follow the wallet when a worker picks a pile up.
#include <algorithm>
#include <cmath>
#include <string>

#include "scripts/main/ranch_page.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class RanchOutputsTest : public WorldScreen {
protected:
    // The ranch open and shown, nothing in the trough, the slide over.
    orvane::CultivationState& show_ranch(bool saving = false) {
        boot_world(saving);
        orvane::CultivationState& wallet = *main->cultivation;
        wallet.third_scene_unlocked = true;
        wallet.ranch_feed_units = 0;
        main->_set_world_page("third");
        harness->step_seconds(1.0);
        backend->plays.clear();
        return wallet;
    }
    // An adult chicken at (x, y); the page places its sprite.
    std::string add_chicken(double x, double y, double progress = 0.0) {
        orvane::CultivationState& wallet = *main->cultivation;
        orvane::RanchAnimal chicken;
        chicken.id = "ranch_" + std::to_string(wallet.next_ranch_animal_id++);
        chicken.type = "chicken";
        chicken.variant = "white";
        chicken.age = 600;
        chicken.progress = progress;
        chicken.x = x;
        chicken.y = y;
        wallet.ranch_animals.push_back(chicken);
        main->_refresh_ranch_scene();
        return chicken.id;
    }
    engine::AnimatedSprite* sprite_of(const std::string& animal_id) {
        for (const auto& [id, ref] : main->ranch_page->ranch_animal_nodes)
            if (id == animal_id) return ref.get();
        return nullptr;
    }
    engine::Button* pile(const std::string& output_id) {
        return node<engine::Button>("RanchGroundOutput_" + output_id);
    }
    const orvane::GroundOutput* record(const std::string& output_id) {
        return main->ranch_page->_ranch_ground_output(output_id);
    }
    std::string last_pile_id() { return main->cultivation->ranch_ground_outputs.back().id; }
    bool badge_shown(engine::Button& button) {
        auto* label = button.find<engine::Label>("OutputAmount");
        return label && label->is_visible_in_tree();
    }
    std::string badge_text(engine::Button& button) {
        auto* label = button.find<engine::Label>("OutputAmount");
        return label ? label->text() : "<none>";
    }
    static void expect_near(engine::Vec2 actual, engine::Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01);
        EXPECT_NEAR(actual.y, expected.y, 0.01);
    }
};

TEST_F(RanchOutputsTest, PilesLieAtTheirClampedPenPointsWithACountFromTwo) {
    orvane::CultivationState& wallet = show_ranch();
    struct Case {
        double x, y;
        std::int64_t amount;
        engine::Vec2 top_left;
    };
    const Case cases[] = {
        {0.0, 0.0, 1, {33.8f, 66.0f}},      // drawn as if at (0.05, 0.08)
        {1.0, 1.0, 2, {462.2f, 444.0f}},    // (0.95, 0.92)
        {0.5, 0.5, 7, {248.0f, 255.0f}},
    };
    for (const Case& c : cases) {
        orvane::GroundOutput output{"output_" + std::to_string(wallet.next_ranch_output_id++), "milk", c.amount,
                                    "nobody", c.x, c.y};
        wallet.ranch_ground_outputs.push_back(output);
    }
    main->_refresh_ranch_scene();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        engine::Button* button = pile(wallet.ranch_ground_outputs[i].id);
        ASSERT_NE(button, nullptr);
        expect_near(button->position(), cases[i].top_left);
        expect_near(button->size(), {60, 60});
        EXPECT_EQ(button->z_index(), 90);
        EXPECT_EQ(badge_shown(*button), cases[i].amount > 1);
        if (cases[i].amount > 1) {
            EXPECT_EQ(badge_text(*button), "×" + std::to_string(cases[i].amount));
        }
    }

    // A pile of one that grows to two shows "×2".
    engine::Button* first = pile(wallet.ranch_ground_outputs[0].id);
    wallet.ranch_ground_outputs[0].amount = 2;
    main->_refresh_ranch_scene();
    EXPECT_EQ(pile(wallet.ranch_ground_outputs[0].id), first);
    EXPECT_TRUE(badge_shown(*first));
    EXPECT_EQ(badge_text(*first), "×2");
}

TEST_F(RanchOutputsTest, ANewPileDropsFromItsAnimalAndAGrownOnePulses) {
    orvane::CultivationState& wallet = show_ranch();
    const std::string hen = add_chicken(0.5, 0.4);
    engine::AnimatedSprite* sprite = sprite_of(hen);
    ASSERT_NE(sprite, nullptr);

    const engine::Vec2 at = sprite->position();
    wallet._add_ranch_output("white_egg", 1, hen, true);
    const std::string id = last_pile_id();
    engine::Button* button = pile(id);
    ASSERT_NE(button, nullptr);
    // The record moved under the animal: 42 px below, within 22 px either side.
    const engine::Vec2 landing(40.0f + 476.0f * float(record(id)->x), 60.0f + 450.0f * float(record(id)->y));
    EXPECT_NEAR(landing.y, at.y + 42.0f, 0.01);
    EXPECT_LE(std::abs(landing.x - at.x), 22.0f + 0.01f);
    // It starts on the animal, small, and lands where the record says at full size.
    expect_near(button->position(), at - engine::Vec2(30, 34));
    EXPECT_FLOAT_EQ(button->scale().x, 0.55f);
    EXPECT_EQ(count_of("ranch_open"), 1u);
    harness->step_seconds(0.5);
    expect_near(button->position(), landing - engine::Vec2(30, 30));
    EXPECT_FLOAT_EQ(button->scale().x, 1.0f);

    // The next egg of the same hen grows the pile: it jumps under the hen and pulses.
    const engine::Vec2 now_at = sprite->position();
    wallet._add_ranch_output("white_egg", 1, hen, true);
    EXPECT_EQ(last_pile_id(), id);
    EXPECT_EQ(pile(id), button);
    EXPECT_EQ(badge_text(*button), "×2");
    EXPECT_NEAR(button->position().y + 30.0f, now_at.y + 42.0f, 0.01);
    float peak = button->scale().x;
    EXPECT_FLOAT_EQ(peak, 1.0f);
    for (int i = 0; i < 30; ++i) {
        harness->step(1);
        peak = std::max(peak, button->scale().x);
    }
    EXPECT_GT(peak, 1.2f);
    EXPECT_FLOAT_EQ(button->scale().x, 1.0f);
    EXPECT_EQ(count_of("ranch_open"), 2u);
}

TEST_F(RanchOutputsTest, APileWithoutAnAnimalSpritePopsUpInPlace) {
    orvane::CultivationState& wallet = show_ranch();
    wallet._add_ranch_output("wool", 1, "ranch_gone", true);  // no such animal: laid at (0.5, 0.5)
    engine::Button* button = pile(last_pile_id());
    ASSERT_NE(button, nullptr);
    expect_near(button->position(), {248, 255});
    EXPECT_FLOAT_EQ(button->scale().x, 0.55f);
    harness->step_seconds(0.5);
    expect_near(button->position(), {248, 255});
    EXPECT_FLOAT_EQ(button->scale().x, 1.0f);
}

TEST_F(RanchOutputsTest, OneLandingSoundAndSavePerAnimalAndStep) {
    orvane::CultivationState& wallet = show_ranch(true);
    for (double x : {0.2, 0.5, 0.8}) add_chicken(x, 0.5, 239.5);
    wallet.ranch_feed_units = 1.0;
    std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(wallet._advance_ranch(1.0, true));  // all three lay in the same frame
    wallet.ranch_feed_units = 0;
    EXPECT_EQ(count_of("ranch_open"), 3u);
    EXPECT_EQ(main->save_write_count(), saves + 3);
    EXPECT_EQ(wallet.ranch_ground_outputs.size(), 3u);
    for (const orvane::GroundOutput& output : wallet.ranch_ground_outputs) EXPECT_NE(pile(output.id), nullptr);

    // One hen owed three eggs at once: one pile of three, one sound, one save.
    wallet.ranch_animals.clear();
    wallet.ranch_ground_outputs.clear();
    main->_refresh_ranch_scene();
    add_chicken(0.5, 0.5, 1.0);
    wallet.ranch_feed_units = 10.0;
    backend->plays.clear();
    saves = main->save_write_count();
    ASSERT_TRUE(wallet._advance_ranch(720.0, true));
    wallet.ranch_feed_units = 0;
    EXPECT_EQ(count_of("ranch_open"), 1u);
    EXPECT_EQ(main->save_write_count(), saves + 1);
    ASSERT_EQ(wallet.ranch_ground_outputs.size(), 1u);
    EXPECT_EQ(badge_text(*pile(last_pile_id())), "×3");
}

TEST_F(RanchOutputsTest, OutputsLaidOffThePageWaitForTheRefreshUnanimated) {
    orvane::CultivationState& wallet = show_ranch(true);
    const std::string hen = add_chicken(0.3, 0.3);
    const double stored_x = wallet.ranch_animals.back().x;
    main->_set_world_page("farm");
    harness->step_seconds(1.0);
    backend->plays.clear();
    const std::int64_t saves = main->save_write_count();
    wallet._add_ranch_output("white_egg", 1, hen, true);
    const std::string id = last_pile_id();
    EXPECT_EQ(pile(id), nullptr);
    EXPECT_EQ(count_of("ranch_open"), 0u);
    EXPECT_EQ(main->save_write_count(), saves);
    EXPECT_DOUBLE_EQ(record(id)->x, stored_x);  // at the animal's stored place, not its sprite's

    main->_set_world_page("third");
    harness->step_seconds(1.0);
    engine::Button* button = pile(id);
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->scale().x, 1.0f);
    expect_near(button->position(), main->ranch_page->_ranch_ground_output_position(*record(id)));
}

TEST_F(RanchOutputsTest, ACollectionSavesAtThePressAndFliesOnceIntoTheBackpack) {
    orvane::CultivationState& wallet = show_ranch(true);
    wallet._add_ranch_output("white_egg", 2, "ranch_gone", false);
    main->_refresh_ranch_scene();
    const std::string id = last_pile_id();
    ASSERT_NE(pile(id), nullptr);
    const std::int64_t saves = main->save_write_count();

    EXPECT_TRUE(harness->press("RanchGroundOutput_" + id));
    EXPECT_EQ(wallet.ranch_inventory["white_egg"], 2);
    EXPECT_TRUE(wallet.ranch_ground_outputs.empty());
    EXPECT_EQ(count_of("ranch_pickup"), 1u);
    EXPECT_EQ(main->save_write_count(), saves + 1);  // before the flight ends
    engine::Button* button = pile(id);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->is_disabled());

    // A second press, through the screen or straight to the handler, does nothing.
    harness->step(2);
    harness->press("RanchGroundOutput_" + id);
    main->ranch_page->_collect_ranch_ground_output(id);
    EXPECT_EQ(count_of("ranch_pickup"), 1u);
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_EQ(wallet.ranch_inventory["white_egg"], 2);

    // A refresh in flight leaves the button alone.
    main->_refresh_ranch_scene();
    EXPECT_EQ(pile(id), button);

    harness->step_seconds(0.3);
    EXPECT_NE(pile(id), nullptr);
    EXPECT_LT(button->scale().x, 1.0f);
    harness->step_seconds(0.3);
    EXPECT_EQ(pile(id), nullptr);
    EXPECT_EQ(main->toast->text(), "获得 白鸡蛋 ×2");
    EXPECT_EQ(main->toast->modulate().a, 1.0f);
}

TEST_F(RanchOutputsTest, TheFlightEndsEvenWhenThePlayerLeavesThePage) {
    orvane::CultivationState& wallet = show_ranch(true);
    wallet._add_ranch_output("milk", 1, "ranch_gone", false);
    main->_refresh_ranch_scene();
    const std::string id = last_pile_id();
    ASSERT_TRUE(harness->press("RanchGroundOutput_" + id));
    main->_set_world_page("farm");
    harness->step_seconds(0.6);
    EXPECT_EQ(pile(id), nullptr);
    EXPECT_TRUE(main->ranch_page->ranch_ground_output_nodes.empty());
    EXPECT_EQ(main->toast->text(), "获得 牛奶 ×1");
    EXPECT_EQ(wallet.ranch_inventory["milk"], 1);
}

TEST_F(RanchOutputsTest, AWorkersPickUpDropsTheButtonAtTheNextRefresh) {
    orvane::CultivationState& wallet = show_ranch();
    wallet._add_ranch_output("wool", 1, "a", false);
    wallet._add_ranch_output("milk", 1, "b", false);
    main->_refresh_ranch_scene();
    const std::string wool = wallet.ranch_ground_outputs[0].id, milk = wallet.ranch_ground_outputs[1].id;
    ASSERT_TRUE(wallet.collect_ranch_output(wool));  // as the station's worker does
    EXPECT_NE(pile(wool), nullptr);
    main->_refresh_ranch_scene();
    EXPECT_EQ(pile(wool), nullptr);
    EXPECT_NE(pile(milk), nullptr);
    ASSERT_EQ(main->ranch_page->ranch_ground_output_nodes.size(), 1u);
    EXPECT_EQ(main->ranch_page->ranch_ground_output_nodes[0].first, milk);

    // A press on a pile the wallet no longer holds is refused quietly.
    ASSERT_TRUE(wallet.collect_ranch_output(milk));
    backend->plays.clear();
    main->ranch_page->_collect_ranch_ground_output(milk);
    EXPECT_EQ(count_of("ranch_pickup"), 0u);
    EXPECT_FALSE(pile(milk)->meta_bool("collecting"));
}

}  // namespace
}  // namespace world_test
