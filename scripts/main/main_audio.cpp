// The root screen's sound: one looping music stream and the effects every page plays by id.
//
// Effects go through engine::Audio, which decodes each file once, keeps a clip per pitch and
// gives every play a voice of its own; the frame loop hands it the finished plays. In web builds
// the host page plays the music, and each effect first asks the page to resume its audio
// (browsers keep it suspended until the page does).
#include "scripts/main/main.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/sdl_mixer_backend.hpp"
#include "engine/render/asset_paths.hpp"
#include "engine/render/resources.hpp"
#include "engine/scene/scene_tree.hpp"

namespace orvane {

namespace {

struct SfxRow {
    std::string_view id;
    double gain_db;
};

// Every effect with its gain in dB.
constexpr SfxRow SFX_TABLE[] = {
    {"ui_confirm", -3},            {"farm_seed_picker", -1},      {"farm_plant", -3},
    {"farm_harvest", -4},          {"merchant_open", -3},         {"merchant_sell", -2},
    {"daily_reward", -3},          {"commission_refresh", -5},    {"arrival_milestone", -4},
    {"ranch_open", -3},            {"ranch_buy", -2},             {"ranch_feed", -4},
    {"ranch_pickup", -2},          {"ranch_butcher", -4},         {"town_build", -2},
    {"beaver_arrive", -4},         {"harvest_all", -4},           {"reel_spin", 2},
    {"reel_stop", -2},             {"magic_shot", -10},           {"hit_blade", -7},
    {"hit_fire", -9},              {"hit_frost", -6},             {"hit_time", -5},
    {"hit_vortex", -9},            {"blocked", -6},               {"triple_match", -3},
    {"stage_clear", -3},           {"resonance_charge", -4},      {"resonance_tune", -3},
    {"resonance_burst", -1},       {"resonance_chain", -3},       {"lucky_triple", -2},
    {"codex_discovery", -1},       {"purification_complete", -3}, {"supply_ready", -4},
    {"debt_unlock", -4},           {"tutorial_ping", -5},
};

std::map<std::string, std::string, std::less<>> sfx_paths() {
    std::map<std::string, std::string, std::less<>> paths;
    for (const SfxRow& row : SFX_TABLE) {
        paths.emplace(std::string(row.id), "assets/audio/sfx/" + std::string(row.id) + ".wav");
    }
    return paths;
}

std::map<std::string, double, std::less<>> sfx_gains() {
    std::map<std::string, double, std::less<>> gains;
    for (const SfxRow& row : SFX_TABLE) gains.emplace(std::string(row.id), row.gain_db);
    return gains;
}

constexpr const char* WEB_AUDIO_LOG_LINE =
    "[OrvaneMini] BGM delegated to WeChat native audio; WAV SFX use WebAudio";

}  // namespace

const std::map<std::string, std::string, std::less<>> Main::SFX_PATHS = sfx_paths();
const std::map<std::string, double, std::less<>> Main::SFX_GAIN_DB = sfx_gains();

void Main::_setup_audio() {
    if (audio_) return;
    if (options_.audio) {
        audio_ = options_.audio;
    } else {
        std::unique_ptr<engine::AudioBackend> backend = std::make_unique<engine::SdlMixerBackend>();
        // No device (none present, or the process already holds SDL_mixer's only one): the game
        // runs silent rather than failing.
        if (!backend->can_play()) backend = std::make_unique<engine::NullAudioBackend>(backend->format());
        const engine::Resources* res = resources();
        owned_audio_ = std::make_unique<engine::Audio>(std::move(backend),
                                                       res ? res->asset_root() : engine::find_asset_root());
        audio_ = owned_audio_.get();
    }
    // Finished plays free their voices and are reported once a frame, also while the world is
    // paused, so a long pause never leaves voices held.
    if (tree()) tree()->frame_drawn.connect(*this, [this] { audio_->update(); });

    if (host_->is_web()) {
        std::fprintf(stderr, "%s\n", WEB_AUDIO_LOG_LINE);
        return;
    }
    // The music is an Ogg Vorbis stream and loops for the life of the game; a file that cannot
    // be played leaves it silent.
    bgm_player = audio_;
    bgm_player->play_music(BGM_PATH, BGM_GAIN_DB, true);
}

void Main::_play_sfx(std::string_view sound_id, double pitch) {
    const auto path = SFX_PATHS.find(sound_id);
    if (path == SFX_PATHS.end()) return;
    if (host_->is_web()) host_->resume_audio(engine::AUDIO_RESUME_SFX);
    if (!audio_) return;

    const auto gain = SFX_GAIN_DB.find(sound_id);
    const double gain_db = gain == SFX_GAIN_DB.end() ? SFX_DEFAULT_GAIN_DB : gain->second;
    auto cached = sfx_cache.find(sound_id);
    if (cached == sfx_cache.end()) {
        // The first play loads the file; whether it loaded is kept so a missing one is not
        // looked for again.
        audio_->play_effect(path->second, gain_db, pitch);
        const std::vector<std::string>& missing = audio_->missing_files();
        const bool loaded = std::find(missing.begin(), missing.end(), path->second) == missing.end();
        sfx_cache.emplace(path->first, SfxSound{path->second, loaded});
        return;
    }
    if (cached->second.loaded) audio_->play_effect(cached->second.path, gain_db, pitch);
}

}  // namespace orvane
