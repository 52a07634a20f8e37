// capture_check: judges the screenshot mode's pictures for the visual checks.
//   capture_check PNG          the PNG is 720 x 1280 and not blank (capture_rules.hpp)
//   capture_check --same A B   the two PNGs hold the same pixels
// Exit status 0 when the check holds; else 1, with the reason on standard error.
#include <cstdio>
#include <optional>
#include <string>

#include "tools/capture_check/capture_rules.hpp"

namespace {

std::optional<engine::PixelImage> load(const std::string& path) {
    std::optional<engine::PixelImage> image = engine::PixelImage::load(path);
    if (!image) std::fprintf(stderr, "%s: cannot be read as an image\n", path.c_str());
    return image;
}

int usage() {
    std::fprintf(stderr, "usage: capture_check PNG | capture_check --same PNG PNG\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        const std::optional<engine::PixelImage> image = load(argv[1]);
        if (!image) return 1;
        const std::string problem = capture_check::capture_problem(*image);
        if (problem.empty()) return 0;
        std::fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    if (argc == 4 && std::string(argv[1]) == "--same") {
        const std::optional<engine::PixelImage> a = load(argv[2]);
        const std::optional<engine::PixelImage> b = load(argv[3]);
        if (!a || !b) return 1;
        const std::string difference = capture_check::pixel_difference(*a, *b);
        if (difference.empty()) return 0;
        std::fprintf(stderr, "%s and %s: %s\n", argv[2], argv[3], difference.c_str());
        return 1;
    }
    return usage();
}
