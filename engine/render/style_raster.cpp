// Signed-distance coverage of rounded boxes, borders and blurred shadows.
#include "engine/render/style_raster.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

namespace {

// A box from (x0, y0) to (x1, y1) with corner radii (top-left, top-right, bottom-right,
// bottom-left), already clamped to half the shorter side.
struct RoundBox {
    // Edges in image pixels. Callers sample at pixel centres, so pixel 0 is tested at 0.5.
    float x0, y0, x1, y1;
    float r[4];

    // Borders thicker than the box turn the inner box inside out. It then covers nothing, and the
    // whole outer shape counts as border.
    bool valid() const { return x1 > x0 && y1 > y0; }

    // Signed distance from a point to the box's outline: negative inside.
    float distance(float px, float py) const {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
        // The quadrant the point lies in picks the corner radius; a point exactly on a centre line
        // counts as right or bottom.
        const float radius = px < cx ? (py < cy ? r[0] : r[3]) : (py < cy ? r[1] : r[2]);
        // Shrinks the box by the radius, measures to that smaller box, then takes the radius off
        // again. For a box 20 by 10 with radius 4, the point (19.5, 5) gives qx = 3.5 and qy = -1,
        // so the distance is 3.5 - 4 = -0.5.
        const float qx = std::fabs(px - cx) - hx + radius;
        const float qy = std::fabs(py - cy) - hy + radius;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    }

    // Turns distance into a ramp one pixel wide: -0.5 or less is full cover, 0 is half and 0.5 or
    // more is none. Without anti-aliasing a point on the outline counts as covered.
    float coverage(float px, float py, bool anti_aliased) const {
        if (!valid()) return 0.0f;
        const float d = distance(px, py);
        if (!anti_aliased) return d <= 0.0f ? 1.0f : 0.0f;
        return std::clamp(0.5f - d, 0.0f, 1.0f);
    }
};

RoundBox make_box(float x0, float y0, float x1, float y1, const float radius[4]) {
    RoundBox box{x0, y0, x1, y1, {0, 0, 0, 0}};
    // The floor of 0 matters for an inside-out box: std::clamp needs its upper bound not below its
    // lower one. A radius of 50 on a 40 by 20 box becomes 10.
    const float limit = std::max(0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    for (int i = 0; i < 4; ++i) box.r[i] = std::clamp(radius[i], 0.0f, limit);
    return box;
}

// One pass of a box blur of `radius` along rows (stride 1) or columns (stride width).
void box_blur(std::vector<float>& values, int width, int height, int radius, bool rows) {
    if (radius <= 0) return;
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    std::vector<float> line(static_cast<std::size_t>(length));
    // The divisor stays the full window even where the window hangs over the end of a line, so
    // values beyond the image count as zero and the blur fades towards its edges.
    const float scale = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const int base = rows ? l * width : l;
        // The sliding sum needs the unblurred values, which the writes below replace, so it reads
        // from this copy.
        for (int i = 0; i < length; ++i) line[std::size_t(i)] = values[std::size_t(base + i * step)];
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += line[std::size_t(i)];
        for (int i = 0; i < length; ++i) {
            values[std::size_t(base + i * step)] = sum * scale;
            // Moves the window on by one, so the cost does not grow with the radius. With radius 2
            // at i = 5, entry 3 leaves and entry 8 joins, ready for i = 6.
            const int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[std::size_t(out)];
            if (in < length) sum += line[std::size_t(in)];
        }
    }
}

}  // namespace

