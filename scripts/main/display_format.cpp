/*
 * Fills printf patterns in a 256-byte buffer, which cuts longer results at 255 bytes, and turns an
 * equipment rarity's RGB bytes into a draw colour.
 */
#include "scripts/main/display_format.hpp"

#include <cstdio>

#include "scripts/equipment_db.hpp"

namespace orvane {

std::string format_int(const char* pattern, std::int64_t value) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, static_cast<long long>(value));
    return text;
}

std::string format_int_pair(const char* pattern, std::int64_t a, std::int64_t b) {
    return formatted(pattern, static_cast<long long>(a), static_cast<long long>(b));
}

std::string format_text_int(const char* pattern, std::string_view text, std::int64_t value) {
    // A string_view need not end in a null byte, which %s relies on, so the text is copied first.
    const std::string owned(text);
    return formatted(pattern, owned.c_str(), static_cast<long long>(value));
}

engine::Color rarity_tint(std::string_view rarity) {
    const Rgb rgb = EquipmentDB::rarity_color(rarity);
    return engine::Color::rgba8(rgb.r, rgb.g, rgb.b);
}

}  // namespace orvane
