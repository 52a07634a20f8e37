// The one palette of the game's art: eight ramps of tones, dark to light. Every pixel the
// generator writes is one of these colours (or transparent); `nearest` snaps anything else.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace asset_gen {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Rgba&) const = default;
    bool visible() const { return a != 0; }
};

constexpr Rgba CLEAR{0, 0, 0, 0};

constexpr Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return Rgba{static_cast<std::uint8_t>((rgb >> 16) & 0xff), static_cast<std::uint8_t>((rgb >> 8) & 0xff),
                static_cast<std::uint8_t>(rgb & 0xff), alpha};
}

constexpr Rgba with_alpha(Rgba c, std::uint8_t alpha) { return Rgba{c.r, c.g, c.b, alpha}; }

// A ramp: tones of one material from shadow to highlight. `at` clamps the index, so painters
// can step up and down a ramp without checking its length.
struct Ramp {
    const Rgba* tones = nullptr;
    int size = 0;

    Rgba at(int index) const {
        if (index < 0) index = 0;
        if (index >= size) index = size - 1;
        return tones[index];
    }
    Rgba operator[](int index) const { return at(index); }
    Rgba darkest() const { return tones[0]; }
    Rgba lightest() const { return tones[size - 1]; }
};

namespace pal {

inline constexpr std::array<Rgba, 5> INK_TONES = {hex(0x1b1b2f), hex(0x3a3f5a), hex(0x6b7090), hex(0xa7adc6),
                                                  hex(0xe8ebf5)};
inline constexpr std::array<Rgba, 5> WOOD_TONES = {hex(0x3d2418), hex(0x6b3f24), hex(0x9a6233), hex(0xc98c4f),
                                                   hex(0xecc48a)};
inline constexpr std::array<Rgba, 5> LEAF_TONES = {hex(0x1f3b2c), hex(0x2f6b3a), hex(0x4fa04a), hex(0x8fd15a),
                                                   hex(0xd6f08a)};
inline constexpr std::array<Rgba, 4> WATER_TONES = {hex(0x1a2f5a), hex(0x2b5fa8), hex(0x4aa3df), hex(0x9be3f5)};
inline constexpr std::array<Rgba, 4> EMBER_TONES = {hex(0x5a1a22), hex(0xa8323a), hex(0xe0643a), hex(0xf5a54a)};
inline constexpr std::array<Rgba, 3> GOLD_TONES = {hex(0x8a5a1a), hex(0xf5d54a), hex(0xfff3b0)};
inline constexpr std::array<Rgba, 3> ARCANE_TONES = {hex(0x3a1f5a), hex(0x7a3fa8), hex(0xc07ae0)};
inline constexpr std::array<Rgba, 3> FUNGUS_TONES = {hex(0x5a1f4a), hex(0xa83a7a), hex(0xe07ab0)};

inline constexpr Ramp INK{INK_TONES.data(), 5};
inline constexpr Ramp WOOD{WOOD_TONES.data(), 5};
inline constexpr Ramp LEAF{LEAF_TONES.data(), 5};
inline constexpr Ramp WATER{WATER_TONES.data(), 4};
inline constexpr Ramp EMBER{EMBER_TONES.data(), 4};
inline constexpr Ramp GOLD{GOLD_TONES.data(), 3};
inline constexpr Ramp ARCANE{ARCANE_TONES.data(), 3};
inline constexpr Ramp FUNGUS{FUNGUS_TONES.data(), 3};

inline constexpr std::array<Ramp, 8> ALL_RAMPS = {INK, WOOD, LEAF, WATER, EMBER, GOLD, ARCANE, FUNGUS};

}  // namespace pal

// Every colour of the palette, ramp by ramp.
const std::vector<Rgba>& palette_colors();
// Whether the colour's red, green and blue are one of the palette's (alpha is not compared).
bool in_palette(Rgba c);
// The palette colour closest to `c` (weighted RGB distance), keeping c's alpha.
Rgba nearest(Rgba c);
// One or more steps along the ramp the colour belongs to; a colour off the palette is snapped
// first. Darker stops at the ramp's shadow, lighter at its highlight.
Rgba darker(Rgba c, int steps = 1);
Rgba lighter(Rgba c, int steps = 1);

}  // namespace asset_gen
