// The synthesiser shared by the sound effects and the music: voices rendered additively into
// a buffer of mono samples.
#pragma once

#include <cstdint>
#include <vector>

namespace asset_gen::synth {

enum class Wave { sine, triangle, square, saw, noise };

// One note: a waveform whose pitch sweeps exponentially from `freq` to `freq_end`, shaped by an
// attack / decay / sustain / release envelope. Noise ignores the pitch unless `noise_tone` is
// set, in which case a one-pole low-pass follows the pitch (a falling hiss for a hit).
struct Voice {
    Wave wave = Wave::square;
    double freq = 440;
    double freq_end = 0;     // 0: no sweep
    double duty = 0.5;       // square waves
    double start = 0;        // seconds into the buffer
    double length = 0.2;     // seconds from start to the beginning of the release
    double attack = 0.004;
    double decay = 0.05;
    double sustain = 0.6;    // level after the decay, 0..1
    double release = 0.05;
    double gain = 0.5;
    double vibrato_hz = 0;
    double vibrato_depth = 0;  // in semitones
    double pan = 0;            // -1 left .. 1 right (music only)
    bool noise_tone = false;
    std::uint32_t seed = 1;
};

// Renders the voice into `out` (mono), growing the buffer when the note runs past its end.
void render(std::vector<float>& out, const Voice& v, int rate);
// Renders into an interleaved stereo loop of fixed length, wrapping tails to the start.
void render_loop_stereo(std::vector<float>& loop, const Voice& v, int rate);

double note_hz(int midi);

// A one-pole low-pass over the whole buffer (cutoff in Hz).
void low_pass(std::vector<float>& buf, double cutoff, int rate);

}  // namespace asset_gen::synth
