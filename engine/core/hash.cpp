/*
 * Folds the bytes into an unsigned word, whose multiplication wraps where a signed one would
 * overflow.
 */
#include "engine/core/hash.hpp"

namespace engine {

std::int32_t stable_hash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

}  // namespace engine
