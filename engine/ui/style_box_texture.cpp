// Nine-patch drawing with stretched or tiled bands.
#include "engine/ui/style_box_texture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/resources.hpp"
#include "engine/render/style_raster.hpp"
#include "engine/scene/draw_context.hpp"

namespace engine {

namespace {

// Cuts the image and the box into three columns and three rows of bands, and pairs source with
// destination rectangles for each piece. for_each_span splits one band along one axis, and
// for_each_piece crosses the two axes and hands each pair to a callback. draw uses that same walk
// twice over: paint composes the pieces into a cached image when pixels can be read, and otherwise
// each piece becomes its own textured draw. The tint goes into the pixels on the first path and
// into the draw call on the second.
struct Band {
    float source_start, source_size;
    float dest_start, dest_size;
};

// The pieces of one band along an axis after stretching or tiling: fn(source start, source
// length, dest start, dest length).
template <typename Fn>
void for_each_span(const Band& band, AxisStretch mode, Fn&& fn) {
    // A zero margin or a middle squeezed to nothing yields no pieces.
    if (band.dest_size <= 0 || band.source_size <= 0) return;
    if (mode == AxisStretch::Stretch) {
        fn(band.source_start, band.source_size, band.dest_start, band.dest_size);
        return;
    }
    float step = band.source_size;
    if (mode == AxisStretch::TileFit) {
        // A source of 30 over 100 rounds 3.33 to 3 copies of 33.33. Over 10 it would round to 0,
        // so one copy is the minimum.
        const float count = std::max(1.0f, std::round(band.dest_size / band.source_size));
        step = band.dest_size / count;
    }
    // The slack keeps float error in the summed steps from adding a sliver after the last copy.
    for (float at = 0; at < band.dest_size - 0.01f; at += step) {
        const float length = std::min(step, band.dest_size - at);
        // Tile cuts source and destination alike: 30 over 100 gives 30, 30, 30 and 10, the last
        // showing the first 10 source pixels. TileFit maps the whole source onto each copy.
        const float source_length = mode == AxisStretch::TileFit ? band.source_size : length;
        fn(band.source_start, source_length, band.dest_start + at, length);
    }
}

// Callers round edges rather than sizes, so a piece ending at 33.33 and the next one starting
// there meet at 33 without a gap.
int snap(float v) { return int(std::lround(v)); }

std::uint8_t scale_channel(std::uint8_t value, float k) {
    const float v = float(value) * k;
    return v >= 255.0f ? 255 : (v <= 0.0f ? 0 : std::uint8_t(v + 0.5f));
}

// Paints `source` (whole pixels of `from`) scaled over `dest` (whole pixels of `to`),
// multiplied by `tint`. Nearest sampling, or bilinear within the source rectangle.
void paint(const PixelImage& from, const Rect2& source, PixelImage& to, const Rect2& dest, Color tint, bool linear) {
    const int dx0 = std::max(0, snap(dest.position.x)), dy0 = std::max(0, snap(dest.position.y));
    const int dx1 = std::min(to.width(), snap(dest.end().x)), dy1 = std::min(to.height(), snap(dest.end().y));
    const int sx0 = snap(source.position.x), sy0 = snap(source.position.y);
    // At least one source pixel is sampled, even when a thin piece rounds to nothing.
    const int sw = std::max(1, snap(source.end().x) - sx0), sh = std::max(1, snap(source.end().y) - sy0);
    // The scale comes from the unclipped destination, so clipping to the target image does not
    // change it.
    const float dw = float(snap(dest.end().x) - snap(dest.position.x));
    const float dh = float(snap(dest.end().y) - snap(dest.position.y));
    if (dx1 <= dx0 || dy1 <= dy0 || dw <= 0 || dh <= 0) return;
    const float kx = float(sw) / dw, ky = float(sh) / dh;
    const float ox = float(snap(dest.position.x)), oy = float(snap(dest.position.y));
    for (int y = dy0; y < dy1; ++y) {
        std::uint32_t* out = to.row(y);
        const float fy = (float(y) - oy + 0.5f) * ky;
        for (int x = dx0; x < dx1; ++x) {
            // Samples at pixel centres: 2 source pixels over 4 give 0.25, 0.75, 1.25 and 1.75, so
            // nearest sampling picks 0, 0, 1, 1.
            const float fx = (float(x) - ox + 0.5f) * kx;
            Rgba8 p;
            if (!linear) {
                p = from.at(sx0 + std::min(sw - 1, int(fx)), sy0 + std::min(sh - 1, int(fy)));
            } else {
                // Source pixel centres lie at half steps, hence the 0.5. A position of 0.75
                // becomes 0.25, a blend of three quarters pixel 0 and one quarter pixel 1.
                // Clamping keeps pixels of neighbouring bands from bleeding in.
                const float u = std::clamp(fx - 0.5f, 0.0f, float(sw - 1)), v = std::clamp(fy - 0.5f, 0.0f, float(sh - 1));
                const int u0 = int(u), v0 = int(v);
                const int u1 = std::min(u0 + 1, sw - 1), v1 = std::min(v0 + 1, sh - 1);
                const float au = u - float(u0), av = v - float(v0);
                const Rgba8 c00 = from.at(sx0 + u0, sy0 + v0), c10 = from.at(sx0 + u1, sy0 + v0);
                const Rgba8 c01 = from.at(sx0 + u0, sy0 + v1), c11 = from.at(sx0 + u1, sy0 + v1);
                auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
                    const float top = float(a) + (float(b) - float(a)) * au;
                    const float bottom = float(c) + (float(d) - float(c)) * au;
                    return std::uint8_t(top + (bottom - top) * av + 0.5f);
                };
                p = {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                     mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
            }
            // Colours may be brightened, but alpha is not raised: 128 under a tint alpha of 2
            // stays 128. The pixel is overwritten, not blended.
            out[x] = PixelImage::pack(Rgba8{scale_channel(p.r, tint.r), scale_channel(p.g, tint.g),
                                            scale_channel(p.b, tint.b), scale_channel(p.a, std::min(1.0f, tint.a))});
        }
    }
}

}  // namespace

// Source bands keep the texture margins while destination bands may shrink, so both sets are
// worked out before they are paired by row and column.
template <typename Fn>
void StyleBoxTexture::for_each_piece(const Rect2& rect, Fn&& fn) const {
    const Rect2 src = texture_.source_rect();
    // Texture margins never exceed the source; destination bands shrink proportionally when
    // the box is smaller than both bands together.
    const float ml = std::min(margins_[SIDE_LEFT], src.size.x), mr = std::min(margins_[SIDE_RIGHT], src.size.x - ml);
    const float mt = std::min(margins_[SIDE_TOP], src.size.y), mb = std::min(margins_[SIDE_BOTTOM], src.size.y - mt);
    float dl = ml, dr = mr, dt = mt, db = mb;
    if (dl + dr > rect.size.x && dl + dr > 0) {
        // Margins of 10 and 30 in a box 20 wide give a factor of 0.5: bands of 5 and 15, with no
        // middle left.
        const float k = rect.size.x / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > rect.size.y && dt + db > 0) {
        const float k = rect.size.y / (dt + db);
        dt *= k;
        db *= k;
    }
    const Band columns[3] = {
        {src.position.x, ml, rect.position.x, dl},
        {src.position.x + ml, src.size.x - ml - mr, rect.position.x + dl, rect.size.x - dl - dr},
        {src.end().x - mr, mr, rect.end().x - dr, dr}};
    const Band rows[3] = {
        {src.position.y, mt, rect.position.y, dt},
        {src.position.y + mt, src.size.y - mt - mb, rect.position.y + dt, rect.size.y - dt - db},
        {src.end().y - mb, mb, rect.end().y - db, db}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !draw_center_) continue;
            // Stretch modes apply just along the middle bands: the top and bottom edges follow the
            // horizontal mode, the left and right edges the vertical one, the centre both. Corners
            // stretch, which leaves them unscaled unless their bands shrank.
            const AxisStretch h = column == 1 ? h_axis_ : AxisStretch::Stretch;
            const AxisStretch v = row == 1 ? v_axis_ : AxisStretch::Stretch;
            for_each_span(rows[row], v, [&](float sy, float sh, float dy, float dh) {
                for_each_span(columns[column], h, [&](float sx, float sw, float dx, float dw) {
                    fn(Rect2(sx, sy, sw, sh), Rect2(dx, dy, dw, dh));
                });
            });
        }
    }
}

