// The pitch resampler.
#include "engine/audio/pcm.hpp"

#include <cmath>

namespace engine {

// Steps through the input `pitch` frames at a time and blends the two frames around each position,
// channel by channel. Empty input returns early, before the frame count has 1 subtracted from it,
// which would wrap around.
Pcm resample_for_pitch(const Pcm& input, double pitch) {
    const std::size_t in_frames = input.frames();
    if (!(std::isfinite(pitch) && pitch > 0.0) || pitch == 1.0 || in_frames == 0) return input;

    const std::size_t channels = std::size_t(input.format.channels);
    // Five input frames at pitch 1.5 give floor(4 / 1.5) + 1 = 3 output frames, read at positions
    // 0, 1.5 and 3.
    const std::size_t out_frames = std::size_t(std::floor(double(in_frames - 1) / pitch)) + 1;
    Pcm output;
    output.format = input.format;
    output.samples.resize(out_frames * channels);

    for (std::size_t frame = 0; frame < out_frames; ++frame) {
        const double position = double(frame) * pitch;
        std::size_t left = std::size_t(position);
        if (left >= in_frames) left = in_frames - 1;  // rounding at the very end
        // The last frame has no right neighbour, so it blends with itself.
        const std::size_t right = left + 1 < in_frames ? left + 1 : left;
        const double weight = position - double(left);
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const double a = input.samples[left * channels + channel];
            const double b = input.samples[right * channels + channel];
            // Between two 16-bit values, so the rounded result is always in range.
            output.samples[frame * channels + channel] = std::int16_t(std::lround(a + (b - a) * weight));
        }
    }
    return output;
}

}  // namespace engine
