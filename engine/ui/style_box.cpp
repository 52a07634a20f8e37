// Content margins shared by every style box.
#include "engine/ui/style_box.hpp"

namespace engine {

// Holds the content margins, where a stored -1 means unset and content_margin asks the virtual
// default instead. The minimum size and the inner rectangle go through that lookup, so a subclass
// default reaches both.
StyleBox::StyleBox(const StyleBox& other) {
    for (int i = 0; i < 4; ++i) margins_[i] = other.margins_[i];
}

float StyleBox::content_margin(Side side) const {
    const float m = margins_[side];
    return m >= 0.0f ? m : default_content_margin(side);
}

void StyleBox::set_content_margin(Side side, float margin) {
    margins_[side] = margin < 0.0f ? -1.0f : margin;
    emit_changed();
}

void StyleBox::set_content_margin_all(float margin) {
    for (int i = 0; i < 4; ++i) margins_[i] = margin < 0.0f ? -1.0f : margin;
    emit_changed();
}

Vec2 StyleBox::minimum_size() const {
    return {content_margin(SIDE_LEFT) + content_margin(SIDE_RIGHT),
            content_margin(SIDE_TOP) + content_margin(SIDE_BOTTOM)};
}

Rect2 StyleBox::content_rect(const Rect2& rect) const {
    const float l = content_margin(SIDE_LEFT), t = content_margin(SIDE_TOP);
    const Vec2 size = rect.size - minimum_size();
    // The size stops at zero: margins of 8 and 8 in a box 10 wide give width 0, not -6.
    return Rect2(rect.position + Vec2(l, t), Vec2::max(size, {0, 0}));
}

}  // namespace engine
