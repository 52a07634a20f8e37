// The game's sound: one looping music stream and one-shot effects that overlap freely, each
// with a gain in dB (above unity allowed) and a pitch factor.
//
// Effects are WAV files named by path (relative paths resolve under the asset root). A file is
// decoded on its first play and kept; each pitch, rounded to the nearest hundredth, is
// resampled on the CPU once and kept as its own clip, so later plays cost only a voice. A file
// that cannot be loaded is tried once, remembered and listed in missing_files(); it and a
// failed device stay silent, never an error. When every voice is busy the oldest play is cut
// to make room. Each play that starts gets an id and, later, exactly one `effect_ended`
// notice, delivered from update() (never from inside play_effect, so callers are not
// re-entered).
//
// One thread: every call comes from the frame loop.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/pcm.hpp"
#include "engine/core/signal.hpp"

namespace engine {

using PlayId = std::uint64_t;  // 0 means "nothing started"

struct EffectEnded {
    PlayId play = 0;
    std::string path;  // as passed to play_effect
    bool cut = false;  // stopped early to free its voice
};

// Linear amplitude of a gain in dB: 10^(dB / 20). Clamped to [MIN_GAIN_DB, MAX_GAIN_DB];
// NaN reads as 0 dB.
inline constexpr double MIN_GAIN_DB = -100.0;
inline constexpr double MAX_GAIN_DB = 24.0;
double db_to_gain(double gain_db);

// Pitches are cached by hundredths: 1.004 and 1.0 are the same sound. A factor that is not a
// finite positive number reads as 1; others are clamped to [MIN_PITCH, MAX_PITCH].
inline constexpr double MIN_PITCH = 0.25;
inline constexpr double MAX_PITCH = 4.0;
int pitch_hundredths(double pitch);

class Audio {
public:
    // `asset_root`: the folder relative paths resolve under; empty uses them as given.
    explicit Audio(std::unique_ptr<AudioBackend> backend, std::string asset_root = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // --- Music ----------------------------------------------------------------------------
    // Replaces the music; true when it plays. Gains above 0 dB play at unity (SDL_mixer's
    // music volume tops out there). A missing or unreadable file stays silent, is listed in
    // missing_files() and is not tried again; without a device nothing plays, but a missing
    // file is still listed. Asking again for the path that plays changes nothing.
    bool play_music(std::string_view path, double gain_db, bool loop = true);
    void stop_music();
    bool music_playing() const { return music_playing_; }

    // --- Effects --------------------------------------------------------------------------
    // Starts an effect; returns its play id, or 0 when nothing starts (a missing file, no
    // device). A play with id 0 gets no notice.
    PlayId play_effect(std::string_view path, double gain_db = 0.0, double pitch = 1.0);
    // Hands out the notices of plays that ended since the last call. Call once a frame.
    void update();
    Signal<const EffectEnded> effect_ended;

    // Plays that have started and not yet ended.
    int playing_count() const;
    // Files (effects and music) that could not be loaded, as asked for, in the order first
    // met. The asset report reads this.
    const std::vector<std::string>& missing_files() const { return missing_; }

    AudioBackend& backend() { return *backend_; }

private:
    struct Sound {
        bool loaded = false;            // false: missing or unreadable, never tried again
        Pcm base;                       // at pitch 1, in the backend's format
        std::map<int, int> clips;       // pitch hundredths -> clip number (-1: could not be made)
    };
    struct Voice {
        PlayId play = 0;                // 0: idle
        std::string path;
    };

    Sound& sound_for(const std::string& path);
    int clip_for(const std::string& path, Sound& sound, int hundredths);
    int free_voice();
    void note_missing(const std::string& path);

    std::unique_ptr<AudioBackend> backend_;
    std::string asset_root_;
    std::unordered_map<std::string, Sound> sounds_;
    std::vector<Voice> voices_;
    std::vector<EffectEnded> pending_;  // notices waiting for update()
    std::vector<std::uint64_t> finished_scratch_;
    std::vector<std::string> missing_;
    std::vector<std::string> failed_music_;
    std::string music_path_;            // the path that plays now; empty for none
    bool music_playing_ = false;
    PlayId last_play_ = 0;
};

}  // namespace engine
