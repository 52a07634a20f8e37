// The game's sound effects, one small recipe per id: chip-style voices, soft and short, each
// shaped to sound like what it names (a coin is two quick rising blips, a hit a falling noise
// burst, a reel stop a click with a short tone).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/asset_gen/audio.hpp"
#include "tools/asset_gen/synth.hpp"

namespace asset_gen {
namespace {

using synth::Voice;
using synth::Wave;
using Buffer = std::vector<float>;

// Every voice in this file is rendered at this one rate, so recipes give times in seconds and
// pitches in hertz and never count samples.
constexpr int R = SAMPLE_RATE;

// The voice is taken by value, so rendering works on a copy. A recipe can add a voice, change a
// few fields and add it again as the next layer, as bell and blip do.
void add(Buffer& b, Voice v) { synth::render(b, v, R); }

// Only these five fields are set. The envelope, end pitch, duty, vibrato and seed keep the
// defaults of Voice until the caller changes them.
Voice tone(Wave w, double hz, double start, double length, double gain) {
    Voice v;
    v.wave = w;
    v.freq = hz;
    v.start = start;
    v.length = length;
    v.gain = gain;
    return v;
}

// A struck bell: a sine with a quieter inharmonic partial, decaying freely.
void bell(Buffer& b, double hz, double start, double ring, double gain) {
    // The 0.01 length is only a starting value; it is replaced by the ring time below, before the
    // first add.
    Voice v = tone(Wave::sine, hz, start, 0.01, gain);
    v.attack = 0.002;
    v.decay = ring;
    v.sustain = 0;
    // With no sustain level the decay is the whole sound, so the note must last as long as its
    // decay. Change the two together.
    v.length = ring;
    v.release = 0.02;
    add(b, v);
    // The partials reuse start, attack and length and change only pitch, gain and decay. With ring
    // 0.5 and gain 0.4 the second partial decays in 0.2 s at gain 0.112 and the third in 0.1 s at
    // 0.04, so the bright part dies first and the fundamental rings on.
    v.freq = hz * 2.76;
    v.gain = gain * 0.28;
    v.decay = ring * 0.4;
    add(b, v);
    v.freq = hz * 5.4;
    v.gain = gain * 0.1;
    v.decay = ring * 0.2;
    add(b, v);
}

// A soft chip blip: square with a fast decay, a triangle under it for body.
void blip(Buffer& b, double hz, double start, double length, double gain, double duty = 0.25) {
    Voice v = tone(Wave::square, hz, start, length, gain);
    v.duty = duty;
    v.attack = 0.002;
    // The decay scales with the note, so short and long blips keep the same shape. For a length of
    // 0.05 it takes 0.04 s and then holds at the sustain level until the release.
    v.decay = length * 0.8;
    v.sustain = 0.35;
    v.release = 0.03;
    add(b, v);
    // The triangle layer keeps the pitch, timing and envelope of the square, so the two are heard
    // as one note.
    v.wave = Wave::triangle;
    v.gain = gain * 0.8;
    add(b, v);
}

// A burst of noise whose colour falls (a hit) or rises (a whoosh).
void noise_burst(Buffer& b, double start, double length, double from_hz, double to_hz, double gain, std::uint32_t seed) {
    // Decay and release scale with the length, so a 12 ms click and a half-second rush share one
    // shape. The seed comes from the caller and is a fixed number in each recipe, so no recipe
    // draws on a random source of its own.
    Voice v;
    v.wave = Wave::noise;
    v.noise_tone = true;
    v.freq = from_hz;
    v.freq_end = to_hz;
    v.start = start;
    v.length = length;
    v.attack = 0.003;
    v.decay = length * 0.7;
    v.sustain = 0.2;
    v.release = length * 0.3;
    v.gain = gain;
    v.seed = seed;
    add(b, v);
}

// A low pitched thump (a kick, a plant set in soil, a tail slap).
void thump(Buffer& b, double start, double hz, double gain) {
    // The pitch drops to 45 percent of its start, for example from 150 to 67.5 Hz. Attack and
    // decay together take 0.082 s, so the level has died away before the 0.09 s length ends.
    Voice v = tone(Wave::sine, hz, start, 0.09, gain);
    v.freq_end = hz * 0.45;
    v.attack = 0.002;
    v.decay = 0.08;
    v.sustain = 0.0;
    v.release = 0.04;
    add(b, v);
}

// A short wooden knock: a triangle pitched high, very fast decay, plus a tick of noise.
void knock(Buffer& b, double start, double hz, double gain, std::uint32_t seed) {
    Voice v = tone(Wave::triangle, hz, start, 0.05, gain);
    v.freq_end = hz * 0.8;
    v.attack = 0.001;
    v.decay = 0.04;
    v.sustain = 0;
    v.release = 0.02;
    add(b, v);
    // The tick starts together with the triangle and marks the moment of impact. The seed affects
    // this layer alone.
    noise_burst(b, start, 0.015, 6000, 3000, gain * 0.35, seed);
}

// Notes of C major pentatonic from a scale step (0 = C5).
double penta(int step) {
    // Semitones above C for the five notes of one octave; the octave is added separately.
    static const int degrees[5] = {0, 2, 4, 7, 9};
    // Integer division truncates toward zero, so negative steps need their own rounding down. Step
    // -1 gives octave -1 and degree 4, which is note 69; a plain division would give octave 0 and
    // index -1, before the table. Step 7 gives octave 1 and degree 2, which is note 88.
    const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
    const int degree = step - octave * 5;
    return synth::note_hz(72 + octave * 12 + degrees[degree]);
}

// Maps a sound id to the function that draws it. Recipes capture nothing and only add voices to
// the buffer they are given, so they can be run in any order.
const std::map<std::string, std::function<void(Buffer&)>>& recipes() {
    // Built once, on the first call, and then shared by reference. Ids must be unique: of two
    // entries with the same id the map silently keeps one.
    static const std::map<std::string, std::function<void(Buffer&)>> table = {
        {"ui_confirm",
         [](Buffer& b) {
             // E5 then C6. The second blip starts 5 ms after the length of the first is over, so
             // they read as two separate notes.
             blip(b, penta(2), 0.0, 0.05, 0.5);
             blip(b, penta(5), 0.055, 0.08, 0.5);
         }},
        {"farm_seed_picker",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.18, 2500, 5000, 0.18, 3);
             for (int i = 0; i < 3; ++i) blip(b, penta(3 + i * 2), 0.06 + i * 0.06, 0.06, 0.35, 0.5);
         }},
        {"farm_plant",
         [](Buffer& b) {
             thump(b, 0.0, 150, 0.8);
             noise_burst(b, 0.0, 0.12, 1800, 500, 0.35, 5);
             blip(b, penta(4), 0.09, 0.06, 0.25);
         }},
        {"farm_harvest",
         [](Buffer& b) {
             Voice pop = tone(Wave::sine, 320, 0.0, 0.06, 0.7);
             pop.freq_end = 900;
             pop.decay = 0.05;
             pop.sustain = 0.1;
             add(b, pop);
             noise_burst(b, 0.0, 0.1, 4000, 1500, 0.25, 7);
             blip(b, penta(5), 0.08, 0.07, 0.4);
             blip(b, penta(7), 0.15, 0.09, 0.35);
         }},
        {"merchant_open",
         [](Buffer& b) {
             bell(b, penta(5), 0.0, 0.35, 0.45);
             bell(b, penta(7), 0.08, 0.35, 0.4);
             bell(b, penta(9), 0.16, 0.45, 0.35);
         }},
        {"merchant_sell",
         [](Buffer& b) {
             // Notes 83 and 88 are B5 and E6. B is not in the pentatonic scale, so penta cannot
             // produce it and the MIDI notes are given directly.
             blip(b, synth::note_hz(83), 0.0, 0.06, 0.45, 0.5);
             blip(b, synth::note_hz(88), 0.07, 0.16, 0.45, 0.5);
         }},
        {"daily_reward",
         [](Buffer& b) {
             const int steps[4] = {0, 2, 3, 5};
             for (int i = 0; i < 4; ++i) blip(b, penta(steps[i]), i * 0.08, 0.08, 0.4, 0.5);
             // Both bells start at 0.32, just as the last of the four blips ends (0.24 + 0.08).
             // Changing the blip spacing means moving the bells too.
             bell(b, penta(5), 0.32, 0.5, 0.35);
             bell(b, penta(7), 0.32, 0.5, 0.25);
         }},
        {"commission_refresh",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.22, 600, 5000, 0.35, 11);
             blip(b, penta(4), 0.18, 0.08, 0.35);
             blip(b, penta(6), 0.24, 0.1, 0.3);
         }},
        {"arrival_milestone",
         [](Buffer& b) {
             bell(b, penta(2), 0.0, 0.5, 0.4);
             bell(b, penta(4), 0.12, 0.5, 0.4);
             bell(b, penta(7), 0.24, 0.7, 0.4);
         }},
        {"ranch_open",
         [](Buffer& b) {
             knock(b, 0.0, 520, 0.55, 13);
             knock(b, 0.07, 440, 0.45, 14);
             bell(b, penta(4), 0.12, 0.35, 0.3);
             bell(b, penta(7), 0.2, 0.4, 0.3);
         }},
        {"ranch_buy",
         [](Buffer& b) {
             // The same two pitches as merchant_sell, shorter and closer together, so buying and
             // selling sound related.
             blip(b, synth::note_hz(83), 0.0, 0.05, 0.4, 0.5);
             blip(b, synth::note_hz(88), 0.06, 0.1, 0.4, 0.5);
             // A little chirp of the new animal.
             Voice chirp = tone(Wave::triangle, 1400, 0.2, 0.05, 0.35);
             chirp.freq_end = 2100;
             add(b, chirp);
             // Only the start moves; the second chirp repeats the same 1400 to 2100 Hz sweep 0.07
             // s later.
             chirp.start = 0.27;
             add(b, chirp);
         }},
        {"ranch_feed",
         [](Buffer& b) {
             // Grain poured into the trough: a stream of tiny clicks over a soft hiss.
             noise_burst(b, 0.0, 0.34, 3000, 1800, 0.12, 17);
             // The i % 3 term makes the spacing uneven so the clicks do not form a steady beat:
             // the first four start at 0.02, 0.058, 0.096 and 0.116. The last starts at 0.308,
             // still within the 0.34 s hiss.
             for (int i = 0; i < 10; ++i) {
                 // The pitch of 0 is replaced two lines below, where it falls from 5000 to 3650 Hz
                 // over the ten grains.
                 Voice grain = tone(Wave::noise, 0, 0.02 + i * 0.032 + (i % 3) * 0.006, 0.008, 0.3);
                 grain.noise_tone = true;
                 grain.freq = 5000 - i * 150;
                 grain.attack = 0.001;
                 grain.decay = 0.006;
                 grain.sustain = 0;
                 grain.release = 0.004;
                 // Each grain has its own seed, 40 to 49, so the clicks are not ten copies of one
                 // noise pattern.
                 grain.seed = 40u + static_cast<std::uint32_t>(i);
                 add(b, grain);
             }
         }},
        {"ranch_pickup",
         [](Buffer& b) {
             Voice pop = tone(Wave::sine, 400, 0.0, 0.05, 0.6);
             pop.freq_end = 1100;
             pop.decay = 0.04;
             pop.sustain = 0.1;
             add(b, pop);
             blip(b, penta(6), 0.05, 0.08, 0.35);
         }},
        {"ranch_butcher",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.08, 3000, 400, 0.6, 19);
             thump(b, 0.01, 110, 0.8);
             knock(b, 0.12, 300, 0.3, 20);
         }},
        {"town_build",
         [](Buffer& b) {
             for (int i = 0; i < 3; ++i) {
                 // Three strokes, each a little lower than the one before (600, 570, 540 Hz), with
                 // a thump at the same instant to give the knock weight.
                 knock(b, i * 0.14, 600 - i * 30, 0.6, 21u + static_cast<std::uint32_t>(i));
                 thump(b, i * 0.14, 180, 0.35);
             }
         }},
        {"beaver_arrive",
         [](Buffer& b) {
             thump(b, 0.0, 130, 0.6);
             knock(b, 0.0, 380, 0.3, 25);
             const int steps[4] = {2, 4, 5, 7};
             // The last blip runs from 0.31 to 0.38, which is where the closing bell comes in.
             for (int i = 0; i < 4; ++i) blip(b, penta(steps[i]), 0.1 + i * 0.07, 0.07, 0.35, 0.5);
             bell(b, penta(9), 0.38, 0.4, 0.3);
         }},
        {"harvest_all",
         [](Buffer& b) {
             // Each round starts 0.06 s later and higher, from a 300 to 800 Hz pop up to a 500 to
             // 1250 Hz one, with a blip 0.02 s behind it. The last blip ends at 0.37, just before
             // the bell.
             for (int i = 0; i < 6; ++i) {
                 Voice pop = tone(Wave::sine, 300 + i * 40, i * 0.06, 0.05, 0.45);
                 pop.freq_end = 800 + i * 90;
                 pop.decay = 0.04;
                 pop.sustain = 0.1;
                 add(b, pop);
                 blip(b, penta(3 + i), i * 0.06 + 0.02, 0.05, 0.25);
             }
             bell(b, penta(9), 0.38, 0.4, 0.3);
         }},
        {"reel_spin",
         [](Buffer& b) {
             // A ratchet that speeds up while a tone winds up underneath.
             double t = 0;
             for (int i = 0; i < 14; ++i) {
                 knock(b, t, 1200 + i * 20, 0.35, 30u + static_cast<std::uint32_t>(i));
                 // The gap shrinks from 0.05 s to about 0.024 s, which puts the last knock near
                 // 0.478 s. It would turn negative from i = 23, so a longer ratchet needs a
                 // smaller step than 0.0022.
                 t += 0.05 - i * 0.0022;
             }
             Voice wind = tone(Wave::triangle, 220, 0.0, 0.45, 0.25);
             wind.freq_end = 660;
             wind.attack = 0.05;
             wind.sustain = 0.8;
             wind.release = 0.1;
             add(b, wind);
         }},
        {"reel_stop",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.012, 8000, 4000, 0.6, 50);
             knock(b, 0.0, 900, 0.5, 51);
             blip(b, synth::note_hz(81), 0.01, 0.05, 0.3);
         }},
        {"magic_shot",
         [](Buffer& b) {
             Voice zip = tone(Wave::sine, 500, 0.0, 0.12, 0.55);
             zip.freq_end = 1500;
             zip.decay = 0.1;
             zip.sustain = 0.3;
             zip.release = 0.05;
             add(b, zip);
             noise_burst(b, 0.0, 0.14, 1500, 6000, 0.2, 52);
         }},
        {"hit_blade",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.1, 9000, 1500, 0.7, 53);
             Voice ping = tone(Wave::triangle, 1760, 0.0, 0.02, 0.3);
             ping.decay = 0.1;
             ping.sustain = 0;
             // Replaces the 0.02 given to tone, so that the 0.1 s decay has time to run out.
             ping.length = 0.12;
             add(b, ping);
             thump(b, 0.0, 160, 0.35);
         }},
        {"hit_fire",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.22, 2500, 300, 0.75, 54);
             // Six 10 ms crackles, from 0.03 to 0.205 s, all starting while the 0.22 s body of
             // noise still sounds.
             for (int i = 0; i < 6; ++i)
                 noise_burst(b, 0.03 + i * 0.035, 0.01, 6000, 3000, 0.3, 55u + static_cast<std::uint32_t>(i));
             thump(b, 0.0, 120, 0.4);
         }},
        {"hit_frost",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.06, 9000, 5000, 0.4, 60);
             // The steps go up, back and up again instead of climbing evenly. The bells start
             // 0.035 s apart and ring for 0.2 s, so all four overlap in a shimmer.
             const int steps[4] = {9, 12, 10, 14};
             for (int i = 0; i < 4; ++i) bell(b, penta(steps[i]), i * 0.035, 0.2, 0.22);
         }},
        {"hit_time",
         [](Buffer& b) {
             knock(b, 0.0, 1500, 0.5, 61);
             knock(b, 0.09, 1100, 0.45, 62);
             bell(b, penta(7), 0.02, 0.3, 0.3);
         }},
        {"hit_vortex",
         [](Buffer& b) {
             Voice swirl = tone(Wave::noise, 800, 0.0, 0.25, 0.6);
             swirl.noise_tone = true;
             swirl.freq_end = 2600;
             // At 14 cycles a second the 0.25 s note gets about three and a half wobbles, on top
             // of the glide from 800 to 2600 Hz.
             swirl.vibrato_hz = 14;
             swirl.vibrato_depth = 7;
             swirl.decay = 0.2;
             swirl.sustain = 0.4;
             swirl.release = 0.08;
             swirl.seed = 63;
             add(b, swirl);
             Voice warble = tone(Wave::sine, 330, 0.0, 0.22, 0.3);
             warble.freq_end = 180;
             warble.vibrato_hz = 11;
             warble.vibrato_depth = 2;
             add(b, warble);
         }},
        {"blocked",
         [](Buffer& b) {
             Voice clank = tone(Wave::square, 220, 0.0, 0.03, 0.35);
             clank.duty = 0.3;
             clank.decay = 0.08;
             clank.sustain = 0;
             clank.length = 0.1;
             add(b, clank);
             // The second layer sits one hertz above an exact fifth over 220 Hz (330), quieter and
             // with the same envelope.
             clank.freq = 331;
             clank.gain = 0.2;
             add(b, clank);
             noise_burst(b, 0.0, 0.05, 2000, 600, 0.4, 64);
             thump(b, 0.0, 140, 0.4);
         }},
        {"triple_match",
         [](Buffer& b) {
             for (int i = 0; i < 3; ++i) blip(b, penta(5 + i * 2), i * 0.07, 0.07, 0.4, 0.5);
             bell(b, penta(11), 0.21, 0.3, 0.3);
         }},
        {"stage_clear",
         [](Buffer& b) {
             const int steps[5] = {0, 2, 3, 5, 7};
             for (int i = 0; i < 5; ++i) blip(b, penta(steps[i]), i * 0.09, 0.08, 0.35, 0.5);
             // The chord enters at 0.45, one blip spacing after the fifth blip. One voice is added
             // three times with only its pitch changed, giving C6, E6 and E5.
             Voice chord = tone(Wave::triangle, penta(5), 0.45, 0.35, 0.3);
             chord.release = 0.25;
             add(b, chord);
             chord.freq = penta(7);
             add(b, chord);
             chord.freq = penta(2);
             add(b, chord);
             bell(b, penta(10), 0.45, 0.5, 0.25);
         }},
        {"resonance_charge",
         [](Buffer& b) {
             Voice rise = tone(Wave::sine, 440, 0.0, 0.18, 0.45);
             rise.freq_end = 990;
             rise.vibrato_hz = 18;
             rise.vibrato_depth = 0.3;
             rise.release = 0.08;
             add(b, rise);
             bell(b, penta(9), 0.12, 0.2, 0.2);
         }},
        {"resonance_tune",
         [](Buffer& b) {
             Voice fork = tone(Wave::sine, 660, 0.0, 0.3, 0.5);
             fork.attack = 0.01;
             fork.decay = 0.3;
             fork.sustain = 0.4;
             fork.vibrato_hz = 5;
             fork.vibrato_depth = 0.15;
             fork.release = 0.12;
             add(b, fork);
             // An octave above the fork's 660 Hz; it keeps the same envelope and vibrato, so it
             // colours the tone and is not heard as a second note.
             fork.freq = 1320;
             fork.gain = 0.15;
             add(b, fork);
         }},
        {"resonance_burst",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.5, 400, 5000, 0.4, 70);
             thump(b, 0.0, 90, 0.6);
             const int steps[4] = {0, 2, 3, 5};
             // These steps are C, E, G and the C above, a major chord. All four pads start
             // together at 0.05 and their length ends at 0.5, along with the noise.
             for (int s : steps) {
                 Voice pad = tone(Wave::triangle, penta(s), 0.05, 0.45, 0.22);
                 pad.attack = 0.08;
                 pad.release = 0.3;
                 pad.vibrato_hz = 6;
                 pad.vibrato_depth = 0.1;
                 add(b, pad);
             }
             bell(b, penta(10), 0.2, 0.5, 0.25);
         }},
        {"resonance_chain",
         [](Buffer& b) {
             const int steps[4] = {3, 5, 7, 10};
             for (int i = 0; i < 4; ++i) bell(b, penta(steps[i]), i * 0.05, 0.3, 0.3);
             noise_burst(b, 0.0, 0.2, 1200, 4000, 0.15, 71);
         }},
        {"lucky_triple",
         [](Buffer& b) {
             const int steps[6] = {5, 7, 8, 10, 12, 15};
             for (int i = 0; i < 6; ++i) blip(b, penta(steps[i]), i * 0.06, 0.06, 0.3, 0.5);
             // Alternates between steps 12 and 15, a trill that starts at 0.36, when the six blips
             // are done. Step 15 (note 108) is the highest that any recipe uses.
             for (int i = 0; i < 4; ++i) bell(b, penta(12 + (i % 2) * 3), 0.36 + i * 0.06, 0.25, 0.18);
         }},
        {"codex_discovery",
         [](Buffer& b) {
             noise_burst(b, 0.0, 0.12, 1500, 3500, 0.3, 72);
             bell(b, penta(4), 0.1, 0.5, 0.3);
             bell(b, penta(8), 0.18, 0.5, 0.3);
             bell(b, penta(11), 0.26, 0.6, 0.25);
         }},
        {"purification_complete",
         [](Buffer& b) {
             // Water rushing through, then a warm major chord.
             noise_burst(b, 0.0, 0.45, 700, 2500, 0.3, 73);
             // The drops start between 0.05 and 0.33, each higher than the last, so they are over
             // before the chord at 0.4.
             for (int i = 0; i < 5; ++i) {
                 Voice drop = tone(Wave::sine, 900 + i * 170, 0.05 + i * 0.07, 0.03, 0.3);
                 drop.freq_end = 1800 + i * 200;
                 drop.decay = 0.03;
                 drop.sustain = 0;
                 add(b, drop);
             }
             for (int s : {0, 2, 3}) {
                 Voice chord = tone(Wave::triangle, penta(s), 0.4, 0.5, 0.25);
                 chord.attack = 0.03;
                 chord.release = 0.3;
                 add(b, chord);
             }
             bell(b, penta(7), 0.4, 0.7, 0.25);
         }},
        {"supply_ready",
         [](Buffer& b) {
             // A bubbling pot: a few quick rising sine blobs, then a ready blip.
             for (int i = 0; i < 5; ++i) {
                 // The start pitch repeats every three bubbles and the end pitch every two, so the
                 // five sweeps all differ: 260 to 600, 320 to 750, 380 to 600, 260 to 750 and 320
                 // to 600 Hz.
                 Voice bubble = tone(Wave::sine, 260 + (i % 3) * 60, i * 0.05, 0.03, 0.35);
                 bubble.freq_end = 600 + (i % 2) * 150;
                 bubble.decay = 0.03;
                 bubble.sustain = 0;
                 add(b, bubble);
             }
             blip(b, penta(4), 0.28, 0.06, 0.35);
             blip(b, penta(7), 0.34, 0.1, 0.35);
         }},
        {"debt_unlock",
         [](Buffer& b) {
             Voice gong = tone(Wave::sine, 110, 0.0, 0.05, 0.6);
             gong.decay = 0.8;
             gong.sustain = 0;
             gong.length = 0.8;
             gong.release = 0.1;
             add(b, gong);
             // 264 Hz is not a whole multiple of 110, which gives the metallic colour. Unlike the
             // partials of bell, this one keeps the full 0.8 s decay.
             gong.freq = 110 * 2.4;
             gong.gain = 0.2;
             add(b, gong);
             Voice rise = tone(Wave::triangle, 220, 0.1, 0.6, 0.25);
             rise.freq_end = 440;
             rise.attack = 0.1;
             rise.release = 0.2;
             rise.vibrato_hz = 6;
             rise.vibrato_depth = 0.2;
             add(b, rise);
             bell(b, penta(7), 0.5, 0.4, 0.25);
         }},
        {"tutorial_ping",
         [](Buffer& b) {
             bell(b, penta(9), 0.0, 0.25, 0.4);
             bell(b, penta(12), 0.09, 0.3, 0.3);
         }},
    };
    return table;
}

}  // namespace

