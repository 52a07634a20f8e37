// Boots the root screen headless over a data folder and loops for ever: one spin (a charm
// choice, an icon upgrade or a new run when the run cannot spin), then a save. After each save
// has returned it prints "saved <stamp> <spins>": the wall clock the save carries as
// "cultivation"."saved_at_unix" and the run's spin count. The fake wall clock moves one second
// per loop and starts one second after the clock of the save it finds, so every save carries
// its own stamp and a later save always a larger one.
//
//   save_torture <data folder> [--seed N] [--loops N]
//
// Prints "ready <stamp> <spins> <backup pending 0|1>" once booted: the clock at start-up (the
// start-up's own saves carry it), the restored run's spin count and whether the load refused
// anything. With --loops it stops after N loops
// (exit 0); otherwise only a signal ends it.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/record.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/main.hpp"
#include "tools/sim_common/run_step.hpp"

namespace {

constexpr double FIRST_STAMP = 1'800'000'000.0;

// Straight to the descriptor: a line is out before the next write begins, whatever buffering.
void say(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) std::exit(2);
        done += std::size_t(n);
    }
}

// The stamp of the save in `folder`, or 0 without a readable one.
double saved_stamp(const std::string& folder) {
    const auto text = engine::read_file(folder + "/" + std::string(orvane::SAVE_FILE_NAME));
    if (!text) return 0.0;
    const auto doc = engine::parse_record(*text);
    if (!doc || !doc->is_object()) return 0.0;
    const auto stamp = engine::as_real(engine::get_object(*doc, "cultivation").value("saved_at_unix", engine::Record()));
    return stamp && std::isfinite(*stamp) ? *stamp : 0.0;
}

// One step of play: whatever the run waits for, or a spin.
void play(orvane::Main& m) {
    switch (sim_common::answer_run(*m.model)) {
    case sim_common::RunStep::Answered:
        break;
    case sim_common::RunStep::CanSpin:
        m.model->spin();
        break;
    case sim_common::RunStep::NeedsNewRun:
        m._restart();
        break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_torture <data folder> [--seed N] [--loops N]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::uint64_t seed = 1;
    long long loops = -1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--loops") loops = std::strtoll(argv[i + 1], nullptr, 10);
    }

    engine::FakeClock clock{std::max(FIRST_STAMP, std::floor(saved_stamp(folder)) + 1.0), 0};
    engine::RecordingHostBridge host;
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
    engine::Harness harness;
    if (!harness.ok()) {
        std::fprintf(stderr, "save_torture: %s\n", harness.error().c_str());
        return 2;
    }
    orvane::MainOptions options;
    options.clock = &clock;
    options.data_dir = folder;
    options.host = &host;
    options.audio = &audio;
    options.seed = seed;
    orvane::Main* m = harness.add(std::make_unique<orvane::Main>(std::move(options)));
    say("ready " + std::to_string(static_cast<long long>(clock.now_unix())) + " " + std::to_string(m->model->spin_count) + " " + (m->save_backup_pending() ? "1" : "0"));

    for (long long n = 0; loops < 0 || n < loops; ++n) {
        clock.advance(1.0);
        play(*m);
        m->_save_progress();
        // The host's record of calls grows with every save; the loop runs long.
        host.clear();
        say("saved " + std::to_string(static_cast<long long>(clock.now_unix())) + " " + std::to_string(m->model->spin_count));
    }
    return 0;
}