// Each field has a fixed size, so the bytes need no separators. A new field that changes the
// picture must be added here too, or two different shapes would share one raster. Field types must
// have no padding bytes, whose values could differ between equal shapes.
std::string FlatBoxShape::key() const {
    // The parameters' bytes, not their text: keys are made on every draw.
    std::string k;
    k.reserve(96);
    k.push_back('F');
    auto put = [&](const auto& value) { k.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(width);
    put(height);
    put(fill);
    put(draw_center);
    put(radius);
    put(border);
    put(border_color);
    put(shadow_color);
    put(shadow_size);
    put(shadow_offset);
    put(anti_aliased);
    return k;
}

FlatBoxRaster rasterize_flat_box(const FlatBoxShape& shape) {
    FlatBoxRaster result;
    // The image stays empty here, which the cache reports as null.
    if (shape.width <= 0 || shape.height <= 0) return result;
    const bool shadow = shape.has_shadow();
    const int blur = shadow ? int(std::ceil(shape.shadow_size)) : 0;
    // Room for the shadow on each side, rounded outwards and never negative, so the box itself
    // always fits. Size 8 with offset (0, 4) pads left 8, right 8, top 4 and bottom 12; a 100 by
    // 40 box becomes a 116 by 56 image with its origin at (8, 4).
    const int pad_left = shadow ? std::max(0, blur - int(std::floor(shape.shadow_offset.x))) : 0;
    const int pad_right = shadow ? std::max(0, blur + int(std::ceil(shape.shadow_offset.x))) : 0;
    const int pad_top = shadow ? std::max(0, blur - int(std::floor(shape.shadow_offset.y))) : 0;
    const int pad_bottom = shadow ? std::max(0, blur + int(std::ceil(shape.shadow_offset.y))) : 0;
    const int width = shape.width + pad_left + pad_right;
    const int height = shape.height + pad_top + pad_bottom;
    result.origin = Vec2(float(pad_left), float(pad_top));
    result.image = PixelImage(width, height);

    const float bx0 = float(pad_left), by0 = float(pad_top);
    const float bx1 = bx0 + float(shape.width), by1 = by0 + float(shape.height);
    const RoundBox outer = make_box(bx0, by0, bx1, by1, shape.radius);
    const float* bw = shape.border;  // left, top, right, bottom
    // A border with no alpha counts as no border, so the fill then reaches the outer edge instead
    // of leaving a clear ring.
    const bool has_border = (bw[0] > 0 || bw[1] > 0 || bw[2] > 0 || bw[3] > 0) && shape.border_color.a > 0;
    // Each inner corner loses the thicker of its two adjoining sides: radius 8 with left 2 and top
    // 3 leaves 5. A border thicker than the radius gives a square inner corner.
    const float inner_radius[4] = {std::max(0.0f, shape.radius[0] - std::max(bw[0], bw[1])),
                                   std::max(0.0f, shape.radius[1] - std::max(bw[2], bw[1])),
                                   std::max(0.0f, shape.radius[2] - std::max(bw[2], bw[3])),
                                   std::max(0.0f, shape.radius[3] - std::max(bw[0], bw[3]))};
    const RoundBox inner = has_border
                               ? make_box(bx0 + bw[0], by0 + bw[1], bx1 - bw[2], by1 - bw[3], inner_radius)
                               : outer;

    std::vector<float> shadow_cover;
    if (shadow) {
        // The shadow mask starts as the same rounded box, shifted. It is anti-aliased even when
        // the shape is not, as it gets blurred anyway.
        const RoundBox moved = make_box(bx0 + shape.shadow_offset.x, by0 + shape.shadow_offset.y,
                                        bx1 + shape.shadow_offset.x, by1 + shape.shadow_offset.y,
                                        shape.radius);
        shadow_cover.assign(std::size_t(width) * std::size_t(height), 0.0f);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                shadow_cover[std::size_t(y * width + x)] = moved.coverage(x + 0.5f, y + 0.5f, true);
        // Three box passes approximate a Gaussian whose reach is about the shadow's size.
        const int radius = std::max(1, int(std::lround(shape.shadow_size / 3.0f)));
        // A shadow size of 8 gives radius 3, so the three passes together spread 9 pixels. Rows
        // and columns are blurred separately, which equals a square window at far less cost.
        for (int pass = 0; pass < 3; ++pass) {
            box_blur(shadow_cover, width, height, radius, true);
            box_blur(shadow_cover, width, height, radius, false);
        }
    }

    const Color fill = shape.fill, edge = shape.border_color, dark = shape.shadow_color;
    // Without a drawn centre only the fill's alpha drops to zero; the border and shadow are still
    // drawn around the hole.
    const float fill_a = shape.draw_center ? std::clamp(fill.a, 0.0f, 1.0f) : 0.0f;
    const float edge_a = std::clamp(edge.a, 0.0f, 1.0f);
    const float dark_a = std::clamp(dark.a, 0.0f, 1.0f);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = result.image.row(y);
        const float py = y + 0.5f;
        const bool row_inside = py >= by0 && py < by1;
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f;
            float out_cov = 0, in_cov = 0;
            // The box lies on whole pixels, so centres inside it are at least half a pixel from
            // its straight outer edges. Those stay crisp, and only rounded corners or fractional
            // border widths give partial cover.
            if (row_inside && px >= bx0 && px < bx1) {
                out_cov = outer.coverage(px, py, shape.anti_aliased);
                in_cov = has_border ? inner.coverage(px, py, shape.anti_aliased) : out_cov;
            } else if (shape.anti_aliased) {
                out_cov = outer.coverage(px, py, true);
                in_cov = has_border ? 0.0f : out_cov;
            }
            // Cover of the border alone: where the outer shape covers 1 and the inner 0.25, the
            // border gets 0.75 and the fill 0.25.
            const float ring = std::max(0.0f, out_cov - in_cov);
            // Premultiplied sum of the fill (inner shape), the border (the ring) and the shadow
            // (outside the box).
            float a = fill_a * in_cov + edge_a * ring;
            float r = fill.r * fill_a * in_cov + edge.r * edge_a * ring;
            float g = fill.g * fill_a * in_cov + edge.g * edge_a * ring;
            float b = fill.b * fill_a * in_cov + edge.b * edge_a * ring;
            if (shadow) {
                // Weighted by what the box leaves uncovered, so the shadow also fills in behind
                // anti-aliased corners without a pale seam.
                const float s = dark_a * shadow_cover[std::size_t(y * width + x)] * (1.0f - out_cov);
                a += s;
                r += dark.r * s;
                g += dark.g * s;
                b += dark.b * s;
            }
            // Leaves before the division by alpha below.
            if (a <= 0.0f) {
                row[x] = 0;
                continue;
            }
            a = std::min(a, 1.0f);
            // The sums are premultiplied, while the packed colour carries straight channels, hence
            // the division.
            row[x] = PixelImage::pack(Color{r / a, g / a, b / a, a});
        }
    }
    return result;
}

