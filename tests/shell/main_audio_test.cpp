// The root screen's sound, headless over a recording backend with the built assets: the music
// on the desktop and its absence in web builds, the resume call before every web effect, the
// sound table against the generated files, overlapping plays, and the spin's sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/main.hpp"

namespace {

using engine::HostCall;
using orvane::Main;

// Compared word for word with what reaches stderr: the web test wants this line exactly once, the
// desktop test not at all. Rewording the message in the game means changing it here too.
constexpr const char* WEB_AUDIO_LINE = "[OrvaneMini] BGM delegated to WeChat native audio; WAV SFX use WebAudio";

// The length check comes first because the subtraction is unsigned: with a tail longer than the
// text it would wrap to a huge offset.
bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Counts matches that do not overlap, since each search starts just past the previous match. The
// needle must not be empty: an empty one would be found at the same place forever.
std::size_t occurrences(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

// A recording backend that also notes, for each play it starts, how many resume calls the
// host had received by then: the order of the two lines of the game.
class WatchedBackend final : public engine::AudioBackend {
public:
    explicit WatchedBackend(const engine::RecordingHostBridge& host) : host_(host) {}

    engine::PcmFormat format() const override { return inner.format(); }
    bool can_play() const override { return inner.can_play(); }
    int voices() const override { return inner.voices(); }
    int add_clip(const std::string& path, double pitch, engine::Pcm pcm) override {
        return inner.add_clip(path, pitch, std::move(pcm));
    }
    // The count is noted before the voice starts, so entry i tells how many resumes came ahead of
    // play i. Everything else is forwarded unchanged.
    void start_voice(int voice, int clip, float gain, std::uint64_t token) override {
        resumes_before_play.push_back(host_.count(HostCall::Kind::resume_audio));
        inner.start_voice(voice, clip, gain, token);
    }
    void stop_voice(int voice) override { inner.stop_voice(voice); }
    void take_finished(std::vector<std::uint64_t>& tokens) override { inner.take_finished(tokens); }
    bool start_music(const std::string& path, float gain, bool loop) override { return inner.start_music(path, gain, loop); }
    void stop_music() override { inner.stop_music(); }

    engine::RecordingAudioBackend inner{32};
    std::vector<std::size_t> resumes_before_play;

private:
    // A reference to the fixture's own bridge. It stays good across boots because the fixture
    // assigns a new value into that object and does not replace it.
    const engine::RecordingHostBridge& host_;
};

class MainAudio : public ::testing::Test {
protected:
    void TearDown() override { harness.reset(); }

    // `inject`: false leaves Main to open its own device.
    Main& boot(std::vector<std::string> tags = {}, bool inject = true) {
        // The tree goes first, then the Audio: the old Main was given a raw pointer to that Audio
        // and must not outlive it.
        harness.reset();
        audio.reset();
        // Assigned before Main is built, so that the tags are already in place during start-up and
        // the call list begins empty.
        host = engine::RecordingHostBridge(std::move(tags));
        harness = std::make_unique<engine::Harness>();
        EXPECT_TRUE(harness->ok()) << harness->error();
        auto watched = std::make_unique<WatchedBackend>(host);
        // The plain pointer is taken before ownership moves into Audio. It is valid only until the
        // next boot resets that Audio.
        backend = watched.get();
        // Needs the harness for the asset root, which is why the harness is made before the Audio.
        audio = std::make_unique<engine::Audio>(std::move(watched), harness->resources().asset_root());
        orvane::MainOptions options;
        options.args = engine::UserArgs({"no_persistence"});
        options.clock = &clock;
        options.host = &host;
        // The fixture's Audio exists even when it is not injected, so a test can check that Main
        // did not pick it up.
        if (inject) options.audio = audio.get();
        Main* m = harness->add(std::make_unique<Main>(std::move(options)));
        harness->step(1);
        return *m;
    }
    const std::vector<engine::RecordedPlay>& plays() const { return backend->inner.plays(); }
    std::size_t plays_of(const std::string& id) const {
        std::size_t count = 0;
        for (const auto& play : plays()) count += play.path == "assets/audio/sfx/" + id + ".wav" ? 1 : 0;
        return count;
    }

    engine::FakeClock clock{1'800'000'000.0, 0};
    engine::RecordingHostBridge host;
    std::unique_ptr<engine::Audio> audio;  // outlives the tree
    WatchedBackend* backend = nullptr;
    std::unique_ptr<engine::Harness> harness;
};

// Runs with the "web" and "wechat" tags. No music may reach the backend, and the log must say so
// once, even after further frames.
TEST_F(MainAudio, WebBuildLeavesTheMusicToTheHostAndResumesBeforeEveryEffect) {
    testing::internal::CaptureStderr();
    Main& m = boot({"web", "wechat"});
    harness->step(3);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, std::string(WEB_AUDIO_LINE) + "\n"), 1u) << log;
    EXPECT_EQ(m.bgm_player, nullptr);
    EXPECT_TRUE(backend->inner.music().empty());
    EXPECT_FALSE(audio->music_playing());

    // "ui_confirm" comes twice on purpose: a sound that has been played before still needs its own
    // resume.
    for (const char* id : {"ui_confirm", "hit_fire", "ui_confirm", "reel_stop"}) m._play_sfx(id, 1.08);
    // At least four, not exactly four, because start-up may have played a sound of its own.
    ASSERT_GE(plays().size(), 4u);
    // Each play started after a resume call of its own.
    for (std::size_t i = 0; i < backend->resumes_before_play.size(); ++i) {
        // Play 0 must have seen 1 resume and play 3 must have seen 4. Were the resume made after
        // the play, play 0 would show 0.
        EXPECT_EQ(backend->resumes_before_play[i], i + 1) << "play " << i;
    }
    // Equal totals also rule out a stray resume after the last play, which the loop above could
    // not notice.
    EXPECT_EQ(host.count(HostCall::Kind::resume_audio), plays().size());
    for (const HostCall& call : host.calls()) {
        if (call.kind == HostCall::Kind::resume_audio) {
            EXPECT_EQ(call.tag, "sfx");
        }
    }
}

TEST_F(MainAudio, DesktopLoopsTheMusicAtItsGainAndNeverCallsTheHost) {
    testing::internal::CaptureStderr();
    Main& m = boot();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, WEB_AUDIO_LINE), 0u);
    EXPECT_EQ(m.bgm_player, audio.get());
    ASSERT_EQ(backend->inner.music().size(), 1u);
    const engine::RecordedMusic& music = backend->inner.music()[0];
    // Only the end of the path is compared, because what stands before it depends on where the
    // assets were built.
    EXPECT_TRUE(ends_with(music.path, "/" + std::string(Main::BGM_PATH))) << music.path;
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.gain, float(engine::db_to_gain(-10.0)));
    EXPECT_TRUE(audio->music_playing()) << "the generated music file is there";

    m._play_sfx("ui_confirm");
    harness->step(2);
    EXPECT_EQ(plays_of("ui_confirm"), 1u);
    EXPECT_EQ(host.count(HostCall::Kind::resume_audio), 0u);
}