// Looks up the recipe, runs it on a new buffer and levels the result. An unknown id returns an
// empty vector and no error, so callers must check for that.
std::vector<float> synth_effect(const std::string& id) {
    const auto& table = recipes();
    auto it = table.find(id);
    if (it == table.end()) return {};
    Buffer b;
    it->second(b);
    // Levelling rescales the whole mix, so the gains in a recipe set the balance between its
    // layers and not how loud the effect ends up.
    level_effect(b);
    return b;
}

// Works in place: measure, scale by one gain, then fade. The fades come last and can only lower
// samples, so the peak limit still holds afterwards.
void level_effect(std::vector<float>& samples) {
    // An empty buffer would otherwise divide by zero in the mean below.
    if (samples.empty()) return;
    double sum = 0, peak = 0;
    for (float s : samples) {
        sum += double(s) * s;
        peak = std::max(peak, double(std::abs(s)));
    }
    const double rms = std::sqrt(sum / samples.size());
    // A silent buffer has no level to scale from; both values are divisors in the gain.
    if (rms <= 0 || peak <= 0) return;
    // Even loudness: aim every effect at the same RMS, but never let a peak pass -1.5 dBFS.
    const double target_rms = std::pow(10.0, -17.0 / 20.0);
    // In linear terms the RMS target is about 0.141 and the peak limit about 0.841.
    const double peak_cap = std::pow(10.0, -1.5 / 20.0);
    // The smaller gain wins. With RMS 0.1 and peak 0.5 the choice is 1.41 or 1.68, so the target
    // is met; with peak 0.8 the limit allows only 1.05 and the effect stays below the target.
    // Short, spiky sounds therefore come out quieter than sustained ones.
    const double gain = std::min(target_rms / rms, peak_cap / peak);
    for (float& s : samples) s = static_cast<float>(s * gain);
    // Short fades at both ends, so no effect starts or stops with a click.
    const size_t fade_in = std::min<size_t>(samples.size() / 4, 44);
    // Capping each fade at a quarter of the buffer keeps the two from overlapping: 1000 samples
    // get fades of 44 and 250, 100 samples get 25 and 25. Below four samples both are zero and the
    // loops, with their divisions, do not run.
    const size_t fade_out = std::min<size_t>(samples.size() / 4, 441);
    for (size_t i = 0; i < fade_in; ++i) samples[i] *= static_cast<float>(i) / fade_in;
    // Here i counts back from the end, so the last sample becomes exactly zero and the level rises
    // toward the middle.
    for (size_t i = 0; i < fade_out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade_out;
}

}  // namespace asset_gen
