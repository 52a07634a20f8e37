// The root screen booted for a benchmark: a fixed wall clock, a recording host, a silent sound
// device (the figures are the screen's, and a benchmark must not play music) and a data folder
// of its own, empty at the start (a new player) and removed afterwards.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/main.hpp"

namespace bench_support {

// A harness that draws every frame it steps, as the page benchmarks measure them.
inline engine::HarnessOptions drawing_every_frame() {
    engine::HarnessOptions options;
    options.render_frames = true;
    return options;
}

// Past the first-play cards a new player's first refresh shows: the bare page.
inline void past_the_tutorial(orvane::Main& m) {
    m.tutorial_seen_steps = {1, 2, 3, 4, 5, 6};
    m._dismiss_tutorial(1);
}

struct BenchGame {
    explicit BenchGame(const std::string& folder)
        : dir(std::filesystem::temp_directory_path() / folder) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
    }
    ~BenchGame() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    orvane::Main* boot(engine::Harness& h, std::vector<std::string> args = {}) {
        orvane::MainOptions options;
        options.args = engine::UserArgs(std::move(args));
        options.clock = &clock;
        options.data_dir = dir.string();
        options.host = &host;
        options.audio = &audio;
        return h.add(std::make_unique<orvane::Main>(std::move(options)));
    }

    std::filesystem::path dir;
    engine::FakeClock clock{1'800'000'000.0, 0};
    engine::RecordingHostBridge host;
    engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
};

}  // namespace bench_support
