// The wallet's ranch: its gate, feed, the animal shop, butchering, the production step, ground
// outputs and their pickup, and the purification station's gate.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "scripts/cultivation_state.hpp"
#include "scripts/cultivation_state_detail.hpp"

namespace orvane {

using namespace wallet_detail;
namespace Crops = CultivationDB;

namespace {

constexpr std::string_view kAnimalIdPrefix = "ranch_";
constexpr std::string_view kOutputIdPrefix = "output_";
constexpr std::int64_t kFirstCollectionCoins = 30;
// Bounds of the production bonus: it can speed the ranch up by at most a fifth and can't slow it
// down.
constexpr double kMinMultiplier = 1.0;
constexpr double kMaxMultiplier = 1.2;

// Animals that lay an output every `period` fed seconds; a chicken's item follows its colour.
struct Producer {
    std::string_view type;
    double period;
    std::string_view item;  // "" for the chicken's egg
};

// Types missing here lay nothing. An empty item tells advance_animal to take the egg from the
// chicken's variant instead.
constexpr std::array<Producer, 3> kProducers = {{
    {"chicken", RanchDB::CHICKEN_PRODUCE_SECONDS, ""},
    {"cow", RanchDB::COW_PRODUCE_SECONDS, "milk"},
    {"sheep", RanchDB::SHEEP_PRODUCE_SECONDS, "wool"},
}};

struct ButcherYield {
    std::string_view type;
    std::string_view item;
    std::int64_t amount;
    std::int64_t coins;
};

constexpr std::array<ButcherYield, 2> kFixedYields = {{{"cow", "beef", 6, 60}, {"sheep", "mutton", 4, 48}}};
constexpr std::int64_t kChickenMeatAmount = 2;
constexpr std::int64_t kChickenMeatCoins = 8;
constexpr double kPigKgPerPork = 25.0;
constexpr double kPigCoinsPerKg = 0.35;

// The gift of the arrival guide: an adult white chicken halfway to its first egg.
const RanchAnimal kGiftChicken{"", "chicken", "white", RanchDB::CHICK_GROW_SECONDS, 120.0,
                               RanchDB::PIG_START_WEIGHT, 0.48, 0.44};

// Returns null for a type that lays nothing, such as a pig, so the caller has to test it. The
// pointer refers to the constant table and stays valid.
const Producer* producer_of(std::string_view type) {
    for (const Producer& producer : kProducers)
        if (producer.type == type) return &producer;
    return nullptr;
}

// Uses the same limit as advance_animal, so a pig that has stopped growing also stops counting
// towards the feed rate. The two conditions have to change together.
bool is_full_grown_pig(const RanchAnimal& animal) {
    return animal.type == "pig" && animal.weight >= RanchDB::PIG_MAX_WEIGHT;
}

// Takes the whole periods out of `progress` and returns how many there were. fmod is exact,
// so the remainder is the one that subtracting one period at a time would leave, without
// looping a million times over a long span or a damaged save.
double take_whole_periods(double& progress, double period) {
    // With a progress of 250 and a period of 120 this returns 2 and leaves 10. Written as a
    // negation, the test also sends NaN out here with the progress untouched.
    if (!(progress >= period)) return 0.0;
    const double remainder = std::fmod(progress, period);
    // The difference is a whole multiple of the period up to rounding error; round() keeps a
    // quotient like 2.9999999 from losing a period when it is later cut to an integer.
    const double periods = std::round((progress - remainder) / period);
    progress = remainder;
    return periods;
}

double clamp_multiplier(double multiplier) {
    if (!(multiplier >= kMinMultiplier)) return kMinMultiplier;  // NaN too
    return std::min(multiplier, kMaxMultiplier);
}

// Whether a living animal answers a request for `type` and `variant` ("" for any variant). A
// chicken answers by its colour, so one with a variant outside the table counts as white.
bool answers(const RanchAnimal& animal, std::string_view type, std::string_view variant) {
    if (animal.type != type) return false;
    if (variant.empty()) return true;
    return (type == "chicken" ? chicken_colour(animal) : std::string_view(animal.variant)) == variant;
}

}  // namespace

PigPayout pig_butcher_payout(double weight_kg) {
    // NaN is caught first because clamp would let it through to llround, which has no defined
    // result for it.
    const double weight =
        std::isnan(weight_kg) ? RanchDB::PIG_START_WEIGHT : std::clamp(weight_kg, 0.0, RanchDB::PIG_MAX_WEIGHT);
    PigPayout payout;
    // Pork is rounded to the nearest piece and coins are rounded down: a clamped weight of 90
    // gives 3.6, so 4 pork, and 31.5, so 31 coins. The minimums of 2 and 1 apply to very light
    // pigs.
    payout.pork = std::max<std::int64_t>(2, std::llround(weight / kPigKgPerPork));
    payout.coins = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(weight * kPigCoinsPerKg)));
    return payout;
}

