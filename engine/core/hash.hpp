// A stable 32-bit hash of a text: the same non-negative value on every run and platform.
// (std::hash is neither stable across standard libraries nor guaranteed across runs.)
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// FNV-1a over the UTF-8 bytes, with the top bit cleared so the result is never negative.
std::int32_t stable_hash(std::string_view text);

}  // namespace engine
