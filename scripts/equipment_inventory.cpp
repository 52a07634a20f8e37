/*
 * Keeps the player's items in one vector and the loadout as one item id per slot, and builds
 * everything else from these on demand. New items pass through allocate_id, then the caller's or
 * own random generator, then add_to_items. Ids are resolved through an index of vector positions
 * that is rebuilt lazily, so code that moves items has to declare it stale before the next lookup.
 * Automatic equipping and fusion both rank items by item_score, and combat figures are summed from
 * pointers to the equipped items. The methods here that change items, loadout or cores emit
 * changed once the new state is in place.
 */
#include "scripts/equipment_inventory.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_set>

namespace orvane {
namespace {

using EquipmentDB::MAX_STORED_NUMBER;

// Ordered from low to high, so that in auto_fuse_low the result for one rarity can be an input for
// the next within the same pass. Blue fuses into purple, which is not listed, so automatic fusion
// stops there.
constexpr std::array<std::string_view, 3> LOW_RARITIES = {"white", "green", "blue"};
// Ascending; set_transition_for_item returns at the first threshold that fits.
constexpr std::array<int, 3> SET_THRESHOLDS = {2, 3, 5};
constexpr std::size_t NO_ITEM = std::numeric_limits<std::size_t>::max();
constexpr std::string_view ID_PREFIX = "eq_";

// Pads to eight digits but does not cut longer serials: 42 gives "eq_00000042", 1000000001 gives
// "eq_1000000001". The prefix, 20 characters for the longest 64-bit number and the terminator fit
// in the buffer.
std::string format_item_id(std::int64_t serial) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "eq_%08lld", static_cast<long long>(serial));
    return buffer;
}

// The serial of an id "eq_" + digits, saturated at MAX_STORED_NUMBER; nothing for other ids.
std::optional<std::int64_t> id_serial(std::string_view id) {
    // The size test demands at least one character after the prefix, so a bare "eq_" has no serial
    // instead of serial 0.
    if (id.size() <= ID_PREFIX.size() || id.substr(0, ID_PREFIX.size()) != ID_PREFIX) return std::nullopt;
    std::int64_t serial = 0;
    for (char digit : id.substr(ID_PREFIX.size())) {
        if (digit < '0' || digit > '9') return std::nullopt;
        // Clamping at every digit keeps the product near ten times MAX_STORED_NUMBER at most, so a
        // digit string of any length cannot overflow 64 bits.
        serial = std::min(serial * 10 + (digit - '0'), MAX_STORED_NUMBER);
    }
    return serial;
}

// The fallback is clamped like a stored value. `low` is 0 for amounts and 1 for the id counter,
// which starts counting at 1.
std::int64_t stored_number(const engine::Record& record, std::string_view key, std::int64_t fallback,
                           std::int64_t low) {
    return std::clamp(engine::get_int(record, key, fallback), low, MAX_STORED_NUMBER);
}

// An item as read back from a save: numbers made whole and clamped, a slot outside the table
// read as a helmet, a rarity outside the table as white, affixes that are not records dropped,
// then normalised.
EquipmentItem restored_item(const engine::Record& saved) {
    // Starts from a copy, so keys not handled below reach normalize_item as they were saved.
    EquipmentItem item = saved;
    if (EquipmentDB::slot_index(engine::get_text(saved, "slot")) < 0) item["slot"] = EquipmentDB::SLOTS[0];
    if (EquipmentDB::rarity_index(engine::get_text(saved, "rarity")) < 0) item["rarity"] = EquipmentDB::RARITIES[0];
    item["main_value"] = stored_number(saved, "main_value", 0, 0);
    engine::Record affixes = engine::Record::array();
    for (const engine::Record& affix : engine::get_list(saved, "affixes")) {
        if (!affix.is_object()) continue;
        engine::Record copy = affix;
        copy["id"] = engine::get_text(affix, "id");
        copy["value"] = stored_number(affix, "value", 0, 0);
        copy["special"] = engine::get_bool(affix, "special");
        affixes.push_back(std::move(copy));
    }
    item["affixes"] = std::move(affixes);
    item["locked"] = engine::get_bool(saved, "locked");
    // normalize_item hands back a reference to the local item; returning by value copies it out
    // before the local is gone.
    return EquipmentDB::normalize_item(item);
}

std::string_view text_of(const EquipmentItem& item, std::string_view key) {
    return EquipmentDB::text_field(item, key);
}

bool has_id(const EquipmentItem& item, std::string_view id) { return text_of(item, "id") == id; }

