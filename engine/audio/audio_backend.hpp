// What Audio needs from a sound device: a place to keep clips, numbered voices that play one
// clip each, a finished report, and one music stream. Audio decides what plays where (caching,
// voice stealing, gains); a backend only does it. Three exist: SDL_mixer for the game, a null
// one that plays nothing, and a recording one for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/pcm.hpp"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The format effects are decoded to; fixed for the backend's life.
    virtual PcmFormat format() const = 0;
    // False when there is no device. Audio then still decodes files (so a missing one is
    // noticed) but makes no clips and starts nothing.
    virtual bool can_play() const = 0;
    // How many effects may sound at once; voices are numbered 0 .. voices() - 1.
    virtual int voices() const = 0;

    // Keeps the samples for the backend's life and returns a clip number (≥ 0), or -1 when the
    // clip cannot be made. `path` and `pitch` only label the clip.
    virtual int add_clip(const std::string& path, double pitch, Pcm pcm) = 0;
    // Starts a clip once on an idle voice at a linear gain (above 1 allowed). `token` names
    // this play in the finished report.
    virtual void start_voice(int voice, int clip, float gain, std::uint64_t token) = 0;
    // Silences a voice at once. Its token may still be reported as finished later.
    virtual void stop_voice(int voice) = 0;
    // Appends the tokens of plays that ended since the last call, oldest first.
    virtual void take_finished(std::vector<std::uint64_t>& tokens) = 0;

    // Replaces the music stream. False when the file cannot be decoded or played.
    virtual bool start_music(const std::string& path, float gain, bool loop) = 0;
    virtual void stop_music() = 0;
};

}  // namespace engine
