// Audio: the pitch resampler, gains, the effect cache per pitch, missing files, voice stealing
// and finished notices (over the recording backend), music, and one headless run of the
// SDL_mixer backend on SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/pcm.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/audio/sdl_mixer_backend.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Wraps the samples as one-channel sound without changing them.
Pcm mono(std::vector<std::int16_t> samples, int rate = 44100) { return Pcm{{rate, 1}, std::move(samples)}; }

// A mono 16-bit PCM WAV file.
void write_wav(const fs::path& path, const std::vector<std::int16_t>& samples, int rate) {
    // Writes the value's own bytes in memory order, which on a little-endian machine is the order
    // WAV uses.
    const auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    // Two bytes per sample: 441 samples give 882.
    const std::uint32_t data_bytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: the header of 44 less 8 is 36, and
    // the samples come on top.
    u32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    // The length of the format block that follows, up to and including the bits per sample.
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, std::uint32_t(rate));
    // Bytes per second: one channel of two bytes, so twice the rate.
    u32(out, std::uint32_t(rate * 2));
    // Bytes per frame, then bits per sample.
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, data_bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(data_bytes));
}

// A sine with a peak of 8000 and a period of about 126 frames, so even the default 441 frames
// reach the peak. There is room to double it without clipping, which the gain test at the end
// relies on.
std::vector<std::int16_t> tone(std::size_t frames) {
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = std::int16_t(8000.0 * std::sin(double(i) * 0.05));
    return samples;
}

// A fresh folder of test sounds, removed afterwards.
class SoundFolder {
public:
    SoundFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and a clock reading keep the folders of different tests and repeated
        // runs apart.
        root_ = fs::temp_directory_path() / ("orvane_audio_" + std::string(test->name()) + "_" +
                                            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(root_ / "sfx");
    }
    ~SoundFolder() {
        // With an error code to fill, remove_all reports a failure instead of throwing, and a
        // destructor must not throw.
        std::error_code error;
        fs::remove_all(root_, error);
    }
    std::string root() const { return root_.string(); }
    // Writes "sfx/NAME.wav" and returns that relative path.
    std::string add(const std::string& name, std::size_t frames = 441, int rate = 44100) {
        write_wav(root_ / "sfx" / (name + ".wav"), tone(frames), rate);
        return "sfx/" + name + ".wav";
    }
    // Turns a path relative to the folder, as add() returns it, into one the test can open or
    // delete itself.
    fs::path file(const std::string& relative) const { return root_ / relative; }

private:
    fs::path root_;
};

// An Audio over a recording backend, with every notice it has handed out. It stays at one address
// on the heap, because the connected listener holds a pointer to it.
struct Recorded {
    std::unique_ptr<Audio> audio;
    // Not owned: the backend belongs to `audio` and is valid as long as that is.
    RecordingAudioBackend* backend = nullptr;
    std::vector<EffectEnded> ended;
    Connection connection;
};

std::unique_ptr<Recorded> recorded_audio(const SoundFolder& folder, int voices = 16) {
    auto result = std::make_unique<Recorded>();
    auto backend = std::make_unique<RecordingAudioBackend>(voices);
    // The plain pointer is taken before the backend is moved into Audio, after which the local one
    // is empty.
    result->backend = backend.get();
    result->audio = std::make_unique<Audio>(std::move(backend), folder.root());
    // Returning `result` moves the unique_ptr and not the object, so the address the listener
    // captures stays right.
    Recorded* raw = result.get();
    result->connection = result->audio->effect_ended.connect([raw](const EffectEnded& ended) { raw->ended.push_back(ended); });
    return result;
}

// --- The resampler --------------------------------------------------------------------------