// A pet without a type counts as the default type, the same substitution fuse makes for an empty
// pet_type, so such pets can still be matched.
std::string_view pet_type_of(const EquipmentItem& item) {
    const std::string_view type = text_of(item, "pet_type");
    return type.empty() ? EquipmentDB::DEFAULT_PET_TYPE : type;
}

// Three numbers compared in order: set score, power, pieces kept.
struct LoadoutRating {
    std::int64_t sets = 0;
    std::int64_t power = 0;
    std::int64_t kept = 0;

    // A lower number matters only when all earlier ones are equal: one more point of sets outranks
    // any amount of power, and pieces kept merely settle ties. Equal ratings give false, so the
    // combination found first stays.
    bool better_than(const LoadoutRating& other) const {
        if (sets != other.sets) return sets > other.sets;
        if (power != other.power) return power > other.power;
        return kept > other.kept;
    }
};

// A default-constructed value stands for a slot without items. `item` is a position in the
// inventory's vector, so it holds only until items are moved or removed.
struct AutoCandidate {
    std::size_t item = NO_ITEM;  // index into items, NO_ITEM for an empty slot
    int set = -1;                // index in SET_IDS, -1 for none
    std::int64_t score = 0;
    bool equipped = false;
};

using SlotCandidates = std::array<std::vector<AutoCandidate>, EquipmentDB::ARMOR_SLOTS.size()>;

// The points of a set add up: two pieces give 1, three or four give 11, five give 111. Across five
// slots a full set (111) therefore beats three plus two (11 + 1 = 12), which beats four of one set
// (11), which beats two pairs (2).
std::int64_t set_score(const std::array<int, EquipmentDB::SET_IDS.size()>& pieces) {
    std::int64_t score = 0;
    for (int count : pieces) {
        if (count >= 2) score += 1;
        if (count >= 3) score += 10;
        if (count >= 5) score += 100;
    }
    return score;
}

// Depth-first over one candidate per armour slot; a combination wins only when strictly better.
void search_auto_loadout(const SlotCandidates& candidates, std::size_t slot,
                         std::array<std::size_t, EquipmentDB::ARMOR_SLOTS.size()>& current,
                         std::array<std::size_t, EquipmentDB::ARMOR_SLOTS.size()>& best,
                         std::optional<LoadoutRating>& best_rating) {
    // A leaf is reached only if every slot offers at least one candidate, so auto_equip puts a
    // placeholder into empty slots. The number of leaves is the product of the list lengths: with
    // one candidate for each of the five sets in all slots, 5^5 = 3125.
    if (slot == candidates.size()) {
        LoadoutRating rating;
        std::array<int, EquipmentDB::SET_IDS.size()> pieces{};
        for (std::size_t s = 0; s < candidates.size(); ++s) {
            const AutoCandidate& pick = candidates[s][current[s]];
            if (pick.item == NO_ITEM) continue;
            if (pick.set >= 0) ++pieces[static_cast<std::size_t>(pick.set)];
            rating.power += pick.score;
            rating.kept += pick.equipped ? 1 : 0;
        }
        rating.sets = set_score(pieces);
        if (!best_rating || rating.better_than(*best_rating)) {
            best_rating = rating;
            best = current;
        }
        return;
    }
    for (std::size_t c = 0; c < candidates[slot].size(); ++c) {
        current[slot] = c;
        search_auto_loadout(candidates, slot + 1, current, best, best_rating);
    }
}

