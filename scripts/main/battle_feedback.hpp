// The battle's moments of emphasis: the triple feedback, the lucky-triple, chain and burst
// shows that the spin playback awaits, and the three small resonance feedbacks (choice opened,
// guided spin, resonance full). Each show is built on a layer of its own on the effect layer
// ("LuckyTriple", "ResonanceChain", "ResonanceBurst") and frees it when it ends; the chain and
// burst shows shake the whole root screen and put it back where it stood.
#pragma once

#include <memory>
#include <string>

#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/scene/task.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class Main;
class BattlePage;

class BattleFeedback {
public:
    static constexpr std::string_view CHAIN_FALLBACK_COLOR = "#92fff0";

    BattleFeedback(Main& main, BattlePage& page);

    // Vibration, sound, the reel cards' bounce and the monster row's shake; not awaited
    // (the playback waits 0.15 s after it).
    void _triple_feedback();
    // The shows, awaited by the playback: 0.88 s; 0.66 + 0.07 × stage + 0.16 s (a stage
    // outside 1..3 shows nothing and ends at once); 1.0 s.
    engine::Task _lucky_triple_feedback(std::string icon);
    engine::Task _resonance_chain_feedback(std::string icon, int stage, std::string title);
    engine::Task _resonance_burst_feedback(std::string icon);
    // The small resonance feedbacks; none is awaited.
    void _resonance_choice_unlock_feedback();
    void _resonance_guidance_feedback(const std::string& icon);
    void _resonance_ready_feedback();
    // The resonance button, then each inline icon choice in icon order; the tuned icon's
    // choice peaks higher when `emphasise_tuned` is set.
    void _pulse_resonance_controls(engine::Color color, bool emphasise_tuned);

    // An icon's chain colour, "#92fff0" for an icon outside the table.
    static engine::Color chain_color(std::string_view icon);

private:
    // Where the root screen stands while shows shake it. The first show that holds the screen
    // notes its position; a show that starts while another still shakes it takes that noted
    // position instead of the shaken one, and the last to let go puts the screen back. Shared
    // with the shows' frames, which may be destroyed after this object.
    struct ScreenHome {
        int holds = 0;
        engine::Vec2 position;
    };
    class ScreenHold;

    // A show's layer: a full-view control named `name` on the effect layer, ignoring touches;
    // null without the effect layer.
    engine::Control* _open_layer(std::string_view name);
    // A reel icon's image for the shows; an id outside the five gives the blade's.
    engine::TextureRef _show_icon(std::string_view icon);

    Main& main_;
    BattlePage& page_;
    std::shared_ptr<ScreenHome> screen_home_ = std::make_shared<ScreenHome>();
    // The monster row's running shake and the place it shakes about, so a shake started
    // during another one still returns the row to where it belongs.
    engine::TweenRef row_shake_;
    engine::Vec2 row_home_;
};

}  // namespace orvane
