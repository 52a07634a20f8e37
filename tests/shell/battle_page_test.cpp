// The battle page, headless: its node tree and layers, the refresh from the models, the
// monster cards' ability lines and shields, the reel and picture fallbacks, and the room templates' geometry as numbers.
#include "scripts/main/battle_page.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/room_template.hpp"

namespace {

using orvane::BattlePage;
using orvane::Main;
using orvane::RoomTemplate;

// Runs the whole Main scene in a harness with a fake clock, a recording host and recording audio.
// Main receives raw pointers to these three, so they must outlive it: members are destroyed in
// reverse order, and harness is declared last so that it goes first.
class Page : public ::testing::Test {
protected:
    // Starts a fresh game and returns it. The harness owns the object, so the reference holds
    // until the next boot() or the end of the test. The arguments are the start options a test
    // wants, such as "stage=31".
    Main& boot(std::vector<std::string> args = {}) {
        // The old game is destroyed before the new harness is created. The assignment alone would
        // build the second one while the first was still alive on the same clock, host and audio.
        harness.reset();
        harness = std::make_unique<engine::Harness>();
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns a reference.
        EXPECT_TRUE(harness->ok()) << harness->error();
        // Added to each boot, whatever the test passes in. The placeholder text on the daily
        // button in the first test depends on it.
        args.push_back("no_persistence");
        orvane::MainOptions options;
        options.args = engine::UserArgs(std::move(args));
        options.clock = &clock;
        options.host = &host;
        options.audio = &audio;  // no sound device in tests
        Main* m = harness->add(std::make_unique<Main>(std::move(options)));
        // One frame runs before the game is handed over, so tests read a page that has been
        // through its first step.
        harness->step(1);
        return *m;
    }
    template <typename T>
    T* node(std::string_view name) {
        return harness->find<T>(name);
    }