// An empty or unknown set id gives -1, which callers test before using the result as an array
// index.
int set_index_of(std::string_view set_id) {
    for (std::size_t i = 0; i < EquipmentDB::SET_IDS.size(); ++i)
        if (EquipmentDB::SET_IDS[i] == set_id) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Seed 0 is not passed on as a seed; it selects the generator's default construction.
EquipmentInventory::EquipmentInventory(std::uint64_t seed_value)
    : rng_(seed_value == 0 ? std::make_unique<engine::Rng>() : std::make_unique<engine::Rng>(seed_value)) {}

// A null generator is replaced, so rng_ can be dereferenced elsewhere without a check.
EquipmentInventory::EquipmentInventory(std::unique_ptr<engine::Rng> rng)
    : rng_(rng ? std::move(rng) : std::make_unique<engine::Rng>()) {}

// --- Save and restore -----------------------------------------------------------------------

engine::Record EquipmentInventory::save_data() const {
    // The generator's state is saved with the items, so draws after a load can continue from where
    // the save was made. The loadout is stored as ids, not as copies of the items.
    return engine::Record{
        {"version", SAVE_VERSION},
        {"items", engine::Record(items_)},
        {"equipped", equipped()},
        {"next_id", next_id_},
        {"pet_pity", pet_pity_},
        {"inverse_time_cores", inverse_time_cores_},
        {"rng_state", rng_->state_text()},
    };
}

// Everything that can be refused is checked first and the new items and loadout are built in
// locals, so a false result leaves the inventory as it was. An empty record is accepted but
// changes nothing and emits nothing.
bool EquipmentInventory::restore_data(const engine::Record& saved) {
    if (saved.is_object() && saved.empty()) return true;  // a save without the section
    const std::int64_t version = engine::get_int(saved, "version", 0);
    // A missing version reads as 0 and is refused, as is a version newer than SAVE_VERSION.
    if (version < 1 || version > SAVE_VERSION) return false;
    const auto saved_items = saved.find("items");
    if (saved_items == saved.end() || !saved_items->is_array()) return false;

    std::vector<EquipmentItem> items;
    for (const engine::Record& entry : *saved_items)
        if (entry.is_object()) items.push_back(restored_item(entry));

    // After fusions the serials run ahead of the item count, so the saved counter (or its
    // default) is raised past every serial in use: new ids never meet live ones.
    std::int64_t next_id =
        stored_number(saved, "next_id", static_cast<std::int64_t>(items.size()) + 1, 1);
    // `taken` holds the ids of all loaded items, including those further down the list, so a fresh
    // id cannot collide with an item the loop below has yet to reach. `seen` holds the ids already
    // settled.
    std::unordered_set<std::string> taken;
    for (const EquipmentItem& item : items) {
        const std::string id(text_of(item, "id"));
        // With a saved counter of 3 and an item "eq_00000007" the counter becomes 8. The serial is
        // capped, so adding 1 cannot overflow.
        if (const auto serial = id_serial(id)) next_id = std::max(next_id, *serial + 1);
        taken.insert(id);
    }
    // The first holder of an id keeps it (the loadout and pet growth point at it); a later
    // holder, or an item without an id, gets a fresh one.
    std::unordered_set<std::string> seen;
    // Example: of two items named "eq_00000005" the first passes the insert and keeps its id,
    // while the second fails it and is renamed from the counter.
    for (EquipmentItem& item : items) {
        const std::string id(text_of(item, "id"));
        if (!id.empty() && seen.insert(id).second) continue;
        // The counter already lies past every serial as read, but serials are capped when read:
        // "eq_1000000001" counts as 1000000000, the counter becomes 1000000001 and the first fresh
        // id would equal the existing one. Hence the check against `taken`.
        std::string fresh = format_item_id(next_id++);
        while (taken.count(fresh) > 0) fresh = format_item_id(next_id++);
        taken.insert(fresh);
        seen.insert(fresh);
        item["id"] = fresh;
    }

    // A saved id is kept only when it names an item of that very slot.
    std::array<std::string, SLOT_COUNT> equipped;
    const engine::Record& saved_equipped = engine::get_object(saved, "equipped");
    for (std::size_t s = 0; s < SLOT_COUNT; ++s) {
        const std::string id = engine::get_text(saved_equipped, EquipmentDB::SLOTS[s]);
        if (id.empty()) continue;
        // Ids are unique by now, so the search can stop at the first match even if its slot is
        // wrong. An id that names no item leaves the slot empty.
        for (const EquipmentItem& item : items) {
            if (has_id(item, id)) {
                if (text_of(item, "slot") == EquipmentDB::SLOTS[s]) equipped[s] = id;
                break;
            }
        }
    }

    items_ = std::move(items);
    // The whole vector was replaced, so positions recorded in the id index no longer apply. This
    // has to come before the next lookup by id.
    items_reordered();
    equipped_ = std::move(equipped);
    // Held at the bound the save reads back (serials past it read as the bound), so the counter
    // survives a save and a load unchanged; allocate_id skips any id still in use.
    next_id_ = std::min(next_id, MAX_STORED_NUMBER);
    pet_pity_ = stored_number(saved, "pet_pity", 0, 0);
    inverse_time_cores_ = stored_number(saved, "inverse_time_cores", 0, 0);
    // Text that is no signed 64-bit decimal leaves the generator as it is.
    if (engine::has_key(saved, "rng_state")) rng_->set_state_text(engine::get_text(saved, "rng_state"));
    // Emitted last, so listeners see items, loadout, counters and generator all restored.
    changed.emit();
    return true;
}

// --- Making items ---------------------------------------------------------------------------

std::string EquipmentInventory::allocate_id() {
    // The counter moves past each id it tries, so the id handed out is not offered again by the
    // next call even before its item is added.
    std::string id = format_item_id(next_id_++);
    while (held(id)) id = format_item_id(next_id_++);
    return id;
}

// Appending leaves the positions of other items unchanged, so a valid index just gains one entry;
// a stale one is left for held() to rebuild. The vector may reallocate, so pointers and references
// to items obtained earlier must not be used after this call.
void EquipmentInventory::add_to_items(EquipmentItem item) {
    items_.push_back(std::move(item));
    const std::string_view id = text_of(items_.back(), "id");
    if (!index_stale_ && !id.empty()) id_index_.emplace(std::string(id), items_.size() - 1);
    changed.emit();
}

// pet_pity_ counts boss drops in a row without a pet. Once PET_PITY_LIMIT of them have missed, the
// next boss drop is forced into the pet slot, and any pet from a boss, forced or lucky, resets the
// count to 0. Ordinary monsters neither use nor change it, even when they drop a pet.
EquipmentItem EquipmentInventory::add_drop(std::int64_t stage, bool is_boss) {
    const bool force_pet = is_boss && pet_pity_ >= PET_PITY_LIMIT;
    const std::string id = allocate_id();
    EquipmentItem item = EquipmentDB::roll_drop(*rng_, stage, is_boss, id, force_pet ? EquipmentDB::PET_SLOT : "");
    if (is_boss) pet_pity_ = text_of(item, "slot") == EquipmentDB::PET_SLOT ? 0 : pet_pity_ + 1;
    // Passes in a copy, since the item is also returned; changing the returned value does not
    // change the held one.
    add_to_items(item);
    return item;
}

// set_id goes to create_item as its forced choice, so for the pet slot it is a pet type, and empty
// leaves the choice to create_item.
EquipmentItem EquipmentInventory::add_item(std::string_view slot, std::string_view rarity, std::string_view set_id) {
    const std::string id = allocate_id();
    EquipmentItem item = EquipmentDB::create_item(*rng_, id, slot, rarity, set_id);
    add_to_items(item);
    return item;
}

// The sum saturates instead of overflowing: the room left is worked out first, so with 3 left to
// the maximum, adding 10 adds 3. Zero and negative amounts are ignored without a signal.
void EquipmentInventory::add_inverse_time_cores(std::int64_t amount) {
    if (amount <= 0) return;
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - inverse_time_cores_;
    inverse_time_cores_ += std::min(amount, room);
    changed.emit();
}

bool EquipmentInventory::spend_inverse_time_cores(std::int64_t amount) {
    // A negative amount would raise the balance, so it is refused like one that exceeds it.
    // Spending 0 succeeds.
    if (amount < 0 || amount > inverse_time_cores_) return false;
    inverse_time_cores_ -= amount;
    changed.emit();
    return true;
}

// --- Lookups --------------------------------------------------------------------------------

const EquipmentItem* EquipmentInventory::held(std::string_view id) const {
    // Empty ids are left out of the index and mean "no item", so an empty slot's id resolves to
    // null.
    if (id.empty()) return nullptr;
    if (index_stale_) {
        id_index_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const std::string_view item_id = text_of(items_[i], "id");
            // emplace does not overwrite, so if two items share an id the first in the vector is
            // found, as it is after the incremental insert in add_to_items.
            if (!item_id.empty()) id_index_.emplace(std::string(item_id), i);
        }
        index_stale_ = false;
    }
    const auto found = id_index_.find(id);
    // The pointer leads into items_ and is good until the vector is appended to or rebuilt.
    return found == id_index_.end() ? nullptr : &items_[found->second];
}

