// The equipment tables and the item factory: drop bands, the exact draw order of a drop,
// item creation, texts, scores, set bonuses and the whole-number combat profile.
#include "scripts/equipment_db.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/hash.hpp"
#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"

namespace {

using namespace orvane;
namespace db = orvane::EquipmentDB;
using engine::Record;

// Logs every draw (kind, bounds, state before the draw), then answers like ScriptedRng.
class RecordingRng : public engine::ScriptedRng {
public:
    using engine::ScriptedRng::ScriptedRng;

    // The bounds are kept so that a test can check which range was asked for, whatever number came
    // back. They mean nothing for 'f' draws and stay 0.
    struct Draw {
        char kind;  // 'f' for randf, 'i' for randi_range
        std::int64_t low;
        std::int64_t high;
        std::string state_before;
    };

    double randf() override {
        // The entry is logged before the base class draws, because the draw moves the state and
        // state_before would then hold the wrong text.
        log.push_back({'f', 0, 0, state_text()});
        return engine::ScriptedRng::randf();
    }
    std::int64_t randi_range(std::int64_t a, std::int64_t b) override {
        log.push_back({'i', a, b, state_text()});
        return engine::ScriptedRng::randi_range(a, b);
    }

    // "f" or "lo-hi" per draw, for readable comparisons.
    std::vector<std::string> shape() const {
        std::vector<std::string> out;
        for (const Draw& d : log) out.push_back(d.kind == 'f' ? "f" : std::to_string(d.low) + "-" + std::to_string(d.high));
        return out;
    }

