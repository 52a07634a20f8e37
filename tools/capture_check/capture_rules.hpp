// What makes a capture of the game a picture: the view's size, and enough colours with none
// covering nearly all of it (a blank, a flat fill or a view hidden under one colour fails).
#pragma once

#include <string>

#include "engine/render/pixel_image.hpp"

namespace capture_check {

inline constexpr int CAPTURE_WIDTH = 720;
inline constexpr int CAPTURE_HEIGHT = 1280;
inline constexpr std::size_t MIN_COLOURS = 32;
inline constexpr double MAX_COLOUR_SHARE = 0.95;

// Empty when the image is a capture of the view; else what is wrong with it, in one line.
std::string capture_problem(const engine::PixelImage& image);
// Empty when both images have the same size and pixels; else where they first differ.
std::string pixel_difference(const engine::PixelImage& a, const engine::PixelImage& b);

}  // namespace capture_check