std::string StyleBoxTexture::bake_key(int width, int height, TextureFilter filter) const {
    // The settings' bytes, not their text: keys are made on every draw.
    std::string k;
    k.reserve(96);
    k.push_back('N');
    // Each value has a fixed size, so the bytes need no separators. A new setting that alters the
    // baked pixels must be added here, or an old raster would be reused for it.
    auto put = [&](const auto& value) { k.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(texture_.texture->serial());
    put(texture_.source_rect());
    put(margins_);
    put(h_axis_);
    put(v_axis_);
    put(draw_center_);
    put(tint_);
    put(width);
    put(height);
    put(filter);
    return k;
}

void StyleBoxTexture::set_texture_margin(Side side, float margin) {
    margins_[side] = margin < 0 ? 0 : margin;
    emit_changed();
}

void StyleBoxTexture::set_texture_margin_all(float margin) {
    for (float& m : margins_) m = margin < 0 ? 0 : margin;
    emit_changed();
}

void StyleBoxTexture::set_axis_stretch(AxisStretch horizontal, AxisStretch vertical) {
    h_axis_ = horizontal;
    v_axis_ = vertical;
    emit_changed();
}

void StyleBoxTexture::draw(DrawContext& ctx, const Rect2& rect) const {
    if (!texture_ || rect.empty()) return;
    const Texture& texture = *texture_.texture;
    // The key holds the texture's serial, not its pixels, so a texture with serial 0 is not baked.
    const PixelImage* pixels = texture.serial() != 0 ? texture.pixels() : nullptr;
    Resources* resources = ctx.resources();
    if (pixels && resources) {
        const int x0 = snap(rect.position.x), y0 = snap(rect.position.y);
        // Sized from rounded edges: 10.4 to 20.6 becomes 10 to 21, which is 11 wide.
        const int width = snap(rect.end().x) - x0, height = snap(rect.end().y) - y0;
        if (width <= 0 || height <= 0) return;
        const bool linear = ctx.filter() == TextureFilter::Linear;
        const StyleRasterCache::Raster* baked =
            resources->styles().get(bake_key(width, height, ctx.filter()), [&] {
                FlatBoxRaster raster;
                raster.image = PixelImage(width, height);
                // Baked at (0, 0) because the key leaves out the position, so boxes of equal size
                // share the raster wherever they stand.
                for_each_piece(Rect2(0, 0, float(width), float(height)), [&](const Rect2& source, const Rect2& dest) {
                    paint(*pixels, source, raster.image, dest, tint_, linear);
                });
                return raster;
            });
        if (baked && baked->texture) {
            const Texture& out = *baked->texture;
            ctx.plain_texture(out, Rect2({0, 0}, out.size()), Rect2(float(x0), float(y0), float(width), float(height)));
            return;
        }
    }
    // Also reached when the cache returns no texture.
    for_each_piece(rect, [&](const Rect2& source, const Rect2& dest) {
        ctx.plain_texture(texture, source, dest, tint_);
    });
}

}  // namespace engine