TEST(PitchResampler, ExactCases) {
    // Neighbours differ by 100, so an output value divided by 100 is the position it was read
    // from: 150 comes from halfway between samples 1 and 2.
    const std::vector<std::int16_t> ramp = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    struct Case {
        double pitch;
        std::vector<std::int16_t> expected;
    };
    // The output has floor(9 / pitch) + 1 samples, 9 being the last index. Pitch 1.5 gives 7, read
    // at 0, 1.5, 3 and so on to 9; pitch 0.5 gives 19, with values interpolated between
    // neighbours.
    const std::vector<Case> cases = {
        {1.0, ramp},
        {2.0, {0, 200, 400, 600, 800}},
        {0.5, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900}},
        {3.0, {0, 300, 600, 900}},
        {1.5, {0, 150, 300, 450, 600, 750, 900}},
        // Not a usable factor: the sound is returned as it is.
        {0.0, ramp},
        {-2.0, ramp},
        {std::numeric_limits<double>::quiet_NaN(), ramp},
        {std::numeric_limits<double>::infinity(), ramp},
    };
    for (const Case& c : cases) {
        const Pcm out = resample_for_pitch(mono(ramp), c.pitch);
        EXPECT_EQ(out.samples, c.expected) << "pitch " << c.pitch;
        EXPECT_EQ(out.format, (PcmFormat{44100, 1}));
    }
}

TEST(PitchResampler, KeepsChannelsApartAndStaysInRange) {
    // Left climbs across the whole 16-bit range, right stays put: nothing may leak across.
    Pcm stereo{{48000, 2}, {-32768, -5, 0, -5, 32767, -5}};
    // Three frames at half speed are read at 0, 0.5, 1, 1.5 and 2, which makes five. On the left,
    // halfway from 0 to 32767 is 16383.5 and comes out as 16384, while the right stays at -5
    // throughout.
    const Pcm out = resample_for_pitch(stereo, 0.5);
    ASSERT_EQ(out.frames(), 5u);
    const std::vector<std::int16_t> expected = {-32768, -5, -16384, -5, 0, -5, 16384, -5, 32767, -5};
    EXPECT_EQ(out.samples, expected);
    // An empty sound has no last frame to count from, so it needs its own answer: empty again.
    EXPECT_TRUE(resample_for_pitch(Pcm{{44100, 2}, {}}, 1.3).samples.empty());
}

TEST(PitchResampler, LengthFollowsPitchForTheGamesFactors) {
    std::vector<std::int16_t> rising(4410);
    // The largest value is 4409 * 7 = 30863, which still fits 16 bits, so the input rises without
    // wrapping.
    for (std::size_t i = 0; i < rising.size(); ++i) rising[i] = std::int16_t(i * 7);
    for (const double pitch : {0.88, 0.92, 0.96, 1.04, 1.08, 1.18, 1.22}) {
        const Pcm out = resample_for_pitch(mono(rising), pitch);
        // At 0.88, for example, 4409 / 0.88 is 5010.2, so 5011 frames come out.
        EXPECT_EQ(out.frames(), std::size_t(std::floor(4409.0 / pitch)) + 1) << pitch;
        EXPECT_EQ(out.samples.front(), 0);
        // A rising input read at a steady rate stays rising and inside its range.
        EXPECT_TRUE(std::is_sorted(out.samples.begin(), out.samples.end())) << pitch;
        EXPECT_LE(out.samples.back(), rising.back());
        // The length may be off by one frame at most, as the frame count is a whole number.
        EXPECT_NEAR(out.seconds(), 0.1 / pitch, 1.0 / 44100) << pitch;
    }
}

TEST(AudioLevels, GainsAndPitchKeys) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The gain is 10^(dB / 20), so -20 dB is 0.1. The extreme rows show the limits: 400 dB is held
    // at the gain of 24 dB, -1e9 dB at that of -100 dB, and a NaN counts as 0 dB.
    const std::vector<std::pair<double, double>> gains = {
        {0.0, 1.0}, {-20.0, 0.1}, {-10.0, 0.316228}, {2.0, 1.258925}, {20.0, 10.0},
        {400.0, 15.848932}, {-1e9, 1e-5}, {nan, 1.0},
    };
    for (const auto& [db, linear] : gains) EXPECT_NEAR(db_to_gain(db), linear, 1e-6) << db;

    // A pitch is rounded to whole hundredths and held between 25 and 400: 0.966 becomes 97, 0.964
    // becomes 96, 0.1 becomes 25 and 9.0 becomes 400. Zero, negative values and NaN give 100, the
    // unchanged pitch.
    const std::vector<std::pair<double, int>> pitches = {
        {1.0, 100}, {1.004, 100}, {0.966, 97}, {0.964, 96}, {1.22, 122}, {0.88 + 0.11 * 3 + 0.018 * 4, 128},
        {0.1, 25}, {9.0, 400}, {0.0, 100}, {-1.0, 100}, {nan, 100},
    };
    for (const auto& [pitch, key] : pitches) EXPECT_EQ(pitch_hundredths(pitch), key) << pitch;
}

