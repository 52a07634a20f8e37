// A row (HBox) or column (VBox) of controls, `separation` pixels apart (theme constant
// "separation", 4 by default). Each child gets its minimum size along the box; children with
// the Expand flag share what is left by their stretch ratios. When nobody expands, the alignment
// places the group at the start, the centre or the end. Across the box each child fills the
// box or keeps its minimum size, by its size flags.
#pragma once

#include "engine/ui/container.hpp"

namespace engine {

enum class BoxAlignment { Begin, Center, End };

class BoxContainer : public Container {
public:
    BoxContainer(bool vertical, std::string name = {});
    const char* type_name() const override { return "BoxContainer"; }

    bool is_vertical() const { return vertical_; }
    BoxAlignment alignment() const { return alignment_; }
    void set_alignment(BoxAlignment alignment);
    int separation() const { return theme_constant("separation", 4); }
    void set_separation(int pixels) { add_constant_override("separation", pixels); }

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;

private:
    bool vertical_;
    BoxAlignment alignment_ = BoxAlignment::Begin;
};

class VBox : public BoxContainer {
public:
    explicit VBox(std::string name = {}) : BoxContainer(true, std::move(name)) {}
    const char* type_name() const override { return "VBoxContainer"; }
    const char* theme_fallback_type() const override { return "BoxContainer"; }
};

class HBox : public BoxContainer {
public:
    explicit HBox(std::string name = {}) : BoxContainer(false, std::move(name)) {}
    const char* type_name() const override { return "HBoxContainer"; }
    const char* theme_fallback_type() const override { return "BoxContainer"; }
};

}  // namespace engine
