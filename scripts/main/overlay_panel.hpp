// The decision overlays' shared shell: on the root screen's overlay layer, which then stops the
// pointer, a full-view dark shade holding a centred pixel panel (content margins 40) and its
// column; and the centred lines the overlays fill it with.
#pragma once

#include <string>

#include "engine/render/color.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/label.hpp"

namespace orvane {

class Main;

struct OverlayPanel {
    float width = 620.0f;    // the panel's least width
    int separation = 14;     // between the column's rows
};

// The shade is named `shade_name`; returns the panel's column.
engine::VBox& open_overlay_panel(Main& m, std::string shade_name, OverlayPanel layout = {});

// A centred label appended to `column`. With a `wrap_width` above 0 it wraps and keeps that
// width at least, so it is measured at its real width from the first layout on.
engine::Label& add_overlay_text(engine::VBox& column, std::string name, std::string text, int font_size,
                                engine::Color color, float wrap_width = 0.0f);

}  // namespace orvane