// An unknown id yields a shared empty record instead of null, so callers test empty() on the
// result.
const EquipmentItem& EquipmentInventory::item_by_id(std::string_view id) const {
    const EquipmentItem* item = held(id);
    return item ? *item : engine::empty_object();
}

EquipmentItem* EquipmentInventory::find_item(std::string_view id) {
    const EquipmentItem* item = held(id);
    if (!item) return nullptr;
    index_stale_ = true;  // the caller may change the id through the pointer
    // held() returns a pointer to const; its offset is used to reach the same element through the
    // non-const vector. Nothing is emitted for what the caller then changes.
    return &items_[static_cast<std::size_t>(item - items_.data())];
}

const EquipmentItem& EquipmentInventory::equipped_item(std::string_view slot) const {
    return item_by_id(equipped_id(slot));
}

bool EquipmentInventory::is_equipped(std::string_view id) const {
    // Empty slots are stored as "", so without this test an item without an id would count as
    // equipped whenever a slot is free.
    if (id.empty()) return false;
    return std::find(equipped_.begin(), equipped_.end(), id) != equipped_.end();
}

const std::string& EquipmentInventory::equipped_id(std::string_view slot) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    const int index = EquipmentDB::slot_index(slot);
    return index < 0 ? none : equipped_[static_cast<std::size_t>(index)];
}