    // A fixed start time, so that what the game reads from this clock does not depend on when the
    // tests run.
    engine::FakeClock clock{1'800'000'000.0, 0};
    engine::RecordingHostBridge host;
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
    std::unique_ptr<engine::Harness> harness;
};

// Gives the position among the direct children of Main, which the layer checks compare. A node
// that is not a direct child yields the largest size_t and so compares as behind all the others.
std::size_t index_of(const Main& m, const engine::Node* node) {
    for (std::size_t i = 0; i < m.child_count(); ++i) {
        if (m.child(i) == node) return i;
    }
    return std::size_t(-1);
}

TEST_F(Page, TreeNamesBlocksAndLayers) {
    Main& m = boot();
    ASSERT_TRUE(m.battle_page);
    BattlePage& page = *m.battle_page;
    // Each rectangle is x, y, width, height. The wide blocks leave 20 free on both sides of a 720
    // page, as 20 + 680 = 700, and ConsoleBand fills the full width down to 655 + 625 = 1280.
    const struct {
        const char* name;
        engine::Rect2 rect;
    } blocks[] = {{"BattleHeader", {20, 18, 680, 152}},  {"BattleRoomFrame", {20, 176, 680, 340}},
                  {"RoomBackground", {20, 176, 680, 340}}, {"BattleArea", {20, 112, 680, 668}},
                  {"MonsterRow", {18, 102, 636, 304}},     {"BattleConsole", {20, 724, 680, 550}},
                  {"ConsoleBand", {0, 655, 720, 625}}};
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.name);
        auto* control = node<engine::Control>(b.name);
        // The assertion ends the test when a name is not found, before the pointer is used; the
        // trace tells which block it was.
        ASSERT_NE(control, nullptr);
        EXPECT_FLOAT_EQ(control->position().x, b.rect.position.x);
        EXPECT_FLOAT_EQ(control->position().y, b.rect.position.y);
        EXPECT_FLOAT_EQ(control->size().x, b.rect.size.x);
        EXPECT_FLOAT_EQ(control->size().y, b.rect.size.y);
    }
    // The total's plate: right edge at 680, at least 54 high (its text line may ask for more).
    auto* total = node<engine::Control>("TotalDamage");
    ASSERT_NE(total, nullptr);
    // Position and width are added up because the plate may grow with its text: what has to stay
    // fixed is the right edge, not the left one.
    EXPECT_FLOAT_EQ(total->position().x + total->size().x, 680.0f);
    EXPECT_FLOAT_EQ(total->position().y, 188.0f);
    EXPECT_GE(total->size().y, 54.0f);
    // These nodes are checked for their names alone. Other code can look nodes up by name, so a
    // rename shows here first.
    for (const char* name : {"BattleHeaderButtons", "ExplorationCodexButton", "BattlePlayerGrass", "PlayerVitals",
                             "BattleSupplyStatus", "ResonanceStrip", "ResonanceButton", "ResonanceStatus",
                             "ResonanceProgress0", "ResonanceProgress4", "ResonanceInline_blade",
                             "ResonanceInline_vortex", "BattleReelFrame", "BattleReels", "TownSceneArrow",
                             "TownSceneArrowIcon", "SpinButton", "BuildSceneArrow", "BuildSceneArrowIcon",
                             "BattleRules", "EffectLayer"}) {
        EXPECT_NE(harness->find(name), nullptr) << name;
    }
    // Placeholders and the first refresh.
    EXPECT_EQ(page.daily_button->text(), "每日委托");  // saving off
    EXPECT_EQ(page.stage_label->text(), "第 01 关");
    EXPECT_EQ(page.zone_label->text(), m.model->stage_info().title);
    EXPECT_EQ(page.hp_label->text(), "100");
    EXPECT_EQ(page.spin_action_label->text(), "转动");
    // The expected cost is asked from the model, so a change of game balance does not break a test
    // about layout. The stage title above is handled the same way.
    EXPECT_EQ(page.spin_cost_label->text(), "生命 -" + std::to_string(m.model->preview_spin_cost()));
    EXPECT_EQ(page.reel_cards.size(), 3u);
    EXPECT_NE(page.reel_cards[0]->get_node("Content/Window/Current"), nullptr);
    EXPECT_EQ(page.monster_cards.size(), m.model->monsters.size());
    EXPECT_EQ(page.charm_row->child_count(), 5u);
    EXPECT_EQ(page.room_background->current_template, "fungus_entry");
    EXPECT_TRUE(page.room_background->is_visible());
    EXPECT_FALSE(page.japanese_terrain->is_visible());
    EXPECT_FALSE(page.total_damage_label->is_visible());
    // Layers: the battle page's nodes, then the overlay (100), then the tutorial (200).
    ASSERT_EQ(m.battle_scene_nodes.size(), 9u);
    // Both the order among the children and the z_index are checked: the page's nodes all have
    // z_index 0 and come before the overlay, which in turn comes before the tutorial.
    const std::size_t overlay = index_of(m, m.overlay_layer.get());
    for (const auto& record : m.battle_scene_nodes) {
        EXPECT_LT(index_of(m, record.node.get()), overlay);
        EXPECT_EQ(record.node->z_index(), 0);
    }
    EXPECT_LT(overlay, index_of(m, m.tutorial_layer.get()));
    EXPECT_EQ(m.overlay_layer->z_index(), 100);
    EXPECT_EQ(m.tutorial_layer->z_index(), 200);
}

TEST_F(Page, HeaderVitalsAndSpinButtonFollowTheModel) {
    Main& m = boot({"stage=31"});
    BattlePage& page = *m.battle_page;
    EXPECT_EQ(page.room_background->current_template, "fungus_entry");
    // Stage 31 shows the same room as stage 1, so the tint is what sets it apart. Green is 0xed /
    // 255 = 0.929, while an untinted picture would read 1.
    const engine::Color tint = page.room_background->modulate();
    EXPECT_NEAR(tint.g, engine::Color::hex("#ffeddb").g, 1e-4);
    // The fields are written straight into the model, which leaves the labels as they were;
    // _refresh_all() brings the page in line, so it has to follow each group of changes.
    m.model->debt_level = 2;
    m.model->stage_number = 7;
    m.model->player_hp = 130;
    m.model->player_level = 16;
    m._refresh_all();
    EXPECT_EQ(page.stage_label->text(), "第 07 关 · 债务2");
    // The bar's maximum follows the current health once it passes 100, so 130 still fits. With
    // health at 0 further down the maximum is 100 again, although the level has not changed in
    // between.
    EXPECT_DOUBLE_EQ(page.hp_bar->max_value(), 130.0);
    EXPECT_EQ(page.xp_label->text(), "经验 已满");
    m.model->stage_number = 28;
    m.model->player_hp = 0;
    m._refresh_all();
    // This room needs a second node, the terrain, which stays hidden for the fungus room. The two
    // visibilities have to switch along with the template.
    EXPECT_EQ(page.room_background->current_template, "japanese_shoji_room");
    EXPECT_TRUE(page.japanese_terrain->is_visible());
    EXPECT_DOUBLE_EQ(page.hp_bar->max_value(), 100.0);
    // Health 0 changes the caption and disables the button as well, so a spent player cannot start
    // another turn with it.
    EXPECT_EQ(page.spin_action_label->text(), "耗尽");
    EXPECT_TRUE(page.spin_button->is_disabled());
}

