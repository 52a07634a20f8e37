// SDL 2's flat BLEND fill arithmetic in a loop that vectorises.
#include "engine/render/flat_blend.hpp"

#include <cstddef>

namespace engine {

namespace {

// x / 255, truncated, for 0 <= x <= 255 * 255: exact over that range (every product of two
// bytes), and only adds and shifts that stay within 16 bits, so the loop below vectorises into
// 16-bit lanes where a division would not.
inline std::uint16_t div255(unsigned x) { return std::uint16_t((x + 1u + (x >> 8)) >> 8); }

}  // namespace

void blend_flat_color(void* pixels, int pitch, int width, int height, FlatBlendLayout layout,
                      std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (width <= 0 || height <= 0) return;
    const unsigned inverse = 255u - a;
    // The colour SDL adds to every pixel: premultiplied by alpha, and on ARGB8888 the alpha
    // itself on top. Each byte of the scaled pixel plus its byte here is at most
    // (255 - a) + a = 255, so adding the packed words never carries into the next byte.
    const bool alpha_kept = layout == FlatBlendLayout::Argb8888;
    const std::uint32_t added = (alpha_kept ? std::uint32_t(a) << 24 : 0u) |
                                std::uint32_t(div255(r * unsigned(a))) << 16 |
                                std::uint32_t(div255(g * unsigned(a))) << 8 |
                                std::uint32_t(div255(b * unsigned(a)));
    const std::uint32_t kept = alpha_kept ? 0xFFFFFFFFu : 0x00FFFFFFu;
    const int row_bytes = width * 4;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* bytes = static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch;
        // Every byte of the row (the alpha or padding byte too) scaled by 255 - a...
        for (int i = 0; i < row_bytes; ++i) bytes[i] = std::uint8_t(div255(bytes[i] * inverse));
        // ...then the colour added, and on RGB888 the top byte cleared as SDL writes it.
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(bytes);
        for (int i = 0; i < width; ++i) row[i] = (row[i] + added) & kept;
    }
}

}  // namespace engine