// Lists every slot, with "" for the empty ones.
engine::Record EquipmentInventory::equipped() const {
    engine::Record record = engine::Record::object();
    for (std::size_t s = 0; s < SLOT_COUNT; ++s) record[std::string(EquipmentDB::SLOTS[s])] = equipped_[s];
    return record;
}

// --- Loadout --------------------------------------------------------------------------------

bool EquipmentInventory::equip(std::string_view id) {
    const EquipmentItem& item = item_by_id(id);
    // An item whose slot is no slot would add an eighth key to the loadout: refused.
    const int slot = EquipmentDB::slot_index(text_of(item, "slot"));
    if (item.empty() || slot < 0) return false;
    // Only the id in the slot is replaced; the item worn before stays in items_. The signal is
    // sent even if the same item was already there.
    equipped_[static_cast<std::size_t>(slot)] = std::string(id);
    changed.emit();
    return true;
}

// Of the items of a slot at the highest rarity present, the best of each set, listed in the
// order their sets first appear. Pets count as one set.
std::vector<EquipmentInventory::ItemFacts> EquipmentInventory::item_facts() const {
    // Makes one row per item, in items_ order, so facts[i].index equals i; auto_equip relies on
    // that when it looks up a pick's row. The rows hold views of the items' text, so the items
    // must not change while the rows are in use. Rarity is turned into a number once here instead
    // of again for each slot.
    std::vector<ItemFacts> facts;
    facts.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const EquipmentItem& item = items_[i];
        facts.push_back({i, text_of(item, "slot"), EquipmentDB::rarity_index(text_of(item, "rarity")),
                         text_of(item, "set_id"), text_of(item, "id")});
    }
    return facts;
}

// Only items of the slot's highest rarity compete: one orange helmet rules out all purple ones,
// even if a purple one would complete a set. Within that rarity each set contributes a single
// item, which keeps the combination search small.
std::vector<EquipmentInventory::Pick> EquipmentInventory::auto_candidates(const std::vector<ItemFacts>& facts,
                                                                          std::string_view slot) const {
    // Starts below -1, the index of an unknown rarity, so a slot holding just such items still
    // gets a candidate.
    int top_rarity = std::numeric_limits<int>::min();
    for (const ItemFacts& item : facts)
        if (item.slot == slot) top_rarity = std::max(top_rarity, item.rarity);

    const bool one_group = slot == EquipmentDB::PET_SLOT;
    std::vector<std::string_view> groups;
    std::vector<Pick> chosen;
    for (const ItemFacts& item : facts) {
        if (item.slot != slot || item.rarity != top_rarity) continue;
        const std::string_view group = one_group ? std::string_view() : item.set_id;
        const std::int64_t score = EquipmentDB::item_score(items_[item.index]);
        const auto found = std::find(groups.begin(), groups.end(), group);
        if (found == groups.end()) {
            // `groups` and `chosen` grow together; the position of a set in one is the position of
            // its best item in the other.
            groups.push_back(group);
            chosen.push_back({item.index, score});
            continue;
        }
        Pick& best = chosen[static_cast<std::size_t>(found - groups.begin())];
        // On equal scores the equipped item wins, which avoids swapping it for an equivalent one.
        if (score > best.score || (score == best.score && is_equipped(item.id))) best = {item.index, score};
    }
    return chosen;
}