// Builds a monster record that holds just the given fields. A field left out is absent, not zero,
// and the ability text has to cope with both.
engine::Record mob(std::initializer_list<std::pair<const char*, engine::Record>> fields) {
    engine::Record r = engine::Record::object();
    for (const auto& [key, value] : fields) r[key] = value;
    return r;
}

// The text shows one ability even when a record has several, so the order of the rules matters. In
// the first row a residual count of 1 wins over a cost aura of 2; with the count at 0, near the
// end, the rule does not hold and the text falls through to the one for no ability.
TEST_F(Page, AbilityLinesFirstRuleThatHolds) {
    using orvane::monster_ability_text;
    // The second and third fields are the number of spins so far and whether the warning is on.
    // The countdown is the cycle minus the remainder of spins by cycle: cycle 3 with 0 spins gives
    // 3 rounds, with 2 spins 3 - 2 = 1, which reads as next round. In phase two the phase's own
    // cycle counts: 3 spins by 2 leave 1, so 2 - 1 = 1. That row has no cost field, hence +0.
    const struct {
        engine::Record record;
        std::int64_t spins;
        bool watch;
        const char* text;
    } cases[] = {
        {mob({{"residual_left", std::int64_t(1)}, {"cost_aura", std::int64_t(2)}}), 0, false, "残响 ×1"},
        {mob({{"cost_aura", std::int64_t(2)}}), 0, false, "转动成本 +2"},
        {mob({{"periodic_cycle", std::int64_t(3)}, {"periodic_cost", std::int64_t(2)}}), 0, true, "预警 · 3 轮后 +2"},
        {mob({{"periodic_cycle", std::int64_t(3)}, {"periodic_cost", std::int64_t(2)}}), 2, true, "预警 · 下轮 +2"},
        {mob({{"periodic_cycle", std::int64_t(3)}}), 0, false, "周期性提高转动成本"},
        // Phase two with a cycle of 0: no countdown, no division; the later rules decide.
        {mob({{"periodic_cycle", std::int64_t(3)}, {"phase_two", true}, {"phase_periodic_cycle", std::int64_t(0)}}), 5,
         true, "周期性提高转动成本"},
        {mob({{"periodic_cycle", std::int64_t(3)}, {"phase_two", true}, {"phase_periodic_cycle", std::int64_t(-4)},
              {"damage_cap", std::int64_t(9)}}),
         5, true, "吞时 · 单段上限"},
        {mob({{"periodic_cycle", std::int64_t(4)}, {"phase_two", true}, {"phase_periodic_cycle", std::int64_t(2)}}), 3,
         true, "预警 · 下轮 +0"},
        {mob({{"ally_reduce", std::int64_t(1)}}), 0, false, "菌幕 · 保护同伴"},
        {mob({{"refresh_shield", std::int64_t(1)}}), 0, false, "刷新护盾"},
        {mob({{"ally_shield", std::int64_t(1)}}), 0, false, "为同伴充能护盾"},
        {mob({{"block_first", std::int64_t(1)}}), 0, false, "甲壳 · 抵挡伤害"},
        {mob({{"heal_others", std::int64_t(1)}}), 0, false, "每轮治疗同伴"},
        {mob({{"hatch", std::int64_t(3)}, {"hatch_left", std::int64_t(2)}}), 0, false, "孵化倒计时 2"},
        {mob({{"warm_nest", true}}), 0, false, "暖巢 · 加速孵化"},
        {mob({{"intercept", true}}), 0, false, "拦截单体攻击"},
        {mob({{"swallow_overflow", true}}), 0, false, "吞下溢出伤害"},
        {mob({{"block_every", std::int64_t(3)}}), 0, false, "每第 3 段免疫"},
        {mob({{"aoe_reduce", std::int64_t(40)}}), 0, false, "范围减伤 40%"},
        {mob({{"single_reduce", std::int64_t(25)}}), 0, false, "单体减伤 25%"},
        {mob({{"link_reduce", true}}), 0, false, "同步场 · 双方减伤"},
        {mob({{"heal_on_death", std::int64_t(15)}}), 0, false, "掉落血包 +15"},
        {mob({{"residual_left", std::int64_t(0)}}), 0, false, "无被动"},
        {mob({}), 0, true, "无被动"},
    };
    // The rows are independent of each other, so EXPECT lets the loop go on and a single run lists
    // all the texts that differ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(monster_ability_text(c.record, c.spins, c.watch), c.text);
    }
}

