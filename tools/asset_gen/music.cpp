// The background music "fungus clockwork": a calm loop in C major pentatonic at 96 BPM. A music
// box carries the tune, a triangle bass walks the roots, a thin pulse arpeggio ticks like
// clockwork, two wood blocks keep the tick-tock, and water drips echo around the cave. Every
// note is rendered into a circular buffer, so tails that run past the end sound at the start
// and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/asset_gen/audio.hpp"
#include "tools/asset_gen/canvas.hpp"
#include "tools/asset_gen/synth.hpp"

namespace asset_gen {
namespace {

using synth::Voice;
using synth::Wave;

constexpr double BPM = 96.0;
constexpr double BEAT = 60.0 / BPM;
constexpr double BAR = 4 * BEAT;
constexpr int BARS = 24;

// The progression, one chord a bar, four bars a phrase: C, Am, F, G.
struct Chord {
    int root;  // MIDI note of the bass root
    int tones[3];
};
constexpr Chord PROGRESSION[4] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};

// C major pentatonic from C4 upward, by scale step.
int penta_note(int step) {
    static const int degrees[5] = {0, 2, 4, 7, 9};
    const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
    return 60 + octave * 12 + degrees[step - octave * 5];
}

bool chord_has(const Chord& c, int midi) {
    for (int t : c.tones)
        if ((t - midi) % 12 == 0) return true;
    return (c.root - midi) % 12 == 0;
}

struct Note {
    double beat;    // from the start of its bar
    double beats;   // length
    int midi;
};

// One bar of tune: a rhythm from a few gentle patterns, pitches that step through the scale and
// land on chord tones on the strong beats.
std::vector<Note> tune_bar(Rng& rng, const Chord& chord, int& step, bool cadence) {
    static const std::vector<std::vector<double>> rhythms = {
        {0, 1, 1.5, 2, 3},  {0, 1.5, 2, 3}, {0, 0.5, 1, 2, 2.5, 3}, {0, 2, 2.5, 3, 3.5}, {0, 1, 2, 3},
    };
    const std::vector<double>& rhythm = cadence ? rhythms[1] : rhythms[static_cast<size_t>(rng.range(0, 4))];
    std::vector<Note> out;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const double at = rhythm[i];
        const double next = i + 1 < rhythm.size() ? rhythm[i + 1] : 4.0;
        int move = rng.range(-2, 2);
        if (move == 0) move = rng.chance(0.5) ? 1 : -1;
        step = std::clamp(step + move, 3, 12);
        const bool strong = std::fmod(at, 2.0) == 0.0;
        if (strong) {
            // Nudge to the nearest chord tone.
            for (int d = 0; d < 3 && !chord_has(chord, penta_note(step)); ++d) {
                const int up = step + 1, down = step - 1;
                if (chord_has(chord, penta_note(up))) step = up;
                else if (chord_has(chord, penta_note(down))) step = down;
                else step = step < 8 ? up : down;
            }
        }
        out.push_back({at, next - at, penta_note(step)});
    }
    if (cadence && !out.empty()) out.back().midi = chord.tones[0] + 12 * ((out.back().midi - chord.tones[0]) / 12);
    return out;
}

// A struck music-box tine: a sine and two quieter partials, free decay.
void music_box(std::vector<float>& loop, double start, int midi, double gain, double pan) {
    const double hz = synth::note_hz(midi);
    Voice v;
    v.wave = Wave::sine;
    v.freq = hz;
    v.start = start;
    v.attack = 0.003;
    v.decay = 1.4;
    v.sustain = 0.0;
    v.length = 1.4;
    v.release = 0.05;
    v.gain = gain;
    v.pan = pan;
    synth::render_loop_stereo(loop, v, SAMPLE_RATE);
    v.freq = hz * 2.0;
    v.gain = gain * 0.25;
    v.decay = 0.5;
    synth::render_loop_stereo(loop, v, SAMPLE_RATE);
    v.freq = hz * 3.01;
    v.gain = gain * 0.08;
    v.decay = 0.25;
    synth::render_loop_stereo(loop, v, SAMPLE_RATE);
}

