// The battle screen's test bench: the root screen in the headless harness with a fake clock,
// a recording host, and a recording sound backend that also notes the tree time of each play,
// so tests can ask which sound played when and at which pitch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/main.hpp"

namespace battle_screen_test {

struct TimedPlay {
    std::string id;  // the sound id: the file name without folder and ".wav"
    double pitch = 1.0;
    double time = 0.0;  // tree time when the play started
};

// Records every play with its sound id, pitch and the tree's time; plays end at once, so the
// voices never run out however long a test plays.
class TimedBackend final : public engine::AudioBackend {
public:
    engine::PcmFormat format() const override { return inner.format(); }
    bool can_play() const override { return true; }
    int voices() const override { return inner.voices(); }
    int add_clip(const std::string& path, double pitch, engine::Pcm pcm) override {
        clip_paths.push_back(path);
        clip_pitches.push_back(pitch);
        return inner.add_clip(path, pitch, std::move(pcm));
    }
    void start_voice(int voice, int clip, float gain, std::uint64_t token) override {
        std::string id = clip_paths.at(std::size_t(clip));
        const auto slash = id.rfind('/');
        if (slash != std::string::npos) id = id.substr(slash + 1);
        if (id.size() > 4) id.resize(id.size() - 4);
        plays.push_back({id, clip_pitches.at(std::size_t(clip)), tree ? tree->time() : 0.0});
        inner.start_voice(voice, clip, gain, token);
        inner.finish_voice(voice);
    }
    void stop_voice(int voice) override { inner.stop_voice(voice); }
    void take_finished(std::vector<std::uint64_t>& tokens) override { inner.take_finished(tokens); }
    bool start_music(const std::string& path, float gain, bool loop) override { return inner.start_music(path, gain, loop); }
    void stop_music() override { inner.stop_music(); }

    engine::RecordingAudioBackend inner{32};
    std::vector<std::string> clip_paths;
    std::vector<double> clip_pitches;
    std::vector<TimedPlay> plays;
    const engine::SceneTree* tree = nullptr;
};

class BattleScreen : public ::testing::Test {
protected:
    void TearDown() override {
        harness.reset();
        if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
    }

    // A fresh folder for a save file, removed after the test.
    std::string make_data_dir() {
        std::random_device rd;
        data_dir = (std::filesystem::temp_directory_path() /
                    ("orvane_battle_" + std::to_string(rd()) + std::to_string(rd())))
                       .string();
        std::filesystem::create_directories(data_dir);
        return data_dir;
    }

    // Boots the root screen. Saving stays off unless `data_dir` is given.
    orvane::Main& boot(std::vector<std::string> args = {}, std::string data_dir = {}) {
        harness.reset();
        audio.reset();
        harness = std::make_unique<engine::Harness>();
        EXPECT_TRUE(harness->ok()) << harness->error();
        auto timed = std::make_unique<TimedBackend>();
        backend = timed.get();
        backend->tree = &harness->tree();
        audio = std::make_unique<engine::Audio>(std::move(timed), harness->resources().asset_root());
        if (data_dir.empty()) args.push_back("no_persistence");
        orvane::MainOptions options;
        options.args = engine::UserArgs(std::move(args));
        options.clock = &clock;
        options.host = &host;
        options.audio = audio.get();
        options.data_dir = std::move(data_dir);
        main = harness->add(std::make_unique<orvane::Main>(std::move(options)));
        harness->step(1);
        return *main;
    }

    // With saving on a new player meets the first-play cards: confirm any shown and mark every
    // step seen, so a test about something else gets the page to itself.
    void skip_tutorial() {
        main->tutorial_seen_steps = {1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 6 && harness->press("TutorialConfirm"); ++i) harness->step(1);
        harness->step(1);
        backend->plays.clear();
    }

    template <typename T = engine::Node>
    T* node(std::string_view name) {
        return harness->find<T>(name);
    }

    // Plays of one sound id, in order.
    std::vector<TimedPlay> plays_of(const std::string& id) const {
        std::vector<TimedPlay> found;
        for (const auto& play : backend->plays) {
            if (play.id == id) found.push_back(play);
        }
        return found;
    }
    std::size_t count_of(const std::string& id) const { return plays_of(id).size(); }

    // Steps frame by frame until `done` holds or `limit` seconds passed; false on the limit.
    template <typename Pred>
    bool step_until(Pred done, double limit = 20.0) {
        const double end = harness->tree().time() + limit;
        while (!done()) {
            if (harness->tree().time() >= end) return false;
            harness->step(1);
        }
        return true;
    }

    engine::FakeClock clock{1'800'000'000.0, 0};
    engine::RecordingHostBridge host;
    std::unique_ptr<engine::Audio> audio;  // outlives the tree
    TimedBackend* backend = nullptr;
    std::unique_ptr<engine::Harness> harness;
    orvane::Main* main = nullptr;
    std::string data_dir;
};

}  // namespace battle_screen_test