TEST_F(Page, MonsterCardsShieldsTargetAndFallbacks) {
    Main& m = boot();
    BattlePage& page = *m.battle_page;
    ASSERT_FALSE(m.model->monsters.empty());
    // A defeated monster keeps its slot as a hidden placeholder; a shield shows on its card.
    m.model->monsters.push_back(orvane::ContentDB::monster("echo"));
    // The added monster gets explicit values so that the test does not rest on the content table:
    // a shield of 5 for the shield text and a residual count of 1 for the ability line.
    m.model->monsters.back()["max_hp"] = std::int64_t(20);
    m.model->monsters.back()["shield"] = std::int64_t(5);
    m.model->monsters.back()["residual_left"] = std::int64_t(1);
    m.model->monsters.back()["alive"] = true;
    m.model->monsters.front()["alive"] = false;
    m._refresh_all();
    // There is one card per monster, defeated ones included, so an index into the model's list is
    // also the index of the card. Dropping the dead one would shift all later cards and the
    // selected target.
    ASSERT_EQ(page.monster_cards.size(), m.model->monsters.size());
    EXPECT_FALSE(page.monster_cards[0]->is_visible());
    // The placeholder has no content nodes at all, so code that updates a card must expect this
    // lookup to return null.
    EXPECT_EQ(page.monster_cards[0]->get_node("Content/ShieldText"), nullptr);
    const std::size_t last = page.monster_cards.size() - 1;
    engine::Control* card = page.monster_cards[last].get();
    auto* shield = card->get<engine::Label>("Content/ShieldText");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->text(), "◇ 护盾 5");
    // The number on display is kept on the card as metadata next to the text, and both have to
    // change together.
    EXPECT_EQ(card->meta_int("display_shield"), 5);
    EXPECT_EQ(card->get<engine::Label>("Content/AbilityText")->text(), "残响 ×1");
    EXPECT_NE(card->get_node("Content/MonsterImage"), nullptr);
    EXPECT_NE(card->get_node("Content/HPBar"), nullptr);
    // Takes 8 from a displayed 5: the result stops at 0 instead of becoming -3, and the text is
    // emptied rather than showing a shield of 0.
    page._consume_monster_shield_display(std::int64_t(last), 8);
    EXPECT_EQ(shield->text(), "");
    EXPECT_EQ(card->meta_int("display_shield"), 0);
    page._set_monster_shield_display(0, 4);   // the placeholder: ignored
    page._set_monster_shield_display(99, 4);  // outside: ignored
    // The target mark follows the press.
    page._on_monster_pressed(std::int64_t(last));
    EXPECT_EQ(m.model->selected_target, std::int64_t(last));
    // The card is fetched from the page again instead of through the earlier pointer, so the check
    // holds even if the press rebuilt the cards.
    EXPECT_EQ(page.monster_cards[last]->get<engine::Label>("Content/TargetMark")->text(), "◆ 首目标");
    // Texture paths come from the table by id: a saved path is ignored; an unknown id falls back.
    m.model->monsters.back()["asset"] = std::string("../../etc/passwd");
    m.model->monsters.back()["id"] = std::string("no_such_monster");
    // The counter is read before the refresh because it may already have counted something; one
    // unknown monster must add exactly one.
    const std::int64_t failures = page.monster_texture_failures;
    m._refresh_all();
    EXPECT_EQ(page.monster_texture_failures, failures + 1);
    auto* image = page.monster_cards[last]->get<engine::TextureRect>("Content/MonsterImage");
    // Compares texture references, so this passes when the cache returns the same texture for the
    // same path.
    EXPECT_EQ(image->texture().texture, harness->textures().load(BattlePage::MONSTER_FALLBACK_TEXTURE));
    // The empty path is how an unknown id is reported; choosing the fallback picture is left to
    // the page.
    EXPECT_EQ(orvane::monster_texture_path("no_such_monster"), "");
    EXPECT_EQ(orvane::monster_texture_path("fungus_king"), std::string(orvane::ContentDB::FUNGUS_KING_TEXTURE));
}

