// Reads a WAV file into samples of a chosen format (rate and channel count converted by SDL),
// so every effect is stored once in the device's own format and never converted while mixing.
// Needs SDL's audio functions only, not an open device: the null and recording backends decode
// the same way, and a headless run still learns which files are missing.
#pragma once

#include <optional>
#include <string>

#include "engine/audio/pcm.hpp"

namespace engine {

// nullopt when the file is missing, is not a WAV SDL can read, or holds no sound.
std::optional<Pcm> decode_wav_file(const std::string& path, PcmFormat format);

}  // namespace engine