int EquipmentInventory::auto_equip() {
    const std::vector<ItemFacts> facts = item_facts();
    SlotCandidates candidates;
    // ARMOR_SLOTS lists the first five entries of SLOTS in the same order, so `s` also indexes
    // equipped_.
    for (std::size_t s = 0; s < candidates.size(); ++s) {
        for (const Pick& pick : auto_candidates(facts, EquipmentDB::ARMOR_SLOTS[s])) {
            const ItemFacts& item = facts[pick.index];
            candidates[s].push_back({pick.index, set_index_of(item.set_id), pick.score, equipped_[s] == item.id});
        }
        // The placeholder adds no power and no set piece; without it one empty slot would keep the
        // search from rating any combination.
        if (candidates[s].empty()) candidates[s].push_back({});
    }
    // These hold positions within each slot's candidate list, not positions in items_; the loop
    // after the search translates them.
    std::array<std::size_t, EquipmentDB::ARMOR_SLOTS.size()> current{}, best{};
    std::optional<LoadoutRating> best_rating;
    search_auto_loadout(candidates, 0, current, best, best_rating);

    std::vector<std::size_t> picks;
    for (std::size_t s = 0; s < candidates.size(); ++s) picks.push_back(candidates[s][best[s]].item);
    const std::vector<Pick> pets = auto_candidates(facts, EquipmentDB::PET_SLOT);
    // Pets belong to no armour set, so they stay out of the search. Appending the pet last gives
    // it index 5, its place in SLOTS.
    picks.push_back(pets.empty() ? NO_ITEM : pets.front().index);

    int changes = 0;
    for (std::size_t s = 0; s < picks.size(); ++s) {
        if (picks[s] == NO_ITEM) continue;  // an empty candidate never empties a slot
        const std::string_view id = text_of(items_[picks[s]], "id");
        if (equipped_[s] == id) continue;
        equipped_[s] = std::string(id);
        ++changes;
    }
    // One signal covers all slots, and none is sent when the loadout was already the best one.
    if (changes > 0) changed.emit();
    return changes;
}

// Returns the new lock state, so false means either that the item is now unlocked or that the id
// is unknown.
bool EquipmentInventory::toggle_lock(std::string_view id) {
    const EquipmentItem* found = held(id);
    if (!found) return false;
    // Reaches the item without find_item, which would mark the index stale; the lock flag does not
    // affect ids or positions.
    EquipmentItem* item = &items_[static_cast<std::size_t>(found - items_.data())];
    const bool locked = !engine::get_bool(*item, "locked");
    (*item)["locked"] = locked;
    changed.emit();
    return locked;
}

// --- Fusion ---------------------------------------------------------------------------------

std::vector<std::size_t> EquipmentInventory::candidate_indices(std::string_view slot, std::string_view rarity,
                                                               std::string_view pet_type) const {
    // Red and unknown rarities have no next rarity, so nothing of theirs can be fused.
    if (EquipmentDB::next_rarity(rarity).empty()) return {};
    const bool by_type = slot == EquipmentDB::PET_SLOT && !pet_type.empty();
    std::vector<std::pair<std::int64_t, std::size_t>> scored;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const EquipmentItem& item = items_[i];
        if (text_of(item, "slot") != slot || text_of(item, "rarity") != rarity) continue;
        // Locked and equipped items are never offered, so fusion cannot consume them and the
        // loadout needs no repair afterwards.
        if (engine::get_bool(item, "locked") || is_equipped(text_of(item, "id"))) continue;
        if (by_type && pet_type_of(item) != pet_type) continue;
        scored.emplace_back(EquipmentDB::item_score(item), i);
    }
    // Equal scores keep the order of arrival, so the older items go first.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Positions in items_, weakest item first. They must be used before the vector changes.
    std::vector<std::size_t> indices;
    for (const auto& entry : scored) indices.push_back(entry.second);
    return indices;
}

std::vector<EquipmentItem> EquipmentInventory::fusion_candidates(std::string_view slot, std::string_view rarity,
                                                                 std::string_view pet_type) const {
    std::vector<EquipmentItem> list;
    for (std::size_t index : candidate_indices(slot, rarity, pet_type)) list.push_back(items_[index]);
    return list;
}