TEST_F(Page, ShortOrUnknownReelResults) {
    Main& m = boot();
    BattlePage& page = *m.battle_page;
    // Three cases in one result: an icon with a name, an empty entry, and an id that has no icon.
    m.model->reel_result = {"time", "", "lightning"};
    m._refresh_all();
    // Both helpers look the card up on each call, so they hold no pointer across a refresh.
    auto name = [&](int i) { return page.reel_cards[std::size_t(i)]->get<engine::Label>("Content/Name")->text(); };
    auto current = [&](int i) {
        return page.reel_cards[std::size_t(i)]->get<engine::TextureRect>("Content/Window/Current")->texture().texture;
    };
    EXPECT_EQ(name(0), std::string(orvane::ContentDB::icon_name("time")));
    EXPECT_EQ(name(1), std::string(orvane::ContentDB::icon_name("fire")));  // no entry: keeps what it showed
    // An unknown id differs from an empty entry: the name is cleared and the picture becomes the
    // fallback, where an empty entry leaves the reel as it was.
    EXPECT_EQ(name(2), "");
    EXPECT_EQ(current(2), harness->textures().fallback());
    page._set_reel(7, "blade");  // beyond the cards: ignored
    page._set_reel(-1, "blade");
}

TEST_F(Page, SlideReelMovesThePreviousTargetOutAndTheNewIconIn) {
    Main& m = boot();
    BattlePage& page = *m.battle_page;
    engine::Control* card = page.reel_cards[0].get();
    auto* current = card->get<engine::TextureRect>("Content/Window/Current");
    auto* next = card->get<engine::TextureRect>("Content/Window/Next");
    page._set_reel(0, "fire");
    // Red marks the Next picture, so the check after the slide starts can tell that the outgoing
    // icon takes over Next's look and not what Current had before.
    next->set_self_modulate(engine::Color::hex("#ff0000"));
    page._slide_reel(0, "time", 0.072);
    EXPECT_EQ(current->texture().texture, page._icon_texture("fire"));
    EXPECT_EQ(current->self_modulate(), engine::Color::hex("#ff0000"));  // takes Next's tint
    EXPECT_EQ(next->texture().texture, page._icon_texture("time"));
    EXPECT_EQ(next->self_modulate(), engine::Color::white());
    // At the start the two pictures are 88 - 2 = 86 apart. Both move up by that distance, so
    // Current ends at 2 - 86 = -84 and Next at 88 - 86 = 2, exactly where Current began.
    EXPECT_FLOAT_EQ(current->position().y, 2.0f);
    EXPECT_FLOAT_EQ(next->position().y, 88.0f);
    // 0.2 seconds is well beyond the slide's 0.072, so the positions below are the final ones.
    harness->step_seconds(0.2);
    EXPECT_FLOAT_EQ(current->position().x, 26.0f);
    EXPECT_FLOAT_EQ(current->position().y, -84.0f);
    EXPECT_FLOAT_EQ(next->position().y, 2.0f);
    // A second slide has to start from where the first one ended. Current jumps back to 2 carrying
    // the icon that had just arrived, so nothing seems to move at the handover.
    page._slide_reel(0, "frost", 0.072);  // the icon that slid in becomes the one sliding out
    EXPECT_EQ(current->texture().texture, page._icon_texture("time"));
    EXPECT_FLOAT_EQ(current->position().y, 2.0f);
    EXPECT_EQ(next->texture().texture, page._icon_texture("frost"));
    page._slide_reel(3, "blade", 0.072);  // beyond the cards: ignored
    page._slide_reel(-1, "blade", 0.072);
}

TEST_F(Page, EffectAndDetailFrameSets) {
    Main& m = boot();
    BattlePage& page = *m.battle_page;
    // At 18 frames per second the 8 frames of a hit last about 0.44 seconds, and as the animation
    // does not loop it ends there.
    auto hit = page._effect_frames("assets/effects/fire.png");  // 8 cells wide, 8 rows: top row only
    const engine::SpriteAnimation* once = hit->animation("default");
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->frames.size(), 8u);
    EXPECT_FALSE(once->loop);
    EXPECT_DOUBLE_EQ(once->fps, 18.0);
    // Cells are 100 x 100, so frame 3 starts at x 300. Its y of 0 shows that the lower rows are
    // not used.
    EXPECT_EQ(once->frames[3].source_rect(), engine::Rect2(300, 0, 100, 100));

    auto frost = page._detail_icon_frames("frost");  // 86 frames read row by row over 8 columns
    const engine::SpriteAnimation* looped = frost->animation("default");
    ASSERT_NE(looped, nullptr);
    EXPECT_EQ(looped->frames.size(), 86u);
    EXPECT_TRUE(looped->loop);
    EXPECT_DOUBLE_EQ(looped->fps, 18.0);
    // The index splits by the 8 columns: 85 = 10 * 8 + 5, which is column 5 in row 10 and so (500,
    // 1000). Being the last frame, it also shows that the partly filled last row is read.
    EXPECT_EQ(looped->frames[85].source_rect(), engine::Rect2(500, 1000, 100, 100));
    EXPECT_EQ(looped->frames[85].texture, harness->textures().load("assets/effects/frost.png"));

    // An id without a sheet of its own still gives a playable animation, so the caller needs no
    // special case for it.
    auto unknown = page._detail_icon_frames("lightning");  // blade's sheet, one frame per column
    const engine::SpriteAnimation* fallback = unknown->animation("default");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->frames.size(), 8u);
    EXPECT_EQ(fallback->frames[0].texture, harness->textures().load("assets/effects/blade_detail.png"));
}

