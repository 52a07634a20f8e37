// Theme tables and the engine's built-in theme.
#include "engine/ui/theme.hpp"

#include <initializer_list>

#include "engine/ui/style_box_flat.hpp"

namespace engine {

// Joins both parts with a slash, so ("Button", "font_color") is stored under "Button/font_color".
// find() builds the same layout by hand, so the two must change together or lookups will miss
// every stored item.
std::string Theme::key(std::string_view type, std::string_view name) {
    std::string k;
    k.reserve(type.size() + name.size() + 1);
    k.append(type).push_back('/');
    k.append(name);
    return k;
}

template <typename V>
const V* Theme::find(const std::unordered_map<std::string, V>& table, std::string_view type,
                     std::string_view name) {
    // Spares building a key for a table nothing was ever put in.
    if (table.empty()) return nullptr;
    // The buffer keeps its capacity between calls, so repeated lookups rarely allocate; being per
    // thread, it needs no lock. It must be cleared first because it still holds the previous key.
    thread_local std::string k;
    k.clear();
    k.append(type).push_back('/');
    k.append(name);
    auto found = table.find(k);
    // The pointer leads into the table itself. Adding other items does not move it, but setting
    // the same key again overwrites the value it points to.
    return found == table.end() ? nullptr : &found->second;
}

// Inserts or replaces the item, then emits, so that a listener looking the item up again already
// sees the new value. The other setters keep this order, and none of them compares old and new:
// setting an equal value emits too.
void Theme::set_color(std::string_view type, std::string_view name, Color color) {
    colors_[key(type, name)] = color;
    changed.emit();
}

void Theme::set_constant(std::string_view type, std::string_view name, int value) {
    constants_[key(type, name)] = value;
    changed.emit();
}

void Theme::set_font_size(std::string_view type, std::string_view name, int size) {
    font_sizes_[key(type, name)] = size;
    changed.emit();
}

void Theme::set_style(std::string_view type, std::string_view name, StyleRef style) {
    // Passes on later edits made to the style object itself, which the table would not notice. A
    // null style has nothing to connect to but is still stored, so style() then returns a pointer
    // to an empty StyleRef, not nullptr.
    if (style) style->changed.connect(*this, [this] { changed.emit(); });
    styles_[key(type, name)] = std::move(style);
    changed.emit();
}

void Theme::set_icon(std::string_view type, std::string_view name, TextureRegion icon) {
    icons_[key(type, name)] = std::move(icon);
    changed.emit();
}

const Color* Theme::color(std::string_view type, std::string_view name) const { return find(colors_, type, name); }
const int* Theme::constant(std::string_view type, std::string_view name) const { return find(constants_, type, name); }
const int* Theme::font_size(std::string_view type, std::string_view name) const { return find(font_sizes_, type, name); }
const StyleRef* Theme::style(std::string_view type, std::string_view name) const { return find(styles_, type, name); }
const TextureRegion* Theme::icon(std::string_view type, std::string_view name) const { return find(icons_, type, name); }

namespace {

// Builds a flat box with equal left and right margins and equal top and bottom margins. The border
// colour takes effect only with a border width above zero.
StyleRef flat(Color fill, float margin_h, float margin_v, float radius = 3, Color border = Color::transparent(),
              float border_width = 0) {
    auto style = std::make_shared<StyleBoxFlat>(fill);
    style->set_corner_radius_all(radius);
    style->set_content_margin(SIDE_LEFT, margin_h);
    style->set_content_margin(SIDE_RIGHT, margin_h);
    style->set_content_margin(SIDE_TOP, margin_v);
    style->set_content_margin(SIDE_BOTTOM, margin_v);
    if (border_width > 0) {
        style->set_border_width_all(border_width);
        style->set_border_color(border);
    }
    return style;
}

std::unique_ptr<Theme> make_fallback() {
    // Styles connect back to the theme's address, so it is created on the heap and only the
    // pointer is handed out.
    auto theme = std::make_unique<Theme>();
    Theme& t = *theme;
    const Color text = Color::rgb(0.88f, 0.88f, 0.88f);
    // One shared object fills every slot that should draw nothing. It is a real entry, so a lookup
    // ends at it, which a missing item would not do.
    const auto empty = std::make_shared<StyleBoxEmpty>();

    t.set_font_size("Label", "font_size", 16);
    t.set_color("Label", "font_color", Color::white());
    t.set_color("Label", "font_outline_color", Color::black());
    t.set_constant("Label", "outline_size", 0);
    t.set_constant("Label", "line_spacing", 0);
    t.set_constant("Label", "font_bold", 0);
    t.set_style("Label", "normal", empty);

    // Buttons: no "hover_pressed" style and no "font_hover_pressed_color" or "font_focus_color"
    // here, so those fall back to "pressed" and "font_color" unless someone sets them.
    t.set_font_size("Button", "font_size", 16);
    t.set_color("Button", "font_color", text);
    t.set_color("Button", "font_hover_color", Color::rgb(0.95f, 0.95f, 0.95f));
    t.set_color("Button", "font_pressed_color", Color::white());
    t.set_color("Button", "font_disabled_color", Color::rgb(0.88f, 0.88f, 0.88f, 0.5f));
    t.set_color("Button", "font_outline_color", Color::black());
    t.set_color("Button", "icon_normal_color", Color::white());
    t.set_color("Button", "icon_disabled_color", Color::rgb(1, 1, 1, 0.4f));
    t.set_constant("Button", "outline_size", 0);
    t.set_constant("Button", "font_bold", 0);
    t.set_constant("Button", "h_separation", 4);
    t.set_constant("Button", "icon_max_width", 0);
    // The four visible states share margins and radius and differ only in fill, so the content
    // keeps its place when the state changes. Disabled is the normal fill at half opacity.
    t.set_style("Button", "normal", flat(Color::rgb(0.21f, 0.24f, 0.29f), 8, 4));
    t.set_style("Button", "hover", flat(Color::rgb(0.26f, 0.30f, 0.36f), 8, 4));
    t.set_style("Button", "pressed", flat(Color::rgb(0.13f, 0.15f, 0.18f), 8, 4));
    t.set_style("Button", "disabled", flat(Color::rgb(0.21f, 0.24f, 0.29f, 0.5f), 8, 4));
    t.set_style("Button", "focus", empty);

    // Check boxes are flat by default: the check image alone shows the state.
    for (const char* state : {"normal", "hover", "pressed", "disabled", "focus"}) t.set_style("CheckBox", state, empty);
    // No font or icon items are set for this type here, so those lookups go on to "Button".
    t.set_constant("CheckBox", "h_separation", 4);

    t.set_font_size("LinkButton", "font_size", 16);
    t.set_color("LinkButton", "font_color", Color::rgb(0.55f, 0.75f, 1.0f));
    t.set_color("LinkButton", "font_hover_color", Color::rgb(0.7f, 0.85f, 1.0f));
    t.set_color("LinkButton", "font_pressed_color", Color::rgb(0.4f, 0.6f, 0.9f));
    t.set_color("LinkButton", "font_disabled_color", Color::rgb(0.55f, 0.75f, 1.0f, 0.5f));
    t.set_color("LinkButton", "font_outline_color", Color::black());
    t.set_constant("LinkButton", "outline_size", 0);
    t.set_constant("LinkButton", "underline_spacing", 2);
    t.set_style("LinkButton", "focus", empty);

    t.set_style("Panel", "panel", flat(Color::rgb(0.13f, 0.14f, 0.16f), 0, 0, 0));
    t.set_style("PanelContainer", "panel", flat(Color::rgb(0.13f, 0.14f, 0.16f), 0, 0, 0));
    t.set_constant("BoxContainer", "separation", 4);
    t.set_constant("GridContainer", "h_separation", 4);
    t.set_constant("GridContainer", "v_separation", 4);
    for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        t.set_constant("MarginContainer", side, 0);
    t.set_style("ScrollContainer", "panel", empty);

    // Background and fill share the radius of 2, so their corners match.
    t.set_style("ProgressBar", "background", flat(Color::rgb(0.1f, 0.1f, 0.12f), 0, 0, 2));
    t.set_style("ProgressBar", "fill", flat(Color::rgb(0.35f, 0.65f, 0.45f), 0, 0, 2));
    t.set_font_size("ProgressBar", "font_size", 16);
    t.set_color("ProgressBar", "font_color", Color::white());
    return theme;
}

}  // namespace

const Theme& Theme::fallback() {
    // Built on the first call and shared by all later ones; the language makes this initialisation
    // happen once even when threads race. The const return keeps callers from using the setters.
    static const std::unique_ptr<Theme> theme = make_fallback();
    return *theme;
}

}  // namespace engine
