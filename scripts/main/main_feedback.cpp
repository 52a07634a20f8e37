// The root screen's moments of emphasis shared by every page: the toast line, control pulses
// and the device's vibrations; the resonance chains' colour and description tables.
#include "engine/scene/scene_tree.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

const std::map<std::string, engine::Color, std::less<>> Main::RESONANCE_CHAIN_COLORS = {
    {"blade", engine::Color::hex("#fff06a")}, {"fire", engine::Color::hex("#ff704d")},
    {"frost", engine::Color::hex("#8feaff")}, {"time", engine::Color::hex("#72ffd2")},
    {"vortex", engine::Color::hex("#b58cff")},
};

const std::map<std::string, std::array<std::string, 3>, std::less<>> Main::RESONANCE_CHAIN_DESCRIPTIONS = {
    {"blade", {"追刃 8 点单体伤害", "双刃追击，共 16 点单体伤害", "三次断界斩，共 42 点单体伤害并可溢出"}},
    {"fire", {"余烬对全场追加 4 点伤害", "两波焰潮，对全场共追加 10 点伤害", "三重爆燃，对全场共追加 24 点伤害"}},
    {"frost", {"追加 4 点伤害，下一转生命消耗 -1", "追加 8 点伤害，下一转生命消耗 -2", "追加 18 点伤害，下一转生命消耗 -3"}},
    {"time", {"下一转生命消耗 -1", "下一转生命消耗 -2", "下一次转动不消耗生命"}},
    {"vortex", {"两次涡流，对全场共追加 4 点伤害", "三次回流，对全场共追加 9 点伤害", "五次连潮，对全场共追加 20 点伤害"}},
};

void Main::_show_toast(const std::string& text, engine::Color color) {
    engine::Label* label = toast.get();
    if (!label) return;
    label->set_text(text);
    label->set_font_color(color);
    label->set_modulate(engine::Color::white());
    // Toasts come back to back during a spin's playback: an older fade must not dim this text
    // before its own hold is up.
    if (toast_fade) toast_fade->kill();
    toast_fade.reset();
    if (!tree()) return;
    toast_fade = tree()->create_tween(*label);
    toast_fade->wait(TOAST_HOLD_SECONDS);
    toast_fade->alpha(*label, 0.0f, TOAST_FADE_SECONDS);
}

void Main::_pulse_control(engine::Control* control, engine::Color color, float peak) {
    if (!control || control->is_queued_for_deletion() || !tree()) return;
    control->set_pivot(control->size() * 0.5f);
    control->set_modulate(color);
    auto tween = tree()->create_tween(*control);
    tween->scale(*control, {peak, peak}, 0.1).eased(engine::Trans::Back, engine::Ease::Out);
    tween->scale(*control, {1.0f, 1.0f}, 0.18).eased(engine::Trans::Quad, engine::Ease::Out);
    tween->parallel();
    tween->modulate(*control, engine::Color::white(), 0.18);
}

void Main::_resonance_haptic(bool strong) {
    host_->vibrate_ms(strong ? HAPTIC_STRONG_MSEC : HAPTIC_LIGHT_MSEC);
    // A browser or WeChat host has its own vibration calls (wx); the bridge calls them only
    // where the host defines them.
    if (host_->has_tag(engine::HOST_TAG_WEB) || host_->has_tag(engine::HOST_TAG_WECHAT)) {
        host_->vibrate_host(strong ? engine::HostVibration::strong : engine::HostVibration::light);
    }
}

}  // namespace orvane
