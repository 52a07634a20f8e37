// The bytes are a saved run (the "run_state" of the save file). A run that restore_state
// accepts holds only valid values, saves back to a run that restores to the same state, and
// plays on: a spin (or the charm choice it waits for), then another spin.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto saved = engine::parse_record(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!saved) return 0;
    orvane::BattleModel model(7);
    if (!model.restore_state(*saved)) return 0;
    fuzz::check_battle(model);

    const orvane::RunState state = model.save_state();
    orvane::BattleModel again(7);
    FUZZ_CHECK(again.restore_state(state), state.dump());
    fuzz::check_same(state, again.save_state(), "run round trip");

    for (int step = 0; step < 2; ++step) {
        if (model.awaiting_charm && !model.charm_choices.empty()) model.choose_charm(0);
        if (model.can_spin()) model.spin();
        fuzz::check_battle(model);
    }
    return 0;
}
