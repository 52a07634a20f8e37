// A bar: the "background" style over the whole rectangle and the "fill" style over the part
// that the value covers, from the left. The value is clamped to [min, max]. With
// show_percentage, the percent is written in the middle ("font_color", "font_size").
#pragma once

#include "engine/ui/control.hpp"
#include "engine/ui/text_block.hpp"

namespace engine {

class ProgressBar : public Control {
public:
    explicit ProgressBar(std::string name = {}) : Control(std::move(name)) {}
    const char* type_name() const override { return "ProgressBar"; }

    double min_value() const { return min_; }
    double max_value() const { return max_; }
    double value() const { return value_; }
    void set_min_value(double v);
    void set_max_value(double v);
    void set_value(double v);
    // (value - min) / (max - min), 0 when the range is empty.
    double ratio() const;
    bool shows_percentage() const { return show_percentage_; }
    void set_show_percentage(bool on);
    void set_background_style(StyleRef style) { add_style_override("background", std::move(style)); }
    void set_fill_style(StyleRef style) { add_style_override("fill", std::move(style)); }

    Signal<double> value_changed;

    void draw(DrawContext& ctx) override;

protected:
    Vec2 content_minimum_size() const override;
    void theme_changed() override { block_.invalidate(); }

private:
    double min_ = 0, max_ = 100, value_ = 0;
    bool show_percentage_ = false;
    mutable TextBlock block_;
};

}  // namespace engine
