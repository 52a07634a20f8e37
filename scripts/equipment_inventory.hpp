// The player's equipment: every item held, the loadout (one item id per slot), the pity
// counter that guarantees pets from bosses, the inverse time cores, and the seeded generator
// that makes every item of the inventory. Builds the combat snapshot a run starts with, and
// saves to and restores from the "equipment" section of the save file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"
#include "engine/core/signal.hpp"
#include "scripts/equipment_db.hpp"

namespace orvane {

class EquipmentInventory {
public:
    static constexpr std::int64_t SAVE_VERSION = 3;
    // Boss drops in a row that were not pets after which the next boss drop is a pet.
    static constexpr std::int64_t PET_PITY_LIMIT = 4;
    static constexpr std::size_t FUSION_INPUTS = 5;

    // Every slot empty; the generator is randomised for seed 0, else seeded with it.
    explicit EquipmentInventory(std::uint64_t seed_value = 0);
    // Takes over the given generator (a scripted one in tests); null means a randomised one.
    explicit EquipmentInventory(std::unique_ptr<engine::Rng> rng);

    // After every change an operation makes.
    engine::Signal<> changed;

    engine::Record save_data() const;
    // True for an empty record (nothing changes) and for an accepted section. False, with
    // nothing changed, for a version other than 1..3 or an "items" that is not a list.
    bool restore_data(const engine::Record& saved);

    // A monster's drop, made with this inventory's generator and appended.
    EquipmentItem add_drop(std::int64_t stage, bool is_boss);
    // An item of this slot and rarity; `set_id` forces the set (a pet type for a pet).
    EquipmentItem add_item(std::string_view slot, std::string_view rarity, std::string_view set_id = "");

    void add_inverse_time_cores(std::int64_t amount);       // nothing for amounts <= 0
    bool spend_inverse_time_cores(std::int64_t amount);     // false when negative or too many

    // The held record, for reading; a shared empty record when no item has the id. Valid until
    // items are added or fused away.
    const EquipmentItem& item_by_id(std::string_view id) const;
    // The held record for changing in place; null when no item has the id. Same validity.
    EquipmentItem* find_item(std::string_view id);
    const EquipmentItem& equipped_item(std::string_view slot) const;
    bool is_equipped(std::string_view id) const;
    // The id equipped in a slot; "" for an empty slot or a name that is no slot.
    const std::string& equipped_id(std::string_view slot) const;

    // Puts the item into its own slot. False for an unknown id.
    bool equip(std::string_view id);
    // Best loadout, rarity first, then sets; returns the number of slots changed.
    int auto_equip();
    // Flips "locked" and returns the new value; false for an unknown id.
    bool toggle_lock(std::string_view id);

    // Unlocked, unequipped items of this slot and rarity, lowest score first (copies).
    std::vector<EquipmentItem> fusion_candidates(std::string_view slot, std::string_view rarity,
                                                 std::string_view pet_type = "") const;
    // Consumes the five lowest candidates and returns the item of the next rarity, or an empty
    // record with nothing changed. Costs are paid by the caller.
    EquipmentItem fuse(std::string_view slot, std::string_view rarity, std::string_view pet_type = "");
    bool can_auto_fuse_low() const;
    // Fuses white, green and blue armour until nothing more fuses; returns the fusions made.
    int auto_fuse_low();

    CombatSnapshot combat_snapshot() const;
    // As if the item were equipped in its slot; it need not be held.
    CombatSnapshot combat_snapshot_with_item(const EquipmentItem& item) const;
    // Copies of the equipped armour of that set, in ARMOR_SLOTS order.
    std::vector<EquipmentItem> equipped_set_pieces(std::string_view set_id) const;
    std::vector<SetBonus> active_set_bonuses() const;
    // Profile with the item equipped minus the profile now.
    CombatProfile comparison_for_item(const EquipmentItem& item) const;
    // "穿戴即激活 …" / "再1件激活 …" / "".
    std::string set_transition_for_item(const EquipmentItem& item) const;

    const std::vector<EquipmentItem>& items() const { return items_; }
    // Slot to item id, all six slots present ("" for empty).
    engine::Record equipped() const;
    std::int64_t next_id() const { return next_id_; }
    std::int64_t pet_pity() const { return pet_pity_; }
    std::int64_t inverse_time_cores() const { return inverse_time_cores_; }
    // The ids the last fusion consumed, in consumption order; not saved.
    const std::vector<std::string>& last_fused_from() const { return last_fused_from_; }
    // Callers may draw from it (the daily chest picks its armour slot with it).
    engine::Rng& rng() { return *rng_; }

private:
    static constexpr std::size_t SLOT_COUNT = EquipmentDB::SLOTS.size();
    // One pointer per slot in SLOTS order; null for an empty slot.
    using Loadout = std::array<const EquipmentItem*, SLOT_COUNT>;

    // What auto-equip reads of one held item, gathered in a single pass over the items.
    struct ItemFacts {
        std::size_t index;
        std::string_view slot;
        int rarity;              // RARITIES index, -1 outside the table
        std::string_view set_id;
        std::string_view id;
    };
    struct Pick {
        std::size_t index;
        std::int64_t score;
    };

    std::string allocate_id();
    const EquipmentItem* held(std::string_view id) const;
    std::vector<ItemFacts> item_facts() const;
    Loadout equipped_loadout() const;
    CombatSnapshot snapshot_for(const Loadout& loadout) const;
    std::vector<SetBonus> set_bonuses_for(const Loadout& loadout) const;
    std::vector<std::size_t> candidate_indices(std::string_view slot, std::string_view rarity,
                                               std::string_view pet_type) const;
    std::vector<Pick> auto_candidates(const std::vector<ItemFacts>& facts, std::string_view slot) const;
    void add_to_items(EquipmentItem item);
    void items_reordered() { index_stale_ = true; }

    std::vector<EquipmentItem> items_;                 // in order of arrival
    std::array<std::string, SLOT_COUNT> equipped_;     // by SLOTS index; "" for an empty slot
    std::int64_t next_id_ = 1;                         // serial of the next item id
    std::int64_t pet_pity_ = 0;                        // boss drops in a row that were not pets
    std::int64_t inverse_time_cores_ = 0;
    std::unique_ptr<engine::Rng> rng_;
    std::vector<std::string> last_fused_from_;

    // Id to position in items_, rebuilt on the first lookup after items move or after a caller
    // took mutable access (it may have changed an id). The first holder of an id wins.
    mutable std::map<std::string, std::size_t, std::less<>> id_index_;
    mutable bool index_stale_ = true;
};

}  // namespace orvane
