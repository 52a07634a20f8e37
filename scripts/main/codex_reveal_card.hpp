// One reveal card of the codex queue: a new entry or a completed set flips in over the game,
// grows briefly, holds and fades. The card ignores touches; the queue in main_codex.cpp decides
// when a card may show and frees it when its animation ends.
#pragma once

#include "engine/core/record.hpp"
#include "engine/render/color.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class Main;

class CodexRevealCard {
public:
    static constexpr float WIDTH = 460.0f;
    static constexpr float HEIGHT = 470.0f;
    static constexpr float START_WIDTH_SCALE = 0.04f;
    static constexpr double FADE_IN_SECONDS = 0.1;
    static constexpr double FLIP_SECONDS = 0.38;
    static constexpr double GROW_SECONDS = 0.16;
    static constexpr double SETTLE_SECONDS = 0.12;
    static constexpr double HOLD_SECONDS = 1.05;
    static constexpr double FADE_OUT_SECONDS = 0.24;
    static constexpr double ENTRY_PITCH = 1.05;
    static constexpr double SET_PITCH = 0.96;

    // What one reveal shows: its texts, its accent and its picture's tints around the flip.
    struct Look {
        std::string kicker;
        std::string title;
        std::string subtitle;
        engine::Color accent;
        engine::Color tint_before;
        engine::Color tint_after;
        bool is_set = false;
    };
    // The look of a {"type": "entry" | "set", ...} reveal.
    static Look look_of(const engine::Record& reveal);

    struct Shown {
        engine::NodeRef<engine::Control> card;
        engine::TweenRef tween;  // null without a tree
    };
    // Builds "CodexRevealCard" in the middle of `layer`, plays its sound and starts its
    // animation.
    static Shown show(Main& main, engine::Control& layer, const engine::Record& reveal);
};

}  // namespace orvane