TEST_F(Page, CharmRewardButtonFullAndCompact) {
    Main& m = boot();
    BattlePage& page = *m.battle_page;
    // Without a prefix and a height the full form is built: at least 175 high, with a 112 icon, a
    // description and a recipe line.
    auto full = page._make_charm_reward_button(orvane::ContentDB::charm_by_id("storm_blade_core"));
    // The button's own text stays empty because the labels inside it carry the words; otherwise
    // both would be drawn on top of each other.
    EXPECT_EQ(full->text(), "");
    EXPECT_GE(full->custom_minimum_size().y, 175.0f);
    // A missing prefix means no label at all rather than an empty one, which could still take up
    // room in the column.
    EXPECT_EQ(full->get<engine::Label>("Row/Text/Prefix"), nullptr);
    ASSERT_NE(full->get<engine::Label>("Row/Text/Name"), nullptr);
    EXPECT_EQ(full->get<engine::Label>("Row/Text/Name")->text(), "风暴刃芯");
    ASSERT_NE(full->get<engine::Label>("Row/Text/Desc"), nullptr);
    auto* recipe = full->get<engine::Label>("Row/Text/Recipe");
    ASSERT_NE(recipe, nullptr);
    // rfind with position 0 can match at the very start only, so this is a test for a prefix. The
    // ingredients after it are left open.
    EXPECT_EQ(recipe->text().rfind("立即合成：", 0), 0u);
    EXPECT_FLOAT_EQ(full->get<engine::TextureRect>("Row/Icon")->custom_minimum_size().y, 112.0f);

    // The same label has two openings: one for a charm that can be combined at once, as above, and
    // one for a base charm that is part of a recipe.
    auto base = page._make_charm_reward_button(orvane::ContentDB::charm_by_id("blade_shard"));
    ASSERT_NE(base->get<engine::Label>("Row/Text/Recipe"), nullptr);
    EXPECT_EQ(base->get<engine::Label>("Row/Text/Recipe")->text().rfind("合成路径：", 0), 0u);

    // The compact form keeps the prefix, the name and a smaller icon of 78. The description and
    // the recipe are not created, since they would not fit a button of 105.
    auto compact = page._make_charm_reward_button(orvane::ContentDB::charm_by_id("blade_shard"), "替换槽位 3", 105);
    ASSERT_NE(compact->get<engine::Label>("Row/Text/Prefix"), nullptr);
    EXPECT_EQ(compact->get<engine::Label>("Row/Text/Prefix")->text(), "替换槽位 3");
    EXPECT_NE(compact->get<engine::Label>("Row/Text/Name"), nullptr);
    EXPECT_EQ(compact->get<engine::Label>("Row/Text/Desc"), nullptr);
    EXPECT_EQ(compact->get<engine::Label>("Row/Text/Recipe"), nullptr);
    EXPECT_FLOAT_EQ(compact->get<engine::TextureRect>("Row/Icon")->custom_minimum_size().y, 78.0f);
}

TEST_F(Page, ToastIsATransparentPixelPanelAboveTheOverlays) {
    Main& m = boot();
    ASSERT_TRUE(m.toast);
    engine::Label& toast = *m.toast;
    EXPECT_TRUE(toast.is_visible());
    // The toast is shown and hidden through its alpha, not its visibility, so at rest it is
    // present but fully transparent.
    EXPECT_FLOAT_EQ(toast.modulate().a, 0.0f);
    EXPECT_NE(toast.style_override("normal"), nullptr);
    // Since the transparent toast stays visible to the engine, it has to ignore the mouse, or it
    // would take presses meant for the page beneath it.
    EXPECT_EQ(toast.mouse_filter(), engine::MouseFilter::Ignore);
    // 90 + 540 + 90 = 720, so the toast is centred on the page.
    EXPECT_EQ(toast.rect(), engine::Rect2(90, 718, 540, 58));
    EXPECT_GT(index_of(m, &toast), index_of(m, m.overlay_layer.get()));
}

