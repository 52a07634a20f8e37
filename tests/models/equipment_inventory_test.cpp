// The equipment inventory: drops and pet pity, fusion, auto-equip, the combat snapshot, set
// transitions, and save/restore of damaged sections.
#include "scripts/equipment_inventory.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"

namespace {

using namespace orvane;
namespace db = orvane::EquipmentDB;
using engine::Record;

// Upper bound the restore tests expect for a loaded counter, main value or affix value. Serials
// taken from a counter at this bound print as 1000000000.
constexpr std::int64_t MAX_STORED = db::MAX_STORED_NUMBER;

// Special affixes are expected under "specials" in the combat snapshot, keyed by id, while plain
// ones add to a numeric stat such as start_hp or blade_pct.
Record affix(std::string_view id, std::int64_t value, bool special = false) {
    return Record{{"id", id}, {"value", value}, {"special", special}};
}

// An inventory over a scripted generator the test keeps a handle to.
struct Scripted {
    // The raw pointer has to be taken before the move, because afterwards the inventory owns the
    // generator and the local is empty. The handle stays valid only while the inventory lives. The
    // signal handler captures this, so an instance must stay where it was constructed; moving it
    // would leave the handler counting into the old object.
    Scripted() {
        auto owned = std::make_unique<engine::ScriptedRng>(17);
        rng = owned.get();
        inventory = std::make_unique<EquipmentInventory>(std::move(owned));
        inventory->changed.connect([this] { ++changes; });
    }
    engine::ScriptedRng* rng = nullptr;
    std::unique_ptr<EquipmentInventory> inventory;
    int changes = 0;
};

// Adds an item and pins its main value and affixes, so scores and sums are known.
std::string add(EquipmentInventory& inv, std::string_view slot, std::string_view rarity, std::string_view set = "",
                std::int64_t main_value = -1, Record affixes = Record::array()) {
    // The set argument doubles as the pet type when the slot is "pet", which is how the pet tests
    // pick a species.
    const std::string id = engine::get_text(inv.add_item(slot, rarity, set), "id");
    // find_item hands back a pointer to the stored record, so the assignments below change the
    // inventory itself and raise no signal of their own.
    EquipmentItem* item = inv.find_item(id);
    // The default of -1 keeps the value rolled by add_item. Zero is a real value that callers pin,
    // so the check accepts it. Affixes, by contrast, are replaced on each call, by an empty list
    // unless the caller passes one.
    if (main_value >= 0) (*item)["main_value"] = main_value;
    (*item)["affixes"] = std::move(affixes);
    return id;
}

// Turns every whole number into a real, as the save file's JSON hands them back.
Record as_reals(const Record& record) {
    // Whole numbers become doubles, so 3 turns into 3.0. Text, booleans and null fall through and
    // come back as plain copies.
    if (record.is_number_integer()) return static_cast<double>(record.get<std::int64_t>());
    // The copy keeps the container's shape and keys; the loop then overwrites its children
    // recursively, which also reaches numbers inside nested affix lists.
    Record copy = record;
    if (record.is_object() || record.is_array())
        for (auto it = copy.begin(); it != copy.end(); ++it) *it = as_reals(*it);
    return copy;
}

// A complete, valid item as a save would hold it. Tests then damage or erase single fields, so a
// repair they observe can be traced to that one change.
Record item_record(std::string_view id, std::string_view slot, std::string_view rarity = "blue",
                   std::string_view set = "scavenger") {
    return Record{{"id", id},           {"slot", slot},         {"rarity", rarity},
                  {"set_id", set},      {"pet_type", ""},       {"name", "x"},
                  {"main_id", "start_hp"}, {"main_value", 3},   {"affixes", Record::array()},
                  {"locked", false}};
}

// Wraps items in a section of an accepted version. Keys in extra are written last, so they win
// over the defaults if they collide.
Record section(Record items, Record extra = Record::object()) {
    Record saved = {{"version", 3}, {"items", std::move(items)}};
    for (auto it = extra.begin(); it != extra.end(); ++it) saved[it.key()] = it.value();
    return saved;
}

// Keeps the input order, which lets tests check ranking and insertion order as well as membership.
std::vector<std::string> ids_of(const std::vector<EquipmentItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(engine::get_text(item, "id"));
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Drops and pet pity

TEST(EquipmentInventoryDrops, FourBossArmourDropsForceAPetWithoutASlotDraw) {
    // The pity counter goes up by one per boss drop that is not a pet: 1, 2, 3, 4. At 4 the next
    // boss drop must be a pet, and the counter returns to 0.
    Scripted s;
    auto& inv = *s.inventory;
    for (int n = 1; n <= 4; ++n) {
        s.rng->queue_real(0.9);  // armour
        const Record item = inv.add_drop(12, true);
        EXPECT_NE(engine::get_text(item, "slot"), "pet");
        EXPECT_EQ(inv.pet_pity(), n);
    }
    // This value stays in the queue if the forced path skips the slot roll. Had the roll happened,
    // 0.9 would have given armour and left no reals behind.
    s.rng->queue_real(0.9);  // would be armour, but must not be drawn
    const Record fifth = inv.add_drop(12, true);
    EXPECT_EQ(engine::get_text(fifth, "slot"), "pet");
    EXPECT_EQ(s.rng->reals_left(), 1u) << "the forced pet takes no slot draw";
    EXPECT_EQ(inv.pet_pity(), 0);
    EXPECT_EQ(inv.items().size(), 5u);
    // Serials start at 1 and are padded to eight digits, so the fifth item carries 5. The signal
    // count below shows one change per drop.
    EXPECT_EQ(engine::get_text(inv.items().back(), "id"), "eq_00000005");
    EXPECT_EQ(s.changes, 5);
}

// Pity belongs to boss drops: a normal monster neither raises it, nor resets it with a lucky pet,
// nor benefits when it is full.
TEST(EquipmentInventoryDrops, ChancePetResetsAndNormalDropsLeaveThePity) {
    Scripted s;
    auto& inv = *s.inventory;
    for (double slot_roll : {0.9, 0.9, 0.9}) {
        s.rng->queue_real(slot_roll);
        inv.add_drop(30, true);
    }
    ASSERT_EQ(inv.pet_pity(), 3);
    // A low slot roll means a pet. The counter must still read 3 after this pet and the armour
    // drop that follows, both from normal monsters.
    s.rng->queue_real(0.04);  // pet from a normal monster
    EXPECT_EQ(engine::get_text(inv.add_drop(30, false), "slot"), "pet");
    s.rng->queue_real(0.9);
    EXPECT_NE(engine::get_text(inv.add_drop(30, false), "slot"), "pet");
    EXPECT_EQ(inv.pet_pity(), 3);
    s.rng->queue_real(0.1);  // a chance pet from a boss
    EXPECT_EQ(engine::get_text(inv.add_drop(30, true), "slot"), "pet");
    EXPECT_EQ(inv.pet_pity(), 0);

    // With the pity full, normal monsters are never forced.
    for (int n = 0; n < 4; ++n) {
        s.rng->queue_real(0.9);
        inv.add_drop(30, true);
    }
    // Pity stands at 4, so a boss would force a pet here. The normal monster still uses its slot
    // roll, and 0.9 yields armour.
    s.rng->queue_real(0.9);
    EXPECT_NE(engine::get_text(inv.add_drop(30, false), "slot"), "pet");
    EXPECT_EQ(inv.pet_pity(), 4);
}

// Equality is checked on whole item records, so any difference in the order or number of draws
// between equal seeds shows up.
TEST(EquipmentInventoryDrops, SameSeedSameDropsAndRestoredGeneratorContinues) {
    EquipmentInventory a(5), b(5);
    for (int n = 0; n < 20; ++n) EXPECT_EQ(a.add_drop(n * 3, n % 4 == 0), b.add_drop(n * 3, n % 4 == 0));

    // The seed 999 differs from the source on purpose: matching later drops are then possible only
    // if restoring replaced the generator's state.
    EquipmentInventory restored(999);
    ASSERT_TRUE(restored.restore_data(as_reals(a.save_data())));
    EXPECT_EQ(restored.save_data(), a.save_data());
    // The next boss drop depends on the generator, the pity and the id counter together, so equal
    // records show that the three were carried over.
    EXPECT_EQ(restored.add_drop(44, true), a.add_drop(44, true));
    EXPECT_EQ(restored.add_item("chest", "red"), a.add_item("chest", "red"));
}

// ---------------------------------------------------------------------------------------------
// Cores, locks, equip

TEST(EquipmentInventoryBasics, CoresLocksAndEquip) {
    Scripted s;
    auto& inv = *s.inventory;
    // Adding zero or a negative amount is ignored without a signal, so it cannot be used to take
    // cores away.
    inv.add_inverse_time_cores(0);
    inv.add_inverse_time_cores(-3);
    EXPECT_EQ(s.changes, 0);
    inv.add_inverse_time_cores(1);
    // Spending zero succeeds and still counts as a change. Spending more than is held, or a
    // negative amount, returns false and leaves the balance at 1.
    EXPECT_TRUE(inv.spend_inverse_time_cores(0));
    EXPECT_FALSE(inv.spend_inverse_time_cores(2));
    EXPECT_FALSE(inv.spend_inverse_time_cores(-1));
    EXPECT_EQ(inv.inverse_time_cores(), 1);
    EXPECT_TRUE(inv.spend_inverse_time_cores(1));
    EXPECT_EQ(inv.inverse_time_cores(), 0);
    // The three signals come from adding 1, spending 0 and spending 1.
    EXPECT_EQ(s.changes, 3);

    const std::string chest = add(inv, "chest", "blue");
    EXPECT_FALSE(inv.equip("eq_99999999"));
    EXPECT_FALSE(inv.toggle_lock(""));
    EXPECT_TRUE(inv.item_by_id("").empty());
    // The return value is the new lock state, not success: true here, false when the same item is
    // unlocked below. An unknown id also gives false.
    EXPECT_TRUE(inv.toggle_lock(chest));
    EXPECT_TRUE(inv.equip(chest));  // a locked item can be equipped
    EXPECT_EQ(inv.equipped_id("chest"), chest);
    EXPECT_TRUE(inv.is_equipped(chest));
    EXPECT_EQ(engine::get_text(inv.equipped_item("chest"), "id"), chest);
    EXPECT_FALSE(inv.toggle_lock(chest));
    // The equipped record lists the six slots even when five of them are empty, so its size must
    // not vary with what is worn.
    EXPECT_EQ(inv.equipped().size(), 6u);

    (*inv.find_item(chest))["slot"] = "gloves";  // a caller's damage must not add a slot
    EXPECT_FALSE(inv.equip(chest));
    EXPECT_EQ(inv.equipped().size(), 6u);

    // Changes made through find_item are seen by every later lookup.
    const std::string helmet = add(inv, "helmet", "white");
    (*inv.find_item(helmet))["id"] = "eq_renamed";
    // The old id finds nothing once the stored record has been renamed, so a lookup must not
    // answer from an index built before the edit. A miss gives an empty record.
    EXPECT_TRUE(inv.item_by_id(helmet).empty());
    EXPECT_EQ(engine::get_text(inv.item_by_id("eq_renamed"), "slot"), "helmet");
}

// ---------------------------------------------------------------------------------------------
// Fusion

TEST(EquipmentInventoryFusion, ConsumesTheFiveLowestAndNeverLockedOrEquipped) {
    Scripted s;
    auto& inv = *s.inventory;
    std::vector<std::string> ids;
    // With no affixes, these main values fix the ranking of the six pieces regardless of what the
    // generator rolled.
    for (int score : {6, 2, 9, 4, 1, 5}) ids.push_back(add(inv, "boots", "green", "mine_duty", score));
    // The locked and worn pieces get the lowest value, 0, so they would be the first to be
    // consumed if fusion failed to exclude them.
    const std::string locked = add(inv, "boots", "green", "mine_duty", 0);
    const std::string worn = add(inv, "boots", "green", "mine_duty", 0);
    add(inv, "boots", "blue", "mine_duty", 0);  // other rarity
    add(inv, "legs", "green", "mine_duty", 0);  // other slot
    inv.toggle_lock(locked);
    inv.equip(worn);

    // Candidates come in ascending score order: 1, 2, 4, 5, 6, 9 sit at indices 4, 1, 3, 5, 0, 2
    // of the list above.
    EXPECT_EQ(ids_of(inv.fusion_candidates("boots", "green")), (std::vector<std::string>{ids[4], ids[1], ids[3], ids[5], ids[0], ids[2]}));
    const Record result = inv.fuse("boots", "green");
    EXPECT_EQ(engine::get_text(result, "rarity"), "blue");
    EXPECT_EQ(engine::get_text(result, "slot"), "boots");
    EXPECT_EQ(engine::get_text(result, "set_id"), "mine_duty");
    // The consumed ids are reported in the same ascending order; index 2, with score 9, is the
    // sixth candidate and survives.
    EXPECT_EQ(inv.last_fused_from(), (std::vector<std::string>{ids[4], ids[1], ids[3], ids[5], ids[0]}));
    EXPECT_FALSE(inv.item_by_id(ids[2]).empty()) << "the highest score stays";
    EXPECT_FALSE(inv.item_by_id(locked).empty());
    EXPECT_FALSE(inv.item_by_id(worn).empty());
    // The result is appended, so it is the last item after the five inputs are gone.
    EXPECT_EQ(engine::get_text(inv.items().back(), "id"), engine::get_text(result, "id"));

    // Now only one free green boots piece: the locked and equipped ones do not count.
    const int before = s.changes;
    // A failed fusion must be free of side effects on saved data, the generator state included, so
    // a refused attempt cannot shift later drops.
    const Record snapshot = inv.save_data();
    EXPECT_TRUE(inv.fuse("boots", "green").empty());
    // The failed call clears the list from the earlier success, so callers do not read stale ids.
    EXPECT_TRUE(inv.last_fused_from().empty());
    EXPECT_EQ(inv.save_data(), snapshot);
    EXPECT_EQ(s.changes, before);
}

// The most frequent set among the five inputs is inherited. In the first case mine_duty and
// scavenger both have two; scavenger wins although mine_duty was added first, because the set
// table decides ties, not item order.
TEST(EquipmentInventoryFusion, InheritsTheDominantSetFirstInTableOnATie) {
    struct Case {
        std::vector<std::string_view> sets;
        std::string_view inherited;
    };
    const std::vector<Case> cases = {
        {{"mine_duty", "mine_duty", "scavenger", "scavenger", "old_guard"}, "scavenger"},
        {{"old_guard", "old_guard", "old_guard", "scavenger", "pipe_service"}, "old_guard"},
        {{"filter_fungus", "pipe_service", "mine_duty", "old_guard", "pipe_service"}, "pipe_service"},
    };
    for (const Case& c : cases) {
        EquipmentInventory inv(3);
        // Main values are left to the generator here. Exactly five pieces exist, so they are all
        // consumed whatever their scores.
        for (std::string_view set : c.sets) add(inv, "helmet", "purple", set);
        EXPECT_EQ(engine::get_text(inv.fuse("helmet", "purple"), "set_id"), c.inherited);
        EXPECT_EQ(engine::get_text(inv.items().back(), "rarity"), "orange");
    }
}

// Pets need five of one type rather than five of one slot, and red pieces have no higher rarity to
// become.
TEST(EquipmentInventoryFusion, PetsFuseByTypeAndRedNeverFuses) {
    EquipmentInventory inv(8);
    // Four moles and one mouse make five blue pets, enough by slot and rarity but not by type. The
    // fusion fails until a fifth mole is added.
    for (int n = 0; n < 4; ++n) add(inv, "pet", "blue", "pipe_mole");
    add(inv, "pet", "blue", "moss_mouse");
    EXPECT_EQ(inv.fusion_candidates("pet", "blue").size(), 5u) << "no type: every pet";
    EXPECT_TRUE(inv.fuse("pet", "blue", "pipe_mole").empty());
    add(inv, "pet", "blue", "pipe_mole");
    const Record pet = inv.fuse("pet", "blue", "pipe_mole");
    EXPECT_EQ(engine::get_text(pet, "pet_type"), "pipe_mole");
    EXPECT_EQ(engine::get_text(pet, "name"), "管尾鼹兽");
    EXPECT_EQ(engine::get_text(pet, "rarity"), "purple");
    // The fallback "x" tells an empty set_id apart from a missing one: the pet must carry the key
    // with an empty value.
    EXPECT_EQ(engine::get_text(pet, "set_id", "x"), "");
    EXPECT_EQ(inv.last_fused_from().size(), 5u);

    // An empty type fuses basket-fungus pets, and a pet without a type counts as one.
    for (int n = 0; n < 5; ++n) add(inv, "pet", "green", "basket_fungus");
    (*inv.find_item(engine::get_text(inv.items().back(), "id")))["pet_type"] = "";
    // Only four pets still name basket_fungus after the edit above, so this succeeds only if the
    // untyped fifth is counted with them.
    EXPECT_EQ(engine::get_text(inv.fuse("pet", "green"), "pet_type"), "basket_fungus");

    // Six pieces are more than a fusion needs, so a shortage cannot explain the empty results.
    for (int n = 0; n < 6; ++n) add(inv, "legs", "red");
    EXPECT_TRUE(inv.fusion_candidates("legs", "red").empty());
    EXPECT_TRUE(inv.fuse("legs", "red").empty());
}

// The counts: 25 white helmets give 5 green in five fusions, and those give 1 blue in a sixth.
// Products of one step feed the next within a single call.
TEST(EquipmentInventoryFusion, AutoFuseLowClimbsWithinAPassAndSkipsPets) {
    Scripted s;
    auto& inv = *s.inventory;
    for (int n = 0; n < 25; ++n) add(inv, "helmet", "white");
    for (int n = 0; n < 5; ++n) add(inv, "pet", "white");
    for (int n = 0; n < 4; ++n) add(inv, "boots", "blue");
    // Five blue boots exist but one is locked, leaving four free, so they must stay untouched. The
    // five white pets stay because this operation leaves pets out.
    const std::string locked = add(inv, "boots", "blue");
    inv.toggle_lock(locked);
    EXPECT_TRUE(inv.can_auto_fuse_low());
    EXPECT_EQ(inv.auto_fuse_low(), 6);
    EXPECT_FALSE(inv.can_auto_fuse_low());
    EXPECT_EQ(inv.auto_fuse_low(), 0);

    // A multiset compares what remains by slot and rarity with counts, without relying on item
    // order or generated ids.
    std::multiset<std::string> left;
    for (const auto& item : inv.items())
        left.insert(engine::get_text(item, "slot") + ":" + engine::get_text(item, "rarity"));
    std::multiset<std::string> expected = {"helmet:blue"};
    for (int n = 0; n < 5; ++n) expected.insert("pet:white");
    for (int n = 0; n < 5; ++n) expected.insert("boots:blue");
    EXPECT_EQ(left, expected);
}

// A larger mix checked by invariants rather than by exact results, since which pieces end up where
// does not matter.
TEST(EquipmentInventoryFusion, AutoFuseLowOverManyItemsEndsAtPurple) {
    EquipmentInventory inv(21);
    for (int n = 0; n < 400; ++n) add(inv, db::ARMOR_SLOTS[static_cast<std::size_t>(n) % 5], n % 3 == 0 ? "green" : "white");
    const int fusions = inv.auto_fuse_low();
    EXPECT_GT(fusions, 0);
    // Each fusion removes five items and adds one, a net loss of four, so the item count and the
    // returned number must agree.
    EXPECT_EQ(inv.items().size(), 400u - 4u * static_cast<std::size_t>(fusions));
    // Index 3 is purple, the highest rarity this operation may produce; blue pieces still fuse,
    // purple ones do not.
    for (const auto& item : inv.items()) EXPECT_LE(db::rarity_index(engine::get_text(item, "rarity")), 3);
    EXPECT_FALSE(inv.can_auto_fuse_low());
    const std::vector<std::string> ids = ids_of(inv.items());
    // Ids must stay unique even though many items were created and consumed in one call.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

// ---------------------------------------------------------------------------------------------
// Auto-equip

TEST(EquipmentInventoryAutoEquip, RarityBeatsASetAndAnUnchangedLoadoutIsQuiet) {
    // Rarity is compared before anything else. The orange helmet with value 0 beats the purple one
    // with 50, although the purple one would complete the set.
    Scripted s;
    auto& inv = *s.inventory;
    for (std::string_view slot : {"bracers", "chest", "legs", "boots"}) add(inv, slot, "purple", "mine_duty");
    add(inv, "helmet", "purple", "mine_duty", 50);  // would complete five pieces
    const std::string orange = add(inv, "helmet", "orange", "scavenger", 0);
    // Among pets the rarity also decides first, which drops the green one with 9; between the two
    // blue ones the higher value, 2, wins.
    const std::string pet_low = add(inv, "pet", "blue", "moss_mouse", 1);
    const std::string pet_high = add(inv, "pet", "blue", "pipe_mole", 2);
    add(inv, "pet", "green", "rain_sparrow", 9);

    // The return value is the number of slots changed: four matching armour pieces, the helmet and
    // the pet.
    EXPECT_EQ(inv.auto_equip(), 6);
    EXPECT_EQ(inv.equipped_id("helmet"), orange);
    EXPECT_EQ(inv.equipped_id("pet"), pet_high);
    EXPECT_EQ(inv.active_set_bonuses().front().pieces, 4);
    const int before = s.changes;
    // A second run finds the same loadout, so it reports 0 and must not raise a signal.
    EXPECT_EQ(inv.auto_equip(), 0);
    EXPECT_EQ(s.changes, before);
    (void)pet_low;
}

// At equal rarity the set bonus outranks score: the old_guard bracers with 1 beat the scavenger
// ones with 9 because they pair up with the helmet.
TEST(EquipmentInventoryAutoEquip, SetScoreBeatsPowerAndTiesKeepTheEquipped) {
    EquipmentInventory inv(4);
    add(inv, "helmet", "blue", "old_guard", 3);
    const std::string strong = add(inv, "bracers", "blue", "scavenger", 9);
    const std::string matching = add(inv, "bracers", "blue", "old_guard", 1);
    EXPECT_EQ(inv.auto_equip(), 2);
    EXPECT_EQ(inv.equipped_id("bracers"), matching) << "a 2-piece set outranks power";

    // Two chests of the same set and score: the equipped one stays, the earlier one otherwise.
    EquipmentInventory tie(4);
    const std::string first = add(tie, "chest", "green", "pipe_service", 2);
    const std::string second = add(tie, "chest", "green", "pipe_service", 2);
    // Nothing is worn yet, so the tie goes to the chest added first. Once the second is equipped
    // by hand it is kept, which stops repeated runs from swapping equal pieces.
    EXPECT_EQ(tie.auto_equip(), 1);
    EXPECT_EQ(tie.equipped_id("chest"), first);
    tie.equip(second);
    EXPECT_EQ(tie.auto_equip(), 0);
    EXPECT_EQ(tie.equipped_id("chest"), second);
    (void)strong;
}

// ---------------------------------------------------------------------------------------------
// Combat snapshot, comparison and set transition

TEST(EquipmentInventorySnapshot, SumsMainStatsAffixesSpecialsAndSets) {
    EquipmentInventory inv(2);
    // With nothing equipped, the result must equal the neutral snapshot, so callers can treat both
    // cases alike.
    EXPECT_EQ(inv.combat_snapshot(), db::empty_combat_snapshot());

    // Values are chosen so each source stays recognisable in the totals: helmet and chest main
    // values feed start_hp, the bracers' feeds single_original_pct and the pet's feeds
    // secondary_pct.
    const std::string helmet = add(inv, "helmet", "red", "mine_duty", 12,
                                   Record::array({affix("start_hp", 2), affix("pair_pct", 3), affix("pair_overdrive", 35, true)}));
    const std::string chest = add(inv, "chest", "red", "mine_duty", 18, Record::array({affix("heal_pct", 4)}));
    const std::string bracers = add(inv, "bracers", "white", "filter_fungus", 1, Record::array({affix("blade_pct", 1)}));
    const std::string pet = add(inv, "pet", "orange", "moss_mouse", 5, Record::array({affix("first_charm", 30, true)}));
    for (const auto& id : {helmet, chest, bracers, pet}) inv.equip(id);
    (*inv.find_item(pet))["set_id"] = "filter_fungus";  // the pet never counts toward a set

    const Record snap = inv.combat_snapshot();
    // Two red mine_duty pieces: power 18, blade_pct ceil(18 / 15) = 2.
    EXPECT_EQ(snap["start_hp"], 12 + 18 + 2);
    // The 4 comes from the chest affix alone. If the pet counted as a second filter_fungus piece
    // beside the bracers, that set's two-piece bonus would raise heal_pct.
    EXPECT_EQ(snap["heal_pct"], 4);
    EXPECT_EQ(snap["single_original_pct"], 1);
    EXPECT_EQ(snap["secondary_pct"], 5);
    // Plain affixes and set bonuses add into the same entry: 1 from the bracers and 2 from the
    // mine_duty pair.
    EXPECT_EQ(snap["icon_pct"]["blade"], 1 + 2);
    EXPECT_EQ(snap["pattern_pct"]["pair"], 3);
    EXPECT_EQ(snap["specials"], Record::parse(R"({"pair_overdrive":35,"first_charm":30})"));
    EXPECT_EQ(snap["set_bonuses"], Record::parse(
        R"([{"set_id":"mine_duty","pieces":2,"entries":[{"pieces":2,"id":"blade_pct","value":2}]}])"));
    EXPECT_EQ(inv.active_set_bonuses(), (std::vector<SetBonus>{{"mine_duty", 2, {{2, "blade_pct", 2}}}}));
    EXPECT_EQ(ids_of(inv.equipped_set_pieces("mine_duty")), (std::vector<std::string>{helmet, chest}));

    // single = pattern 1 + secondary 2 + single_original 1 + icons 1 + pair_overdrive 12 + first_charm 8
    EXPECT_EQ(db::combat_profile(snap), (CombatProfile{32 + 1, 1 + 2 + 1 + 1 + 12 + 8, 1 + 2 + 12 + 8}));
    // Trying on a piece that is already worn replaces it with itself. An empty record or an
    // unknown slot such as gloves is ignored, so the snapshot stays the same.
    EXPECT_EQ(inv.combat_snapshot_with_item(inv.item_by_id(chest)), snap);
    EXPECT_EQ(inv.combat_snapshot_with_item(Record::object()), snap);
    EXPECT_EQ(inv.combat_snapshot_with_item(Record{{"slot", "gloves"}, {"main_value", 5}}), snap);
}

// Bonuses unlock at 2, 3 and 5 pieces, and lower ones stay active as more are worn. Four pieces
// therefore give the same thresholds as three.
TEST(EquipmentInventorySnapshot, SetThresholdsFollowEquippedArmour) {
    struct Case {
        int pieces;
        std::vector<int> thresholds;
    };
    for (const Case& c : std::vector<Case>{{1, {}}, {2, {2}}, {4, {2, 3}}, {5, {2, 3, 5}}}) {
        EquipmentInventory inv(6);
        for (int n = 0; n < c.pieces; ++n) inv.equip(add(inv, db::ARMOR_SLOTS[static_cast<std::size_t>(n)], "blue", "pipe_service"));
        const auto bonuses = inv.active_set_bonuses();
        std::vector<int> thresholds;
        for (const auto& b : bonuses)
            for (const auto& e : b.entries) thresholds.push_back(e.pieces);
        EXPECT_EQ(thresholds, c.thresholds) << c.pieces;
        if (c.pieces >= 2) {
            // A blue piece has power 3, so two give 6 / 15 and five give 15 / 15; both round up to
            // 1.
            EXPECT_EQ(inv.combat_snapshot()["icon_pct"]["vortex"], 1) << "power / 15 rounded up";
        }
    }
    EquipmentInventory filter(6);
    // Main values of 0 and empty affix lists leave the set bonus as the only possible source of
    // heal_pct.
    filter.equip(add(filter, "legs", "blue", "filter_fungus", 0));
    filter.equip(add(filter, "boots", "blue", "filter_fungus", 0));
    EXPECT_EQ(filter.combat_snapshot()["heal_pct"], 1);
}

// The candidate is added but not equipped; comparison and transition text both work out what would
// happen if it took its slot.
TEST(EquipmentInventorySnapshot, ComparisonAndSetTransition) {
    EquipmentInventory inv(9);
    inv.equip(add(inv, "bracers", "blue", "mine_duty", 2));
    inv.equip(add(inv, "legs", "blue", "mine_duty", 2));
    inv.equip(add(inv, "helmet", "blue", "scavenger", 3));
    const Record candidate =
        inv.item_by_id(add(inv, "helmet", "blue", "mine_duty", 7, Record::array({affix("original_pct", 3)})));
    // The worn bracers and legs plus the candidate make three mine_duty pieces; the scavenger
    // helmet it replaces no longer counts.
    EXPECT_EQ(inv.set_transition_for_item(candidate), "穿戴即激活 矿勤3件套");

    // The helmet's main stat is swapped (3 -> 7); its affix adds 3 to both damage profiles; the
    // 3-piece boss bonus (ceil(9 / 20) = 1) weighs 0.25 and rounds to 0.
    EXPECT_EQ(inv.comparison_for_item(candidate), (CombatProfile{4, 3, 3}));
    // A piece compared with itself is a swap that changes nothing, so the differences are zero.
    EXPECT_EQ(inv.comparison_for_item(inv.equipped_item("helmet")), (CombatProfile{0, 0, 0}));

    EquipmentInventory two(9);
    two.equip(add(two, "bracers", "blue", "mine_duty"));
    two.equip(add(two, "helmet", "blue", "mine_duty"));
    // This helmet would replace a worn mine_duty helmet, so the count stays at two instead of
    // rising to three, and the text still asks for one more piece.
    const Record other_helmet = two.item_by_id(add(two, "helmet", "green", "mine_duty"));
    EXPECT_EQ(two.set_transition_for_item(other_helmet), "再1件激活 矿勤3件套");
    // Pets belong to no set and produce no text. The old_guard chest would be the first of its
    // set, one short of the two-piece bonus.
    EXPECT_EQ(two.set_transition_for_item(two.item_by_id(add(two, "pet", "blue"))), "");
    EXPECT_EQ(two.set_transition_for_item(two.item_by_id(add(two, "chest", "blue", "old_guard"))), "再1件激活 旧卫2件套");
}

// ---------------------------------------------------------------------------------------------
// Save and restore

TEST(EquipmentInventorySave, RefusedSectionsChangeNothing) {
    // The inventory starts with an item, cores and a used generator, so a partial overwrite by a
    // refused section would show in its saved data.
    EquipmentInventory inv(12);
    inv.add_drop(5, true);
    inv.add_inverse_time_cores(2);
    const Record before = inv.save_data();
    int changes = 0;
    inv.changed.connect([&] { ++changes; });
    const Record item = item_record("eq_00000001", "helmet");
    // In order: version too high, too low, absent, or text instead of a number; items absent, an
    // object, or text; and finally a section that is not an object at all.
    const std::vector<Record> refused = {
        Record{{"version", 4}, {"items", Record::array({item})}},
        Record{{"version", 0}, {"items", Record::array({item})}},
        Record{{"items", Record::array({item})}},
        Record{{"version", "3"}, {"items", Record::array({item})}},
        Record{{"version", 3}},
        Record{{"version", 3}, {"items", Record{{"a", item}}}},
        Record{{"version", 3}, {"items", "eq_00000001"}},
        Record::array({1, 2}),
    };
    for (const Record& saved : refused) {
        EXPECT_FALSE(inv.restore_data(saved)) << saved.dump();
        EXPECT_EQ(inv.save_data(), before) << saved.dump();
    }
    // An empty object means there is nothing to load: it is accepted, but keeps the current state
    // and raises no signal.
    EXPECT_TRUE(inv.restore_data(Record::object()));
    EXPECT_EQ(inv.save_data(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(inv.restore_data(before));
    EXPECT_EQ(changes, 1) << "an accepted section replaces everything";
    // Sections of versions 1 to 3 are all readable; 0 and 4, just outside the range, were refused
    // above.
    for (int version : {1, 2, 3}) {
        EquipmentInventory fresh(1);
        EXPECT_TRUE(fresh.restore_data(Record{{"version", version}, {"items", Record::array({item})}})) << version;
        EXPECT_EQ(fresh.items().size(), 1u);
    }
}

// Builds a varied state with mixed drops, worn pieces, one lock and some cores, then passes it
// through reals before loading.
TEST(EquipmentInventorySave, RoundTripThroughRealsKeepsWholeNumbers) {
    EquipmentInventory inv(31);
    for (int n = 0; n < 12; ++n) inv.add_drop(50, n % 2 == 0);
    inv.auto_equip();
    inv.toggle_lock(engine::get_text(inv.items()[3], "id"));
    inv.add_inverse_time_cores(3);

    EquipmentInventory copy(1);
    ASSERT_TRUE(copy.restore_data(as_reals(inv.save_data())));
    EXPECT_EQ(copy.save_data(), inv.save_data());
    const Record& main_value = copy.items()[0]["main_value"];
    // The equality check above cannot catch this, because JSON numbers compare by value and 3
    // equals 3.0. The stored type has to be tested separately.
    EXPECT_TRUE(main_value.is_number_integer());
    EXPECT_EQ(copy.combat_snapshot(), inv.combat_snapshot());
}

// The saved counter is 2 but serials up to 10 are in use, so it is raised to 11 first. The
// repeated id on the chest then becomes 11, which leaves 12 for the next item. Scanning before
// renaming keeps a fresh id from clashing with one further down the list.
TEST(EquipmentInventorySave, DuplicateIdsGetFreshIdsAndTheCounterPassesEverySerial) {
    const Record saved = section(Record::array({item_record("eq_00000003", "helmet"), item_record("eq_00000003", "chest"),
                                                item_record("eq_00000009", "boots"), item_record("eq_12ab", "legs"),
                                                item_record("eq_00000010", "bracers", "blue", "old_guard")}),
                                 Record{{"next_id", 2}, {"equipped", {{"helmet", "eq_00000003"}, {"chest", "eq_00000003"}}}});
    EquipmentInventory inv(1);
    ASSERT_TRUE(inv.restore_data(saved));
    // Item order is kept, and "eq_12ab" is kept as an id but does not count as a serial.
    EXPECT_EQ(ids_of(inv.items()),
              (std::vector<std::string>{"eq_00000003", "eq_00000011", "eq_00000009", "eq_12ab", "eq_00000010"}));
    EXPECT_EQ(inv.equipped_id("helmet"), "eq_00000003") << "the first holder keeps the id and the slot";
    EXPECT_EQ(inv.equipped_id("chest"), "") << "the saved chest id names a helmet";
    EXPECT_EQ(inv.next_id(), 12);
    EXPECT_EQ(engine::get_text(inv.add_drop(1, false), "id"), "eq_00000012");

    // Without a saved counter the default (items + 1) is raised the same way.
    EquipmentInventory defaulted(1);
    ASSERT_TRUE(defaulted.restore_data(section(Record::array({item_record("eq_00000040", "helmet"), item_record("x", "legs")}))));
    // Two items give a default of 3, which is raised past serial 40 to 41; the id "x" has no
    // serial to consider.
    EXPECT_EQ(defaulted.next_id(), 41);
    EXPECT_EQ(engine::get_text(defaulted.add_item("boots", "white"), "id"), "eq_00000041");
    EquipmentInventory odd_ids(1);
    ASSERT_TRUE(odd_ids.restore_data(section(Record::array({item_record("eq_", "helmet"), item_record("eq_-5", "legs"),
                                                            item_record("qe_00000077", "boots")}))));
    // None of the three ids has the prefix followed by plain digits, so the counter stays at the
    // default of 3 + 1.
    EXPECT_EQ(odd_ids.next_id(), 4);
}

// An equipped entry is kept only if the id exists and its item fits the slot. The helmet entry
// names a chest, legs names no item and boots is a number, so these end up empty; chest and pet
// survive.
TEST(EquipmentInventorySave, EquippedIdsMustNameAnItemOfThatSlot) {
    Record saved = section(Record::array({item_record("eq_00000001", "chest"), item_record("eq_00000002", "pet", "blue", "")}),
                           Record{{"equipped", {{"helmet", "eq_00000001"}, {"chest", "eq_00000001"}, {"legs", "eq_00000099"},
                                                {"pet", "eq_00000002"}, {"boots", 7}}}});
    EquipmentInventory inv(1);
    ASSERT_TRUE(inv.restore_data(saved));
    EXPECT_EQ(inv.equipped(), Record::parse(R"({"helmet":"","bracers":"","chest":"eq_00000001","legs":"","boots":"",
                                                "pet":"eq_00000002"})"));

    // If the whole equipped value is not an object, the section still loads and the slots are
    // simply left empty.
    for (const Record& damaged : {Record::array({"eq_00000001"}), Record("helmet"), Record(3)}) {
        EquipmentInventory other(1);
        saved["equipped"] = damaged;
        ASSERT_TRUE(other.restore_data(saved));
        for (std::string_view slot : db::SLOTS) EXPECT_EQ(other.equipped_id(slot), "") << damaged.dump();
    }
}

// Converting 1e300 straight to a 64-bit integer is undefined behaviour in C++, so such reals have
// to be bounded before conversion.
TEST(EquipmentInventorySave, HugeNumbersAreClampedSoNothingOverflowsLater) {
    Record item = item_record("eq_00000001", "helmet");
    item["main_value"] = 1e300;
    item["affixes"] = Record::array({affix("start_hp", 0), Record{{"id", "boss_pct"}, {"value", 1e300}, {"special", false}},
                                     Record{{"id", "pair_overdrive"}, {"value", -4}, {"special", true}}, 5, "x"});
    const Record saved = section(Record::array({item}), Record{{"next_id", 1e300}, {"pet_pity", 1e300},
                                                            {"inverse_time_cores", 1e300}, {"equipped", {{"helmet", "eq_00000001"}}}});
    EquipmentInventory inv(1);
    ASSERT_TRUE(inv.restore_data(saved));
    EXPECT_EQ(inv.next_id(), MAX_STORED);
    EXPECT_EQ(inv.pet_pity(), MAX_STORED);
    EXPECT_EQ(inv.inverse_time_cores(), MAX_STORED);
    // This is a copy, so it stays usable after the drop below appends to the item list.
    const Record held = inv.items()[0];
    EXPECT_EQ(held["main_value"], MAX_STORED);
    // Five entries were saved; the number and the text are dropped, and the three records keep
    // their order. The negative value of the third is raised to 0.
    ASSERT_EQ(held["affixes"].size(), 3u) << "affixes that are not records are dropped";
    EXPECT_EQ(held["affixes"][1]["value"], MAX_STORED);
    EXPECT_EQ(held["affixes"][2]["value"], 0);

    // Everything that adds to these numbers still works.
    EXPECT_EQ(engine::get_text(inv.add_drop(3, true), "slot"), "pet");
    // The bound limits loaded values, not later ones: the counter hands out its clamped value and
    // moves on. Eight digits is a minimum width, so the ten-digit serial prints in full.
    EXPECT_EQ(engine::get_text(inv.items().back(), "id"), "eq_1000000000");
    // Cores already stand at the bound, so a plain addition would overflow; the total must stop at
    // INT64_MAX instead.
    inv.add_inverse_time_cores(INT64_MAX);
    EXPECT_EQ(inv.inverse_time_cores(), INT64_MAX);
    EXPECT_EQ(inv.combat_snapshot()["boss_pct"], MAX_STORED);
    // The main value and the boss_pct affix are each at the bound, and adding them may exceed it
    // without overflowing 64 bits.
    EXPECT_GT(db::item_score(held), MAX_STORED);
    inv.comparison_for_item(held);

    EquipmentInventory negative(1);
    ASSERT_TRUE(negative.restore_data(section(Record::array(), Record{{"next_id", -8}, {"pet_pity", -2}, {"inverse_time_cores", -1e300}})));
    // The counter's lower limit is 1, the first serial handed out, while pity and cores stop at 0.
    EXPECT_EQ(negative.next_id(), 1);
    EXPECT_EQ(negative.pet_pity(), 0);
    EXPECT_EQ(negative.inverse_time_cores(), 0);
}

// A bad generator state must not cost the player the items: the section loads and the generator
// carries on from where it was.
TEST(EquipmentInventorySave, DamagedEntriesAreSkippedOrRepaired) {
    EquipmentInventory inv(77);
    const std::string state = inv.rng().state_text();
    // The state must be text holding a whole number within 64 bits; letters, a fraction, an
    // oversized value and a bare number are each ignored.
    for (const Record& rng_state : {Record("abc"), Record("1.5"), Record("99999999999999999999"), Record(""), Record(12)}) {
        Record saved = section(Record::array({item_record("eq_00000001", "helmet")}), Record{{"rng_state", rng_state}});
        ASSERT_TRUE(inv.restore_data(saved));
        EXPECT_EQ(inv.rng().state_text(), state) << rng_state.dump();
    }
    // Negative states are valid and must survive the round trip with their sign.
    ASSERT_TRUE(inv.restore_data(section(Record::array(), Record{{"rng_state", "-42"}})));
    EXPECT_EQ(inv.rng().state_text(), "-42");

    // An unknown pet type falls back to basket_fungus, the set is cleared because pets have none,
    // and the saved name "x" gives way to the one for the repaired type.
    Record pet = item_record("eq_00000002", "pet", "green", "old_guard");
    pet["pet_type"] = "dragon";
    Record no_set = item_record("eq_00000003", "legs");
    no_set.erase("set_id");
    // An unknown slot becomes helmet, affixes that are not a list become an empty one, and a lock
    // flag that is not a boolean becomes false.
    Record no_slot = item_record("eq_00000004", "gloves");
    no_slot["affixes"] = "broken";
    no_slot["locked"] = "yes";
    Record no_id = item_record("", "boots");
    no_id.erase("id");
    no_id["icon"] = "../../../etc/passwd";
    EquipmentInventory repaired(1);
    ASSERT_TRUE(repaired.restore_data(section(Record::array({5, "eq_00000009", nullptr, Record::array(), pet, no_set, no_slot, no_id}))));
    ASSERT_EQ(repaired.items().size(), 4u) << "entries that are not records are skipped";
    EXPECT_EQ(repaired.items()[0]["pet_type"], "basket_fungus");
    EXPECT_EQ(repaired.items()[0]["set_id"], "");
    EXPECT_EQ(repaired.items()[0]["name"], "背篓菌宠");
    EXPECT_TRUE(db::is_set_id(engine::get_text(repaired.items()[1], "set_id")));
    EXPECT_EQ(repaired.items()[2]["slot"], "helmet");
    EXPECT_EQ(repaired.items()[2]["affixes"], Record::array());
    EXPECT_EQ(repaired.items()[2]["locked"], false);
    // No counter was saved, so it defaults to the four kept items plus one; the highest serial, 4,
    // leads to the same 5. The bare text "eq_00000009" was skipped as an item and does not raise
    // the counter.
    EXPECT_EQ(repaired.items()[3]["id"], "eq_00000005") << "an item without an id gets a fresh one";
    EXPECT_FALSE(engine::has_key(repaired.items()[3], "icon")) << "a saved icon path is never kept";
    // The repaired item must be fully usable: it goes into the helmet slot, and no seventh slot
    // appears for its saved one.
    EXPECT_TRUE(repaired.equip("eq_00000004"));
    EXPECT_EQ(repaired.equipped().size(), 6u);
}

}  // namespace
