// A theme: default looks per control type (colours, constants, font sizes, styles, icons),
// keyed by (type, name) such as ("Button", "font_color"). A control looks an item up in its own
// overrides first, then in the themes of itself and its ancestors (nearest first; in each, its
// own type before the type it falls back to, a CheckBox to "Button"), and last in the engine's
// built-in theme, `Theme::fallback()`.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/signal.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class Theme {
public:
    Theme() = default;
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    void set_color(std::string_view type, std::string_view name, Color color);
    void set_constant(std::string_view type, std::string_view name, int value);
    void set_font_size(std::string_view type, std::string_view name, int size);
    void set_style(std::string_view type, std::string_view name, StyleRef style);
    void set_icon(std::string_view type, std::string_view name, TextureRegion icon);

    const Color* color(std::string_view type, std::string_view name) const;
    const int* constant(std::string_view type, std::string_view name) const;
    const int* font_size(std::string_view type, std::string_view name) const;
    const StyleRef* style(std::string_view type, std::string_view name) const;
    const TextureRegion* icon(std::string_view type, std::string_view name) const;

    // The engine's own look: the last stop of every lookup. Never changes.
    static const Theme& fallback();

    // Emitted when an item is set, or a style held by the theme changes in place.
    Signal<> changed;
    const Lifetime& lifetime() const { return lifetime_; }

private:
    static std::string key(std::string_view type, std::string_view name);
    template <typename V>
    static const V* find(const std::unordered_map<std::string, V>& table, std::string_view type,
                         std::string_view name);

    Lifetime lifetime_{this};
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, int> constants_;
    std::unordered_map<std::string, int> font_sizes_;
    std::unordered_map<std::string, StyleRef> styles_;
    std::unordered_map<std::string, TextureRegion> icons_;
};

using ThemeRef = std::shared_ptr<Theme>;

}  // namespace engine
