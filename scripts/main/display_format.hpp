// Small helpers the battle screens share to turn model values into what they show: a text with
// one whole number filled in, and an equipment rarity's colour as a draw colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/color.hpp"

namespace orvane {

// `pattern` with its one "%lld" (or "%02lld", ...) filled with `value`; at most 255 bytes.
std::string format_int(const char* pattern, std::int64_t value);

// The rarity's colour of the equipment table; white for a rarity outside it.
engine::Color rarity_tint(std::string_view rarity);

}  // namespace orvane