TEST_F(MainAudio, AnIdOutsideTheTableDoesNothingNotEvenTheResume) {
    Main& m = boot({"web"});
    // Start-up sounds are already counted here, and the host's calls are cleared next, so whatever
    // shows up later comes from the refused ids.
    const std::size_t before = plays().size();
    host.clear();
    // Near misses of a real id: wrong case, a trailing space, a file extension, the whole path.
    // The lookup has to be exact, with no trimming or folding.
    for (const char* id : {"", "REEL_SPIN", "reel_spin ", "reel_spin.wav", "assets/audio/sfx/reel_spin.wav", "bgm"}) {
        m._play_sfx(id);
    }
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(plays().size(), before);
    // A refused id must not leave an entry behind in the cache either.
    EXPECT_EQ(m.sfx_cache.count("REEL_SPIN"), 0u);
}

// Every id of the table plays its own generated file (none missing); a few at their gains.
TEST_F(MainAudio, EveryIdPlaysItsFileAtItsGainAndPitch) {
    Main& m = boot();
    // Pins the size of the table. Adding or removing a sound means changing this number.
    EXPECT_EQ(Main::SFX_PATHS.size(), 38u);
    for (const auto& entry : Main::SFX_PATHS) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(Main::SFX_GAIN_DB.count(entry.first), 1u) << "every id has its gain";
        // Taken anew for each id, so the check demands exactly one play per call and back() is
        // surely that play.
        const std::size_t before = plays().size();
        m._play_sfx(entry.first);
        ASSERT_EQ(plays().size(), before + 1);
        EXPECT_EQ(plays().back().path, entry.second);
        EXPECT_EQ(entry.second, "assets/audio/sfx/" + entry.first + ".wav");
        EXPECT_TRUE(m.sfx_cache.at(entry.first).loaded);
    }
    EXPECT_TRUE(audio->missing_files().empty()) << audio->missing_files().front();

    const struct {
        const char* id;
        double pitch;
        double gain_db;
    } cases[] = {{"reel_spin", 1.0, 2.0},     {"magic_shot", 1.22, -10.0}, {"ui_confirm", 1.18, -3.0},
                 {"reel_stop", 0.92, -2.0},   {"resonance_burst", 1.0, -1.0}, {"hit_blade", 0.96, -7.0},
                 {"tutorial_ping", 1.0, -5.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m._play_sfx(c.id, c.pitch);
        EXPECT_FLOAT_EQ(plays().back().gain, float(engine::db_to_gain(c.gain_db)));
        EXPECT_NEAR(plays().back().pitch, c.pitch, 1e-9);
    }
    // A file is decoded once: replaying an id at a pitch it already had makes no new clip.
    const std::size_t clips = backend->inner.clips().size();
    // Both pairs were heard above: "magic_shot" at 1.22 in the cases, "ui_confirm" at the default
    // pitch in the loop over the table.
    m._play_sfx("magic_shot", 1.22);
    m._play_sfx("ui_confirm");
    EXPECT_EQ(backend->inner.clips().size(), clips);
}

