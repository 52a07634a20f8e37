// The world clock: one step of time for the wallet, the beavers and the station's construction,
// cut into slices where a worker's capacity or the construction time runs out.
#include <algorithm>
#include <cmath>

#include "scripts/purification_state.hpp"

namespace orvane {

namespace {

// A beaver's work in a slice; one beaver in two roles (only a damaged save allows it) works once.
void book(AssignedWork& work, const std::string& beaver_id, double seconds) {
    double& booked = work[beaver_id];
    booked = std::max(booked, seconds);
}

}  // namespace

void PurificationState::sync_dispatch_workers(BeaverState& beavers) const {
    beavers.dispatch_workers.clear();
    if (stage >= WORKER_STAGE) beavers.dispatch_workers = {farm_worker, ranch_worker};
}

std::vector<double> PurificationState::_cut_points(double delta, const BeaverState& beavers) const {
    std::vector<double> cuts = {0.0, delta};
    const auto add_capacity = [&](const std::string& beaver_id) {
        if (!worker_available(beaver_id, beavers)) return;
        const double capacity = beavers.work_capacity_seconds(beaver_id);
        if (capacity > 0.0 && capacity < delta) cuts.push_back(capacity);
    };
    if (stage >= WORKER_STAGE) {
        add_capacity(farm_worker);
        add_capacity(ranch_worker);
    }
    if (build_running()) {
        add_capacity(builder());
        if (construction_remaining < delta) cuts.push_back(construction_remaining);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

bool PurificationState::advance_world(double delta, bool offline, CultivationState& wallet, BeaverState& beavers) {
    if (!(delta > 0.0) || !std::isfinite(delta)) return false;
    sync_dispatch_workers(beavers);
    const std::vector<double> cuts = _cut_points(delta, beavers);
    bool anything = false;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const double seconds = cuts[i] - cuts[i - 1];
        if (seconds > 0.0) anything = run_slice(seconds, offline, wallet, beavers) || anything;
    }
    if (anything) changed.emit();
    return anything;
}

// Who works is decided at the start of the slice: a worker whose last heart goes in it still
// works to its end.
bool PurificationState::run_slice(double seconds, bool offline, CultivationState& wallet, BeaverState& beavers) {
    const bool farm_works = stage >= WORKER_STAGE && worker_available(farm_worker, beavers);
    const bool ranch_works = stage >= WORKER_STAGE && worker_available(ranch_worker, beavers);
    const bool builder_works = build_running() && worker_available(builder(), beavers);

    AssignedWork work;
    if (farm_works) book(work, farm_worker, seconds);
    if (ranch_works) book(work, ranch_worker, seconds);
    if (builder_works) book(work, builder(), std::min(seconds, construction_remaining));

    const double ranch_multiplier = ranch_works ? RANCH_SPEED : 1.0;
    bool anything = offline ? wallet.advance_offline(seconds, ranch_multiplier)
                            : wallet.advance_online(seconds, ranch_multiplier);
    // The bonus is read before the beavers' step: a slice that costs the red-hat her last heart
    // still gets all of it. Closed-game time gets none.
    if (!offline) anything = wallet.accelerate_crops(beavers.watering_growth_bonus(seconds)) || anything;

    if (farm_works) {
        for (const HarvestResult& result : wallet.harvest_all()) {
            harvest_total = add_count(harvest_total, result.amount);
            anything = true;
        }
    }
    if (ranch_works) {
        const std::vector<GroundOutput> outputs = wallet.ranch_ground_outputs;  // collecting removes them
        for (const GroundOutput& output : outputs) {
            const std::optional<GroundOutput> collected = wallet.collect_ranch_output(output.id);
            pickup_total = add_count(pickup_total, collected ? collected->amount : 0);
            anything = true;
        }
    }

    anything = (offline ? beavers.advance_offline(seconds, work) : beavers.advance(seconds, work)) || anything;

    if (builder_works) {
        construction_remaining = std::max(0.0, construction_remaining - seconds);
        if (construction_remaining <= 0.0) _complete_stage();
        anything = true;
    }
    return anything;
}

}  // namespace orvane
