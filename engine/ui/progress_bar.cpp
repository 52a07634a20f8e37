// Progress bars.
#include "engine/ui/progress_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace engine {

// Keeps a value inside a range and draws its share of the bar. Both range setters pass the stored
// value through set_value() again, which clamps it and emits the signal only if it moved. They
// also queue a redraw themselves, since the ratio can change while the value stays: 50 of 100
// becomes 50 of 200. A value cut by a smaller range does not come back when the range grows.
void ProgressBar::set_min_value(double v) {
    min_ = v;
    set_value(value_);
    queue_redraw();
}

void ProgressBar::set_max_value(double v) {
    max_ = v;
    set_value(value_);
    queue_redraw();
}

void ProgressBar::set_value(double v) {
    // An empty or reversed range yields the minimum, as std::clamp needs its lower bound not above
    // its upper one.
    const double bounded = max_ > min_ ? std::clamp(v, min_, max_) : min_;
    if (bounded == value_) return;
    value_ = bounded;
    queue_redraw();
    value_changed.emit_values(value_);
}

double ProgressBar::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

void ProgressBar::set_show_percentage(bool on) {
    show_percentage_ = on;
    update_minimum_size();
    queue_redraw();
}

Vec2 ProgressBar::content_minimum_size() const {
    Vec2 m;
    if (StyleBox* bg = find_theme_style("background")) m = Vec2::max(m, bg->minimum_size());
    if (StyleBox* fill = find_theme_style("fill")) m = Vec2::max(m, fill->minimum_size());
    if (show_percentage_) {
        TextStyle style;
        style.font_size = theme_font_size("font_size", 16);
        // Measures a fixed text and takes only its height, so the minimum size does not vary with
        // the value.
        m.y = std::max(m.y, block_.layout(fonts(), "100%", style).height);
    }
    return m;
}

void ProgressBar::draw(DrawContext& ctx) {
    const Rect2 whole({0, 0}, size());
    if (StyleBox* bg = find_theme_style("background")) bg->draw(ctx, whole);
    const float covered = std::round(float(ratio()) * size().x);
    // A share that rounds to zero pixels draws no fill; otherwise the style's minimum width would
    // show a stub at zero.
    if (covered > 0)
        if (StyleBox* fill = find_theme_style("fill"))
            fill->draw(ctx, Rect2(0, 0, std::max(covered, std::min(size().x, fill->minimum_size().x)), size().y));
    if (!show_percentage_) return;
    TextStyle style;
    style.font_size = theme_font_size("font_size", 16);
    block_.layout(fonts(), std::to_string(int(std::lround(ratio() * 100.0))) + "%", style);
    block_.draw(ctx, whole, HAlign::Center, VAlign::Center, theme_color("font_color"), Color::black());
}

}  // namespace engine
