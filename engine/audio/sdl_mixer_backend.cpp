// The SDL_mixer backend.
#include "engine/audio/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// SDL_mixer's finished callback carries no user data, so it finds the open backend here.
std::atomic<SdlMixerBackend*> active_backend{nullptr};

// Scales a channel's samples by its gain, saturating, for gains above unity.
void SDLCALL amplify(int, void* stream, int length, void* user) {
    // Loaded once per call, so one buffer is scaled evenly. The pointer is the voice's slot in
    // gains_, passed in by start_voice().
    const float gain = static_cast<std::atomic<float>*>(user)->load(std::memory_order_relaxed);
    auto* samples = static_cast<Sint16*>(stream);
    // SDL_mixer gives the length in bytes, and the samples of both channels are scaled alike.
    const int count = length / int(sizeof(Sint16));
    for (int index = 0; index < count; ++index) {
        // With gain 2, a sample of 20000 becomes 40000 and is held at 32767; a plain cast would
        // wrap to a negative value.
        const long scaled = std::lrint(float(samples[index]) * gain);
        samples[index] = Sint16(std::clamp<long>(scaled, SDL_MIN_SINT16, SDL_MAX_SINT16));
    }
}

}  // namespace

SdlMixerBackend::SdlMixerBackend(SdlMixerOptions options)
    : format_{std::clamp(options.rate, 8000, 192000), 2} {
    SdlMixerBackend* expected = nullptr;
    // Claims the single slot before touching SDL. A loser returns with its flags false, so its
    // destructor closes nothing and leaves the winner registered.
    if (!active_backend.compare_exchange_strong(expected, this)) {
        error_ = "another SdlMixerBackend is already open";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        close();
        return;
    }
    // Each flag is set once its step is done, so close() can undo a partly finished start.
    subsystem_ = true;
    // Without the Ogg decoder effects still work; only the music will fail to load.
    Mix_Init(MIX_INIT_OGG);
    mixer_init_ = true;
    // No allowed changes: SDL converts to exactly this format, which the clips and the gain
    // effect assume.
    if (Mix_OpenAudioDevice(format_.rate, AUDIO_S16SYS, format_.channels, std::clamp(options.chunk_frames, 256, 8192),
                            nullptr, 0) != 0) {
        error_ = Mix_GetError();
        close();
        return;
    }
    voices_ = Mix_AllocateChannels(std::clamp(options.voices, 1, 256));
    // The per-voice tables are sized by the count SDL_mixer actually allocated, and exist before
    // the callback that indexes them is installed.
    tokens_.assign(std::size_t(voices_), 0);
    gains_ = std::make_unique<std::atomic<float>[]>(std::size_t(voices_));
    Mix_ChannelFinished(&SdlMixerBackend::channel_finished);
    open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() { close(); }

void SdlMixerBackend::close() {
    if (open_) {
        // Playback must end before the chunks and their samples are freed, since the mixer reads
        // them from the audio thread.
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        stop_music();
        for (auto& clip : clips_) Mix_FreeChunk(clip->chunk);  // the samples are ours, not freed
        clips_.clear();
        Mix_CloseAudio();
        open_ = false;
    }
    if (mixer_init_) Mix_Quit();
    mixer_init_ = false;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    SdlMixerBackend* self = this;
    // Gives up the slot only if this object holds it; a second backend that never claimed it
    // changes nothing.
    active_backend.compare_exchange_strong(self, nullptr);
}

void SdlMixerBackend::channel_finished(int channel) {
    SdlMixerBackend* self = active_backend.load();
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->mutex_);
    if (channel < 0 || std::size_t(channel) >= self->tokens_.size()) return;
    std::uint64_t& token = self->tokens_[std::size_t(channel)];
    if (token != 0) self->finished_.push_back(token);
    // Clearing the token makes it reported once: start_voice() checks for it before reporting a
    // failed start.
    token = 0;
}

int SdlMixerBackend::add_clip(const std::string&, double, Pcm pcm) {
    // Raw chunks are played without conversion, so samples in another format would sound at the
    // wrong speed or with mixed-up channels.
    if (!open_ || !(pcm.format == format_) || pcm.frames() == 0) return -1;
    auto clip = std::make_unique<Clip>();
    // The samples move in before the chunk is made, because the chunk keeps a pointer to this
    // buffer instead of a copy.
    clip->samples = std::move(pcm.samples);
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    Uint32(clip->samples.size() * sizeof(std::int16_t)));
    if (!clip->chunk) return -1;
    clips_.push_back(std::move(clip));
    return int(clips_.size()) - 1;
}

void SdlMixerBackend::start_voice(int voice, int clip, float gain, std::uint64_t token) {
    if (!open_ || voice < 0 || voice >= voices_ || clip < 0 || std::size_t(clip) >= clips_.size()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before playback starts, since a very short sound may finish on the audio thread
        // before this function returns.
        tokens_[std::size_t(voice)] = token;
    }
    std::atomic<float>& channel_gain = gains_[std::size_t(voice)];
    channel_gain.store(gain, std::memory_order_relaxed);
    // Gain 0.5 gives volume 64 of 128. From 1 up the channel stays at full volume and amplify
    // supplies the rest.
    Mix_Volume(voice, gain >= 1.0f ? MIX_MAX_VOLUME : int(std::lround(gain * MIX_MAX_VOLUME)));
    // Channel effects are dropped by SDL_mixer when a play ends, so each loud play adds its own.
    if (gain > 1.0f) Mix_RegisterEffect(voice, amplify, nullptr, &channel_gain);
    if (Mix_PlayChannel(voice, clips_[std::size_t(clip)]->chunk, 0) < 0) {
        // No play took place to end and drop the gain effect, so it is removed by hand; otherwise
        // it would act on the voice's next play.
        Mix_UnregisterAllEffects(voice);
        std::lock_guard<std::mutex> lock(mutex_);
        // If the finished callback already reported this token, the slot is 0 and it is not queued
        // twice.
        if (tokens_[std::size_t(voice)] == token) {
            finished_.push_back(token);  // a play that never started ends at once
            tokens_[std::size_t(voice)] = 0;
        }
    }
}

void SdlMixerBackend::stop_voice(int voice) {
    // Halting a playing channel triggers channel_finished(), which queues its token, so a cut play
    // still turns up in take_finished().
    if (open_ && voice >= 0 && voice < voices_) Mix_HaltChannel(voice);
}

void SdlMixerBackend::take_finished(std::vector<std::uint64_t>& tokens) {
    std::lock_guard<std::mutex> lock(mutex_);
    tokens.insert(tokens.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

bool SdlMixerBackend::start_music(const std::string& path, float gain, bool loop) {
    if (!open_) return false;
    // The old stream is released before loading, so a failed load leaves silence.
    stop_music();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return false;
    Mix_VolumeMusic(int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // SDL_mixer takes -1 as repeat without end and 1 as play once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        stop_music();
        return false;
    }
    return true;
}

void SdlMixerBackend::stop_music() {
    // Makes repeated calls harmless, which start_music() and close() rely on when no stream is
    // loaded.
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

}  // namespace engine
