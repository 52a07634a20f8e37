/*
 * Builds the nested shell of a decision overlay from the outside in and hands back the innermost
 * box, to which callers append centred labels row by row. Each node passes to its parent through
 * add_child, so the returned references are borrowed and last only as long as the overlay. The
 * overlay layer and the battle page must both exist before a panel is opened.
 */
#include "scripts/main/overlay_panel.hpp"

#include <memory>
#include <utility>

#include "engine/ui/center_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel_container.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

namespace {

const engine::Color SHADE = engine::Color(0.01f, 0.02f, 0.035f, 0.82f);
// The panel image darkened, so the outlined texts stand out from it.
const engine::Color PANEL_TINT = engine::Color(0.32f, 0.38f, 0.42f);

}  // namespace

engine::VBox& open_overlay_panel(Main& m, std::string shade_name, OverlayPanel layout) {
    m.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = m.overlay_layer->add_child(std::make_unique<engine::ColorRect>(SHADE, std::move(shade_name)));
    shade->set_rect(engine::Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    auto* center = shade->add_child(std::make_unique<engine::CenterContainer>("Center"));
    center->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    auto* panel = center->add_child(std::make_unique<engine::PanelContainer>("Panel"));
    auto style = m.battle_page->styles()._pixel_panel_style(PANEL_TINT);
    style->set_content_margin_all(40);
    panel->set_panel_style(style);
    // A least height of 0 lets the rows decide how tall the panel grows. At the default width of
    // 620, the side margins of 40 leave the column 540.
    panel->set_custom_minimum_size({layout.width, 0});
    auto* column = panel->add_child(std::make_unique<engine::VBox>("Column"));
    column->set_separation(layout.separation);
    return *column;
}

engine::Label& add_overlay_text(engine::VBox& column, std::string name, std::string text, int font_size,
                                engine::Color color, float wrap_width) {
    auto label = StyleHelpers::_label(std::move(text), font_size, color);
    label->set_name(std::move(name));
    label->set_h_align(engine::HAlign::Center);
    if (wrap_width > 0.0f) {
        label->set_wrap(true);
        label->set_custom_minimum_size({wrap_width, 0});
    }
    // The move empties label, so the reference has to come from what add_child returns.
    return *column.add_child(std::move(label));
}

}  // namespace orvane