void wood_block(std::vector<float>& loop, double start, double hz, double gain, double pan, std::uint32_t seed) {
    Voice v;
    v.wave = Wave::triangle;
    v.freq = hz;
    v.freq_end = hz * 0.85;
    v.start = start;
    v.attack = 0.001;
    v.decay = 0.03;
    v.sustain = 0;
    v.length = 0.04;
    v.release = 0.02;
    v.gain = gain;
    v.pan = pan;
    synth::render_loop_stereo(loop, v, SAMPLE_RATE);
    v.wave = Wave::noise;
    v.noise_tone = true;
    v.freq = 7000;
    v.freq_end = 4000;
    v.length = 0.01;
    v.decay = 0.008;
    v.gain = gain * 0.3;
    v.seed = seed;
    synth::render_loop_stereo(loop, v, SAMPLE_RATE);
}

// A feedback echo applied around the loop: the first pass fills the delay line, the second
// writes, so the echo of the last bars sounds over the first ones.
void circular_echo(std::vector<float>& loop, double seconds, double feedback, double wet) {
    const size_t frames = loop.size() / 2;
    const size_t delay = static_cast<size_t>(seconds * SAMPLE_RATE);
    std::vector<float> line_l(delay, 0.0f), line_r(delay, 0.0f);
    std::vector<float> out(loop.size(), 0.0f);
    size_t pos = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t f = 0; f < frames; ++f) {
            const float dl = line_l[pos], dr = line_r[pos];
            // Ping-pong: each side feeds the other.
            line_l[pos] = static_cast<float>(loop[f * 2] * 0.6 + dr * feedback);
            line_r[pos] = static_cast<float>(loop[f * 2 + 1] * 0.6 + dl * feedback);
            pos = (pos + 1) % delay;
            if (pass == 1) {
                out[f * 2] = static_cast<float>(loop[f * 2] + dl * wet);
                out[f * 2 + 1] = static_cast<float>(loop[f * 2 + 1] + dr * wet);
            }
        }
    }
    loop.swap(out);
}

}  // namespace

double music_loop_seconds() { return BARS * BAR; }

