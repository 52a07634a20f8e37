// A backend for tests: plays nothing, and records every clip made, every play started (with
// its gain and pitch), every stop and every music change. Plays end only when the test says
// so (finish_voice, finish_all), so no test depends on time passing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

struct RecordedClip {
    std::string path;
    double pitch = 1.0;       // as Audio rounded it
    std::size_t frames = 0;
};

struct RecordedPlay {
    std::string path;         // of the clip played
    double pitch = 1.0;
    float gain = 1.0f;        // linear
    int voice = 0;
    std::uint64_t token = 0;  // the play id Audio returned
};

struct RecordedMusic {
    std::string path;         // empty: the music was stopped
    float gain = 1.0f;
    bool loop = false;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(int voices = 16, PcmFormat format = {});

    PcmFormat format() const override { return format_; }
    bool can_play() const override { return true; }
    int voices() const override { return int(busy_.size()); }
    int add_clip(const std::string& path, double pitch, Pcm pcm) override;
    void start_voice(int voice, int clip, float gain, std::uint64_t token) override;
    void stop_voice(int voice) override;
    void take_finished(std::vector<std::uint64_t>& tokens) override;
    bool start_music(const std::string& path, float gain, bool loop) override;
    void stop_music() override;

    // --- What happened --------------------------------------------------------------------
    const std::vector<RecordedClip>& clips() const { return clips_; }
    const std::vector<RecordedPlay>& plays() const { return plays_; }
    const std::vector<int>& stops() const { return stops_; }  // voices stopped, in order
    const std::vector<RecordedMusic>& music() const { return music_; }
    // The samples of a clip, to check what would have sounded.
    const Pcm& clip_samples(int clip) const { return samples_.at(std::size_t(clip)); }
    bool voice_busy(int voice) const { return busy_.at(std::size_t(voice)) != 0; }
    // Plays started on a voice that was still busy: always 0 unless Audio has a fault.
    int starts_on_busy_voice() const { return starts_on_busy_voice_; }

    // --- Driving it -----------------------------------------------------------------------
    // Ends the play on a voice as if its sound ran out; an idle voice is left alone.
    void finish_voice(int voice);
    void finish_all();
    // Makes later clips fail, as a device that ran out of memory would.
    void refuse_clips(bool refuse) { refuse_clips_ = refuse; }
    // Makes later music fail to start, as an undecodable stream would.
    void refuse_music(bool refuse) { refuse_music_ = refuse; }

private:
    PcmFormat format_;
    std::vector<std::uint64_t> busy_;  // token per voice, 0 when idle
    std::vector<std::uint64_t> finished_;
    std::vector<RecordedClip> clips_;
    std::vector<Pcm> samples_;
    std::vector<RecordedPlay> plays_;
    std::vector<int> stops_;
    std::vector<RecordedMusic> music_;
    int starts_on_busy_voice_ = 0;
    bool refuse_clips_ = false;
    bool refuse_music_ = false;
};

}  // namespace engine
