// The silent backend.
#include "engine/audio/null_audio_backend.hpp"

namespace engine {

// Answers the backend calls without doing anything: clips and music are refused with -1 and false,
// and no token is ever reported as finished.
int NullAudioBackend::add_clip(const std::string&, double, Pcm) { return -1; }
void NullAudioBackend::start_voice(int, int, float, std::uint64_t) {}
void NullAudioBackend::stop_voice(int) {}
void NullAudioBackend::take_finished(std::vector<std::uint64_t>&) {}
bool NullAudioBackend::start_music(const std::string&, float, bool) { return false; }
void NullAudioBackend::stop_music() {}

}  // namespace engine
