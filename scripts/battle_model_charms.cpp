// BattleModel: charm effects after every spin, the charm offer of a boss stage, taking an
// offer (with replacement and evolution), stage experience, levels and icon upgrades.
#include <algorithm>

#include "scripts/battle_model.hpp"

namespace orvane {

namespace {

// What a charm's hits are counted by.
enum class CharmCount {
    BladeHits,       // once per blade reel hit of the spin
    FireHits,        // once per fire reel hit
    Brittle,         // once per frost icon on the reels
    // Whole-number division drops the rest: 5 time hits give 1, 2 give none.
    TimeHitsPer3,    // time reel hits / 3
    VortexHitsPer4,  // vortex reel hits / 4
    AllHitsPer8,     // all reel hits / 8
    OnPair,          // once on a pair
    OnTriple,        // once on a triple
    OnDifferent,     // once on "different"
};

// `hits` hits of `amount` + `per_brittle` × brittle for each count; all secondary hits.
struct CharmHitRule {
    std::string_view charm;
    CharmCount count;
    // Hits for each count, so the total is count × hits: tri_phase_ring deals 3 hits on a triple.
    std::int64_t hits;
    std::int64_t amount;
    // Raises the amount of each hit on top of whatever the count does. For frost_needle brittle
    // does both: at brittle 2 it deals two hits of 2 + 2 × 2 = 6.
    std::int64_t per_brittle;
    bool aoe;
    // A label for the events that the hit emits; the damage arithmetic does not look at it.
    std::string_view kind;
};

// In resolution order; a charm with two rows resolves them in this order.
constexpr std::array<CharmHitRule, 20> CHARM_HIT_RULES = {{
    {"blade_shard", CharmCount::BladeHits, 1, 4, 0, false, "blade_charm"},
    {"ember_jar", CharmCount::FireHits, 1, 2, 0, true, "fire_charm"},
    {"frost_needle", CharmCount::Brittle, 1, 2, 2, false, "frost_charm"},
    {"echo_coil", CharmCount::TimeHitsPer3, 1, 4, 0, false, "time_charm"},
    {"return_impeller", CharmCount::VortexHitsPer4, 1, 2, 0, true, "vortex_charm"},
    {"double_reed", CharmCount::OnPair, 2, 5, 0, false, "pair_charm"},
    {"tri_phase_ring", CharmCount::OnTriple, 3, 5, 0, true, "triple_charm"},
    {"overload_lamp", CharmCount::AllHitsPer8, 1, 4, 0, true, "overload_charm"},
    {"targeting_lens", CharmCount::OnDifferent, 1, 18, 0, false, "time_charm"},
    {"arc_capacitor", CharmCount::OnDifferent, 1, 6, 0, true, "vortex_charm"},
    {"storm_blade_core", CharmCount::BladeHits, 1, 15, 0, false, "blade_charm"},
    {"storm_blade_core", CharmCount::OnPair, 2, 15, 0, false, "pair_charm"},
    {"solar_furnace", CharmCount::FireHits, 1, 8, 0, true, "fire_charm"},
    {"solar_furnace", CharmCount::AllHitsPer8, 1, 15, 0, true, "overload_charm"},
    {"absolute_zero_coil", CharmCount::Brittle, 1, 8, 6, false, "frost_charm"},
    {"absolute_zero_coil", CharmCount::TimeHitsPer3, 1, 12, 4, false, "time_charm"},
    {"orvane_turbine", CharmCount::VortexHitsPer4, 1, 8, 0, true, "vortex_charm"},
    {"orvane_turbine", CharmCount::OnTriple, 3, 16, 0, true, "triple_charm"},
    {"thunder_sight", CharmCount::OnDifferent, 3, 18, 0, false, "time_charm"},
    {"thunder_sight", CharmCount::OnDifferent, 2, 12, 0, true, "vortex_charm"},
}};

constexpr std::int64_t kStageExperienceBase = 25;
constexpr std::int64_t kStageExperiencePerStage = 3;
constexpr std::int64_t kBossStageExperience = 25;
constexpr std::int64_t kLevelExperienceBase = 50;
constexpr std::int64_t kLevelExperienceStep = 15;
constexpr std::size_t kOfferCount = 3;

// Indexes arrive signed, so -1 can stand for "no slot". The size is cast to signed because the
// opposite cast would turn -1 into a huge number.
bool index_in(std::int64_t index, std::size_t size) { return index >= 0 && index < static_cast<std::int64_t>(size); }

bool offered(const std::vector<CharmRecord>& offers, std::string_view id) {
    return std::any_of(offers.begin(), offers.end(), [&](const CharmRecord& offer) { return offer.id == id; });
}

}  // namespace

// --- Charm effects ------------------------------------------------------------------------------

void BattleModel::_resolve_charms(const ReelTally& tally) {
    // Slot order matters: hits land charm by charm from the left, and slot 0 alone gets the
    // first_charm and charm_repeat percents.
    for (std::size_t slot = 0; slot < charms.size(); ++slot) {
        const std::string charm = charms[slot];
        // Set afresh for each charm, because _hit_amount_before_shield adds this percent to every
        // secondary hit. With first_charm 10 and evolved_charm 5, an evolved charm in slot 0 gets
        // 15 and one in slot 1 gets 5.
        equipment_secondary_context_pct = 0;
        if (slot == 0)
            equipment_secondary_context_pct += _special_value("first_charm") + _special_value("charm_repeat");
        if (ContentDB::charm_by_id(charm).tier == "evolved")
            equipment_secondary_context_pct += _special_value("evolved_charm");
        _apply_charm_effect(charm, tally);
    }
    // Cleared so that secondary hits dealt after the charms, such as those of the equipment
    // specials, do not inherit the last charm's percent.
    equipment_secondary_context_pct = 0;
}

void BattleModel::_apply_charm_effect(std::string_view charm_id, const ReelTally& tally) {
    // The scan goes on after a match, since an evolved charm has two rows. The tally grows only in
    // _original_single and _original_aoe, so charm hits never trigger further charm hits.
    for (const CharmHitRule& rule : CHARM_HIT_RULES) {
        if (rule.charm != charm_id) continue;
        std::int64_t count = 0;
        switch (rule.count) {
            case CharmCount::BladeHits:
                count = tally.of("blade");
                break;
            case CharmCount::FireHits:
                count = tally.of("fire");
                break;
            case CharmCount::Brittle:
                count = brittle;
                break;
            case CharmCount::TimeHitsPer3:
                // A triple of time makes 3 × 3 reel hits and 12 bonus hits, 21 in all, which gives
                // echo_coil 7 hits of 4.
                count = tally.of("time") / 3;
                break;
            case CharmCount::VortexHitsPer4:
                count = tally.of("vortex") / 4;
                break;
            case CharmCount::AllHitsPer8:
                count = tally.all() / 8;
                break;
            case CharmCount::OnPair:
                count = last_pattern == "pair" ? 1 : 0;
                break;
            case CharmCount::OnTriple:
                count = last_pattern == "triple" ? 1 : 0;
                break;
            case CharmCount::OnDifferent:
                count = last_pattern == "different" ? 1 : 0;
                break;
        }
        // Fixed before the loop; charm hits do not change brittle, so all hits of one row are
        // equal before the monsters' own rules apply.
        const std::int64_t amount = rule.amount + rule.per_brittle * brittle;
        for (std::int64_t hit = 0; hit < count * rule.hits; ++hit) {
            if (rule.aoe) {
                _deal_aoe(amount, rule.kind, false);
            } else {
                _deal_single(amount, rule.kind, false);
            }
        }
    }
}

// --- Charm offer --------------------------------------------------------------------------------

bool BattleModel::_has_charm(std::string_view id) const {
    return std::find(charms.begin(), charms.end(), id) != charms.end();
}

// Draws: the partner shuffle (one fewer than the candidates) and the base-charm shuffle (9),
// both made whatever the offer already holds.
std::vector<CharmRecord> BattleModel::_make_charm_choices() {
    std::vector<CharmRecord> offers;
    // Evolutions whose two ingredients are held come first and may fill the whole offer. A result
    // already held is passed over.
    for (const CharmRecipe& recipe : ContentDB::charm_recipes()) {
        if (offers.size() >= kOfferCount) break;
        const CharmRecord& result = ContentDB::charm_by_id(recipe.result);
        if (result.empty() || _has_charm(recipe.result) || offered(offers, recipe.result)) continue;
        if (_has_charm(recipe.a) && _has_charm(recipe.b)) offers.push_back(result);
    }

    std::vector<std::string> partners;
    for (const std::string& held : charms) {
        // A partner is the other ingredient of a recipe that a held charm belongs to, so taking it
        // makes that evolution possible. Charms with no partner, or whose partner is already held
        // or offered, add nothing.
        const std::string partner = ContentDB::recipe_partner(held);
        if (partner.empty() || _has_charm(partner) || ContentDB::charm_by_id(partner).empty() ||
            offered(offers, partner))
            continue;
        partners.push_back(partner);
    }
    _shuffle_with_rng(partners);
    // The size test stands after the shuffle on purpose: skipping the shuffle for a full offer
    // would shift every later draw from the same random sequence. At most one partner is offered.
    if (!partners.empty() && offers.size() < kOfferCount) offers.push_back(ContentDB::charm_by_id(partners.front()));

    std::vector<CharmRecord> pool = ContentDB::base_charms();
    _shuffle_with_rng(pool);
    // Fills the places still free. When too few base charms are left unheld, the offer is returned
    // with fewer than three entries, possibly none.
    for (const CharmRecord& charm : pool) {
        if (offers.size() >= kOfferCount) break;
        if (!offered(offers, charm.id) && !_has_charm(charm.id)) offers.push_back(charm);
    }
    return offers;
}

// An offer that choose_charm can take: a charm of the table, and for an evolution both
// ingredients held.
bool BattleModel::_offer_is_takeable(const CharmRecord& offer) const {
    if (ContentDB::charm_by_id(offer.id).empty()) return false;
    // A base charm needs no further check: choose_charm can append it, put it in place of another
    // or let it go.
    if (offer.is_base()) return true;
    const CharmRecipe recipe = ContentDB::recipe_for_result(offer.id);
    return !recipe.empty() && _has_charm(recipe.a) && _has_charm(recipe.b);
}

// --- Taking an offer ----------------------------------------------------------------------------

void BattleModel::choose_charm(std::int64_t index, std::int64_t replace_index) {
    if (!awaiting_charm || !index_in(index, charm_choices.size())) return;
    // A copy, because charm_choices is cleared below.
    const CharmRecord offer = charm_choices[static_cast<std::size_t>(index)];
    if (!offer.is_base()) {
        if (!_apply_evolution(offer.id)) return;  // the choice stays open
    } else if (charms.size() < MAX_CHARMS) {
        charms.push_back(offer.id);
    } else if (index_in(replace_index, charms.size())) {
        // replace_index counts only when the row is full. The new charm takes over the exact slot,
        // and with it any slot 0 bonus.
        charms[static_cast<std::size_t>(replace_index)] = offer.id;
    }  // else the new charm is given up
    // The choice is closed before start_stage runs, so the next stage does not begin with an old
    // offer open. After the last stage no stage is started.
    awaiting_charm = false;
    charm_choices.clear();
    if (stage_number < RUN_STAGES) start_stage(stage_number + 1);
}

bool BattleModel::choice_is_evolution(std::int64_t index) const {
    return index_in(index, charm_choices.size()) && charm_choices[static_cast<std::size_t>(index)].tier == "evolved";
}

// The evolved charm takes the slot of the leftmost ingredient; the charms between close up.
bool BattleModel::_apply_evolution(std::string_view result_id) {
    const CharmRecipe recipe = ContentDB::recipe_for_result(result_id);
    if (recipe.empty()) return false;
    const auto first = std::find(charms.begin(), charms.end(), recipe.a);
    const auto second = std::find(charms.begin(), charms.end(), recipe.b);
    if (first == charms.end() || second == charms.end()) return false;
    // Positions are kept instead of iterators, because the first erase would make the iterators
    // unusable.
    const auto first_index = static_cast<std::size_t>(first - charms.begin());
    const auto second_index = static_cast<std::size_t>(second - charms.begin());
    const std::size_t earlier = std::min(first_index, second_index);
    const std::size_t later = std::max(first_index, second_index);
    // The later slot goes first so that the earlier index still points at its ingredient. With
    // ingredients in slots 1 and 3 of A, B, C, D, the row becomes A, C and then A, result, C: one
    // charm shorter.
    charms.erase(charms.begin() + static_cast<std::ptrdiff_t>(later));
    charms.erase(charms.begin() + static_cast<std::ptrdiff_t>(earlier));
    const std::size_t at = std::min(earlier, charms.size());
    charms.insert(charms.begin() + static_cast<std::ptrdiff_t>(at), recipe.result);
    return true;
}

void BattleModel::reorder_charm(std::int64_t from_index, std::int64_t to_index) {
    if (!index_in(from_index, charms.size()) || !index_in(to_index, charms.size())) return;
    const std::string moved = charms[static_cast<std::size_t>(from_index)];
    charms.erase(charms.begin() + static_cast<std::ptrdiff_t>(from_index));
    // to_index is the position in the finished row. Moving 0 to 2 in A, B, C, D leaves B, C, D
    // after the erase and gives B, C, A, D; the last index then equals the shortened size, which
    // insert accepts as the end.
    charms.insert(charms.begin() + static_cast<std::ptrdiff_t>(to_index), moved);
    _emit_state_changed();
}

// --- Levels -------------------------------------------------------------------------------------

void BattleModel::choose_icon_upgrade(std::string_view icon) {
    if (pending_level_ups <= 0) return;
    const auto found = icon_levels.find(std::string(icon));
    // An unknown icon or one at its top level is refused before anything is spent, so the pending
    // level-up stays available for another icon.
    if (found == icon_levels.end() || found->second >= ICON_MAX_LEVEL) return;
    ++found->second;
    --pending_level_ups;
    _emit_state_changed();
}

// A negative level means the player's current one. Level 1 needs 50, level 2 needs 65 and level 5
// needs 50 + 15 × 4 = 110; level 0 counts like level 1.
std::int64_t BattleModel::experience_to_next_level(std::int64_t level) const {
    const std::int64_t used = _bounded(level < 0 ? player_level : level);
    return kLevelExperienceBase + kLevelExperienceStep * std::max<std::int64_t>(0, used - 1);
}

void BattleModel::_gain_stage_experience(std::int64_t stage) {
    // Stage 4 gives 25 + 3 × 4 = 37; stage 5, a multiple of five, gives 25 + 15 + 25 = 65.
    const std::int64_t gained =
        kStageExperienceBase + kStageExperiencePerStage * stage + (stage % 5 == 0 ? kBossStageExperience : 0);
    player_xp = _bounded(player_xp + gained);
    _emit("experience", {{"amount", gained}});
    // A loop, because one gain can cover several levels. A level 1 player with 0 experience who
    // gains 65 pays 50, reaches level 2 with 15 left and stops, as 65 are needed next.
    while (player_level < PLAYER_MAX_LEVEL && player_xp >= experience_to_next_level(player_level)) {
        // Paid before the level rises, since the price depends on the level being left.
        player_xp -= experience_to_next_level(player_level);
        ++player_level;
        const std::int64_t heal = _scaled_heal(LEVEL_UP_HEAL);
        _heal_player(heal);
        ++pending_level_ups;
        _emit("level_up", {{"heal", heal}, {"level", player_level}});
    }
    // At the top level nothing can be bought any more, so experience is held at that level's
    // threshold instead of growing without end.
    if (player_level >= PLAYER_MAX_LEVEL) player_xp = std::min(player_xp, experience_to_next_level(PLAYER_MAX_LEVEL));
}

std::int64_t BattleModel::_icon_upgrades_left() const {
    std::int64_t left = 0;
    // An icon missing from icon_levels counts as level 1, and one above the maximum counts as 0
    // rather than lowering the sum.
    for (std::string_view icon : ContentDB::ICONS) left += std::max<std::int64_t>(0, ICON_MAX_LEVEL - icon_level(icon));
    return left;
}

}  // namespace orvane
