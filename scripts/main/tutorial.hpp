// The first-play tutorial: six cards, one per step, each pointing at the control it explains
// (the spin button, a monster of stages 2 to 4, the first charm offer, the resonance strip) and
// shown once; a step counts as seen when its card is confirmed.
//
// A card is a dark shade over the whole view, a bobbing pointer above the target and a panel
// with a title, two lines of text and "知道了", all on the root screen's tutorial layer. The
// layer stops the pointer while a card is up, so nothing below it can be touched until the card
// is confirmed; it lets the pointer through again once the card is gone.
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/tween.hpp"

namespace engine {
class Control;
}

namespace orvane {

class Main;

inline constexpr std::string_view TUTORIAL_POINTER_PATH = "assets/ui/meta/tutorial_pointer.png";

// What a step points at.
enum class TutorialTarget { SpinButton, MonsterCard, CharmChoice, ResonanceStrip };

struct TutorialStep {
    int number = 0;  // 1 to 5: the stage it belongs to; 6: resonance
    std::string_view title;
    std::string_view body;  // two lines, split at "\n", never wrapped
    TutorialTarget target = TutorialTarget::SpinButton;
    std::string_view monster_id;  // MonsterCard: the id whose first card it points at
};

class Tutorial {
public:
    // The steps, in order of their numbers.
    static const std::array<TutorialStep, 6> STEPS;
    // The step of that number, or null.
    static const TutorialStep* step(int number);

    // --- Card geometry (view pixels) ----------------------------------------------------------
    static constexpr float POINTER_WIDTH = 56.0f;
    static constexpr float POINTER_HEIGHT = 70.0f;
    static constexpr float POINTER_MIN_X = 12.0f;
    static constexpr float POINTER_MAX_X = 652.0f;  // 720 - 68
    static constexpr float POINTER_MIN_Y = 20.0f;
    static constexpr float POINTER_MAX_Y = 1190.0f;  // 1280 - 90
    static constexpr float POINTER_LIFT = 72.0f;     // pointer top above the target's top
    static constexpr float POINTER_BOB = 12.0f;
    static constexpr double POINTER_BOB_SECONDS = 0.42;  // each way
    static constexpr float CARD_X = 55.0f;
    static constexpr float CARD_WIDTH = 610.0f;
    static constexpr float CARD_HEIGHT = 310.0f;
    static constexpr float CARD_LOW_Y = 735.0f;   // for a target above LOWER_AREA_Y
    static constexpr float CARD_HIGH_Y = 165.0f;  // for a target at or below LOWER_AREA_Y
    static constexpr float LOWER_AREA_Y = 1280.0f * 0.55f;  // 704
    static constexpr float CARD_START_SCALE = 0.82f;
    static constexpr double CARD_GROW_SECONDS = 0.28;
    static constexpr double CARD_FADE_SECONDS = 0.18;
    static constexpr float SHADE_ALPHA = 0.6f;
    static constexpr int BODY_SIDE_MARGIN = 32;

    explicit Tutorial(Main& main);

    // Shows the step due now, if any: the resonance step first once resonance is available,
    // else the step of the current stage. Nothing without saving, over a shown card, on another
    // page, during a spin's playback or a weekly action, or when the step's target is missing
    // or hidden (the step stays unseen and is tried at the next call).
    void _maybe_show_tutorial();
    // Shows the card of a step pointing at `target` (a card already up is replaced). An unknown
    // step shows nothing.
    void _show_tutorial(int step, engine::Control& target);
    // The card's confirm button: the step becomes seen, the game saves, the card goes.
    void _dismiss_tutorial(int step);

    // Whether a card is on the tutorial layer.
    bool card_shown() const;
    bool seen(int step) const;

    // The pointer's endless bobbing while a card is up; null otherwise.
    engine::TweenRef tutorial_tween;

private:
    // The target of a stage step, or null when the page does not offer it now.
    engine::Control* _stage_target(const TutorialStep& step) const;
    // Stops the bobbing and frees the card; the layer lets the pointer through again.
    void _clear_card();

    Main& main_;
};

}  // namespace orvane
