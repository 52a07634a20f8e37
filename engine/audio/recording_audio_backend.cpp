// The recording backend.
#include "engine/audio/recording_audio_backend.hpp"

#include <algorithm>

namespace engine {

// Logs what it is asked to do and tracks one token per voice in place of real playback. Starting a
// voice stores its token; stopping or finishing it moves the token to a queue that take_finished()
// drains. Clearing the voice at that moment means a second stop or finish reports nothing.
RecordingAudioBackend::RecordingAudioBackend(int voices, PcmFormat format)
    : format_(format), busy_(std::size_t(std::max(0, voices)), 0) {}

int RecordingAudioBackend::add_clip(const std::string& path, double pitch, Pcm pcm) {
    if (refuse_clips_) return -1;
    // Both lists grow together, so one clip number indexes the label and the samples. A refused
    // clip adds to neither.
    clips_.push_back(RecordedClip{path, pitch, pcm.frames()});
    samples_.push_back(std::move(pcm));
    return int(clips_.size()) - 1;
}

void RecordingAudioBackend::start_voice(int voice, int clip, float gain, std::uint64_t token) {
    // at() throws on an unknown clip or voice, before anything about the play is recorded.
    const RecordedClip& recorded = clips_.at(std::size_t(clip));
    // Audio must stop a busy voice before reusing it; counted so a test can catch the slip.
    if (busy_.at(std::size_t(voice)) != 0) ++starts_on_busy_voice_;
    busy_[std::size_t(voice)] = token;
    plays_.push_back(RecordedPlay{recorded.path, recorded.pitch, gain, voice, token});
}

void RecordingAudioBackend::stop_voice(int voice) {
    // The call is logged even for an idle voice, though only a busy one yields a token.
    stops_.push_back(voice);
    // A stopped voice reports its play as finished, as SDL_mixer does.
    if (std::uint64_t& token = busy_.at(std::size_t(voice)); token != 0) {
        finished_.push_back(token);
        token = 0;
    }
}

void RecordingAudioBackend::take_finished(std::vector<std::uint64_t>& tokens) {
    tokens.insert(tokens.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

bool RecordingAudioBackend::start_music(const std::string& path, float gain, bool loop) {
    if (refuse_music_) return false;
    music_.push_back(RecordedMusic{path, gain, loop});
    return true;
}

// Audio stops playing music before starting another, so a successful replacement appears as an
// entry with an empty path followed by the new one.
void RecordingAudioBackend::stop_music() { music_.push_back(RecordedMusic{}); }

void RecordingAudioBackend::finish_voice(int voice) {
    if (std::uint64_t& token = busy_.at(std::size_t(voice)); token != 0) {
        finished_.push_back(token);
        token = 0;
    }
}

void RecordingAudioBackend::finish_all() {
    for (std::size_t voice = 0; voice < busy_.size(); ++voice) finish_voice(int(voice));
}

}  // namespace engine
