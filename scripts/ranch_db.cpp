/*
 * Answers lookups by id with a linear search over the constant tables. Record lookups fall back to
 * a table's first row for an unknown id, so callers that must tell a miss from a real first row
 * ask the is_ functions first. Returned references and views point into static tables and stay
 * valid.
 */
#include "scripts/ranch_db.hpp"

#include <algorithm>

namespace orvane::RanchDB {

namespace {

// The member pointer picks the column to compare. A miss gives the table's end(), which must be
// checked before dereferencing.
template <typename Table, typename Key>
auto find_row(const Table& table, std::string_view id, Key key) {
    return std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.*key == id; });
}

const ChickenVariant& chicken_variant(std::string_view variant) {
    const auto row = find_row(CHICKEN_VARIANTS, variant, &ChickenVariant::variant);
    return row == CHICKEN_VARIANTS.end() ? CHICKEN_VARIANTS.front() : *row;
}

}  // namespace

const AnimalDefinition& animal(std::string_view type) {
    const auto row = find_row(ANIMALS, type, &AnimalDefinition::type);
    return row == ANIMALS.end() ? ANIMALS.front() : *row;
}

bool is_animal_type(std::string_view type) {
    return find_row(ANIMALS, type, &AnimalDefinition::type) != ANIMALS.end();
}

// Narrower than is_animal_type: "chicken" passes there but not here.
bool is_shop_type(std::string_view type) {
    return std::find(ANIMAL_TYPES.begin(), ANIMAL_TYPES.end(), type) != ANIMAL_TYPES.end();
}

const RanchItemRecord& item(std::string_view item_id) {
    const auto row = find_row(ITEMS, item_id, &RanchItemRecord::id);
    return row == ITEMS.end() ? ITEMS.front() : *row;
}

bool is_item(std::string_view item_id) {
    return std::find(ITEM_IDS.begin(), ITEM_IDS.end(), item_id) != ITEM_IDS.end();
}

// The id is not checked, so an unknown one still yields a path, without item()'s fallback.
std::string item_icon_path(std::string_view item_id) {
    return "assets/ranch/items/" + std::string(item_id) + ".png";
}

std::string_view chicken_name(std::string_view variant) { return chicken_variant(variant).name; }
std::string_view chicken_egg(std::string_view variant) { return chicken_variant(variant).egg; }
std::string_view chicken_meat(std::string_view variant) { return chicken_variant(variant).meat; }

double feed_units(std::string_view crop_id, std::int64_t amount) {
    const auto row = std::find_if(FEED_UNITS.begin(), FEED_UNITS.end(),
                                  [&](const auto& entry) { return entry.first == crop_id; });
    if (row == FEED_UNITS.end()) return 0.0;
    // Negative amounts count as 0, so feed is never subtracted: corn gives 12.0 for 2 and 0.0 for
    // -2.
    return row->second * static_cast<double>(std::max<std::int64_t>(0, amount));
}

}  // namespace orvane::RanchDB
