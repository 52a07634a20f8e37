// Small helpers the screens share to turn model values into what they show: texts with whole
// numbers or a name filled in, and an equipment rarity's colour as a draw colour.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/render/color.hpp"

namespace orvane {

// `pattern` with its one "%lld" (or "%02lld", ...) filled with `value`; at most 255 bytes.
std::string format_int(const char* pattern, std::int64_t value);
// `pattern` with its two "%lld" filled with `a` and `b`; at most 255 bytes.
std::string format_int_pair(const char* pattern, std::int64_t a, std::int64_t b);
// `pattern` with its "%s" and then its "%lld" filled; at most 255 bytes.
std::string format_text_int(const char* pattern, std::string_view text, std::int64_t value);

// `pattern` filled by printf's rules with `args` as given (texts as C strings, whole numbers as
// long long); at most 255 bytes.
template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// The rarity's colour of the equipment table; white for a rarity outside it.
engine::Color rarity_tint(std::string_view rarity);

}  // namespace orvane