// At least 8 entries are allowed, however small a limit is asked for.
StyleRasterCache::StyleRasterCache(Renderer* renderer, std::size_t max_entries, std::size_t max_bytes)
    : renderer_(renderer), max_entries_(std::max<std::size_t>(8, max_entries)), max_bytes_(max_bytes) {}

const StyleRasterCache::Raster* StyleRasterCache::get(const FlatBoxShape& shape) {
    if (!renderer_ || shape.width <= 0 || shape.height <= 0) return nullptr;
    return get(shape.key(), [&] { return rasterize_flat_box(shape); });
}

// A map finds the raster and a list orders the keys by use, newest first; both must hold the same
// keys. The returned pointer survives rehashing, since map nodes do not move, but a later miss may
// evict its entry, so fetch it again for each use.
const StyleRasterCache::Raster* StyleRasterCache::get(const std::string& key,
                                                      const std::function<FlatBoxRaster()>& make) {
    if (!renderer_) return nullptr;
    if (auto found = entries_.find(key); found != entries_.end()) {
        // Splicing relinks the node without invalidating iterators, so the entry's stored order
        // stays right.
        if (found->second.order != recency_.begin())
            recency_.splice(recency_.begin(), recency_, found->second.order);
        return &found->second.raster;
    }
    // An empty result is not remembered: it counts as a miss and runs make again on every call.
    ++misses_;
    FlatBoxRaster raster = make();
    if (raster.image.empty()) return nullptr;
    const std::size_t bytes = std::size_t(raster.image.width()) * std::size_t(raster.image.height()) * 4;
    Raster made{renderer_->create_texture(raster.image, "<style>"), raster.origin};
    // The key goes into the list first because the entry stores an iterator to it.
    recency_.push_front(key);
    auto [it, inserted] = entries_.emplace(key, Entry{std::move(made), bytes, recency_.begin()});
    (void)inserted;
    bytes_ += bytes;
    // Least recently used first; the entry just made always stays.
    while ((entries_.size() > max_entries_ || bytes_ > max_bytes_) && recency_.back() != it->first) {
        // The map entry goes before the list node, whose key is needed to find it, and its bytes
        // are taken off while it still exists.
        auto last = entries_.find(recency_.back());
        bytes_ -= last->second.bytes;
        entries_.erase(last);
        recency_.pop_back();
    }
    return &it->second.raster;
}

// Invalidates every pointer handed out by get; the miss count carries on.
void StyleRasterCache::clear() {
    entries_.clear();
    recency_.clear();
    bytes_ = 0;
}

}  // namespace engine