// --- Effects over the recording backend -------------------------------------------------------

TEST(AudioEffects, EachPitchIsResampledOnceAndReused) {
    SoundFolder folder;
    const std::string reel_stop = folder.add("reel_stop", 441);
    auto rig = recorded_audio(folder);
    Audio& audio = *rig->audio;

    // Seven plays need just three clips: 1.004 rounds to 1.00 and 0.9201 to 0.92, and the others
    // repeat.
    for (const double pitch : {0.92, 1.0, 1.08, 0.92, 1.004, 1.08, 0.9201}) {
        EXPECT_NE(audio.play_effect(reel_stop, -2.0, pitch), 0u) << pitch;
    }
    // Once decoded, the file is not needed again: a new pitch is made from the kept samples.
    fs::remove(folder.file(reel_stop));
    // 1.18 has no clip yet, so with the file gone this play can succeed only from samples kept in
    // memory.
    EXPECT_NE(audio.play_effect(reel_stop, -2.0, 1.18), 0u);

    const auto& clips = rig->backend->clips();
    ASSERT_EQ(clips.size(), 4u);
    // In the order of first use; a clip carries the rounded pitch and not the one that was asked
    // for.
    const std::vector<double> made = {0.92, 1.0, 1.08, 1.18};
    for (std::size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i].path, reel_stop);
        EXPECT_DOUBLE_EQ(clips[i].pitch, made[i]);
        // 441 frames at 44.1 kHz, read `pitch` times faster.
        EXPECT_EQ(clips[i].frames, std::size_t(std::floor(440.0 / made[i])) + 1);
    }
    const auto& plays = rig->backend->plays();
    // Seven from the loop and one after the file was deleted.
    ASSERT_EQ(plays.size(), 8u);
    const std::vector<double> played = {0.92, 1.0, 1.08, 0.92, 1.0, 1.08, 0.92, 1.18};
    for (std::size_t i = 0; i < plays.size(); ++i) {
        EXPECT_DOUBLE_EQ(plays[i].pitch, played[i]);
        // The gain of -2 dB: 10^(-0.1) is 0.794328.
        EXPECT_NEAR(plays[i].gain, 0.794328, 1e-6);
    }
    EXPECT_TRUE(audio.missing_files().empty());
}

TEST(AudioEffects, GainsInDecibelsReachTheBackendLinear) {
    SoundFolder folder;
    const std::string spin = folder.add("reel_spin");
    auto rig = recorded_audio(folder);
    // Four gains, all at the default pitch, so one clip has to serve them all.
    const std::vector<std::pair<double, float>> cases = {{2.0, 1.258925f}, {-8.0, 0.398107f}, {0.0, 1.0f}, {-10.0, 0.316228f}};
    for (const auto& [db, linear] : cases) rig->audio->play_effect(spin, db);
    ASSERT_EQ(rig->backend->plays().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(rig->backend->plays()[i].gain, cases[i].second, 1e-5);
    EXPECT_EQ(rig->backend->clips().size(), 1u);  // gain is applied per play, never baked into a clip
}

TEST(AudioEffects, DecodesIntoTheBackendsFormat) {
    SoundFolder folder;
    auto rig = recorded_audio(folder);
    const std::vector<int> rates = {22050, 48000, 11025, 44100};  // 0.1 s of mono at each
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // A tenth of the rate in frames lasts 0.1 s. For 11025 the division drops a half and gives
        // 1102 frames, well within the tolerance of 1 ms below.
        const std::string path = folder.add("rate_" + std::to_string(rates[i]), std::size_t(rates[i] / 10), rates[i]);
        ASSERT_NE(rig->audio->play_effect(path), 0u) << rates[i];
        // Each file is new and played once at one pitch, so the clip's index matches the loop's.
        const Pcm& clip = rig->backend->clip_samples(int(i));
        EXPECT_EQ(clip.format, (PcmFormat{44100, 2}));
        EXPECT_NEAR(clip.seconds(), 0.1, 0.001) << rates[i];
        for (std::size_t frame = 0; frame < clip.frames(); ++frame) {
            // ASSERT stops at the first mismatch; an EXPECT could report thousands from one bad
            // clip.
            ASSERT_EQ(clip.samples[frame * 2], clip.samples[frame * 2 + 1]) << "mono spreads to both sides";
        }
    }
}

