// Vertical scrolling with whole-pixel offsets.
#include "engine/ui/scroll_container.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace engine {

// Shows a whole-pixel offset by placing the content control that far above the view's top edge.
// Wheel notches and pointer drags both end in set_scroll_vertical, which bounds the offset, moves
// the content and then emits `scrolled`. Layout bounds the offset again, since the content or the
// view may have changed size, but emits nothing. Drag state lives between events: a press arms it,
// motion past the dead zone starts the drag and a release clears it.
ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) { set_clip_contents(true); }

Control* ScrollContainer::content() const {
    for (Control* child : sorted_children()) return child;
    return nullptr;
}

int ScrollContainer::max_scroll_vertical() const {
    const Control* c = content();
    if (!c) return 0;
    const float content_h = std::max(c->minimum_size().y, size().y);
    // Rounded up so a fractional last pixel can be reached: content 250.4 high in a view of 100
    // scrolls to 151.
    return std::max(0, int(std::ceil(content_h - size().y)));
}

void ScrollContainer::set_scroll_vertical(int offset) {
    const int bounded = std::clamp(offset, 0, max_scroll_vertical());
    if (bounded == scroll_) return;
    scroll_ = bounded;
    place_content();
    scrolled.emit();
}

Vec2 ScrollContainer::content_minimum_size() const {
    Vec2 m;
    if (const Control* c = content()) m.x = c->minimum_size().x;
    if (StyleBox* style = find_theme_style("panel")) m += style->minimum_size();
    return m;
}

void ScrollContainer::place_content() {
    Control* c = content();
    if (!c) return;
    const float height = std::max(c->minimum_size().y, size().y);
    c->set_rect_managed(Rect2(0, -float(scroll_), size().x, height));
}

void ScrollContainer::layout_children() {
    scroll_ = std::clamp(scroll_, 0, max_scroll_vertical());
    place_content();
}

void ScrollContainer::draw(DrawContext& ctx) {
    if (StyleBox* style = find_theme_style("panel")) style->draw(ctx, Rect2({0, 0}, size()));
}

void ScrollContainer::set_drag_scrolls(bool on) {
    drag_scrolls_ = on;
    if (!on) pressing_ = dragging_ = false;
}

void ScrollContainer::gui_input(InputEvent& event) {
    using Type = InputEvent::Type;
    // Handling in the base class may destroy this view, so the reference is tested before members
    // are touched again.
    NodeRef<ScrollContainer> alive(this);
    Control::gui_input(event);
    if (!alive || event.handled) return;
    switch (event.type) {
        case Type::PointerPress:
            if (!drag_scrolls_) break;
            pressing_ = true;
            dragging_ = false;
            press_at_ = event.position;
            drag_rest_ = 0;
            break;
        case Type::PointerMotion:
            if (!pressing_ || !event.button_held) break;
            if (!dragging_ && (event.position - press_at_).length() > float(deadzone_)) dragging_ = true;
            if (dragging_) {
                // Moving up raises the offset. The fraction is carried over: three moves of -0.4
                // add up to 1.2, which scrolls 1 and keeps 0.2.
                drag_rest_ -= event.relative.y;
                const int whole = int(std::trunc(drag_rest_));
                drag_rest_ -= float(whole);
                set_scroll_vertical(scroll_ + whole);
                event.handled = true;
            }
            break;
        case Type::PointerRelease:
            if (dragging_) event.handled = true;
            pressing_ = dragging_ = false;
            break;
        case Type::Wheel: {
            const int before = scroll_;
            set_scroll_vertical(scroll_ - int(std::lround(event.wheel * float(wheel_step_))));
            // At either end the offset stays put and the event is left unhandled for others.
            if (scroll_ != before) event.handled = true;
            break;
        }
        case Type::Key: break;
    }
}

}  // namespace engine
