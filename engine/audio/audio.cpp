// Audio: the effect cache, voice assignment and music, over a backend.
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/wav_decoder.hpp"

namespace engine {

namespace {

// Turns requests that name a sound by path into numbered clips on numbered voices of the backend.
// An effect passes through the decoded-sound cache, then the per-pitch clip cache, then voice
// selection, and its play id doubles as the backend's token. A play ends either when free_voice()
// cuts it or when update() receives its token; both queue a notice and clear the voice record, so
// the same play cannot be announced twice. Music takes a separate path with its own list of failed
// files.
std::string resolve(const std::string& root, std::string_view path) {
    const std::filesystem::path relative(path);
    if (root.empty() || relative.is_absolute()) return std::string(path);
    return (std::filesystem::path(root) / relative).string();
}

bool is_readable_file(const std::string& path) {
    // The error_code overload turns a failed lookup into false instead of an exception; a
    // directory is false too.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

double db_to_gain(double gain_db) {
    // std::clamp would let NaN through to the result, so it is caught first.
    if (std::isnan(gain_db)) return 1.0;
    // Amplitude uses 20 dB per factor of ten: +20 gives 10 and -20 gives 0.1. The lower clamp
    // leaves a tiny gain of 0.00001, not zero.
    return std::pow(10.0, std::clamp(gain_db, MIN_GAIN_DB, MAX_GAIN_DB) / 20.0);
}

int pitch_hundredths(double pitch) {
    // Infinity also reads as 1 here; it does not reach the clamp and become MAX_PITCH.
    if (!(std::isfinite(pitch) && pitch > 0.0)) return 100;
    return int(std::lround(std::clamp(pitch, MIN_PITCH, MAX_PITCH) * 100.0));
}

Audio::Audio(std::unique_ptr<AudioBackend> backend, std::string asset_root)
    : backend_(std::move(backend)), asset_root_(std::move(asset_root)) {
    if (backend_->can_play()) voices_.resize(std::size_t(std::max(0, backend_->voices())));
}

Audio::~Audio() = default;

// --- Music --------------------------------------------------------------------------------

bool Audio::play_music(std::string_view path_view, double gain_db, bool loop) {
    const std::string path(path_view);
    if (music_playing_ && path == music_path_) return true;
    // This return comes before stop_music(), so asking for a path already known to fail leaves the
    // current music playing. A first failure has stopped it by then.
    if (std::find(failed_music_.begin(), failed_music_.end(), path) != failed_music_.end()) return false;

    stop_music();
    const std::string file = resolve(asset_root_, path);
    bool ok = is_readable_file(file);
    // Without a device nothing can decode the stream; knowing the file is there is enough for
    // the asset report.
    if (ok && backend_->can_play()) {
        ok = backend_->start_music(file, float(std::min(1.0, db_to_gain(gain_db))), loop);
        music_playing_ = ok;
    }
    if (!ok) {
        failed_music_.push_back(path);
        note_missing(path);
        return false;
    }
    // Without a device a file that exists gets here with music_playing_ false: the path stays
    // empty, the result is false, and nothing is listed as missing.
    music_path_ = music_playing_ ? path : std::string();
    return music_playing_;
}

void Audio::stop_music() {
    if (music_playing_) backend_->stop_music();
    music_playing_ = false;
    music_path_.clear();
}

// --- Effects ------------------------------------------------------------------------------

PlayId Audio::play_effect(std::string_view path_view, double gain_db, double pitch) {
    const std::string path(path_view);
    // The lookup comes before the voice check so that a missing file is noticed even when there is
    // no voice to play on.
    Sound& sound = sound_for(path);
    if (!sound.loaded || voices_.empty()) return 0;

    const int clip = clip_for(path, sound, pitch_hundredths(pitch));
    if (clip < 0) return 0;

    const int voice = free_voice();
    // Ids are taken only once a clip and a voice are in hand. They start at 1, leaving 0 for idle,
    // and keep growing, which free_voice() relies on to compare ages.
    const PlayId play = ++last_play_;
    voices_[std::size_t(voice)] = Voice{play, path};
    backend_->start_voice(voice, clip, float(db_to_gain(gain_db)), play);
    return play;
}

Audio::Sound& Audio::sound_for(const std::string& path) {
    auto found = sounds_.find(path);
    if (found != sounds_.end()) return found->second;

    // The entry is created before decoding, so a failure leaves it behind with loaded false and
    // the file is not read again. References to unordered_map elements survive a rehash, so
    // returning one is sound.
    Sound& sound = sounds_[path];
    if (std::optional<Pcm> pcm = decode_wav_file(resolve(asset_root_, path), backend_->format())) {
        sound.loaded = true;
        sound.base = std::move(*pcm);
    } else {
        note_missing(path);
    }
    return sound;
}

int Audio::clip_for(const std::string& path, Sound& sound, int hundredths) {
    auto found = sound.clips.find(hundredths);
    if (found != sound.clips.end()) return found->second;
    const double pitch = hundredths / 100.0;
    // The base is copied, not moved, because later pitches are resampled from it. For 150
    // hundredths the pitch is 1.5.
    Pcm pcm = hundredths == 100 ? sound.base : resample_for_pitch(sound.base, pitch);
    const int clip = backend_->add_clip(path, pitch, std::move(pcm));
    // A failure is cached as -1 as well, so that pitch is not resampled again on later plays.
    sound.clips.emplace(hundredths, clip < 0 ? -1 : clip);
    return clip < 0 ? -1 : clip;
}

// The first idle voice; when none is idle, the one playing the oldest effect, cut now.
int Audio::free_voice() {
    std::size_t oldest = 0;
    for (std::size_t index = 0; index < voices_.size(); ++index) {
        if (voices_[index].play == 0) return int(index);
        if (voices_[index].play < voices_[oldest].play) oldest = index;
    }
    Voice& victim = voices_[oldest];
    backend_->stop_voice(int(oldest));
    // The path is moved out before the record is reset below. Once reset, the voice no longer
    // matches the token that the stop may still report.
    pending_.push_back(EffectEnded{victim.play, std::move(victim.path), true});
    victim = Voice{};
    return int(oldest);
}

void Audio::update() {
    // take_finished() appends, so tokens left from the previous call would be handled again
    // without this.
    finished_scratch_.clear();
    backend_->take_finished(finished_scratch_);
    for (const std::uint64_t token : finished_scratch_) {
        // A token no voice holds was cut already and has had its notice.
        for (Voice& voice : voices_) {
            if (voice.play != 0 && voice.play == token) {
                pending_.push_back(EffectEnded{voice.play, std::move(voice.path), false});
                voice = Voice{};
                break;
            }
        }
    }
    // Listeners may play more effects; notices those cause wait for the next update.
    std::vector<EffectEnded> notices;
    // The swap also keeps the loop below valid: a listener that forces a cut grows pending_, not
    // the vector being walked.
    notices.swap(pending_);
    for (const EffectEnded& notice : notices) effect_ended.emit(notice);
}

int Audio::playing_count() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.play != 0; }));
}

void Audio::note_missing(const std::string& path) {
    // The search keeps first-met order and lists a path once even if it fails both as music and as
    // an effect.
    if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) missing_.push_back(path);
}

}  // namespace engine