TEST(AudioEffects, AFileThatCannotLoadIsTriedOnceAndReported) {
    SoundFolder folder;
    auto rig = recorded_audio(folder);
    Audio& audio = *rig->audio;
    {
        // The inner block closes the stream, so the text is on disk before the file is played.
        std::ofstream garbage(folder.file("sfx/broken.wav"), std::ios::binary);
        garbage << "not a wave file";
    }
    EXPECT_EQ(audio.play_effect("sfx/absent.wav"), 0u);
    EXPECT_EQ(audio.play_effect("sfx/broken.wav"), 0u);
    // Appearing later changes nothing: the first answer is remembered.
    folder.add("absent");
    // Asked at another pitch on purpose: the failure is remembered for the file, not for one pitch
    // of it.
    EXPECT_EQ(audio.play_effect("sfx/absent.wav", 0.0, 1.2), 0u);
    EXPECT_EQ(audio.play_effect("sfx/broken.wav"), 0u);

    // Each path appears once, in the order of the first attempts, however often it was asked for.
    EXPECT_EQ(audio.missing_files(), (std::vector<std::string>{"sfx/absent.wav", "sfx/broken.wav"}));
    EXPECT_TRUE(rig->backend->clips().empty());
    EXPECT_TRUE(rig->backend->plays().empty());
    audio.update();
    EXPECT_TRUE(rig->ended.empty()) << "a play that never started has no notice";
}

TEST(AudioEffects, AClipTheBackendRefusesStaysSilentAtThatPitch) {
    SoundFolder folder;
    const std::string shot = folder.add("magic_shot");
    auto rig = recorded_audio(folder);
    // The backend now turns down new clips although the file itself decodes.
    rig->backend->refuse_clips(true);
    EXPECT_EQ(rig->audio->play_effect(shot, 0.0, 0.97), 0u);
    rig->backend->refuse_clips(false);
    // The backend would accept a clip again, but the refusal is remembered for this file at 97
    // hundredths, so the play stays silent.
    EXPECT_EQ(rig->audio->play_effect(shot, 0.0, 0.97), 0u);
    // Another pitch needs a clip of its own and gets a new chance.
    EXPECT_NE(rig->audio->play_effect(shot, 0.0, 1.03), 0u);
    EXPECT_TRUE(rig->audio->missing_files().empty()) << "the file itself was fine";
}

