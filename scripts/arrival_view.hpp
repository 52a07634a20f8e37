// The arrival guide's view: a full-view control showing the four-panel story, the guide that
// names the next goal, and the chapter pages for the ranch and the station. It reads the wallet
// and only signals what the player chose; the root screen acts on it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class CultivationState;

class ArrivalView : public engine::Control {
public:
    static constexpr float WIDTH = 720.0f;
    static constexpr float HEIGHT = 1280.0f;
    // The goal panel of the guide ends at this height whatever it holds.
    static constexpr float GOAL_PANEL_BOTTOM = 872.0f;
    static constexpr float GOAL_PANEL_HEIGHT = 240.0f;         // without resource rows
    static constexpr float GOAL_PANEL_ROWS_HEIGHT = 232.0f;    // with rows, plus one ROW_HEIGHT each
    static constexpr float ROW_HEIGHT = 56.0f;

    // A goal's lines on the guide, looked up by the goal's title.
    struct GoalText {
        std::string_view summary;
        std::string_view status;  // empty: the goal shows resource rows instead
    };
    // The summary and status line of `title`; a title not in the table gets the general ones.
    static GoalText goal_text(std::string_view title);
    // The story cards' captions, in order.
    static const std::string_view STORY_CAPTIONS[4];

    ArrivalView(engine::TextureCache& textures, std::string name = "ArrivalView");
    const char* type_name() const override { return "ArrivalView"; }

    // Builds the page of `mode` ("story", "ranch", "station"; anything else is the guide) from
    // the wallet. Called once, right after the view is placed in the overlay.
    void setup(const CultivationState& state, const std::string& mode);

    const std::string& page() const { return page_; }
    engine::Control* content() const { return content_; }

    engine::Signal<> closed;
    engine::Signal<std::string> route_requested;
    engine::Signal<> daily_requested;
    engine::Signal<> story_requested;

private:
    void _build_story(const CultivationState& state);
    void _build_guide(const CultivationState& state);
    void _build_chapter(bool station);

    engine::Control* _title(std::string_view text);
    engine::Control* _text(engine::Node& parent, std::string_view text, engine::Rect2 rect, int font_size, engine::Color color,
                           std::string name = {});
    engine::Control* _picture(std::string_view path, engine::Rect2 frame_rect, std::string name);
    engine::Button* _button(std::string_view text, std::string name, float top, bool primary);
    void _resource_row(engine::Control& parent, std::string id, std::string_view icon, std::string_view name,
                       std::int64_t held, std::int64_t need, float top, float width);

    engine::TextureCache& textures_;
    std::string page_ = "guide";
    engine::Control* content_ = nullptr;
};

}  // namespace orvane