TEST_F(MainAudio, TenQuickHitsOverlapAndEndThroughTheFrameLoop) {
    Main& m = boot();
    harness->step(1);
    // Sounds left over from start-up are counted apart, so that the ten hits can be checked
    // exactly.
    const int idle = audio->playing_count();
    // Ten different pitches of one file, from 0.96 to 1.032, so the plays do not all share one
    // pitch.
    for (int i = 0; i < 10; ++i) m._play_sfx("hit_blade", 0.96 + 0.008 * i);
    EXPECT_EQ(plays_of("hit_blade"), 10u);
    EXPECT_EQ(audio->playing_count(), idle + 10) << "every hit sounds at once";
    // Zero means that no hit took over a voice that was still sounding.
    EXPECT_EQ(backend->inner.starts_on_busy_voice(), 0);

    std::vector<engine::PlayId> ended;
    audio->effect_ended.connect([&](const engine::EffectEnded& e) { ended.push_back(e.play); });
    // This only marks the voices as done in the backend. The ended signals arrive with the next
    // frame, hence the step before counting.
    backend->inner.finish_all();
    harness->step(1);
    EXPECT_EQ(ended.size(), std::size_t(idle + 10));
    EXPECT_EQ(audio->playing_count(), 0);
}

TEST_F(MainAudio, OnlyASpinThatStartsPlaysTheReelSound) {
    Main& m = boot();
    ASSERT_TRUE(m.battle_page);
    ASSERT_TRUE(harness->press("SpinButton"));
    harness->step(1);
    ASSERT_EQ(m.model->spin_count, 1);
    ASSERT_EQ(plays_of("reel_spin"), 1u);
    for (const auto& play : plays()) {
        if (play.path == "assets/audio/sfx/reel_spin.wav") {
            EXPECT_NEAR(play.pitch, 1.0, 1e-9);
        }
    }

    // Refused: an overlay is open, then the screen is busy.
    m.overlay_layer->add_child(std::make_unique<engine::Control>("Modal"));
    m._on_spin_pressed();
    // The modal is removed before the second attempt, so that the busy flag alone has to refuse
    // it.
    m.overlay_layer->free_children();
    harness->step(1);
    m.busy = true;
    m._on_spin_pressed();
    EXPECT_EQ(m.model->spin_count, 1);
    EXPECT_EQ(plays_of("reel_spin"), 1u);
}

// Without an injected Audio the screen opens its own (the harness's dummy driver, or a silent
// backend when that fails) and keeps working through frames and its own teardown.
TEST_F(MainAudio, OwnsItsAudioWhenNoneIsGiven) {
    Main& m = boot({}, false);
    // The assertion stops the test on null. The pointer must also differ from the fixture's Audio,
    // which proves that Main made its own.
    ASSERT_NE(m.audio(), nullptr);
    EXPECT_NE(m.audio(), audio.get());
    EXPECT_EQ(m.bgm_player, m.audio());
    m._play_sfx("ui_confirm");
    m._play_sfx("no_such_sound");
    harness->step(3);
    EXPECT_TRUE(m.sfx_cache.at("ui_confirm").loaded);
    EXPECT_EQ(m.sfx_cache.count("no_such_sound"), 0u);
}

}  // namespace