TEST(AudioEffects, OldestPlayIsCutWhenEveryVoiceIsBusy) {
    SoundFolder folder;
    const std::string hit = folder.add("hit_fire");
    auto rig = recorded_audio(folder, 3);
    Audio& audio = *rig->audio;
    RecordingAudioBackend& backend = *rig->backend;

    std::vector<PlayId> ids;
    // Three plays fill voices 0, 1 and 2 in that order.
    for (int i = 0; i < 3; ++i) ids.push_back(audio.play_effect(hit, -9.0, 0.96 + 0.01 * i));
    // Voice 1 frees up: the next play takes it, nothing is cut.
    backend.finish_voice(1);
    // Lets Audio take note that voice 1 has finished; the next play can then use it without
    // cutting anything.
    audio.update();
    ids.push_back(audio.play_effect(hit));
    EXPECT_TRUE(backend.stops().empty());
    // Now all three are busy: each new play cuts the oldest still sounding (ids[0], then ids[2]).
    ids.push_back(audio.play_effect(hit));
    // Age decides, not the voice number: ids[3] on voice 1 started after ids[2], so voice 2 is the
    // one cut here.
    ids.push_back(audio.play_effect(hit));
    EXPECT_EQ(backend.stops(), (std::vector<int>{0, 2}));
    // A cut voice has to be stopped before it is started again.
    EXPECT_EQ(backend.starts_on_busy_voice(), 0);
    EXPECT_EQ(audio.playing_count(), 3);

    std::vector<int> voices;
    for (const RecordedPlay& play : backend.plays()) voices.push_back(play.voice);
    // The first three fill the voices, ids[3] reuses the freed voice 1, ids[4] takes voice 0 from
    // ids[0] and ids[5] voice 2 from ids[2].
    EXPECT_EQ(voices, (std::vector<int>{0, 1, 2, 1, 0, 2}));

    ASSERT_EQ(rig->ended.size(), 1u);  // only what update() has handed out so far
    // Hands out the two cuts, which have been waiting since their play_effect calls.
    audio.update();
    backend.finish_all();
    audio.update();

    // Exactly one notice per play, the cut ones marked, though the backend also reported the
    // stopped voices as finished.
    std::vector<std::pair<PlayId, bool>> notices;
    for (const EffectEnded& ended : rig->ended) notices.emplace_back(ended.play, ended.cut);
    // First the natural end of ids[1], then the two cuts, then the plays left on voices 0, 1 and
    // 2, which are ids[4], ids[3] and ids[5].
    const std::vector<std::pair<PlayId, bool>> expected = {
        {ids[1], false}, {ids[0], true}, {ids[2], true}, {ids[4], false}, {ids[3], false}, {ids[5], false}};
    EXPECT_EQ(notices, expected);
    for (const EffectEnded& ended : rig->ended) EXPECT_EQ(ended.path, hit);
    EXPECT_EQ(audio.playing_count(), 0);
}

TEST(AudioEffects, NoticesNeverReenterTheCaller) {
    SoundFolder folder;
    const std::string confirm = folder.add("ui_confirm");
    // With a single voice, each play that starts while another sounds has to cut it.
    auto rig = recorded_audio(folder, 1);
    Audio& audio = *rig->audio;
    // A listener that answers every ending with another sound.
    int replays = 0;
    // The limit of three ends the chain, as each new sound causes another notice. The rig's own
    // listener still records every ending.
    audio.effect_ended.connect([&](const EffectEnded&) {
        if (replays++ < 3) audio.play_effect(confirm);
    });
    const PlayId first = audio.play_effect(confirm);
    const PlayId second = audio.play_effect(confirm);  // cuts the first
    EXPECT_EQ(replays, 0) << "nothing is handed out inside play_effect";
    audio.update();  // the first's notice; the listener's play cuts the second
    // The second play was cut during this update(), yet its notice waits for the next one. Handing
    // it out at once would call the listener again from inside its own play.
    ASSERT_EQ(rig->ended.size(), 1u);
    EXPECT_EQ(rig->ended[0].play, first);
    audio.update();
    ASSERT_EQ(rig->ended.size(), 2u);
    EXPECT_EQ(rig->ended[1].play, second);
    EXPECT_TRUE(rig->ended[1].cut);
}

TEST(AudioEffects, WithoutADeviceNothingPlaysButMissingFilesAreStillFound) {
    SoundFolder folder;
    const std::string present = folder.add("farm_plant");
    // A backend that plays nothing, given a real folder so that files can still be looked up.
    Audio audio(std::make_unique<NullAudioBackend>(), folder.root());
    EXPECT_EQ(audio.play_effect(present), 0u);
    EXPECT_EQ(audio.play_effect("sfx/farm_harvest.wav"), 0u);
    EXPECT_FALSE(audio.play_music("music/loop.ogg", -10.0));
    fs::create_directories(folder.file("music"));
    std::ofstream(folder.file("music/here.ogg")) << "x";
    // False although the file exists: nothing can play it. It must therefore not turn up in the
    // missing list below.
    EXPECT_FALSE(audio.play_music("music/here.ogg", -10.0));
    audio.update();
    EXPECT_EQ(audio.playing_count(), 0);
    EXPECT_EQ(audio.missing_files(), (std::vector<std::string>{"sfx/farm_harvest.wav", "music/loop.ogg"}));
}