// Replaces the FUSION_INPUTS weakest matching items with one of the next rarity. With too few
// candidates it returns an empty record and leaves the items alone, though last_fused_from_ is
// cleared in any case. No coins or cores are deducted here.
EquipmentItem EquipmentInventory::fuse(std::string_view slot, std::string_view rarity, std::string_view pet_type) {
    last_fused_from_.clear();
    const bool is_pet = slot == EquipmentDB::PET_SLOT;
    const std::string type(is_pet && pet_type.empty() ? EquipmentDB::DEFAULT_PET_TYPE : pet_type);
    std::vector<std::size_t> inputs = candidate_indices(slot, rarity, type);
    if (inputs.size() < FUSION_INPUTS) return engine::Record::object();
    inputs.resize(FUSION_INPUTS);

    // The dominant set of the five; a tie goes to the set first in SET_IDS.
    std::array<int, EquipmentDB::SET_IDS.size()> set_counts{};
    std::vector<bool> consumed(items_.size(), false);
    for (std::size_t index : inputs) {
        // The ids are noted now because the consumed items are gone once the vector is rebuilt.
        last_fused_from_.emplace_back(text_of(items_[index], "id"));
        const int set = set_index_of(text_of(items_[index], "set_id"));
        if (set >= 0) ++set_counts[static_cast<std::size_t>(set)];
        consumed[index] = true;
    }
    std::string inherited_set;
    int most = 0;
    for (std::size_t s = 0; s < set_counts.size(); ++s) {
        // Counts of 2, 2 and 1 choose the first set, since the second does not exceed it. If no
        // input has a known set, as with pets, the inherited set stays empty.
        if (set_counts[s] > most) {
            most = set_counts[s];
            inherited_set = std::string(EquipmentDB::SET_IDS[s]);
        }
    }

    // Survivors keep their relative order, which candidate_indices relies on to put older items
    // first among equal scores.
    std::vector<EquipmentItem> kept;
    kept.reserve(items_.size() - FUSION_INPUTS);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!consumed[i]) kept.push_back(std::move(items_[i]));
    items_ = std::move(kept);
    // Survivors have moved, and allocate_id below looks ids up by position, so the index has to be
    // invalidated first.
    items_reordered();

    const std::string id = allocate_id();
    EquipmentItem result =
        EquipmentDB::create_item(*rng_, id, slot, EquipmentDB::next_rarity(rarity), inherited_set);
    if (is_pet) {
        // create_item was given no forced type for a pet and chose one itself, so the type of the
        // inputs is put in its place and the name is made to match.
        result["pet_type"] = type;
        result["name"] = EquipmentDB::pet_name(type);
    }
    // Sends the fusion's one signal, after the inputs are gone, the result is in place and
    // last_fused_from_ is filled.
    add_to_items(result);
    return result;
}

bool EquipmentInventory::can_auto_fuse_low() const {
    // Uses the same test as auto_fuse_low, so true means that a run would fuse at least once. Pets
    // are not considered.
    for (std::string_view rarity : LOW_RARITIES)
        for (std::string_view slot : EquipmentDB::ARMOR_SLOTS)
            if (candidate_indices(slot, rarity, "").size() >= FUSION_INPUTS) return true;
    return false;
}

// Each pass fuses at most once per slot and rarity and passes repeat until one fuses nothing.
// Every fusion lowers the item count, so this ends. Example: 25 free white helmets become one blue
// helmet in 6 fusions, five to green and, in the fifth pass, one to blue.
int EquipmentInventory::auto_fuse_low() {
    int fusions = 0;
    bool fused_in_pass = true;
    while (fused_in_pass) {
        fused_in_pass = false;
        for (std::string_view rarity : LOW_RARITIES) {
            for (std::string_view slot : EquipmentDB::ARMOR_SLOTS) {
                // Checked before calling fuse, because a failed fuse clears last_fused_from_; this
                // way it still names the inputs of the last successful fusion after the run.
                if (candidate_indices(slot, rarity, "").size() < FUSION_INPUTS) continue;
                if (fuse(slot, rarity).empty()) continue;
                ++fusions;
                fused_in_pass = true;
            }
        }
    }
    return fusions;
}

// --- Combat snapshot ------------------------------------------------------------------------

EquipmentInventory::Loadout EquipmentInventory::equipped_loadout() const {
    // One pointer per slot into items_, null where the slot is empty or its id finds no item. The
    // result must not be kept across changes to the items.
    Loadout loadout{};
    for (std::size_t s = 0; s < SLOT_COUNT; ++s) {
        const EquipmentItem& item = item_by_id(equipped_[s]);
        loadout[s] = item.empty() ? nullptr : &item;
    }
    return loadout;
}

std::vector<SetBonus> EquipmentInventory::set_bonuses_for(const Loadout& loadout) const {
    std::vector<SetBonus> bonuses;
    for (std::string_view set_id : EquipmentDB::SET_IDS) {
        std::vector<EquipmentItem> pieces;
        // Covers the armour slots, which come first in the loadout, so the pet is not counted
        // towards a set.
        for (std::size_t s = 0; s < EquipmentDB::ARMOR_SLOTS.size(); ++s)
            if (loadout[s] && text_of(*loadout[s], "set_id") == set_id) pieces.push_back(*loadout[s]);
        if (pieces.size() < 2) continue;
        bonuses.push_back({std::string(set_id), static_cast<int>(pieces.size()),
                           EquipmentDB::set_bonus_entries(set_id, pieces)});
    }
    return bonuses;
}

