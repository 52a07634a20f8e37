// The wallet's farm: seed drops, planting, harvest and crop growth; the pets' growth.
#include <algorithm>
#include <iterator>
#include <limits>

#include "scripts/cultivation_state.hpp"
#include "scripts/cultivation_state_detail.hpp"

namespace orvane {

using namespace wallet_detail;
namespace Crops = CultivationDB;

namespace {

// The guide's first planting after its kit grows in this time, whatever the crop.
constexpr double kQuickPlotSeconds = 60.0;
constexpr std::int64_t kFirstHarvestCoins = 20;

// Gives the position of the id in CROP_IDS, or CROP_IDS.size() when it is not there. The result is
// used as an array index, so the caller has to check is_crop first, as plant_all does.
std::size_t crop_index(std::string_view crop_id) {
    return static_cast<std::size_t>(
        std::find(Crops::CROP_IDS.begin(), Crops::CROP_IDS.end(), crop_id) - Crops::CROP_IDS.begin());
}

// Dividing by 2.0 keeps the half: a yield of 2 to 5 counts as 3.5, which plant_all needs to
// compare stocks finely.
double mean_yield(const CropRecord& crop) {
    return static_cast<double>(crop.harvest_min + crop.harvest_max) / 2.0;
}

}  // namespace

// --- Seeds and planting ------------------------------------------------------------------------

SeedDrop CultivationState::add_random_seed_drop() {
    grant_arrival_kit();
    // The upper bound is the last valid index, since randi_range can return both ends. The crop is
    // drawn before the amount; swapping the two draws would give other drops for the same
    // generator state.
    const auto index = static_cast<std::size_t>(rng_->randi_range(0, std::ssize(Crops::CROP_IDS) - 1));
    const CropRecord& crop = Crops::CROPS[index];
    const std::int64_t amount = rng_->randi_range(1, 2);
    auto& stock = seeds[std::string(crop.id)];
    stock = add_whole(stock, amount);
    changed.emit();
    return SeedDrop{std::string(crop.id), amount, std::string(crop.seed_name)};
}

void CultivationState::add_seed(std::string_view crop_id, std::int64_t amount) {
    if (!Crops::is_crop(crop_id) || amount <= 0) return;
    auto& stock = seeds[std::string(crop_id)];
    stock = add_whole(stock, amount);
    changed.emit();
}

bool CultivationState::plant(std::int64_t plot_index, std::string_view crop_id) {
    if (plot_index < 0 || plot_index >= static_cast<std::int64_t>(plots.size()) || !Crops::is_crop(crop_id))
        return false;
    PlotRecord& plot = plots[static_cast<std::size_t>(plot_index)];
    auto stock = seeds.find(crop_id);
    // Every refusal comes before the first change, so a failed planting costs no seed, does not
    // use up the quick plot and emits nothing. plant_all relies on the false it gets back.
    if (!plot.empty() || stock == seeds.end() || stock->second <= 0) return false;

    stock->second -= 1;
    plot.crop_id = std::string(crop_id);
    plot.remaining = Crops::crop(crop_id).grow_seconds;
    // Overrides the crop's own time once per arrival record. The flag is set here, after the
    // checks, so the shortcut is spent by a planting that really happens.
    if (arrival && arrival->kit && !arrival->quick_plot) {
        plot.remaining = kQuickPlotSeconds;
        arrival->quick_plot = true;
    }
    record_daily_event("seeds_planted", 1);
    changed.emit();
    return true;
}

// Fills the empty plots in index order through plant(), so each one pays its seed and emits its
// own signals. With produce of 2 and 4, seeds for both crops and a mean yield of 3 each, three
// plots go to the first crop (2 to 5), the second (4 to 7) and the first again (5 to 8).
std::vector<PlantingEntry> CultivationState::plant_all() {
    // Each crop's stock as it will be once every planted plot is harvested at its mean yield;
    // empty plots go to the crop with the lowest, so the stocks even out.
    std::array<double, Crops::CROP_IDS.size()> expected{};
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<double>(count_of(produce, Crops::CROP_IDS[i]));
    for (const PlotRecord& plot : plots)
        if (!plot.empty() && Crops::is_crop(plot.crop_id))
            expected[crop_index(plot.crop_id)] += mean_yield(Crops::crop(plot.crop_id));

    std::vector<PlantingEntry> planted;
    for (std::size_t plot = 0; plot < plots.size(); ++plot) {
        if (!plots[plot].empty()) continue;
        std::size_t best = expected.size();
        // A crop without seeds is passed over however low its stock is. The strict comparison
        // leaves a tie with the crop that comes first in CROP_IDS; best equal to expected.size()
        // means none was found yet.
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (count_of(seeds, Crops::CROP_IDS[i]) > 0 && (best == expected.size() || expected[i] < expected[best]))
                best = i;
        if (best == expected.size()) break;  // no seeds left
        const std::string_view crop_id = Crops::CROP_IDS[best];
        if (!plant(static_cast<std::int64_t>(plot), crop_id)) continue;
        planted.push_back(PlantingEntry{static_cast<std::int64_t>(plot), std::string(crop_id)});
        // Counts the new planting at once, otherwise every remaining plot would pick the same
        // crop. CROPS and CROP_IDS must keep the same order, because one index is used for both.
        expected[best] += mean_yield(Crops::CROPS[best]);
    }
    return planted;
}

// --- Harvest -----------------------------------------------------------------------------------

std::optional<HarvestResult> CultivationState::harvest(std::int64_t plot_index) {
    if (plot_index < 0 || plot_index >= static_cast<std::int64_t>(plots.size())) return std::nullopt;
    PlotRecord& plot = plots[static_cast<std::size_t>(plot_index)];
    if (!plot.mature()) return std::nullopt;

    const CropRecord& crop = Crops::crop(plot.crop_id);
    const std::int64_t amount = rng_->randi_range(crop.harvest_min, crop.harvest_max);
    auto& stock = produce[std::string(crop.id)];
    stock = add_whole(stock, amount);
    _award_arrival("harvest", kFirstHarvestCoins);
    // Clearing comes after the crop has been looked up through plot.crop_id; from here on the plot
    // can be planted again.
    plot = _empty_plot();
    record_daily_event("crops_harvested", amount);
    changed.emit();
    return HarvestResult{std::string(crop.id), amount, std::string(crop.name)};
}

// Tries every plot and lets harvest() turn down those that are not mature, so the result lists the
// successful harvests in plot order and may be empty.
std::vector<HarvestResult> CultivationState::harvest_all() {
    std::vector<HarvestResult> results;
    for (std::size_t plot = 0; plot < plots.size(); ++plot)
        if (auto result = harvest(static_cast<std::int64_t>(plot))) results.push_back(std::move(*result));
    return results;
}

// --- Growth ------------------------------------------------------------------------------------

bool CultivationState::_advance_growth(double growth_seconds) {
    if (!is_time_span(growth_seconds)) return false;
    bool grew = false;
    for (PlotRecord& plot : plots) {
        if (plot.empty() || !(plot.remaining > 0.0)) continue;
        // Growth stops at zero and the surplus is dropped: 30 seconds left and 45 seconds of
        // growth give 0. A plot already at zero is skipped above and does not count as grown.
        plot.remaining = std::max(0.0, plot.remaining - growth_seconds);
        grew = true;
    }
    return grew;
}

bool CultivationState::advance_online(double seconds, double ranch_multiplier) {
    // Both steps run before their results are joined. Written directly into the ||, the ranch step
    // would be skipped whenever a crop had grown.
    const bool grew = _advance_growth(seconds);
    const bool ranch_moved = _advance_ranch(seconds, true, ranch_multiplier);
    return grew || ranch_moved;
}

bool CultivationState::advance_offline(double seconds_away, double ranch_multiplier) {
    // The whole absence at once: growth is a subtraction, the ranch divides its cycles out.
    const double effective = seconds_away * OFFLINE_GROWTH_RATE;
    const bool grew = _advance_growth(effective);
    // The ranch gets the same reduced time as the crops, and animate is false so that outputs laid
    // during the absence pile up without a signal for each.
    const bool ranch_moved = _advance_ranch(effective, false, ranch_multiplier);
    return grew || ranch_moved;
}

// Moves the crops alone; the ranch gets no time. A negative value becomes 0, which _advance_growth
// turns down with false.
bool CultivationState::accelerate_crops(double extra_seconds) {
    return _advance_growth(std::max(0.0, extra_seconds));
}

// --- Pets --------------------------------------------------------------------------------------

std::int64_t CultivationState::pet_level(std::string_view pet_id) {
    return pet_id.empty() ? 1 : _pet_entry(pet_id).level;
}

std::int64_t CultivationState::pet_xp(std::string_view pet_id) {
    return pet_id.empty() ? 0 : _pet_entry(pet_id).xp;
}

std::optional<PetFeedResult> CultivationState::feed_pet(std::string_view pet_id, std::string_view crop_id,
                                                        std::string_view pet_type) {
    auto stock = produce.find(crop_id);
    if (pet_id.empty() || !Crops::is_crop(crop_id) || stock == produce.end() || stock->second <= 0)
        return std::nullopt;
    PetEntry& entry = _pet_entry(pet_id);
    // A pet at the top level is refused before the produce is taken, so no crop is wasted on it.
    if (entry.level >= Crops::PET_MAX_LEVEL) return std::nullopt;

    stock->second -= 1;
    const std::int64_t gain = Crops::pet_feed_xp(pet_type, crop_id);
    const std::int64_t start_level = entry.level;
    entry.xp = add_whole(entry.xp, gain);
    // One feeding can raise several levels, and what is left carries over: with 8 xp, a gain of 5
    // and 10 required, the pet rises one level and keeps 3. The requirement is read again for each
    // new level.
    while (entry.level < Crops::PET_MAX_LEVEL && entry.xp >= Crops::pet_xp_required(entry.level)) {
        entry.xp -= Crops::pet_xp_required(entry.level);
        entry.level += 1;
    }
    if (entry.level >= Crops::PET_MAX_LEVEL) entry.xp = 0;
    changed.emit();
    return PetFeedResult{entry.level, entry.xp, entry.level - start_level, gain,
                         Crops::pet_prefers_crop(pet_type, crop_id)};
}

std::optional<PetEntry> CultivationState::inherit_pet_fusion(const std::vector<std::string>& consumed,
                                                             std::string_view result_id) {
    if (result_id.empty()) return std::nullopt;
    // Starts from a default entry, so an empty list, or pets without saved progress, still give
    // the result a valid entry. A higher level wins, and xp decides between equal levels.
    PetEntry best;
    for (const std::string& id : consumed) {
        const auto found = pet_progress.find(id);
        const PetEntry entry = found == pet_progress.end() ? PetEntry{} : found->second;
        if (entry.level > best.level || (entry.level == best.level && entry.xp > best.xp)) best = entry;
        // Consumed entries go before the result is stored, so result_id may be one of the consumed
        // ids without losing its new progress. An id listed twice counts as a default entry the
        // second time.
        if (found != pet_progress.end()) pet_progress.erase(found);
    }
    pet_progress[std::string(result_id)] = best;
    changed.emit();
    return best;
}

}  // namespace orvane
