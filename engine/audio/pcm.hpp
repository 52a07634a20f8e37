// Decoded sound in memory, and the CPU resampler that gives a sound its pitch. SDL_mixer plays a
// chunk at the device's rate only, so a pitch factor p is made by resampling: the sound is
// read p times faster, which shifts pitch and speed together, as a tape played faster would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PcmFormat {
    int rate = 44100;  // frames per second
    int channels = 2;  // interleaved in each frame

    friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

// Signed 16-bit samples, interleaved by channel.
struct Pcm {
    PcmFormat format;
    std::vector<std::int16_t> samples;  // frames() * format.channels values

    std::size_t frames() const {
        return format.channels > 0 ? samples.size() / std::size_t(format.channels) : 0;
    }
    double seconds() const { return format.rate > 0 ? double(frames()) / format.rate : 0.0; }
};

// The sound played `pitch` times faster, by linear interpolation between neighbouring frames:
// output frame j is the input read at position j × pitch. The result keeps the format and
// holds floor((frames − 1) / pitch) + 1 frames, so its last frame lies inside the input. A
// pitch that is not a finite positive number, and a pitch of exactly 1, return a copy.
// Linear interpolation aliases a little when raising the pitch; for short effects bent by a
// few tenths that is inaudible, and it keeps the first play of a new pitch cheap.
Pcm resample_for_pitch(const Pcm& input, double pitch);

}  // namespace engine
