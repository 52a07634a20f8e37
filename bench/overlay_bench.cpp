// The battle page's level-up overlay: building and laying out the dialog (textures, fonts and
// glyphs already loaded), and one idle frame of the battle page under the open dialog drawn by
// the software renderer into its render target, as BM_battle_page_idle_frame draws the page.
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

struct OverlayBench {
    fs::path dir = fs::temp_directory_path() / "orvane_overlay_bench";
    engine::FakeClock clock{1'800'000'000.0, 0};
    engine::RecordingHostBridge host;
    // A silent device: the figures are the screen's, and a benchmark must not play music.
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
    OverlayBench() { fs::create_directories(dir); }
    ~OverlayBench() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    orvane::Main* boot(engine::Harness& h) {
        orvane::MainOptions options;
        // Saving off: no first-play card over the page, so the figures are the dialog's alone.
        options.args = engine::UserArgs({"no_persistence"});
        options.clock = &clock;
        options.data_dir = dir.string();
        options.host = &host;
        options.audio = &audio;
        return h.add(std::make_unique<orvane::Main>(std::move(options)));
    }
};

// A level-up waiting, its dialog open at the refresh; icons at mixed levels, one of them maxed.
void open_level_up(orvane::Main& m) {
    m.model->player_level = 4;
    m.model->icon_levels["blade"] = orvane::BattleModel::ICON_MAX_LEVEL;
    m.model->icon_levels["time"] = 3;
    m.model->pending_level_ups = 2;
    m._refresh_all();
}

void BM_level_up_open(benchmark::State& state) {
    OverlayBench b;
    engine::Harness h;
    orvane::Main* m = b.boot(h);
    h.step();
    open_level_up(*m);  // loads the dialog's images and glyphs once
    h.step();
    if (!m->overlay_layer->find_child("LevelUpDialog")) {
        state.SkipWithError("no level-up dialog");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        m->_clear_overlay(false);
        h.step();  // frees the closed dialog
        state.ResumeTiming();
        m->_show_level_up();
        h.tree().update_layout();
    }
}
BENCHMARK(BM_level_up_open)->Unit(benchmark::kMillisecond);

void BM_level_up_idle_frame(benchmark::State& state) {
    OverlayBench b;
    engine::HarnessOptions options;
    options.render_frames = true;
    engine::Harness h(options);
    orvane::Main* m = b.boot(h);
    h.step();
    open_level_up(*m);
    h.step();
    if (!m->overlay_layer->find_child("LevelUpDialog")) {
        state.SkipWithError("no level-up dialog");
        return;
    }
    for (auto _ : state) h.step();
}
BENCHMARK(BM_level_up_idle_frame)->Unit(benchmark::kMillisecond);

}  // namespace
