// The generator's sound side: a tiny synthesiser (band-limited square, saw, triangle, sine and
// noise voices with envelopes and pitch sweeps), the game's sound effects by id, the looping
// background music, and writers for 16-bit PCM WAV and Ogg Vorbis files.
#pragma once

#include <string>
#include <vector>

namespace asset_gen {

inline constexpr int SAMPLE_RATE = 44100;

// Mono samples in -1..1 of the effect with that id; empty for an id we have no recipe for.
std::vector<float> synth_effect(const std::string& id);
// Scales an effect to an even loudness with its peak below -1 dBFS and softens both ends.
void level_effect(std::vector<float>& samples);

// The background music: interleaved stereo at SAMPLE_RATE, exactly one loop long, whose last
// sample flows into its first.
std::vector<float> compose_music();
double music_loop_seconds();

bool write_wav(const std::string& path, const std::vector<float>& mono, int rate = SAMPLE_RATE);
bool write_ogg(const std::string& path, const std::vector<float>& interleaved, int channels, int rate = SAMPLE_RATE);

}  // namespace asset_gen
