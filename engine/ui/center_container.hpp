// Keeps each child at its minimum size, centred (at whole pixels).
#pragma once

#include "engine/ui/container.hpp"

namespace engine {

class CenterContainer : public Container {
public:
    explicit CenterContainer(std::string name = {}) : Container(std::move(name)) {}
    const char* type_name() const override { return "CenterContainer"; }

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;
};

}  // namespace engine
