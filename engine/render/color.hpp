// Colours as four real channels. Channels may exceed 1: a modulate above 1 brightens what it
// multiplies. Helpers follow the game's colour arithmetic (product per channel, lightened and
// darkened by a fraction).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Spelled out: one of our compilers does not build aggregates from parentheses.
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }
    static Color rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

    // "#rrggbb" or "#rrggbbaa" (the '#' may be left out); nullopt for anything else.
    static std::optional<Color> parse_hex(std::string_view text);
    // As parse_hex, but a malformed text gives opaque magenta, which is easy to spot on screen.
    static Color hex(std::string_view text);

    // Each of red, green and blue moved the fraction k of the way towards 1; alpha unchanged.
    Color lightened(float k) const;
    // Each of red, green and blue multiplied by 1 - k; alpha unchanged.
    Color darkened(float k) const;
    Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

    // The channel clamped into [0, 1] and scaled to a byte, rounded.
    std::uint8_t r8() const { return to_byte(r); }
    std::uint8_t g8() const { return to_byte(g); }
    std::uint8_t b8() const { return to_byte(b); }
    std::uint8_t a8() const { return to_byte(a); }
    static std::uint8_t to_byte(float channel);

    bool is_white() const { return r == 1.0f && g == 1.0f && b == 1.0f && a == 1.0f; }
    bool exceeds_one() const { return r > 1.0f || g > 1.0f || b > 1.0f; }

    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// True when every channel of the two colours differs by at most `tolerance`.
bool colors_near(Color x, Color y, float tolerance = 1.0f / 255.0f);

}  // namespace engine
