// Insets its children by four margins (theme constants "margin_left", "margin_top",
// "margin_right", "margin_bottom"); each child fills the inner rectangle by its size flags.
#pragma once

#include "engine/ui/container.hpp"

namespace engine {

class MarginContainer : public Container {
public:
    explicit MarginContainer(std::string name = {}) : Container(std::move(name)) {}
    const char* type_name() const override { return "MarginContainer"; }

    void set_margins(int left, int top, int right, int bottom);
    void set_margin_all(int margin) { set_margins(margin, margin, margin, margin); }

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;

private:
    Rect2 inner_rect() const;
};

}  // namespace engine