// Tests a RoomTemplate by itself, without Main, at a size the test chooses. make() replaces the
// harness, so a room from an earlier call is no longer valid.
struct TemplateFixture : public Page {
    RoomTemplate& make(float w, float h, bool battle) {
        harness = std::make_unique<engine::Harness>();
        auto* t = harness->add(std::make_unique<RoomTemplate>(harness->textures()));
        t->battle_layout = battle;
        t->set_size({w, h});
        return *t;
    }
    // Counts the pieces that belong to the current template. Pieces of the previous one can still
    // be in the child list, queued for deletion, so child_count() would count both sets.
    static std::size_t live(const RoomTemplate& t) {
        std::size_t n = 0;
        for (const auto& c : t.children()) n += c->is_queued_for_deletion() ? 0 : 1;
        return n;
    }
};

TEST_F(TemplateFixture, GeometryOfTheWorkedExamples) {
    RoomTemplate& room = make(680, 340, true);
    // The design space is 720 x 576 and each axis scales separately: x by 680 / 720 and y by 340 /
    // 576. So 24 becomes 22.67, 672 becomes 634.67, 112 becomes 66.11 and 440 becomes 259.72.
    const engine::Rect2 frame = room._layout_rect(engine::Rect2(24, 112, 672, 440));
    EXPECT_NEAR(frame.position.x, 22.67, 0.01);
    EXPECT_NEAR(frame.position.y, 66.11, 0.01);
    EXPECT_NEAR(frame.size.x, 634.67, 0.01);
    EXPECT_NEAR(frame.size.y, 259.72, 0.01);
    // The fungus room has 15 tiles across, 680 / 15 = 45.33 each, and 340 / 45.33 = 7.5 rows,
    // rounded up to 8. The mirror copies are 136 x 144, which makes 5 columns and 3 rows; the
    // garden adds two pieces. An unknown id draws nothing but still becomes the current template.
    const struct {
        const char* id;
        std::size_t pieces;
    } counts[] = {{"fungus_entry", 8 * 15}, {"mirror_entry", 15}, {"mirror_garden", 17}, {"nowhere", 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.id);
        room.show_template(c.id);
        EXPECT_EQ(live(room), c.pieces);
        EXPECT_EQ(room.current_template, c.id);
        // The frame lets the queued pieces go. Without it child(i) could return a piece of the
        // previous template, which is why a step precedes the lookups by index below.
        harness->step(1);
    }
    room.show_template("fungus_entry");
    harness->step(1);
    auto* tile = dynamic_cast<engine::Control*>(room.child(15));
    EXPECT_NEAR(tile->size().x, 45.33, 0.01);  // square tiles
    EXPECT_NEAR(tile->size().y, 45.33, 0.01);
    auto* first = room.child(0);
    room.show_template("fungus_entry");  // same id: drawn once
    EXPECT_EQ(room.child(0), first);

    room.show_template("mirror_garden");
    harness->step(1);
    // Indices 0 to 14 are the 15 background copies, so 15 is the first piece added on top. Its
    // place and size scale per axis: a 144 x 144 square in the design becomes 136 x 85 here.
    auto* bush = dynamic_cast<engine::Control*>(room.child(15));
    EXPECT_NEAR(bush->position().x, 52.89, 0.01);
    EXPECT_NEAR(bush->position().y, 203.06, 0.01);
    EXPECT_NEAR(bush->size().x, 136.0, 0.01);
    EXPECT_NEAR(bush->size().y, 85.0, 0.01);
    auto* last_copy = dynamic_cast<engine::Control*>(room.child(14));  // 5 × 3: last row 52 high
    // Two full rows take 2 * 144 = 288 of the 340, so the last row is cut to 52.
    EXPECT_NEAR(last_copy->size().y, 52.0, 0.01);

    room.show_template("sewer_entry");
    harness->step(1);
    auto* floor = dynamic_cast<engine::Control*>(room.child(room.child_count() - 1));
    EXPECT_NEAR(floor->position().x, 39.67, 0.01);
    EXPECT_NEAR(floor->position().y, 129.86, 0.01);
    EXPECT_NEAR(floor->size().x, 595.0, 0.01);
    EXPECT_NEAR(floor->size().y, 181.81, 0.01);

    room.show_template("villa_treehouse_entry");
    harness->step(1);
    auto* picture = dynamic_cast<engine::Control*>(room.child(1));
    // Adding half of 240 gives the centre, (340, 195.97), which is (360, 332) in the design space
    // after scaling. This picture's place scales per axis while its size stays square.
    EXPECT_NEAR(picture->position().x + 120, 340.0, 0.01);
    EXPECT_NEAR(picture->position().y + 120, 195.97, 0.01);
    EXPECT_NEAR(picture->size().x, 240.0, 0.01);
}

