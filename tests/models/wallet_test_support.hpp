// A wallet on a pinned clock and a scripted generator, with its signals recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/rng.hpp"
#include "scripts/cultivation_state.hpp"

namespace wallet_test {

// 2023-11-14 22:13:20 UTC: 06:13:20 on the 15th at UTC+8, a day key well past the 05:00 turn.
inline constexpr double kNow = 1700000000.0;
// Minutes ahead of UTC: 480 / 60 = 8 hours, the zone used in the note above.
inline constexpr std::int64_t kBias = 480;

// A copy of the arguments of one ranch_output_generated signal, kept by value because the signal
// passes references. The defaulted comparison lets a test compare whole entries.
struct OutputSignal {
    std::string output_id;
    std::string item_id;
    std::int64_t amount;
    std::string animal_id;
    friend bool operator==(const OutputSignal&, const OutputSignal&) = default;
};

// The signal handlers capture this, so a TestWallet has to stay at the address where it was built.
struct TestWallet {
    explicit TestWallet(double now = kNow, std::int64_t bias = kBias, std::uint64_t seed = 7) : clock(now, bias) {
        auto owned = std::make_unique<engine::ScriptedRng>(seed);
        // The raw pointer is taken before ownership moves into the wallet; after the move, owned
        // is empty.
        rng = owned.get();
        wallet = std::make_unique<orvane::CultivationState>(std::move(owned), clock);
        // The handlers are connected after construction, so signals raised by the wallet's
        // constructor are not recorded.
        wallet->changed.connect([this] { signals.push_back("changed"); });
        wallet->arrival_rewarded.connect([this](std::string& message) {
            signals.push_back("arrival_rewarded");
            messages.push_back(message);
        });
        wallet->ranch_output_generated.connect(
            [this](std::string& id, std::string& item, std::int64_t& amount, std::string& animal) {
                signals.push_back("ranch_output_generated");
                outputs.push_back({id, item, amount, animal});
            });
    }

    orvane::CultivationState& operator*() { return *wallet; }
    orvane::CultivationState* operator->() { return wallet.get(); }

    // This empties the records alone; the wallet's own state stays. Call it right before the step
    // whose signals are to be counted.
    void clear_signals() {
        signals.clear();
        messages.clear();
        outputs.clear();
    }
    int changes() const {
        int count = 0;
        for (const std::string& name : signals) count += name == "changed" ? 1 : 0;
        return count;
    }

    engine::FakeClock clock;  // declared first: it outlives the wallet
    // Not owned: the wallet holds the generator, so this pointer is valid for as long as the
    // wallet lives.
    engine::ScriptedRng* rng = nullptr;
    std::unique_ptr<orvane::CultivationState> wallet;
    std::vector<std::string> signals;
    std::vector<std::string> messages;
    std::vector<OutputSignal> outputs;
};

// An open ranch with coins to spend, on a wallet whose board is already made.
inline void open_ranch(orvane::CultivationState& wallet, std::int64_t coins = 1000) {
    // The fields are set directly, so no unlock price is paid and coins ends at exactly the given
    // amount.
    wallet.third_scene_unlocked = true;
    wallet.coins = coins;
}

inline orvane::RanchAnimal animal(std::string id, std::string type, double progress = 0.0, double age = 0.0,
                                  double weight = 50.0, std::string variant = "") {
    orvane::RanchAnimal a;
    a.id = std::move(id);
    a.type = std::move(type);
    a.variant = std::move(variant);
    a.progress = progress;
    a.age = age;
    a.weight = weight;
    return a;
}

}  // namespace wallet_test