TEST(AudioMusic, LoopsAtItsGainAndIsTriedOnceWhenMissing) {
    SoundFolder folder;
    fs::create_directories(folder.file("music"));
    // Plain text will do, since the file only has to exist.
    std::ofstream(folder.file("music/loop.ogg")) << "the recording backend does not decode";
    auto rig = recorded_audio(folder);
    Audio& audio = *rig->audio;
    RecordingAudioBackend& backend = *rig->backend;

    EXPECT_FALSE(audio.play_music("music/none.ogg", -10.0));
    // The repeat must neither reach the backend nor add a second entry to the missing files.
    EXPECT_FALSE(audio.play_music("music/none.ogg", -10.0));
    EXPECT_TRUE(backend.music().empty());

    EXPECT_TRUE(audio.play_music("music/loop.ogg", -10.0));
    EXPECT_TRUE(audio.play_music("music/loop.ogg", -10.0));  // already playing: left alone
    ASSERT_EQ(backend.music().size(), 1u);
    // Music reaches the backend as a full path to open, while an effect's clip keeps the relative
    // one.
    EXPECT_EQ(backend.music()[0].path, folder.file("music/loop.ogg").string());
    EXPECT_NEAR(backend.music()[0].gain, 0.316228f, 1e-5);
    EXPECT_TRUE(backend.music()[0].loop);
    EXPECT_TRUE(audio.music_playing());

    audio.stop_music();
    EXPECT_FALSE(audio.music_playing());
    EXPECT_TRUE(audio.play_music("music/loop.ogg", 6.0, false));
    // The stop is recorded too, as an entry with an empty path: start, stop, start.
    ASSERT_EQ(backend.music().size(), 3u);
    EXPECT_TRUE(backend.music()[1].path.empty());
    EXPECT_FLOAT_EQ(backend.music()[2].gain, 1.0f) << "music never goes above unity";

    // A stream the backend cannot play counts as unreadable, once.
    audio.stop_music();
    backend.refuse_music(true);
    std::ofstream(folder.file("music/bad.ogg")) << "x";
    EXPECT_FALSE(audio.play_music("music/bad.ogg", 0.0));
    backend.refuse_music(false);
    // The backend would take it now, but the first refusal stands.
    EXPECT_FALSE(audio.play_music("music/bad.ogg", 0.0));
    EXPECT_EQ(audio.missing_files(), (std::vector<std::string>{"music/none.ogg", "music/bad.ogg"}));
}

// --- SDL_mixer on the dummy driver ------------------------------------------------------------

// Picks SDL's audio driver for one test, and puts everything back after it, so tests that
// share a process never inherit the driver or its output file.
class AudioDriverForTest {
public:
    explicit AudioDriverForTest(const char* driver, const std::string& output_file = {}) : output_(!output_file.empty()) {
        // The override priority makes this choice win over an SDL_AUDIODRIVER variable set in the
        // environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        if (output_) {
            // Has to be in place before a backend opens the device, so create this object before
            // the backend.
            setenv("SDL_DISKAUDIOFILE", output_file.c_str(), 1);
            setenv("SDL_DISKAUDIODELAY", "1", 1);  // no need to pace the writes in real time
        }
    }
    ~AudioDriverForTest() {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        // The variables are cleared only if this object set them; a run without an output file
        // leaves them alone.
        if (output_) {
            unsetenv("SDL_DISKAUDIOFILE");
            unsetenv("SDL_DISKAUDIODELAY");
        }
    }

private:
    bool output_;
};

// Waits (bounded) for `count` notices; the dummy driver consumes audio in real time.
bool wait_for_notices(Audio& audio, const std::vector<EffectEnded>& ended, std::size_t count) {
    // A steady clock, so a change of the system time can neither shorten nor stretch the limit of
    // 10 seconds.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ended.size() < count && std::chrono::steady_clock::now() < give_up) {
        // The notices are handed out by update(), so waiting without calling it would never fill
        // `ended`.
        audio.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ended.size() >= count;
}