// Returns the view from the variant table, not from the animal, so it stays valid after the animal
// is moved or erased.
std::string_view chicken_colour(const RanchAnimal& animal) {
    for (const ChickenVariant& colour : RanchDB::CHICKEN_VARIANTS)
        if (colour.variant == animal.variant) return colour.variant;
    return RanchDB::CHICKEN_VARIANTS.front().variant;
}

// --- Gates ---------------------------------------------------------------------------------------

bool CultivationState::can_unlock_third_scene() const {
    if (third_scene_unlocked) return true;
    if (coins < Crops::THIRD_SCENE_COIN_COST) return false;
    return std::all_of(Crops::THIRD_SCENE_COST.begin(), Crops::THIRD_SCENE_COST.end(),
                       [this](const RecipeItem& cost) { return count_of(produce, cost.crop_id) >= cost.count; });
}

bool CultivationState::unlock_third_scene() {
    if (third_scene_unlocked) return true;
    if (!can_unlock_third_scene()) return false;
    // The check above guarantees that each stock covers its cost, so these subtractions stay at
    // zero or more. Paying without that check could leave negative stocks.
    for (const RecipeItem& cost : Crops::THIRD_SCENE_COST) produce[std::string(cost.crop_id)] -= cost.count;
    coins -= Crops::THIRD_SCENE_COIN_COST;
    third_scene_unlocked = true;
    // The gift is tied to an arrival record and given once. It takes its id from the same counter
    // as bought animals, which keeps the ids of the herd distinct.
    if (arrival && !arrival->ranch_gift) {
        arrival->ranch_gift = true;
        arrival->feed_pack = true;
        RanchAnimal gift = kGiftChicken;
        gift.id = allocate_animal_id();
        ranch_animals.push_back(std::move(gift));
    }
    changed.emit();
    return true;
}

bool CultivationState::can_unlock_fourth_scene() const {
    if (fourth_scene_unlocked) return true;
    // The third scene has to be open first. The goods are counted as one total over all ranch
    // items, so any mix of them can pay.
    if (!third_scene_unlocked || coins < RanchDB::FOURTH_SCENE_COIN_COST) return false;
    return any_ranch_count() >= RanchDB::FOURTH_SCENE_COST.second;
}

bool CultivationState::unlock_fourth_scene() {
    if (fourth_scene_unlocked) return true;
    if (!can_unlock_fourth_scene()) return false;
    coins -= RanchDB::FOURTH_SCENE_COIN_COST;
    consume_any_ranch(RanchDB::FOURTH_SCENE_COST.second);
    fourth_scene_unlocked = true;
    changed.emit();
    return true;
}

// Adds with add_whole, so several huge stocks stop at MAX_WHOLE instead of overflowing.
std::int64_t CultivationState::any_ranch_count() const {
    std::int64_t total = 0;
    for (std::string_view item : RanchDB::ITEM_IDS) total = add_whole(total, count_of(ranch_inventory, item));
    return total;
}

// Empties the stocks in ITEM_IDS order until the amount is met: asking for 10 from stocks of 4, 0
// and 9 takes 4 and then 6. It returns what was really taken, which is less than asked when stocks
// run short, and emits no signal; the caller does that.
std::int64_t CultivationState::consume_any_ranch(std::int64_t amount) {
    std::int64_t wanted = std::max<std::int64_t>(0, amount);
    std::int64_t taken = 0;
    for (std::string_view item : RanchDB::ITEM_IDS) {
        if (wanted == 0) break;
        auto stock = ranch_inventory.find(item);
        if (stock == ranch_inventory.end() || stock->second <= 0) continue;
        const std::int64_t take = std::min(stock->second, wanted);
        stock->second -= take;
        wanted -= take;
        taken += take;
    }
    return taken;
}