// Works on any loadout, not just the current one, so that previews and the real snapshot follow
// the same rules.
CombatSnapshot EquipmentInventory::snapshot_for(const Loadout& loadout) const {
    CombatSnapshot snapshot = EquipmentDB::empty_combat_snapshot();
    for (const EquipmentItem* item : loadout) {
        if (!item) continue;
        EquipmentDB::add_snapshot_stat(snapshot, text_of(*item, "main_id"), engine::get_int(*item, "main_value"));
        for (const engine::Record& affix : engine::get_list(*item, "affixes")) {
            const std::string_view id = text_of(affix, "id");
            const std::int64_t value = engine::get_int(affix, "value");
            if (!engine::get_bool(affix, "special")) {
                EquipmentDB::add_snapshot_stat(snapshot, id, value);
            } else if (!id.empty()) {
                // Ordinary affixes add up, but a special is assigned: if two items carry the same
                // one, the later slot's value stands.
                snapshot["specials"][std::string(id)] = value;
            }
        }
    }
    // Each set entry is added into the ordinary stats and also listed under "set_bonuses", so a
    // reader that adds the listed values to the stats would count them twice.
    for (const SetBonus& bonus : set_bonuses_for(loadout)) {
        for (const SetBonusEntry& entry : bonus.entries) EquipmentDB::add_snapshot_stat(snapshot, entry.id, entry.value);
        snapshot["set_bonuses"].push_back(bonus.to_record());
    }
    return snapshot;
}

CombatSnapshot EquipmentInventory::combat_snapshot() const { return snapshot_for(equipped_loadout()); }

// Previews the loadout with this item worn, without changing the inventory; the item need not be
// held. An empty record or one without a valid slot gives the current snapshot.
CombatSnapshot EquipmentInventory::combat_snapshot_with_item(const EquipmentItem& item) const {
    const int slot = EquipmentDB::slot_index(text_of(item, "slot"));
    if (!item.is_object() || item.empty() || slot < 0) return combat_snapshot();
    Loadout loadout = equipped_loadout();
    const std::string_view id = text_of(item, "id");
    // If the item's id is equipped, the record passed in stands in for the held one, so a modified
    // copy is measured with its own values.
    for (std::size_t s = 0; s < SLOT_COUNT; ++s)
        if (!id.empty() && equipped_[s] == id) loadout[s] = &item;
    loadout[static_cast<std::size_t>(slot)] = &item;
    return snapshot_for(loadout);
}

std::vector<EquipmentItem> EquipmentInventory::equipped_set_pieces(std::string_view set_id) const {
    const Loadout loadout = equipped_loadout();
    std::vector<EquipmentItem> pieces;
    for (std::size_t s = 0; s < EquipmentDB::ARMOR_SLOTS.size(); ++s)
        if (loadout[s] && text_of(*loadout[s], "set_id") == set_id) pieces.push_back(*loadout[s]);
    return pieces;
}

std::vector<SetBonus> EquipmentInventory::active_set_bonuses() const { return set_bonuses_for(equipped_loadout()); }

// Gives differences, wearing the item minus now: survival 120 against 100 gives 20, and a negative
// number is a loss. An unmodified item that is already equipped gives zeros.
CombatProfile EquipmentInventory::comparison_for_item(const EquipmentItem& item) const {
    const CombatProfile with_item = EquipmentDB::combat_profile(combat_snapshot_with_item(item));
    const CombatProfile now = EquipmentDB::combat_profile(combat_snapshot());
    return {with_item.survival - now.survival, with_item.single - now.single, with_item.aoe - now.aoe};
}

std::string EquipmentInventory::set_transition_for_item(const EquipmentItem& item) const {
    const std::string_view set_id = text_of(item, "set_id");
    if (!EquipmentDB::is_set_id(set_id)) return "";
    const auto before = static_cast<int>(equipped_set_pieces(set_id).size());
    const EquipmentItem& in_slot = equipped_item(text_of(item, "slot"));
    // The piece now in the slot is replaced, so it is taken off the count if it belongs to the
    // same set. With 2 pieces worn, filling a free slot gives 3, while replacing one of the two
    // leaves 2.
    const int after = before - (!in_slot.empty() && text_of(in_slot, "set_id") == set_id ? 1 : 0) + 1;
    const std::string name = EquipmentDB::armor_set_name(set_id);
    // The count rises by at most one, so at most one threshold can be crossed.
    for (int threshold : SET_THRESHOLDS)
        if (before < threshold && after >= threshold)
            return "穿戴即激活 " + name + std::to_string(threshold) + "件套";
    // Reached when no threshold is crossed. A count of 4 afterwards announces the bonus for 5,
    // while a count of 3 is two short of the next threshold and gives an empty text.
    for (int threshold : SET_THRESHOLDS)
        if (threshold == after + 1) return "再1件激活 " + name + std::to_string(threshold) + "件套";
    return "";
}

}  // namespace orvane
