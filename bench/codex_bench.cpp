// The exploration codex: one idle frame of the open codex over the battle page, drawn by the
// software renderer as the battle page's own idle frame is (compare BM_battle_page_idle_frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/codex_screen.hpp"
#include "scripts/main/main.hpp"

namespace {

namespace fs = std::filesystem;

struct CodexBench {
    fs::path dir = fs::temp_directory_path() / "orvane_codex_bench";
    engine::FakeClock clock{1'800'000'000.0, 0};
    engine::RecordingHostBridge host;
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
    CodexBench() { fs::create_directories(dir); }
    ~CodexBench() {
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

// The monsters tab mid-game (a third discovered), open over the page, its start-up cards over.
void BM_codex_idle_frame(benchmark::State& state) {
    CodexBench b;
    engine::HarnessOptions options;
    options.render_frames = true;
    engine::Harness h(options);
    orvane::Main* m = b.boot(h);
    h.step();
    m->tutorial_seen_steps = {1, 2, 3, 4, 5, 6};
    m->_dismiss_tutorial(1);
    for (int stage = 1; stage <= 20; ++stage) m->_sync_stage_codex(stage, false);
    m->pending_codex_reveals.clear();
    h.step_seconds(2.5);
    m->_show_records();
    h.step(2);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_codex_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
