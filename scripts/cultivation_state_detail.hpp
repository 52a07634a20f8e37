// Small helpers shared by the wallet's source files; not part of its interface.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/record.hpp"
#include "scripts/cultivation_state.hpp"

namespace orvane::wallet_detail {

inline constexpr std::int64_t MAX_WHOLE = CultivationState::MAX_WHOLE;

inline std::int64_t clamp_whole(std::int64_t value) { return std::clamp<std::int64_t>(value, 0, MAX_WHOLE); }

// a + b kept within [0, MAX_WHOLE]; the operands are clamped first, so nothing overflows.
inline std::int64_t add_whole(std::int64_t a, std::int64_t b) {
    return clamp_whole(std::clamp<std::int64_t>(a, -MAX_WHOLE, MAX_WHOLE) +
                       std::clamp<std::int64_t>(b, -MAX_WHOLE, MAX_WHOLE));
}

// A count held as a real (cycles of a long offline span) as a whole number.
inline std::int64_t whole_from_real(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= static_cast<double>(MAX_WHOLE)) return MAX_WHOLE;
    return static_cast<std::int64_t>(value);
}

// A positive, finite span of seconds; everything else is no time at all.
inline bool is_time_span(double seconds) { return seconds > 0.0 && std::isfinite(seconds); }

inline std::string numbered_id(std::string_view prefix, std::int64_t number) {
    return std::string(prefix) + std::to_string(number);
}

// A whole number read from a save, clamped to [0, MAX_WHOLE]; nullopt when it is no number.
inline std::optional<std::int64_t> saved_whole(const engine::Record& value) {
    const std::optional<std::int64_t> raw = engine::as_int(value);
    if (!raw) return std::nullopt;
    return clamp_whole(*raw);
}

// The value under a key of an object; null when there is none.
inline const engine::Record* value_at(const engine::Record& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    return found == record.end() ? nullptr : &*found;
}

// A text element of a list; "" for anything else.
inline std::string text_of(const engine::Record& value) {
    return value.is_string() ? value.get_ref<const std::string&>() : std::string();
}

inline std::int64_t saved_whole_at(const engine::Record& record, std::string_view key, std::int64_t fallback) {
    return clamp_whole(engine::get_int(record, key, fallback));
}

}  // namespace orvane::wallet_detail