    // Entries stand in call order, so log[n].state_before is also the state left by the first n
    // draws.
    std::vector<Draw> log;
};

// Expected draws of a shuffle that walks from the last index down to 1. Ten entries give "0-9" to
// "0-1", nine draws in all; a size of 0 or 1 gives none.
std::vector<std::string> shuffle_shape(int size) {
    std::vector<std::string> out;
    for (int i = size - 1; i >= 1; --i) out.push_back("0-" + std::to_string(i));
    return out;
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Record affix(std::string_view id, std::int64_t value, bool special = false) {
    return Record{{"id", id}, {"value", value}, {"special", special}};
}

// The set_id is the same for each piece, even where a test asks for another set: the bonus calls
// take the set from their first argument and count the pieces they are handed.
Record piece(std::string_view rarity) { return Record{{"rarity", rarity}, {"set_id", "old_guard"}}; }

// The pointers refer into the item's own affix list, so the item must outlive the result and must
// not be changed while they are in use.
std::vector<const Record*> specials_of(const Record& item) {
    std::vector<const Record*> out;
    for (const Record& a : engine::get_list(item, "affixes"))
        if (engine::get_bool(a, "special")) out.push_back(&a);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Drop rarity

TEST(EquipmentDbRarity, EveryBandSumsToHundredAndStaysBelowItsCeiling) {
    // The stages sit on both sides of each band edge, such as 10 and 11, with values below the
    // first band and far past the last to cover out-of-range input.
    for (std::int64_t stage : {-5, 0, 1, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 1000}) {
        for (bool boss : {false, true}) {
            const auto weights = db::rarity_weights(stage, boss);
            int sum = 0;
            for (int w : weights) sum += w;
            EXPECT_EQ(sum, 100) << stage << boss;
            // Weights are indexed in rarity order from white at 0 to red at 5, so 3 is purple, 4
            // is orange and 5 is red.
            EXPECT_EQ(weights[4] + weights[5], 0) << "never orange or red: " << stage;
            if (!boss) {
                EXPECT_EQ(weights[3], 0) << "normal monsters never drop purple: " << stage;
            }
        }
    }
}

TEST(EquipmentDbRarity, RollPicksTheFirstRarityWhoseRunningSumReachesTheRoll) {
    struct Case {
        std::int64_t stage;
        bool boss;
        std::int64_t roll;
        std::string_view rarity;
    };
    // For a normal monster at stage 60 the running sums are 10, 60 and 100, so a roll of 10 is
    // still white and 11 is already green. The stage 40 boss has no white share: its sum of 0 does
    // not reach a roll of 1, so that roll lands on green.
    const std::vector<Case> cases = {
        {60, false, 1, "white"},  {60, false, 10, "white"}, {60, false, 11, "green"},
        {60, false, 60, "green"}, {60, false, 61, "blue"},  {60, false, 100, "blue"},
        {40, true, 1, "green"},   {40, true, 40, "green"},  {40, true, 41, "blue"},
        {40, true, 90, "blue"},   {40, true, 91, "purple"}, {40, true, 100, "purple"},
        {10, false, 80, "white"}, {10, false, 100, "green"}, {11, false, 98, "blue"},
        {1, true, 91, "blue"},    {11, true, 99, "purple"},
    };
    for (const Case& c : cases) {
        engine::ScriptedRng rng;
        // A fresh generator with one queued number makes that number the rarity roll, so no case
        // depends on the one before it.
        rng.queue_int(c.roll);
        EXPECT_EQ(db::roll_rarity(rng, c.stage, c.boss), c.rarity) << c.stage << " " << c.boss << " " << c.roll;
    }
}

// ---------------------------------------------------------------------------------------------
// Draw order

TEST(EquipmentDbDraws, BossDropDrawsRaritySlotShufflesAffixesInOrder) {
    // The queued answers fix the rarity, the pet check and the slot; the draws after them are not
    // queued, so the affixes are checked by range and not by exact value.
    RecordingRng rng(7);
    rng.queue_int(60);    // stage 60 boss: blue
    rng.queue_real(0.5);  // not a pet
    rng.queue_int(4);     // boots
    const Record item = db::roll_drop(rng, 60, true, "eq_00000001");

    ASSERT_EQ(engine::get_text(item, "slot"), "boots");
    ASSERT_EQ(engine::get_text(item, "rarity"), "blue");
    const Record& affixes = engine::get_list(item, "affixes");
    // Blue takes two normal affixes and no special.
    ASSERT_EQ(affixes.size(), 2u);
    std::vector<std::string> value_draws;
    for (const Record& a : affixes) {
        const auto* def = &*std::find_if(db::AFFIX_DEFS.begin(), db::AFFIX_DEFS.end(),
                                         [&](const AffixDef& d) { return d.id == engine::get_text(a, "id"); });
        // Column 2 of the ranges belongs to blue. The expected bounds are collected in the order
        // of the item's affixes, so the shape comparison also shows that values are drawn in list
        // order.
        value_draws.push_back(std::to_string(def->ranges[2].low) + "-" + std::to_string(def->ranges[2].high));
        EXPECT_GE(engine::get_int(a, "value"), def->ranges[2].low);
        EXPECT_LE(engine::get_int(a, "value"), def->ranges[2].high);
    }
    // Fifteen draws in all: three for rarity, pet check and slot, nine to shuffle the ten boots
    // affixes, two for values and one to shuffle the two specials. That last shuffle happens
    // although blue keeps no special. Adding, dropping or moving a draw changes each item that
    // follows from the same seed.
    EXPECT_EQ(rng.shape(), concat({{"1-100", "f", "0-4"}, shuffle_shape(10), value_draws, shuffle_shape(2)}));
}

TEST(EquipmentDbDraws, SetHashUsesTheStateAfterRarityAndSlotDraws) {
    // The seeds also switch between normal and boss drops, and the test follows whichever kind of
    // item comes out, pet or armour.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        RecordingRng rng(seed);
        const Record item = db::roll_drop(rng, 25, seed % 2 == 0, "eq_00000042");
        const bool pet = engine::get_text(item, "slot") == "pet";
        // A pet has used two draws by now, the rarity and the pet check; armour has used a third
        // for its slot. The log entry at this index is therefore the first draw of the pool
        // shuffle.
        const std::size_t first_shuffle_draw = pet ? 2 : 3;
        ASSERT_GT(rng.log.size(), first_shuffle_draw);
        // The hashed text is the item id, a colon and the generator state, with ":pet" added for
        // pets. Changing the text or reading the state at another moment would give the same seed
        // a different set or pet type.
        const std::string text = "eq_00000042:" + rng.log[first_shuffle_draw].state_before + (pet ? ":pet" : "");
        const auto hash = static_cast<std::size_t>(engine::stable_hash(text));
        if (pet) {
            // The hash is reduced by the table length, 4 pet types here and 5 sets below, so the
            // order of both id tables decides the outcome. The field of the other kind stays
            // empty.
            EXPECT_EQ(engine::get_text(item, "pet_type"), db::PET_TYPE_IDS[hash % 4]) << seed;
            EXPECT_EQ(engine::get_text(item, "set_id"), "");
        } else {
            EXPECT_EQ(engine::get_text(item, "set_id"), db::SET_IDS[hash % 5]) << seed;
            EXPECT_EQ(engine::get_text(item, "pet_type"), "");
        }
    }
}

TEST(EquipmentDbDraws, ForcedPetSlotTakesNoSlotDrawButKeepsTheBand) {
    RecordingRng rng(3);
    rng.queue_int(95);  // normal stage 60: blue
    const Record item = db::roll_drop(rng, 60, false, "eq_00000002", "pet");
    EXPECT_EQ(engine::get_text(item, "slot"), "pet");
    EXPECT_EQ(engine::get_text(item, "rarity"), "blue");
    const auto shape = rng.shape();
    // With the slot given, the pet check is skipped too, so no real number is drawn.
    EXPECT_EQ(std::count(shape.begin(), shape.end(), "f"), 0);
    EXPECT_EQ(shape.front(), "1-100");
    EXPECT_EQ(shape.size(), 1u + 5u + 2u + 2u);  // rarity, pool shuffle, two values, specials shuffle
}

TEST(EquipmentDbDraws, CreateItemTakesBothShufflesAtEveryRarity) {
    struct Case {
        std::string_view slot;
        std::string_view rarity;
        int pool;
        int normal;
        int specials_listed;
        int specials_taken;
    };
    // The columns after the rarity are the size of the slot's affix pool, the normal affixes
    // taken, the specials the slot offers and the specials kept. White keeps nothing, purple only
    // normal affixes, orange adds one special and red two.
    const std::vector<Case> cases = {
        {"helmet", "white", 6, 0, 3, 0}, {"chest", "purple", 5, 3, 2, 0}, {"legs", "orange", 5, 3, 2, 1},
        {"boots", "red", 10, 3, 2, 2},   {"pet", "orange", 6, 3, 3, 1},   {"bracers", "green", 6, 1, 2, 0},
    };
    for (const Case& c : cases) {
        RecordingRng rng(11);
        const Record item = db::create_item(rng, "eq_00000003", c.slot, c.rarity);
        // A shuffle of n entries costs n - 1 draws and each normal affix one more, while specials
        // take no value draw. A purple chest needs 4 + 3 + 1 = 8, and a white helmet still needs 5
        // + 0 + 2 = 7 though it ends up without affixes.
        EXPECT_EQ(rng.log.size(), static_cast<std::size_t>(c.pool - 1 + c.normal + c.specials_listed - 1))
            << c.slot << " " << c.rarity;
        // No set was passed in, so it comes from a hash, which must not use up a draw.
        EXPECT_EQ(rng.shape().front(), "0-" + std::to_string(c.pool - 1)) << "no draw before the pool shuffle";
        const auto& affixes = engine::get_list(item, "affixes");
        EXPECT_EQ(affixes.size(), static_cast<std::size_t>(c.normal + c.specials_taken)) << c.slot;
        EXPECT_EQ(specials_of(item).size(), static_cast<std::size_t>(c.specials_taken)) << c.slot;
        for (std::size_t i = 0; i < affixes.size(); ++i)  // normal affixes first, then specials
            EXPECT_EQ(engine::get_bool(affixes[i], "special"), i >= static_cast<std::size_t>(c.normal));
    }
}

// ---------------------------------------------------------------------------------------------
// Item creation

TEST(EquipmentDbCreate, ChestAffixesAndSpecialsByRarity) {
    const std::set<std::string> pool = {"start_hp", "heal_pct", "boss_pct", "cost_buffer_pct", "original_pct"};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Rng rng(seed);
        const Record purple = db::create_item(rng, "eq_1", "chest", "purple");
        std::set<std::string> ids;
        for (const Record& a : engine::get_list(purple, "affixes")) ids.insert(engine::get_text(a, "id"));
        // Three distinct ids for three affixes mean that none is picked twice.
        EXPECT_EQ(ids.size(), 3u);
        for (const std::string& id : ids) EXPECT_TRUE(pool.count(id)) << id;

        const Record orange = db::create_item(rng, "eq_2", "chest", "orange");
        const auto orange_specials = specials_of(orange);
        ASSERT_EQ(orange_specials.size(), 1u);
        const std::string id = engine::get_text(*orange_specials[0], "id");
        // Special values are fixed by rarity. From orange to red cost_cycle falls from 4 to 3
        // while heal_solidify climbs from 20 to 35, so a higher number is not the stronger one for
        // each special.
        EXPECT_EQ(engine::get_int(*orange_specials[0], "value"), id == "cost_cycle" ? 4 : 20);
        EXPECT_TRUE(id == "cost_cycle" || id == "heal_solidify");

        const Record red = db::create_item(rng, "eq_3", "chest", "red");
        std::set<std::pair<std::string, std::int64_t>> red_specials;
        for (const Record* s : specials_of(red)) red_specials.insert({engine::get_text(*s, "id"), engine::get_int(*s, "value")});
        // Red keeps both chest specials, but their order depends on the shuffle, so they are
        // compared as a set.
        EXPECT_EQ(red_specials, (std::set<std::pair<std::string, std::int64_t>>{{"cost_cycle", 3}, {"heal_solidify", 35}}));
        EXPECT_EQ(engine::get_list(red, "affixes").size(), 5u);
        EXPECT_EQ(engine::get_int(red, "main_value"), 18);
    }
}

TEST(EquipmentDbCreate, RecordFieldsAndFallbacks) {
    engine::Rng rng(5);
    // An unknown slot becomes a helmet and an unknown rarity becomes white, so the call still
    // yields a complete item.
    const Record odd = db::create_item(rng, "eq_00000009", "gloves", "gold");
    EXPECT_EQ(engine::get_text(odd, "slot"), "helmet");
    EXPECT_EQ(engine::get_text(odd, "rarity"), "white");
    EXPECT_EQ(engine::get_text(odd, "main_id"), "start_hp");
    EXPECT_EQ(engine::get_int(odd, "main_value"), 1);
    EXPECT_TRUE(engine::get_list(odd, "affixes").empty());
    // The default passed here is the opposite of the expected value, so the check fails if the
    // field is absent. The "x" defaults in this test work the same way.
    EXPECT_FALSE(engine::get_bool(odd, "locked", true));
    EXPECT_EQ(engine::get_text(odd, "id"), "eq_00000009");
    EXPECT_EQ(engine::get_text(odd, "pet_type", "x"), "");

    // The last argument names the set for armour and the pet type for pets. A known value is used
    // as given, without hashing.
    const Record guard = db::create_item(rng, "eq_1", "legs", "blue", "old_guard");
    EXPECT_EQ(engine::get_text(guard, "set_id"), "old_guard");
    EXPECT_EQ(engine::get_text(guard, "name"), "旧卫腿甲");
    EXPECT_EQ(engine::get_text(guard, "main_id"), "aoe_original_pct");

    const Record mouse = db::create_item(rng, "eq_2", "pet", "green", "moss_mouse");
    EXPECT_EQ(engine::get_text(mouse, "pet_type"), "moss_mouse");
    EXPECT_EQ(engine::get_text(mouse, "name"), "苔帽团鼠");
    EXPECT_EQ(engine::get_text(mouse, "set_id", "x"), "");

    // A set id is no pet type: the pet's type is hashed from the id and the state.
    const std::string state = rng.state_text();
    const Record pet = db::create_item(rng, "eq_3", "pet", "green", "old_guard");
    // The state was read before the call, because the draws inside create_item move it on and the
    // hash would no longer match.
    const auto hash = static_cast<std::size_t>(engine::stable_hash("eq_3:" + state + ":pet"));
    EXPECT_EQ(engine::get_text(pet, "pet_type"), db::PET_TYPE_IDS[hash % 4]);
}

TEST(EquipmentDbCreate, AffixValuesStayInTheirRarityRange) {
    engine::Rng rng(99);
    for (int n = 0; n < 300; ++n) {
        // The slot changes with each item and the rarity after every six, so 36 items cover each
        // pairing once and 300 items run through the whole grid eight times.
        const auto slot = db::SLOTS[static_cast<std::size_t>(n) % 6];
        const auto rarity = db::RARITIES[static_cast<std::size_t>(n / 6) % 6];
        const Record item = db::create_item(rng, "eq_x", slot, rarity);
        const auto r = static_cast<std::size_t>(db::rarity_index(rarity));
        for (const Record& a : engine::get_list(item, "affixes")) {
            // Specials do not follow the per-rarity ranges checked below, so they are passed over.
            if (engine::get_bool(a, "special")) continue;
            const auto def = std::find_if(db::AFFIX_DEFS.begin(), db::AFFIX_DEFS.end(),
                                          [&](const AffixDef& d) { return d.id == engine::get_text(a, "id"); });
            // The result must be a real row before it is dereferenced below.
            ASSERT_NE(def, db::AFFIX_DEFS.end());
            EXPECT_GE(engine::get_int(a, "value"), def->ranges[r].low);
            EXPECT_LE(engine::get_int(a, "value"), def->ranges[r].high);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Lookups, names, texts, icons

TEST(EquipmentDbLookups, RaritiesCostsColoursAndPets) {
    EXPECT_EQ(db::rarity_index("red"), 5);
    // An unknown rarity gives -1, so the result has to be checked before it is used as an array
    // index.
    EXPECT_EQ(db::rarity_index("gold"), -1);
    EXPECT_EQ(db::next_rarity("orange"), "red");
    EXPECT_EQ(db::next_rarity("red"), "");
    EXPECT_EQ(db::next_rarity("gold"), "");
    // Only purple and orange have a price. A zero therefore also stands for rarities without one
    // and for unknown names, and does not by itself show that a fusion is possible.
    const std::vector<std::tuple<std::string_view, int, int>> costs = {
        {"white", 0, 0}, {"blue", 0, 0}, {"purple", 30, 0}, {"orange", 80, 1}, {"red", 0, 0}, {"gold", 0, 0}};
    for (const auto& [rarity, coins, cores] : costs) {
        EXPECT_EQ(db::fusion_coin_cost(rarity), coins) << rarity;
        EXPECT_EQ(db::fusion_core_cost(rarity), cores) << rarity;
    }
    EXPECT_EQ(db::rarity_color("orange"), (Rgb{0xff, 0xaa, 0x3c}));
    EXPECT_EQ(db::rarity_color("white"), (Rgb{0xf2, 0xe7, 0xd5}));
    EXPECT_EQ(db::rarity_color("gold"), (Rgb{0xff, 0xff, 0xff}));
    EXPECT_EQ(db::rarity_name("red"), "逆时");
    EXPECT_EQ(db::armor_set_name("mine_duty"), "矿勤");
    // An unknown set reads as the scavenger set.
    EXPECT_EQ(db::armor_set_name("nope"), "拾荒");

    const PetDef& sparrow = db::pet_definition("rain_sparrow");
    EXPECT_EQ(sparrow.preferred_crop, "beet");
    EXPECT_EQ(sparrow.chase_hits, 3);
    EXPECT_DOUBLE_EQ(sparrow.chase_per_level, 0.65);
    EXPECT_EQ(sparrow.icon, "assets/equipment/pets/rain_sparrow.png");
    // The same address on both sides shows that an unknown type gets the default pet's own row.
    EXPECT_EQ(&db::pet_definition("dragon"), &db::pet_definition(db::DEFAULT_PET_TYPE));
    EXPECT_EQ(db::pet_name("pipe_mole"), "管尾鼹兽");
    // Both tables must keep the same order, and each icon path must follow from the type id.
    for (std::size_t i = 0; i < db::PET_DEFS.size(); ++i) {
        EXPECT_EQ(db::PET_DEFS[i].type, db::PET_TYPE_IDS[i]);
        EXPECT_EQ(db::PET_DEFS[i].icon, "assets/equipment/pets/" + std::string(db::PET_TYPE_IDS[i]) + ".png");
    }
}

TEST(EquipmentDbTexts, NamesStatLinesAndAffixTexts) {
    EXPECT_EQ(db::item_name("helmet", "scavenger"), "拾荒头盔");
    // An unknown slot gets a general word for equipment here, whereas create_item turns it into a
    // helmet.
    EXPECT_EQ(db::item_name("gloves", "pipe_service"), "管务装备");
    EXPECT_EQ(db::item_name("pet", "", "moss_mouse"), "苔帽团鼠");
    EXPECT_EQ(db::item_name("pet", ""), "背篓菌宠");

    EXPECT_EQ(db::main_text(Record{{"slot", "chest"}, {"main_value", 18}}), "初始生命 +18");
    EXPECT_EQ(db::main_text(Record{{"slot", "boots"}, {"main_value", 8}}), "转动成本缓冲 +8%");
    EXPECT_EQ(db::main_text(Record{{"slot", "gloves"}, {"main_value", 2}}), "主属性 +2%");

    // The special flag chooses the wording, so an affix with a sentence of its own must carry it.
    // Ids without a known text fall back to the raw id and the value, with no percent sign.
    const std::vector<std::pair<Record, std::string_view>> affixes = {
        {affix("time_rewind", 8, true), "每轮累计 8 段时针，下一转成本 -1"},
        {affix("pair_overdrive", 20, true), "对子匹配奖励 +20%"},
        {affix("blade_echo", 10, true), "裂刃原始攻击追加 10% 次生伤害"},
        {affix("mystery", 3, true), "mystery +3"},
        {affix("boss_pct", 2), "Boss 伤害 +2%"},
        {affix("start_hp", 5), "初始生命 +5"},
        {affix("luck", 4), "luck +4"},
    };
    for (const auto& [a, text] : affixes) EXPECT_EQ(db::affix_text(a), text);

    EXPECT_EQ(db::set_bonus_text({5, "start_hp", 5}), "初始生命 +5");
    EXPECT_EQ(db::set_bonus_text({3, "boss_pct", 3}), "Boss 伤害 +3%");
    // Unknown ids get a percent sign here, unlike in affix_text, where the same id reads "luck
    // +4".
    EXPECT_EQ(db::set_bonus_text({2, "luck", 1}), "luck +1%");
}

TEST(EquipmentDbTexts, IconPathsComeFromTheTables) {
    // The scavenger set uses the plain folder, and an unknown set falls back to it. An unknown
    // slot takes the helmet picture within the given set, and an unknown pet type takes the
    // default pet's picture.
    const std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> cases = {
        {"helmet", "scavenger", "assets/equipment/helmet.png"},
        {"boots", "mine_duty", "assets/equipment/sets/mine_duty/boots.png"},
        {"gloves", "old_guard", "assets/equipment/sets/old_guard/helmet.png"},
        {"legs", "nope", "assets/equipment/legs.png"},
        {"pet", "moss_mouse", "assets/equipment/pets/moss_mouse.png"},
        {"pet", "nope", "assets/equipment/pets/basket_fungus.png"},
    };
    for (const auto& [slot, variant, path] : cases) EXPECT_EQ(db::icon_path(slot, variant), path);
    EXPECT_EQ(db::icon_path("chest"), "assets/equipment/chest.png");

    EXPECT_EQ(db::item_icon_path(Record::object()), "assets/equipment/helmet.png");
    EXPECT_EQ(db::item_icon_path(Record{{"slot", "pet"}}), "assets/equipment/pets/basket_fungus.png");
    // The stored icon text is ignored: the path is built again from slot and set_id, so a changed
    // record cannot name a file of its own.
    const Record tampered = {{"slot", "chest"}, {"set_id", "filter_fungus"}, {"icon", "../../etc/passwd"}};
    EXPECT_EQ(db::item_icon_path(tampered), "assets/equipment/sets/filter_fungus/chest.png");
}

TEST(EquipmentDbItems, ScoreCountsRarityMainValueAndSpecialsTwentyTimes) {
    EXPECT_EQ(db::item_score(Record{{"rarity", "white"}, {"main_value", 2}, {"affixes", Record::array()}}), 20);
    const Record orange = {{"rarity", "orange"},
                           {"main_value", 10},
                           {"affixes", Record::array({affix("start_hp", 6), affix("heal_solidify", 20, true)})}};
    // The rarity index counts 10000 a step, the main value ten times, normal affixes once and
    // specials twenty times: 4 × 10000 + 10 × 10 + 6 + 20 × 20 = 40506.
    EXPECT_EQ(db::item_score(orange), 40000 + 100 + 6 + 400);
    // An unknown rarity keeps its index of -1 and so scores below white; it is not read as white
    // here. A missing affix list adds nothing.
    EXPECT_EQ(db::item_score(Record{{"rarity", "gold"}, {"main_value", 1}}), -10000 + 10);
}

TEST(EquipmentDbItems, NormaliseRepairsSetAndPetTypeAndRenames) {
    Record armour = {{"id", "eq_00000077"}, {"slot", "bracers"}, {"name", "old"}, {"main_value", 3}};
    // The copy is taken before the first call, so both records start without a set and must arrive
    // at the same one.
    Record again = armour;
    db::normalize_item(armour);
    db::normalize_item(again);
    const std::string set = engine::get_text(armour, "set_id");
    // The hash uses the id alone, with no generator state, so repairing the same item again gives
    // the same set. This differs from create_item, which mixes the state in.
    EXPECT_EQ(set, db::SET_IDS[static_cast<std::size_t>(engine::stable_hash("eq_00000077")) % 5]);
    EXPECT_EQ(engine::get_text(again, "set_id"), set);
    EXPECT_EQ(engine::get_text(armour, "name"), db::armor_set_name(set) + "护臂");
    EXPECT_EQ(engine::get_int(armour, "main_value"), 3);

    Record no_id = {{"set_id", "bogus"}};  // missing slot reads as a helmet, missing id as "equipment"
    db::normalize_item(no_id);
    const std::string hashed = std::string(db::SET_IDS[static_cast<std::size_t>(engine::stable_hash("equipment")) % 5]);
    EXPECT_EQ(engine::get_text(no_id, "set_id"), hashed);
    EXPECT_EQ(engine::get_text(no_id, "name"), db::armor_set_name(hashed) + "头盔");

    Record pet = {{"id", "eq_1"}, {"slot", "pet"}, {"set_id", "old_guard"}, {"pet_type", "dragon"}};
    db::normalize_item(pet);
    // An unknown pet type becomes the default pet instead of being hashed, and the stray armour
    // set is cleared.
    EXPECT_EQ(engine::get_text(pet, "pet_type"), "basket_fungus");
    EXPECT_EQ(engine::get_text(pet, "set_id", "x"), "");
    EXPECT_EQ(engine::get_text(pet, "name"), "背篓菌宠");

    Record not_a_record = Record::array({1, 2});
    // A value that is not an object comes back unchanged.
    EXPECT_EQ(db::normalize_item(not_a_record), Record::array({1, 2}));
}

// ---------------------------------------------------------------------------------------------
// Set bonuses

TEST(EquipmentDbSets, EntriesFollowPiecesAndPower) {
    // One piece is below the first step of two, and an unknown set gives no entries however many
    // pieces are passed.
    EXPECT_TRUE(db::set_bonus_entries("scavenger", {piece("red")}).empty());
    EXPECT_TRUE(db::set_bonus_entries("unknown", {piece("red"), piece("red")}).empty());
    EXPECT_EQ(db::set_bonus_entries("scavenger", {piece("white"), piece("white")}),
              (std::vector<SetBonusEntry>{{2, "start_hp", 1}}));
    // Five pieces reach all three steps, and the entries are listed from the smallest step up.
    const std::vector<Record> five_red(5, piece("red"));
    EXPECT_EQ(db::set_bonus_entries("old_guard", five_red),
              (std::vector<SetBonusEntry>{{2, "start_hp", 5}, {3, "original_pct", 3}, {5, "boss_pct", 3}}));
    // Four pieces: 2- and 3-piece entries; power 4+6+9+1 = 20, rarity missing counts as white.
    const std::vector<Record> four = {piece("purple"), piece("orange"), piece("red"), Record::object()};
    // The five-piece entry is left out at four pieces; the shared power only sets how large the
    // reached entries are.
    EXPECT_EQ(db::set_bonus_entries("filter_fungus", four),
              (std::vector<SetBonusEntry>{{2, "heal_pct", 2}, {3, "secondary_pct", 1}}));

    // Below the first step the text counts towards two pieces and lists no bonus.
    EXPECT_EQ(db::set_progress_text("mine_duty", {piece("blue")}), "矿勤套装 1/2");
    EXPECT_EQ(db::set_progress_text("old_guard", five_red), "旧卫套装 5/5：初始生命 +5 · 全部原始伤害 +3% · Boss 伤害 +3%");

    const Record bonus = SetBonus{"old_guard", 2, {{2, "start_hp", 2}}}.to_record();
    EXPECT_EQ(bonus, Record::parse(R"({"set_id":"old_guard","pieces":2,"entries":[{"pieces":2,"id":"start_hp","value":2}]})"));
}

// ---------------------------------------------------------------------------------------------
// Snapshot stats and the combat profile

TEST(EquipmentDbSnapshot, EmptySnapshotAndStatRouting) {
    Record snapshot = db::empty_combat_snapshot();
    EXPECT_EQ(snapshot, Record::parse(R"({"start_hp":0,"single_original_pct":0,"aoe_original_pct":0,
        "original_pct":0,"secondary_pct":0,"boss_pct":0,"heal_pct":0,"cost_buffer_pct":0,
        "icon_pct":{"blade":0,"fire":0,"frost":0,"time":0,"vortex":0},
        "pattern_pct":{"pair":0,"triple":0,"different":0},"specials":{},"set_bonuses":[]})"));
    // Icon and pattern ids lose their "_pct" ending and are added inside the nested records, not
    // at the top level.
    db::add_snapshot_stat(snapshot, "fire_pct", 3);
    db::add_snapshot_stat(snapshot, "triple_pct", 2);
    db::add_snapshot_stat(snapshot, "start_hp", 4);
    // A repeated stat adds to what is there: 4 + 1 = 5.
    db::add_snapshot_stat(snapshot, "start_hp", 1);
    db::add_snapshot_stat(snapshot, "luck_pct", 7);    // unknown ids get their own key
    db::add_snapshot_stat(snapshot, "specials", 9);    // never replaces one of the records
    db::add_snapshot_stat(snapshot, "icon_pct", 9);
    EXPECT_EQ(snapshot["icon_pct"]["fire"], 3);
    EXPECT_EQ(snapshot["pattern_pct"]["triple"], 2);
    EXPECT_EQ(snapshot["start_hp"], 5);
    EXPECT_EQ(snapshot["luck_pct"], 7);
    EXPECT_TRUE(snapshot["specials"].is_object());
    EXPECT_TRUE(snapshot["icon_pct"].is_object());
}

TEST(EquipmentDbProfile, WeightsRoundHalfAwayFromZeroInWholeNumbers) {
    struct Case {
        const char* snapshot;
        CombatProfile expected;
    };
    // Each expected triple is survival, single target and area. Terms are rounded one by one
    // before they are summed, so a heal_pct of 10 gives 3.5 and counts as 4. Icon shares are
    // averaged by group: blade, frost and time feed single target, so 1 / 3 rounds to 0, while
    // fire and vortex feed area, so 3 / 2 rounds to 2.
    const std::vector<Case> cases = {
        {R"({})", {0, 0, 0}},
        {R"({"specials":{"triple_overdrive":30}})", {0, 11, 11}},  // 10.5
        {R"({"specials":{"first_charm":30}})", {0, 8, 8}},         // 7.5
        {R"({"specials":{"charm_repeat":1}})", {0, 1, 1}},         // 0.25, at least 1
        {R"({"specials":{"cost_cycle":3,"fire_burst":14,"blade_echo":18}})", {1, 11, 8}},
        {R"({"heal_pct":90})", {32, 0, 0}},                        // 31.5: a double gives 31.4999
        {R"({"heal_pct":10,"cost_buffer_pct":5,"start_hp":7})", {7 + 4 + 3, 0, 0}},
        {R"({"secondary_pct":5,"boss_pct":2,"original_pct":1})", {0, 1 + 2 + 1, 1 + 2 + 1}},
        {R"({"pattern_pct":{"pair":1,"triple":1,"different":0}})", {0, 1, 1}},  // 0.67
        {R"({"icon_pct":{"blade":1,"frost":0,"time":0,"fire":1,"vortex":2},
             "single_original_pct":2,"aoe_original_pct":5})", {0, 2 + 0, 5 + 2}},  // 0.33, 1.5
        {R"({"icon_pct":{"blade":2,"frost":0,"time":0}})", {0, 1, 0}},  // 0.67
    };
    for (const Case& c : cases) {
        const CombatProfile p = db::combat_profile(Record::parse(c.snapshot));
        EXPECT_EQ(p, c.expected) << c.snapshot << " -> " << p.survival << "," << p.single << "," << p.aoe;
    }
    // These numbers do not fit a 64-bit integer, so they have to be limited before they are
    // converted.
    const Record huge = {{"start_hp", 1e300}, {"heal_pct", -1e300}, {"specials", {{"x", 1e300}}}};
    const CombatProfile clamped = db::combat_profile(huge);  // no overflow, whatever the record holds
    // Health and healing count only towards survival, so the positive single-target value comes
    // from the special "x": an unknown special still adds to the profile.
    EXPECT_GT(clamped.single, 0);
}

}  // namespace