TEST(SdlMixerBackend, PlaysLoudPitchedAndCutEffectsHeadless) {
    // Declared first and so destroyed last: the driver choice is undone only after Audio has
    // closed the device.
    const AudioDriverForTest driver("dummy");
    SoundFolder folder;
    const std::string blip = folder.add("blip", 2205);  // 50 ms
    auto backend = std::make_unique<SdlMixerBackend>(SdlMixerOptions{.voices = 2});
    // A machine without the driver skips the test instead of failing it.
    if (!backend->can_play()) GTEST_SKIP() << "no dummy audio device: " << backend->error();
    EXPECT_EQ(backend->format(), (PcmFormat{44100, 2}));
    EXPECT_EQ(backend->voices(), 2);
    {
        // Destroyed at the end of this block, so the check after it also covers that its
        // destructor leaves the open device alone.
        SdlMixerBackend second;
        EXPECT_FALSE(second.can_play()) << "SDL_mixer has one device per process";
    }
    EXPECT_TRUE(backend->can_play()) << "the refused second backend left the first alone";

    Audio audio(std::move(backend), folder.root());
    std::vector<EffectEnded> ended;
    audio.effect_ended.connect([&](const EffectEnded& e) { ended.push_back(e); });

    const PlayId loud = audio.play_effect(blip, 6.0, 1.3);
    const PlayId quiet = audio.play_effect(blip, -12.0, 0.9);
    // `loud` is the older of the two, so it is the one to go.
    const PlayId third = audio.play_effect(blip, 0.0, 1.0);  // both voices busy: cuts `loud`
    ASSERT_NE(loud, 0u);
    ASSERT_NE(quiet, 0u);
    ASSERT_NE(third, 0u);
    ASSERT_TRUE(wait_for_notices(audio, ended, 3));
    // One more round, to bring out a second notice for the cut play if the backend's own report of
    // the stopped voice were passed on.
    audio.update();
    ASSERT_EQ(ended.size(), 3u) << "one notice per play, no echo of the cut one";
    EXPECT_EQ(ended[0].play, loud);
    EXPECT_TRUE(ended[0].cut);
    std::vector<PlayId> rest = {ended[1].play, ended[2].play};
    // The two remaining plays last about 55 and 50 ms and may end in either order, so they are
    // compared sorted.
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<PlayId>{quiet, third}));
    EXPECT_FALSE(ended[1].cut);
    EXPECT_FALSE(ended[2].cut);
    EXPECT_FALSE(audio.play_music("music/none.ogg", -10.0));
    EXPECT_EQ(audio.playing_count(), 0);
}

// The disk driver writes what the device would have played, so the gain above unity, which
// only the backend's channel effect applies, can be heard in the output.
TEST(SdlMixerBackend, GainAboveUnityIsAppliedToTheOutput) {
    SoundFolder folder;
    // Lies in the sound folder and is removed with it.
    const fs::path output = folder.file("device_output.raw");
    const AudioDriverForTest driver("disk", output.string());
    const std::string blip = folder.add("blip", 4410);  // 0.1 s, peak 8000
    {
        // Audio and backend live in this inner block, so the device is closed and its output
        // written before the file is read.
        auto backend = std::make_unique<SdlMixerBackend>();
        if (!backend->can_play()) GTEST_SKIP() << "no disk audio device: " << backend->error();
        Audio audio(std::move(backend), folder.root());
        std::vector<EffectEnded> ended;
        audio.effect_ended.connect([&](const EffectEnded& e) { ended.push_back(e); });
        ASSERT_NE(audio.play_effect(blip, 6.0), 0u);
        ASSERT_TRUE(wait_for_notices(audio, ended, 1));
    }
    std::ifstream in(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // At least the 4410 frames of the sound, at 4 bytes for each stereo frame of 16-bit samples;
    // silence around it may add more.
    ASSERT_GE(bytes.size(), 4410u * 4);
    int peak = 0;
    // The bound on i + 1 keeps the last read inside the buffer if the byte count is odd.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample;
        // Copied byte by byte, as a char buffer need not be aligned for 16-bit reads.
        std::memcpy(&sample, &bytes[i], 2);
        // Widened to int before abs(), because the magnitude of -32768 does not fit 16 bits.
        peak = std::max(peak, std::abs(int(sample)));
    }
    // +6 dB is about twice the amplitude: 8000 becomes about 15960.
    EXPECT_NEAR(peak, 15960, 300);
}

}  // namespace
}  // namespace engine
