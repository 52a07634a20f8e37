/*
 * Adds synthesised voices into float sample buffers. A shared generator walks one voice sample by
 * sample, working out pitch, waveform and envelope in turn, and hands each index and value to a
 * callback. The two render functions differ only in that callback: the mono one extends its buffer
 * to fit, while the stereo one folds indices back into a loop of fixed size. Both add to what is
 * already there, so voices can be layered in successive calls, and low_pass then works in place on
 * a finished buffer.
 */
#include "tools/asset_gen/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace asset_gen::synth {
namespace {

// PolyBLEP step correction: removes most of the aliasing of the naive square and saw.
double poly_blep(double t, double dt) {
    // Here t is the phase in 0..1 and dt its step per sample. Just after the wrap the result
    // climbs from -1 to 0, just before it from 0 to 1. With dt 0 neither branch is taken, so
    // nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The decay is exponential: with sustain 0.6, the level one decay time after the attack is 0.6 +
// 0.4 * exp(-4), about 0.607. The release falls linearly from the level actually reached at
// v.length, so a note cut off during its attack does not jump.
double envelope(const Voice& v, double t) {
    const double attack = std::max(v.attack, 1e-4);
    auto held = [&](double s) {
        if (s < attack) return s / attack;
        const double d = s - attack;
        if (v.decay <= 0) return v.sustain;
        return v.sustain + (1.0 - v.sustain) * std::exp(-4.0 * d / v.decay);
    };
    if (t < v.length) return held(t);
    const double level = held(v.length);
    const double r = t - v.length;
    if (v.release <= 0 || r >= v.release) return 0.0;
    return level * (1.0 - r / v.release);
}

// Renders the voice sample by sample, handing each (index, value) to `put`.
template <class Put>
void generate(const Voice& v, int rate, Put put) {
    // A total of 0 gives a count of 0, so the division by total in the loop is never reached.
    const double total = v.length + std::max(0.0, v.release);
    const long count = static_cast<long>(total * rate);
    const long first = static_cast<long>(std::lround(v.start * rate));
    double phase = 0;
    double lp = 0;
    std::uint32_t noise = v.seed * 2654435761u + 12345u;
    double held_noise = 0;
    double noise_clock = 0;
    const double ratio = (v.freq_end > 0 && v.freq > 0) ? v.freq_end / v.freq : 1.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = v.freq * std::pow(ratio, t / total);
        if (v.vibrato_depth > 0) {
            f *= std::pow(2.0, v.vibrato_depth / 12.0 * std::sin(2 * std::numbers::pi * v.vibrato_hz * t));
        }
        const double dt = std::clamp(f / rate, 0.0, 0.5);
        double s = 0;
        switch (v.wave) {
            case Wave::sine:
                s = std::sin(2 * std::numbers::pi * phase);
                break;
            case Wave::triangle:
                s = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Wave::square: {
                // The wave has two edges, a rise at phase 0 and a fall at duty. Shifting the phase
                // puts the fall at 0 for the second correction: with duty 0.25, phase 0.1 becomes
                // 0.85.
                s = phase < v.duty ? 1.0 : -1.0;
                s += poly_blep(phase, dt);
                double shifted = phase - v.duty;
                if (shifted < 0) shifted += 1.0;
                s -= poly_blep(shifted, dt);
                break;
            }
            case Wave::saw:
                s = 2.0 * phase - 1.0 - poly_blep(phase, dt);
                break;
            case Wave::noise: {
                // White noise sampled and held at twice the pitch when no tone filter is asked,
                // which gives the crunchy chip-style hiss; with the filter, smooth white noise.
                noise_clock += v.noise_tone ? 1.0 : dt * 2.0;
                // At 440 Hz and a rate of 44100 the clock gains about 0.02 per sample, so a new
                // value is drawn roughly every 50 samples.
                if (noise_clock >= 1.0) {
                    noise_clock -= std::floor(noise_clock);
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    held_noise = (noise & 0xffff) / 32767.5 - 1.0;
                }
                s = held_noise;
                if (v.noise_tone) {
                    const double a = 1.0 - std::exp(-2 * std::numbers::pi * f / rate);
                    lp += a * (s - lp);
                    s = lp * 1.8;
                }
                break;
            }
        }
        phase += dt;
        // One subtraction is enough to keep the phase below 1, because dt is clamped to 0.5.
        if (phase >= 1.0) phase -= 1.0;
        put(first + i, s * envelope(v, t) * v.gain);
    }
}

}  // namespace

double note_hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void render(std::vector<float>& out, const Voice& v, int rate) {
    generate(v, rate, [&](long index, double value) {
        // A negative start time yields negative indices; that part of the note is dropped.
        if (index < 0) return;
        if (static_cast<size_t>(index) >= out.size()) out.resize(static_cast<size_t>(index) + 1, 0.0f);
        out[static_cast<size_t>(index)] += static_cast<float>(value);
    });
}

void render_loop_stereo(std::vector<float>& loop, const Voice& v, int rate) {
    const long frames = static_cast<long>(loop.size() / 2);
    if (frames == 0) return;
    // Equal-power panning: the squares of both gains add up to 1, and pan 0 gives about 0.707 on
    // each side.
    const double angle = (std::clamp(v.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const double gl = std::cos(angle), gr = std::sin(angle);
    generate(v, rate, [&](long index, double value) {
        // The % operator keeps the sign of the index, hence the second step: with 100 frames, -3
        // becomes 97.
        const long frame = ((index % frames) + frames) % frames;
        loop[static_cast<size_t>(frame * 2)] += static_cast<float>(value * gl);
        loop[static_cast<size_t>(frame * 2 + 1)] += static_cast<float>(value * gr);
    });
}

void low_pass(std::vector<float>& buf, double cutoff, int rate) {
    const double a = 1.0 - std::exp(-2 * std::numbers::pi * cutoff / rate);
    double y = 0;
    for (float& s : buf) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

}  // namespace asset_gen::synth