// --- Feed ----------------------------------------------------------------------------------------

FeedBatchResult CultivationState::add_ranch_feed_batch(std::int64_t limit) {
    // Taking one produce at a time from the largest stock (the first in CROP_IDS on a tie)
    // levels the largest stocks down together in CROP_IDS order; this takes whole levels at
    // once, so a large limit costs no more than a small one.
    FeedBatchResult result;
    std::int64_t left = std::max<std::int64_t>(0, limit);
    while (left > 0) {
        // Each pass finds the highest stock, the crops that share it and the next level below.
        // With stocks of 5, 5, 3 and a limit of 5, the first pass takes 2 from each of the first
        // two; the second finds 3, 3, 3 and takes the last unit from the first crop, leaving 2, 3,
        // 3.
        std::int64_t top = 0;
        for (std::string_view crop_id : Crops::CROP_IDS) top = std::max(top, count_of(produce, crop_id));
        if (top <= 0) break;
        std::int64_t below = 0;
        std::vector<std::string_view> group;
        for (std::string_view crop_id : Crops::CROP_IDS) {
            const std::int64_t count = count_of(produce, crop_id);
            if (count == top) group.push_back(crop_id);
            else below = std::max(below, count);
        }
        const auto width = static_cast<std::int64_t>(group.size());
        const std::int64_t rounds = std::min(top - below, left / width);
        // When the limit runs out before the next level, rounds is left / width and this is the
        // remainder, always smaller than width. If rounds is 0 the remainder is all that is left,
        // so each pass still makes progress.
        const std::int64_t extra = rounds < top - below ? left - rounds * width : 0;  // a last partial round
        for (std::int64_t i = 0; i < width; ++i) {
            const std::int64_t take = rounds + (i < extra ? 1 : 0);
            if (take == 0) continue;
            const std::string crop_id(group[static_cast<std::size_t>(i)]);
            produce[crop_id] -= take;
            result.consumed[crop_id] += take;
            result.units += RanchDB::feed_units(crop_id, take);
            left -= take;
        }
        if (extra > 0) break;
    }
    if (result.units > 0.0) {
        ranch_feed_units += result.units;
        changed.emit();
    }
    return result;
}

double CultivationState::add_ranch_feed(std::string_view crop_id, std::int64_t amount) {
    // All or nothing: a stock smaller than the amount gives 0.0 and takes nothing, unlike the
    // batch, which uses what there is.
    if (!Crops::is_crop(crop_id) || amount <= 0 || count_of(produce, crop_id) < amount) return 0.0;
    const double units = RanchDB::feed_units(crop_id, amount);
    // Checked before the produce is taken, so a crop that yields no feed is not used up.
    if (!(units > 0.0)) return 0.0;
    produce[std::string(crop_id)] -= amount;
    ranch_feed_units += units;
    changed.emit();
    return units;
}

// --- Animals -------------------------------------------------------------------------------------

std::string CultivationState::allocate_animal_id() {
    std::string id = numbered_id(kAnimalIdPrefix, next_ranch_animal_id);
    next_ranch_animal_id = add_whole(next_ranch_animal_id, 1);
    return id;
}

std::optional<RanchAnimal> CultivationState::buy_ranch_animal(std::string_view type) {
    // All refusals, including the price check below, come before the coins and the random draws,
    // so a refused purchase leaves both the wallet and the generator as they were.
    if (!third_scene_unlocked || !RanchDB::is_shop_type(type) || ranch_animals.size() >= RanchDB::MAX_ANIMALS)
        return std::nullopt;
    const std::int64_t price = RanchDB::animal(type).price;
    if (coins < price) return std::nullopt;
    coins -= price;
    RanchAnimal animal;
    animal.type = std::string(type);
    animal.x = 0.15 + 0.7 * rng_->randf();  // x first, then y: the draw order is saved
    animal.y = 0.22 + 0.6 * rng_->randf();
    animal.id = allocate_animal_id();
    ranch_animals.push_back(animal);
    changed.emit();
    return animal;
}

std::int64_t CultivationState::ranch_count(std::string_view type, std::string_view variant) const {
    return std::count_if(ranch_animals.begin(), ranch_animals.end(),
                         [&](const RanchAnimal& animal) { return answers(animal, type, variant); });
}

