// A flat colour blended over 32-bit pixels with exactly the arithmetic of SDL 2's software
// renderer for a fill in SDL_BLENDMODE_BLEND (SDL_BlendFillRect in SDL_blendfillrect.c, with its
// DRAW_MUL and DRAW_SETPIXEL_BLEND macros, as of SDL 2.26). SDL blends such a fill pixel by pixel
// through a generic macro; this loop gives the same bytes several times faster, so the renderer
// can blend full-view shades itself.
#pragma once

#include <cstdint>

namespace engine {

// The pixel layouts handled: ARGB8888, and RGB888 (XRGB8888), whose top byte SDL's blend
// always writes as 0.
enum class FlatBlendLayout { Argb8888, Xrgb8888 };

// Blends (r, g, b) at alpha `a` over `height` rows of `width` pixels, rows `pitch` bytes apart:
//   colour = c * a / 255 once per channel, then  d = d * (255 - a) / 255 + colour
//   (and on ARGB8888 the alpha  d = d * (255 - a) / 255 + a), every division truncating.
void blend_flat_color(void* pixels, int pitch, int width, int height, FlatBlendLayout layout,
                      std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace engine
