// A vertical scroll view of one content control (its first visible child control). The content
// is as wide as the view and at least as tall; the vertical offset is whole pixels, bounded to
// [0, content height - view height]. No scroll bar is drawn. The view clips its content.
//
// A press that reaches the view itself (children that let it through) drags it once the pointer
// has moved past the dead zone, unless the view is told that another owner moves it with the
// pointer (`set_drag_scrolls(false)`: the game's direct-drag lists, which the root screen drags
// wherever the press lands, so one drag never scrolls them twice); the wheel scrolls by
// `wheel_step` pixels a notch.
#pragma once

#include "engine/ui/container.hpp"

namespace engine {

class ScrollContainer : public Container {
public:
    explicit ScrollContainer(std::string name = {});
    const char* type_name() const override { return "ScrollContainer"; }

    int scroll_vertical() const { return scroll_; }
    // Clamped into the bounds; the content moves at once.
    void set_scroll_vertical(int offset);
    int max_scroll_vertical() const;
    int deadzone() const { return deadzone_; }
    void set_deadzone(int pixels) { deadzone_ = pixels < 0 ? 0 : pixels; }
    bool drag_scrolls() const { return drag_scrolls_; }
    void set_drag_scrolls(bool on);
    int wheel_step() const { return wheel_step_; }
    void set_wheel_step(int pixels) { wheel_step_ = pixels; }
    Control* content() const;

    Signal<> scrolled;

    void draw(DrawContext& ctx) override;
    void gui_input(InputEvent& event) override;

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;

private:
    void place_content();

    int scroll_ = 0;
    int deadzone_ = 0;
    int wheel_step_ = 40;
    bool drag_scrolls_ = true;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 press_at_;
    float drag_rest_ = 0;  // the part of the drag not yet turned into whole pixels
};

}  // namespace engine