std::optional<ButcherResult> CultivationState::butcher_ranch_animal(std::string_view type, std::string_view variant) {
    auto chosen = ranch_animals.end();
    for (auto it = ranch_animals.begin(); it != ranch_animals.end(); ++it) {
        // Only a chicken is chosen by colour; other types take any variant.
        if (!answers(*it, type, type == "chicken" ? variant : std::string_view())) continue;
        // Takes the first match. For a pig the search goes on through the whole list, and the
        // strict comparison keeps the earlier of two equal weights; for other types it stops at
        // once.
        if (chosen == ranch_animals.end()) chosen = it;
        else if (type == "pig" && it->weight > chosen->weight) chosen = it;  // the heaviest, first of equals
        if (type != "pig") break;
    }
    if (chosen == ranch_animals.end()) return std::nullopt;

    // Copies the animal into the result, since the iterator is no longer valid after the erase
    // below. The chicken's payout is the starting value, which the pig branch and the fixed yields
    // replace.
    ButcherResult result{*chosen, std::string(RanchDB::chicken_meat(chosen->variant)), kChickenMeatAmount,
                         kChickenMeatCoins};
    if (type == "pig") {
        const PigPayout payout = pig_butcher_payout(chosen->weight);
        result.item_id = "pork";
        result.amount = payout.pork;
        result.coins = payout.coins;
    }
    for (const ButcherYield& fixed : kFixedYields)
        if (fixed.type == type) result = ButcherResult{*chosen, std::string(fixed.item), fixed.amount, fixed.coins};

    ranch_animals.erase(chosen);
    auto& meat = ranch_inventory[result.item_id];
    meat = add_whole(meat, result.amount);
    coins = add_whole(coins, result.coins);
    changed.emit();
    return result;
}

// --- Production ------------------------------------------------------------------------------------

double CultivationState::ranch_feed_rate() const {
    double rate = 0.0;
    for (const RanchAnimal& animal : ranch_animals)
        if (!is_full_grown_pig(animal)) rate += RanchDB::animal(animal.type).feed_rate;
    return rate;
}

bool CultivationState::_advance_ranch(double seconds, bool animate, double multiplier) {
    if (!third_scene_unlocked || !is_time_span(seconds) || ranch_animals.empty() || !(ranch_feed_units > 0.0))
        return false;
    const double rate = ranch_feed_rate();
    if (!(rate > 0.0)) return false;  // only full-grown pigs: nobody eats
    // Feed limits the time: 10 units at a rate of 0.5 last 20 seconds, so a step of 60 counts as
    // 20 and leaves the trough empty.
    double fed = std::min(seconds, ranch_feed_units / rate);
    if (!(fed > 0.0)) return false;
    // A short trough empties exactly at the end of the fed time; the rest passes idle.
    ranch_feed_units = std::max(0.0, ranch_feed_units - rate * fed);
    // Applied after the feed has been charged, so the bonus costs no extra feed: 20 fed seconds at
    // 1.2 move the animals on by 24.
    fed *= clamp_multiplier(multiplier);
    // By index: a listener of the output signal may look at (or add to) the list.
    for (std::size_t i = 0; i < ranch_animals.size(); ++i) advance_animal(i, fed, animate);
    return true;
}

void CultivationState::advance_animal(std::size_t index, double fed, bool animate) {
    RanchAnimal& animal = ranch_animals[index];
    if (animal.type == "pig") {
        if (animal.weight >= RanchDB::PIG_MAX_WEIGHT) return;  // a full-grown pig stops
        animal.progress += fed;
        // Weight grows in whole kilograms; the seconds short of the next one stay in progress for
        // a later step, so many short steps add up like one long one.
        const double kilograms = take_whole_periods(animal.progress, RanchDB::PIG_SECONDS_PER_KG);
        if (kilograms > 0.0) animal.weight = std::min(RanchDB::PIG_MAX_WEIGHT, animal.weight + kilograms);
        return;
    }
    if (animal.type == "chick") {
        animal.age += fed;
        if (animal.age < RanchDB::CHICK_GROW_SECONDS) return;
        animal.type = "chicken";
        // The colour is drawn once, on the step in which the chick grows up. This draw uses the
        // wallet's shared generator, so moving it would shift the draws that follow.
        const std::int64_t colour = rng_->randi_range(0, std::ssize(RanchDB::CHICKEN_VARIANTS) - 1);
        animal.variant = std::string(RanchDB::CHICKEN_VARIANTS[static_cast<std::size_t>(colour)].variant);
        // Time beyond growing up counts towards the first egg: a chick 50 seconds past the limit
        // starts with 50 seconds of progress and can lay in this same step if that fills a period.
        animal.progress = std::max(0.0, animal.age - RanchDB::CHICK_GROW_SECONDS);  // the surplus
    } else {
        animal.progress += fed;
    }
    // Looked up after the chick may have become a chicken, so the new type is the one that counts.
    const Producer* producer = producer_of(animal.type);
    if (!producer) return;
    const double count = take_whole_periods(animal.progress, producer->period);
    const std::string_view item = producer->item.empty() ? RanchDB::chicken_egg(animal.variant) : producer->item;
    // Has to stay the last use of the animal reference: a listener may add to ranch_animals, and
    // growing the vector can move its elements.
    lay_outputs(animal.id, item, count, animate);
}

