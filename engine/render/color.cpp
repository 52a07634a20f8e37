// Colour parsing and arithmetic.
#include "engine/render/color.hpp"

#include <cmath>

namespace engine {

namespace {

// Converts colours between hex text, bytes and real channels, and does their arithmetic. parse_hex
// reads digits through hex_digit and hands the bytes to rgba8, which scales them to 0..1; to_byte
// goes the other way and clamps, so brightness above 1 is lost there.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::parse_hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so a six-digit text gives an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_digit(text[i]);
        // i + 1 stays in range because the length is 6 or 8 by now.
        const int low = hex_digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::hex(std::string_view text) { return parse_hex(text).value_or(Color{1, 0, 1, 1}); }

Color Color::lightened(float k) const {
    // With k = 0.5 a channel of 0.2 becomes 0.6; one above 1 comes down, 1.5 to 1.25.
    return {r + (1.0f - r) * k, g + (1.0f - g) * k, b + (1.0f - b) * k, a};
}

Color Color::darkened(float k) const { return {r * (1.0f - k), g * (1.0f - k), b * (1.0f - k), a}; }

std::uint8_t Color::to_byte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    // Halves round up here: 0.5 gives 127.5 and so 128.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

bool colors_near(Color x, Color y, float tolerance) {
    // A NaN channel fails its comparison, so such a colour is near nothing, itself included.
    return std::fabs(x.r - y.r) <= tolerance && std::fabs(x.g - y.g) <= tolerance &&
           std::fabs(x.b - y.b) <= tolerance && std::fabs(x.a - y.a) <= tolerance;
}

}  // namespace engine
