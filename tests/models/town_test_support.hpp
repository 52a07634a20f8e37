// A wallet, a beaver town and a station on one pinned clock, with their signals recorded.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scripts/beaver_state.hpp"
#include "scripts/purification_state.hpp"
#include "tests/models/wallet_test_support.hpp"

namespace town_test {

inline constexpr double kNow = wallet_test::kNow;

struct Town {
    explicit Town(double now = kNow) : wallet(now), beavers(now, wallet.clock), station(wallet.clock) {
        beavers.changed.connect([this] { signals.push_back("beavers.changed"); });
        beavers.building_completed.connect([this] { signals.push_back("building_completed"); });
        beavers.beaver_unlocked.connect([this](std::string& id) { signals.push_back("beaver_unlocked " + id); });
        beavers.loyalty_warning.connect([this](std::string& id, std::int64_t& hearts) {
            signals.push_back("loyalty_warning " + id + " " + std::to_string(hearts));
        });
        station.changed.connect([this] { signals.push_back("station.changed"); });
        station.stage_completed.connect(
            [this](std::int64_t& stage) { signals.push_back("stage_completed " + std::to_string(stage)); });
    }

    void clear_signals() {
        signals.clear();
        wallet.clear_signals();
    }
    int count(const std::string& name) const {
        int found = 0;
        for (const std::string& signal : signals) found += signal == name ? 1 : 0;
        return found;
    }
    int count_prefix(const std::string& prefix) const {
        int found = 0;
        for (const std::string& signal : signals) found += signal.rfind(prefix, 0) == 0 ? 1 : 0;
        return found;
    }

    // A beaver living in the town with the given hearts and fresh timers.
    void settle(const std::string& id, std::int64_t hearts) {
        orvane::BeaverEntry& entry = beavers.beavers[id];
        entry = orvane::BeaverState::_new_beaver(true);
        entry.loyalty = hearts;
    }

    // The station at a stage with its ground open and nothing given.
    void open_station(std::int64_t stage) {
        wallet->fourth_scene_unlocked = true;
        station.stage = stage;
        station.submitted.clear();
        station.construction_remaining = 0.0;
    }

    // Every need of the current stage given.
    void fill_needs() {
        for (const orvane::MaterialNeed& row : station.definition().needs) station.submitted[std::string(row.id)] = row.count;
    }

    wallet_test::TestWallet wallet;  // holds the clock; declared first
    orvane::BeaverState beavers;
    orvane::PurificationState station;
    std::vector<std::string> signals;
};

}  // namespace town_test