void CultivationState::lay_outputs(const std::string& animal_id, std::string_view item_id, double count,
                                   bool animate) {
    const std::int64_t amount = whole_from_real(count);
    if (amount <= 0) return;
    const std::string id = animal_id;  // the animal may move in the list while a listener runs
    _add_ranch_output(item_id, amount, id, animate);
}

const RanchAnimal* CultivationState::find_animal(std::string_view id) const {
    const auto found = std::find_if(ranch_animals.begin(), ranch_animals.end(),
                                    [&](const RanchAnimal& animal) { return animal.id == id; });
    return found == ranch_animals.end() ? nullptr : &*found;
}

void CultivationState::_add_ranch_output(std::string_view item_id, std::int64_t amount, std::string_view animal_id,
                                         bool animate) {
    if (!RanchDB::is_item(item_id) || amount <= 0) return;
    amount = clamp_whole(amount);
    std::string pile_id;
    // One pile is kept per item and animal, so repeated laying raises an amount instead of
    // lengthening the list. Three eggs followed by two from the same hen are one pile of 5 under
    // its first id.
    const auto pile = std::find_if(ranch_ground_outputs.begin(), ranch_ground_outputs.end(),
                                   [&](const GroundOutput& output) {
                                       return output.item_id == item_id && output.animal_id == animal_id;
                                   });
    if (pile != ranch_ground_outputs.end()) {
        pile->amount = add_whole(pile->amount, amount);
        pile_id = pile->id;
    } else {
        // A new pile lies where its animal stands, or in the middle at 0.5 when no animal has that
        // id. The clamps keep it off the edges even if the saved position is outside them.
        const RanchAnimal* animal = find_animal(animal_id);
        GroundOutput output{numbered_id(kOutputIdPrefix, next_ranch_output_id), std::string(item_id), amount,
                            std::string(animal_id), std::clamp(animal ? animal->x : 0.5, 0.05, 0.95),
                            std::clamp(animal ? animal->y : 0.5, 0.08, 0.92)};
        next_ranch_output_id = add_whole(next_ranch_output_id, 1);
        pile_id = output.id;
        ranch_ground_outputs.push_back(std::move(output));
    }
    if (!animate) return;
    // The signal gets strings of its own and the amount just laid, not the pile's total. Nothing
    // after the emit touches the pile, which a listener may already have collected.
    std::string item(item_id);
    std::string animal(animal_id);
    ranch_output_generated.emit(pile_id, item, amount, animal);
}

std::optional<GroundOutput> CultivationState::collect_ranch_output(std::string_view output_id) {
    const auto pile = std::find_if(ranch_ground_outputs.begin(), ranch_ground_outputs.end(),
                                   [&](const GroundOutput& output) { return output.id == output_id; });
    if (pile == ranch_ground_outputs.end() || !RanchDB::is_item(pile->item_id) || pile->amount <= 0)
        return std::nullopt;
    // Copied before the erase, which ends the pile's life; the stock, the award and the return
    // value all use the copy.
    const GroundOutput collected = *pile;
    ranch_ground_outputs.erase(pile);
    auto& stock = ranch_inventory[collected.item_id];
    stock = add_whole(stock, collected.amount);
    _award_arrival("ranch_output", kFirstCollectionCoins);
    changed.emit();
    return collected;
}

}  // namespace orvane
