/*
 * Reduces a picture to a count per colour and judges the size, the number of colours and the
 * largest share in that order, reporting the first rule broken. Both functions answer with text,
 * where an empty string means that the check holds.
 */
#include "tools/capture_check/capture_rules.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <unordered_map>

namespace capture_check {

std::string capture_problem(const engine::PixelImage& image) {
    if (image.width() != CAPTURE_WIDTH || image.height() != CAPTURE_HEIGHT) {
        return "size " + std::to_string(image.width()) + " x " + std::to_string(image.height()) + ", not " +
               std::to_string(CAPTURE_WIDTH) + " x " + std::to_string(CAPTURE_HEIGHT);
    }
    std::unordered_map<std::uint32_t, std::size_t> counts;
    const std::size_t total = std::size_t(image.width()) * std::size_t(image.height());
    const std::uint32_t* pixels = image.data();
    for (std::size_t i = 0; i < total; ++i) ++counts[pixels[i]];
    // Exactly 32 colours pass. This test also ensures that the map is not empty when the commonest
    // entry is read below.
    if (counts.size() < MIN_COLOURS) {
        return std::to_string(counts.size()) + " colours, fewer than " + std::to_string(MIN_COLOURS);
    }
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    // Of the 921600 pixels, one colour may cover about 875520.
    if (double(commonest->second) > MAX_COLOUR_SHARE * double(total)) {
        char text[96];
        std::snprintf(text, sizeof text, "colour %08x covers %.1f %% of the pixels", unsigned(commonest->first),
                      100.0 * double(commonest->second) / double(total));
        return text;
    }
    return {};
}

std::string pixel_difference(const engine::PixelImage& a, const engine::PixelImage& b) {
    // Must come first: the loops take their bounds from a alone and would read outside a smaller
    // b.
    if (a.width() != b.width() || a.height() != b.height()) return "the sizes differ";
    // Goes row by row from y = 0, so the place reported is the first in reading order.
    for (int y = 0; y < a.height(); ++y) {
        const std::uint32_t* row_a = a.row(y);
        const std::uint32_t* row_b = b.row(y);
        for (int x = 0; x < a.width(); ++x) {
            if (row_a[x] != row_b[x]) return "first difference at " + std::to_string(x) + ", " + std::to_string(y);
        }
    }
    return {};
}

}  // namespace capture_check
