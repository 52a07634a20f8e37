// A backend that plays nothing: for tools, headless runs and a device that failed to open.
// Audio over it still decodes each effect once, so missing files are still reported.
#pragma once

#include "engine/audio/audio_backend.hpp"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(PcmFormat format = {}) : format_(format) {}

    PcmFormat format() const override { return format_; }
    bool can_play() const override { return false; }
    int voices() const override { return 0; }
    int add_clip(const std::string& path, double pitch, Pcm pcm) override;
    void start_voice(int voice, int clip, float gain, std::uint64_t token) override;
    void stop_voice(int voice) override;
    void take_finished(std::vector<std::uint64_t>& tokens) override;
    bool start_music(const std::string& path, float gain, bool loop) override;
    void stop_music() override;

private:
    PcmFormat format_;
};

}  // namespace engine
