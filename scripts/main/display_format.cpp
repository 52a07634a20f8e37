#include "scripts/main/display_format.hpp"

#include <cstdio>

#include "scripts/equipment_db.hpp"

namespace orvane {

std::string format_int(const char* pattern, std::int64_t value) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, static_cast<long long>(value));
    return text;
}

engine::Color rarity_tint(std::string_view rarity) {
    const Rgb rgb = EquipmentDB::rarity_color(rarity);
    return engine::Color::rgba8(rgb.r, rgb.g, rgb.b);
}

}  // namespace orvane