std::vector<float> compose_music() {
    const size_t frames = static_cast<size_t>(std::lround(music_loop_seconds() * SAMPLE_RATE));
    std::vector<float> loop(frames * 2, 0.0f);
    std::vector<float> dry_lead(frames * 2, 0.0f);
    Rng rng(std::string_view("fungus_clockwork_loop"));

    // The tune: phrases A, A', B, A, B', and a sparse sixth phrase that leads back to the top.
    std::vector<std::vector<Note>> motif_a, motif_b;
    {
        Rng ra(std::string_view("motif-a"));
        int step = 7;
        for (int b = 0; b < 4; ++b) motif_a.push_back(tune_bar(ra, PROGRESSION[b], step, b == 3));
        Rng rb(std::string_view("motif-b"));
        step = 10;
        for (int b = 0; b < 4; ++b) motif_b.push_back(tune_bar(rb, PROGRESSION[b], step, b == 3));
    }
    const char plan[6] = {'-', 'A', 'a', 'B', 'A', 'b'};

    for (int bar = 0; bar < BARS; ++bar) {
        const double t0 = bar * BAR;
        const int phrase = bar / 4;
        const int in_phrase = bar % 4;
        const Chord& chord = PROGRESSION[in_phrase];

        // Bass: root on 1, fifth on 3, a passing octave on 4-and.
        for (auto [beat, note, len] : {std::tuple{0.0, chord.root, 1.6}, std::tuple{2.0, chord.root + 7, 1.2},
                                        std::tuple{3.5, chord.root + 12, 0.4}}) {
            Voice v;
            v.wave = Wave::triangle;
            v.freq = synth::note_hz(note);
            v.start = t0 + beat * BEAT;
            v.length = len * BEAT;
            v.attack = 0.01;
            v.decay = 0.3;
            v.sustain = 0.55;
            v.release = 0.12;
            v.gain = 0.22;
            synth::render_loop_stereo(loop, v, SAMPLE_RATE);
        }

        // Clockwork arpeggio: sixteenths over the chord, thin pulse, slightly right.
        static const int arp_order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 16; ++i) {
            Voice v;
            v.wave = Wave::square;
            v.duty = 0.125;
            v.freq = synth::note_hz(chord.tones[arp_order[i % 8]] + (i >= 8 ? 12 : 0));
            v.start = t0 + i * BEAT / 4;
            v.length = BEAT / 8;
            v.attack = 0.002;
            v.decay = 0.06;
            v.sustain = 0.2;
            v.release = 0.04;
            v.gain = (phrase == 0 || phrase == 5) ? 0.045 : 0.035;
            v.pan = 0.35;
            synth::render_loop_stereo(loop, v, SAMPLE_RATE);
        }

        // Tick-tock on the beats, a soft tick on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            wood_block(loop, t0 + beat * BEAT, beat % 2 == 0 ? 1250 : 940, 0.11, -0.25,
                       static_cast<std::uint32_t>(bar * 8 + beat));
            Voice hat;
            hat.wave = Wave::noise;
            hat.noise_tone = true;
            hat.freq = 9000;
            hat.start = t0 + (beat + 0.5) * BEAT;
            hat.length = 0.015;
            hat.attack = 0.001;
            hat.decay = 0.012;
            hat.sustain = 0;
            hat.release = 0.01;
            hat.gain = 0.05;
            hat.pan = 0.2;
            hat.seed = static_cast<std::uint32_t>(1000 + bar * 8 + beat);
            synth::render_loop_stereo(loop, hat, SAMPLE_RATE);
        }
        // A soft low thump on each bar's first beat in the fuller phrases.
        if (phrase >= 1 && phrase <= 4) {
            Voice kick;
            kick.wave = Wave::sine;
            kick.freq = 110;
            kick.freq_end = 48;
            kick.start = t0;
            kick.length = 0.12;
            kick.attack = 0.002;
            kick.decay = 0.1;
            kick.sustain = 0;
            kick.release = 0.05;
            kick.gain = 0.3;
            synth::render_loop_stereo(loop, kick, SAMPLE_RATE);
        }

        // A warm pad in the B phrases.
        if (plan[phrase] == 'B' || plan[phrase] == 'b') {
            for (int t : chord.tones) {
                Voice pad;
                pad.wave = Wave::triangle;
                pad.freq = synth::note_hz(t);
                pad.start = t0;
                pad.length = BAR * 0.9;
                pad.attack = 0.4;
                pad.decay = 0.5;
                pad.sustain = 0.7;
                pad.release = 0.5;
                pad.gain = 0.035;
                pad.vibrato_hz = 4.5;
                pad.vibrato_depth = 0.06;
                pad.pan = -0.2;
                synth::render_loop_stereo(loop, pad, SAMPLE_RATE);
            }
        }

        // The tune.
        const std::vector<Note>* notes = nullptr;
        switch (plan[phrase]) {
            case 'A':
            case 'a':
                notes = &motif_a[static_cast<size_t>(in_phrase)];
                break;
            case 'B':
            case 'b':
                notes = &motif_b[static_cast<size_t>(in_phrase)];
                break;
            default:
                break;
        }
        if (notes) {
            for (size_t i = 0; i < notes->size(); ++i) {
                const Note& n = (*notes)[i];
                int midi = n.midi;
                // The variants answer an octave higher in their last bar, or thin out.
                if (plan[phrase] == 'a' && in_phrase == 3) midi += (i % 2 == 0) ? 12 : 0;
                if (plan[phrase] == 'b' && i % 2 == 1) continue;
                music_box(dry_lead, t0 + n.beat * BEAT, midi + 12, 0.2, -0.15);
            }
        } else if (in_phrase % 2 == 1) {
            // The opening phrase only hints at the tune.
            music_box(dry_lead, t0 + 2 * BEAT, chord.tones[2] + 12, 0.12, -0.3);
        }

        // Water drips around the cave, placed by the seeded generator.
        if (rng.chance(0.7)) {
            Voice drip;
            drip.wave = Wave::sine;
            drip.freq = rng.range(1100.0, 1700.0);
            drip.freq_end = drip.freq * 2.1;
            drip.start = t0 + rng.range(0, 15) * BEAT / 4;
            drip.length = 0.03;
            drip.attack = 0.001;
            drip.decay = 0.03;
            drip.sustain = 0;
            drip.release = 0.015;
            drip.gain = 0.09;
            drip.pan = rng.range(-0.8, 0.8);
            synth::render_loop_stereo(dry_lead, drip, SAMPLE_RATE);
        }
    }

    // The tune and drips get the cave echo; the rhythm section stays dry.
    circular_echo(dry_lead, BEAT * 0.75, 0.38, 0.45);
    for (size_t i = 0; i < loop.size(); ++i) loop[i] += dry_lead[i];

    float peak = 0;
    for (float s : loop) peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        const float gain = static_cast<float>(std::pow(10.0, -1.5 / 20.0) / peak);
        for (float& s : loop) s *= gain;
    }
    return loop;
}

}  // namespace asset_gen