TEST_F(TemplateFixture, OpaqueTileCellsOfATranslucentSheet) {
    harness = std::make_unique<engine::Harness>();
    // A default harness is used here, and the assertion below makes sure the real sheet was
    // loaded: a fallback image would make the comparison meaningless.
    const engine::TextureRef atlas = harness->textures().load(RoomTemplate::ATLAS);
    ASSERT_TRUE(atlas && !atlas->is_fallback());
    const engine::PixelImage* pixels = atlas->pixels();
    ASSERT_NE(pixels, nullptr);
    // Every 16 x 16 cell is judged opaque exactly when all of its pixels are.
    int opaque_cells = 0, translucent_cells = 0;
    // Cells that would reach past the right or bottom edge are skipped, so each pixel read lies
    // inside the sheet.
    for (int y = 0; y + 16 <= atlas->height(); y += 16) {
        for (int x = 0; x + 16 <= atlas->width(); x += 16) {
            bool all = true;
            for (int py = y; py < y + 16; ++py) {
                // The top byte of a pixel is its alpha. A single pixel below 255 is enough to make
                // the whole cell count as not opaque.
                for (int px = x; px < x + 16; ++px) all = all && (pixels->row(py)[px] >> 24) == 0xFF;
            }
            EXPECT_EQ(atlas->is_region_opaque(x, y, 16, 16), all) << x << "," << y;
            EXPECT_EQ(atlas->is_region_opaque(x, y, 16, 16), all);  // the remembered answer
            (all ? opaque_cells : translucent_cells) += 1;
        }
    }
    // Guards against a sheet without opaque cells, where an implementation that always answers no
    // would pass the loop.
    EXPECT_GT(opaque_cells, 0);
    // The region starts 8 pixels before the right edge and is 16 wide, so half of it lies outside.
    // The answer must be no whatever the inner half holds.
    EXPECT_FALSE(atlas->is_region_opaque(atlas->width() - 8, 0, 16, 16));  // reaches outside: no
}

TEST_F(TemplateFixture, DesignLayoutCounts) {
    RoomTemplate& room = make(720, 576, false);
    room.show_template("fungus_entry");
    // At the design size a tile is 720 / 15 = 48, and 576 / 48 = 12 rows, so 15 * 12 = 180.
    EXPECT_EQ(live(room), 180u);
    harness->step(1);
    room.show_template("mirror_entry");
    // Five copies of 136 cover 680 of the 720, so a sixth column, cut to 40, fills the rest. With
    // 576 / 144 = 4 rows that makes 24 pieces.
    EXPECT_EQ(live(room), 24u);
    auto* cut = dynamic_cast<engine::Control*>(room.child(room.child_count() - 1));
    EXPECT_NEAR(cut->size().x, 40.0, 0.01);
    for (const char* id : {"sewer_player_panel", "villa_player_panel", "school_player_stands", "japanese_player_floor"}) {
        // Clears the pieces of the previous template before the next one is shown. The order of
        // the ids matters as well: the count after the loop belongs to the last of them.
        harness->step(1);
        room.show_template(id);
        EXPECT_GT(live(room), 0u) << id;
    }
    EXPECT_EQ(live(room), 1u + 5u * 3u);  // japanese floor: backing + 5 × 3 copies over 660 × 220
}

// Writes pictures of three stages for a person to look at; the test itself checks just that each
// capture succeeded.
TEST_F(Page, Captures) {
    const char* dir = std::getenv("ORVANE_CAPTURE_DIR");
    const std::string out = dir ? dir : "/tmp";
    for (const char* stage : {"stage=1", "stage=5", "stage=47"}) {
        // Each round starts a new game, so nothing from one stage can show up in the picture of
        // the next.
        boot({stage});
        harness->step(3);
        // substr(6) drops "stage=", so "stage=47" is written as battle_page_47.png.
        const std::string path = out + "/battle_page_" + std::string(stage).substr(6) + ".png";
        EXPECT_EQ(harness->capture(path), engine::CaptureStatus::Ok) << path;
    }
}

}  // namespace
