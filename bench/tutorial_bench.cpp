// The first-play tutorial: one idle frame of the battle page under a tutorial card (the shade,
// the card and the bobbing pointer) drawn by the software renderer into its render target, as
// BM_battle_page_idle_frame draws the page alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/main.hpp"

namespace {

namespace fs = std::filesystem;

struct TutorialBench {
    fs::path dir = fs::temp_directory_path() / "orvane_tutorial_bench";
    engine::FakeClock clock{1'800'000'000.0, 0};
    engine::RecordingHostBridge host;
    // A silent device: the figures are the screen's, and a benchmark must not play music.
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
    TutorialBench() {
        std::error_code ec;
        fs::remove_all(dir, ec);  // a new player: the first refresh shows step 1
        fs::create_directories(dir);
    }
    ~TutorialBench() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    orvane::Main* boot(engine::Harness& h) {
        orvane::MainOptions options;
        options.clock = &clock;
        options.data_dir = dir.string();
        options.host = &host;
        options.audio = &audio;
        return h.add(std::make_unique<orvane::Main>(std::move(options)));
    }
};

void BM_tutorial_idle_frame(benchmark::State& state) {
    TutorialBench b;
    engine::HarnessOptions options;
    options.render_frames = true;
    engine::Harness h(options);
    orvane::Main* m = b.boot(h);
    h.step();
    if (!m->tutorial_layer->find_child("TutorialPanel")) {
        state.SkipWithError("no tutorial card");
        return;
    }
    h.step_seconds(0.5);  // the card grown in; only the pointer moves from here on
    for (auto _ : state) h.step();
}
BENCHMARK(BM_tutorial_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
