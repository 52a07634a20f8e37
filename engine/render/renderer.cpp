// The renderer over SDL_Renderer: letterboxing, offscreen frames, snapped copies, geometry and
// the additive pass for modulates above 1, and translucent fills blended in the engine's own loop
// on the software renderer.
#include "engine/render/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/render/flat_blend.hpp"

namespace engine {

namespace {

// Turns draw calls in logical coordinates into SDL calls on whole output pixels. A begin call sets
// the target, view_, viewport_ and clip for the draws that follow. While recording_ is set, clips
// and draws are appended to that list instead, and replay() later sends them through the same
// methods. The fingerprint, cover and stretch queries use the same snapping helpers as the draws,
// so a change to how a draw is placed has to be made in them too. Direct fills and window
// snapshots work on the software renderer's pixels, and flush SDL's queue before touching them.
int snap(float v) { return int(std::lround(v)); }

// An upright rectangle under an axis-aligned output transform, in the whole output pixels the
// draws snap it to, and whether the transform turns it over.
struct SnappedRect {
    PixelBox box;
    bool mirrored_x = false;
    bool mirrored_y = false;
};

// Rounds the edges, not the size, so neighbours that share an edge meet without gap or overlap: 0
// to 45.33 and 45.33 to 90.66 become 0 to 45 and 45 to 91. With a = -2 and tx = 100, x from 10 to
// 30 maps to 80 and 40, which gives the box 40 to 80 and mirrored_x true. It reads only a, d and
// the offset, so the transform must be axis-aligned.
SnappedRect snap_rect(const Transform2D& m, const Rect2& r) {
    const float xa = m.a * r.position.x + m.tx, xb = m.a * r.end().x + m.tx;
    const float ya = m.d * r.position.y + m.ty, yb = m.d * r.end().y + m.ty;
    return {{snap(std::min(xa, xb)), snap(std::min(ya, yb)), snap(std::max(xa, xb)), snap(std::max(ya, yb))},
            xb < xa, yb < ya};
}

// A texture's source rectangle in whole pixels, at least one pixel each way.
PixelBox snap_source(const Rect2& source) {
    // A sliver from 10.2 to 10.4 rounds to 10 and 10 and is widened to 10 to 11, so the copy still
    // has a pixel to read.
    const int x0 = snap(source.position.x), y0 = snap(source.position.y);
    return {x0, y0, std::max(x0 + 1, snap(source.end().x)), std::max(y0 + 1, snap(source.end().y))};
}

// The part of a modulate that one ordinary pass can draw. Together with excess() it splits a
// channel of 1.5 into 1.0 here and 0.5 there.
Color clamped(Color c) {
    return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), std::clamp(c.a, 0.0f, 1.0f)};
}

// What is left above 1 for the additive pass. It is capped at 1 as well, so a channel of 2.6 draws
// like 2.0. Alpha is passed on unsplit, so both passes are weighted by the same alpha.
Color excess(Color c) {
    return {std::clamp(c.r - 1.0f, 0.0f, 1.0f), std::clamp(c.g - 1.0f, 0.0f, 1.0f),
            std::clamp(c.b - 1.0f, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)};
}

SDL_Color to_sdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// The layout blend_flat_color handles for an SDL pixel format; none for the other formats.
std::optional<FlatBlendLayout> flat_blend_layout(Uint32 format) {
    if (format == SDL_PIXELFORMAT_ARGB8888) return FlatBlendLayout::Argb8888;
    if (format == SDL_PIXELFORMAT_RGB888) return FlatBlendLayout::Xrgb8888;
    return std::nullopt;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::shared_ptr<void*> device_alive, Vec2 logical_size)
    : renderer_(renderer), device_alive_(std::move(device_alive)), logical_size_(logical_size),
      viewport_(0, 0, logical_size.x, logical_size.y) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Reaching into the output's pixels needs more than the software flag: the driver must
        // also be the one named "software". Direct fills and window snapshots depend on this.
        surface_renderer_ = software_ && info.name && std::strcmp(info.name, "software") == 0;
    }
}

Renderer::~Renderer() {
    // SDL frees a renderer's textures together with the renderer, so the target is destroyed only
    // while the shared device pointer is still non-null; after that it would be freed twice.
    if (offscreen_target_ && device_alive_ && *device_alive_)
        SDL_DestroyTexture(static_cast<SDL_Texture*>(offscreen_target_));
}

void Renderer::begin_window_frame(Color clear, bool clear_output) {
    offscreen_ = false;
    // The target must be reset before the view is fitted, because SDL reports the size of the
    // current target as the output size.
    SDL_SetRenderTarget(renderer_, nullptr);
    fit_view_to_output();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without the clear, the output keeps whatever pixels it holds, for frames that redraw only a
    // part.
    if (clear_output) {
        SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
        SDL_RenderClear(renderer_);
    }
    clip_.reset();
    damage_.reset();
    // Called directly because set_clip returns early when the clip is unchanged, while SDL's own
    // clip was lifted above.
    apply_clip();
}

void Renderer::fit_view_to_output() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The smaller ratio fits the whole picture: 1280 × 720 on 1920 × 1200 gives min(1.5, 1.67) =
    // 1.5, so 1920 × 1080 is shown with 60 pixels free above and below. An output without size
    // falls back to scale 1, avoiding a scale of 0 that could not be inverted.
    const float scale = (w > 0 && h > 0) ? std::min(w / logical_size_.x, h / logical_size_.y) : 1.0f;
    const Vec2 shown = logical_size_ * scale;
    // Rounded down to whole pixels, so the bars do not shift the picture off the pixel grid.
    const Vec2 offset{std::floor((w - shown.x) * 0.5f), std::floor((h - shown.y) * 0.5f)};
    // Scales first, then shifts: the offset is already in output pixels and must not be scaled.
    view_ = Transform2D::translation(offset) * Transform2D::scaling({scale, scale});
    viewport_ = Rect2(offset, shown);
}

Vec2 Renderer::output_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void Renderer::present() { SDL_RenderPresent(renderer_); }

bool Renderer::begin_offscreen_frame(Color clear) {
    // Made once at the logical size and reused by later offscreen frames, until the destructor.
    if (!offscreen_target_) {
        offscreen_target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, int(logical_size_.x),
                                              int(logical_size_.y));
        if (!offscreen_target_) return false;
    }
    // On failure the method leaves before changing view_, the clip or offscreen_, so
    // end_offscreen_frame will not treat a frame as open.
    if (SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(offscreen_target_)) != 0) return false;
    offscreen_ = true;
    damage_.reset();
    // The target has the logical size, so one logical unit is one pixel and there are no bars.
    view_ = Transform2D{};
    viewport_ = Rect2({0, 0}, logical_size_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), clear.a8());
    SDL_RenderClear(renderer_);
    clip_.reset();
    apply_clip();
    return true;
}

bool Renderer::end_offscreen_frame(PixelImage* out) {
    if (!offscreen_) return false;
    bool ok = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (out) {
        PixelImage image(int(logical_size_.x), int(logical_size_.y));
        // Reading has to come before the target is reset, since SDL reads from the current target.
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.data(),
                                  image.width() * 4) == 0;
        // The caller's image is replaced only when the read succeeded.
        if (ok) *out = std::move(image);
    } else {
        // Without a read to force them out, the queued draws are run here, while the target is
        // still set.
        SDL_RenderFlush(renderer_);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    // view_, viewport_ and clip_ keep their offscreen values until the next begin call sets them.
    offscreen_ = false;
    return ok;
}

// Uses the view of the frame begun last. With scale 1.5 and offset (0, 60), output point (960,
// 600) becomes (640, 360). Points on the bars give coordinates outside the logical size.
Vec2 Renderer::output_to_logical(Vec2 point) const { return view_.inverse().xform(point); }

void Renderer::flush() { SDL_RenderFlush(renderer_); }

TextureRef Renderer::create_texture(const PixelImage& image, std::string name, bool keep_pixels) {
    if (image.empty()) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.data(), image.width() * 4);
    auto result = adopt_texture(texture, image.width(), image.height(), std::move(name));
    bool opaque = true;
    const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
    // Stops at the first pixel whose alpha is below 255. The flag matters beyond speed: it lets
    // the texture be copied without blending and lets opaque_cover report it as hiding what lies
    // beneath.
    for (std::size_t i = 0; i < count && opaque; ++i) opaque = (image.data()[i] >> 24) == 0xFF;
    result->set_opaque(opaque);
    if (keep_pixels) result->keep_pixels(image);
    return result;
}

TextureRef Renderer::adopt_texture(SDL_Texture* texture, int width, int height, std::string name) {
    // Passing null through lets callers hand over the result of an SDL create call unchecked, as
    // the text cache does.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto result = std::make_shared<Texture>(texture, width, height, device_alive_, std::move(name));
    // Serials only count up, so two textures made by this renderer do not share one, even if the
    // second gets the first one's address. The fingerprints rely on that.
    result->set_serial(next_serial_++);
    return result;
}

void Renderer::set_clip(const std::optional<Rect2>& clip) {
    if (recording_) {
        // Only the list learns of the clip; clip_ and SDL stay as they are until the list is
        // replayed.
        recording_->add_clip(clip);
        return;
    }
    if (clip == clip_) return;
    clip_ = clip;
    apply_clip();
}

PixelBox Renderer::clip_box(const std::optional<Rect2>& clip) const {
    Rect2 area = viewport_;
    // Starting from the viewport keeps any clip off the bars. A clip that misses the viewport
    // gives an empty rectangle, hence an empty box.
    if (clip) area = area.intersection(view_.xform_rect(*clip));
    const int x0 = snap(area.position.x), y0 = snap(area.position.y);
    return {x0, y0, std::max(x0, snap(area.end().x)), std::max(y0, snap(area.end().y))};
}

void Renderer::apply_clip() {
    PixelBox box = clip_box(clip_);
    if (damage_) box = box.intersection(*damage_);
    // Sizes are held at 0 or above, and a rectangle is passed even when it is empty: null would
    // turn clipping off and let draws reach the bars.
    SDL_Rect rect{box.x0, box.y0, std::max(0, box.x1 - box.x0), std::max(0, box.y1 - box.y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Limits drawing to a box of output pixels on top of the clip. Unlike set_clip, it takes effect at
// once even while recording and is not written to the list. Both begin calls lift it, so it must
// be set after them.
void Renderer::set_damage(const std::optional<PixelBox>& box) {
    if (box == damage_) return;
    damage_ = box;
    apply_clip();
}

// A box in output pixels that is generous on purpose, since replay skips a command whose box
// misses the open area. Corners and vertices go through the full transform, so rotated shapes are
// covered too. Clips and geometry without vertices give an empty box.
PixelBox Renderer::command_bounds(const DrawList& list, const DrawCommand& c) const {
    const Transform2D m = view_ * c.xf;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const auto take = [&](Vec2 p, bool first) {
        const Vec2 q = m.xform(p);
        if (first) x0 = x1 = q.x, y0 = y1 = q.y;
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    };
    const auto take_rect = [&](const Rect2& r) {
        take(r.position, true);
        take({r.end().x, r.position.y}, false);
        take(r.end(), false);
        take({r.position.x, r.end().y}, false);
    };
    switch (c.kind) {
        case DrawCommand::Kind::Clip: return {};
        case DrawCommand::Kind::Fill: take_rect(c.rect); break;
        case DrawCommand::Kind::Texture: take_rect(c.dest); break;
        case DrawCommand::Kind::Geometry: {
            if (c.vertex_count == 0) return {};
            const Vertex* v = list.vertices(c);
            for (std::uint32_t i = 0; i < c.vertex_count; ++i) take(v[i].position, i == 0);
            break;
        }
    }
    // A bound that is infinite or not a number says nothing about where the draw lands, so the
    // whole viewport is taken and the command is not skipped for it.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return clip_box(std::nullopt);
    // Converting a float beyond int's range is undefined, hence the clamp before the cast.
    const auto whole = [](float v) { return int(std::clamp(v, -1.0e8f, 1.0e8f)); };
    // Rounded outwards plus one pixel: 10.2 to 20.4 becomes 9 to 22, where snap_rect would give 10
    // to 20.
    return {whole(std::floor(x0)) - 1, whole(std::floor(y0)) - 1, whole(std::ceil(x1)) + 1, whole(std::ceil(y1)) + 1};
}

namespace {

// Feeds values one after another into a running hash. Each step depends on the one before, so the
// same values in another order give another print.
struct PrintMixer {
    std::uint64_t h;
    void word(std::uint64_t v) { h = mix_print(h, v); }
    void real(float v) {
        std::uint32_t bits;
        // Hashes the bits, not the value: 0.0 and -0.0 compare equal but print differently, which
        // can cost a redraw but does not hide a change.
        std::memcpy(&bits, &v, sizeof bits);
        word(bits);
    }
    // The cast to 32 bits first keeps a negative coordinate from being sign-extended over the
    // upper half of the word.
    void box(const PixelBox& b) { word(std::uint32_t(b.x0)), word(std::uint32_t(b.y0)), word(std::uint32_t(b.x1)), word(std::uint32_t(b.y1)); }
    void rgba(Color c) { word(std::uint64_t(c.r8()) | std::uint64_t(c.g8()) << 8 | std::uint64_t(c.b8()) << 16 | std::uint64_t(c.a8()) << 24); }
    void xf(const Transform2D& t) { real(t.a), real(t.b), real(t.c), real(t.d), real(t.tx), real(t.ty); }
    void rect(const Rect2& r) { real(r.position.x), real(r.position.y), real(r.size.x), real(r.size.y); }
};

}  // namespace

// Hashes what a command puts on the output under the current view, rather than its raw arguments.
// For upright fills and copies that means snapped boxes and 8-bit colours, so a fill 5 wide that
// moves from x 10.1 to 10.3 keeps its print: both snap to 10 to 15. Anything drawn as triangles is
// hashed with its exact floats, because its corners are not rounded. Every argument that can
// change a pixel has to be mixed in here, or a changed frame could pass for an unchanged one.
std::uint64_t Renderer::drawn_fingerprint(const DrawList& list, const DrawCommand& c, const PixelBox& clip,
                                          std::uint64_t seed) const {
    PrintMixer p{seed};
    p.word(std::uint64_t(c.kind) | std::uint64_t(c.filter) << 8);
    p.box(clip);
    const Transform2D m = view_ * c.xf;
    // What a modulate becomes: the clamped colour and, above 1, the additive pass's.
    const auto modulate = [&](Color color) {
        p.rgba(clamped(color));
        // Records whether there is an additive pass at all, before the colour of that pass.
        p.word(color.exceeds_one());
        if (color.exceeds_one()) p.rgba(excess(color));
    };
    switch (c.kind) {
        case DrawCommand::Kind::Clip: break;  // the clip in force is in every draw's print
        case DrawCommand::Kind::Fill:
            if (m.is_axis_aligned()) {
                // The mirror flags can be left out, as a flat colour looks the same turned over.
                p.box(snap_rect(m, c.rect).box);
                modulate(c.modulate);
            } else {
                p.xf(m), p.rect(c.rect), p.rgba(c.modulate), p.real(c.modulate.r), p.real(c.modulate.g), p.real(c.modulate.b), p.real(c.modulate.a);
            }
            break;
        case DrawCommand::Kind::Texture:
            // The serial stands for the texture's content; an address could be reused by a later
            // texture.
            p.word(c.texture_serial);
            if (m.is_axis_aligned()) {
                const SnappedRect out = snap_rect(m, c.dest);
                p.box(out.box);
                // Combines flip and mirror as draw_texture does, so a flipped copy under a
                // mirroring transform prints like a plain one.
                p.word(std::uint64_t(c.flip_h != out.mirrored_x) | std::uint64_t(c.flip_v != out.mirrored_y) << 1);
                p.box(snap_source(c.rect));
                modulate(c.modulate);
            } else {
                p.xf(m), p.rect(c.dest), p.rect(c.rect), p.word(std::uint64_t(c.flip_h) | std::uint64_t(c.flip_v) << 1);
                p.real(c.modulate.r), p.real(c.modulate.g), p.real(c.modulate.b), p.real(c.modulate.a);
            }
            break;
        case DrawCommand::Kind::Geometry: {
            p.word(c.texture_serial), p.xf(m);
            p.real(c.modulate.r), p.real(c.modulate.g), p.real(c.modulate.b), p.real(c.modulate.a);
            const Vertex* v = list.vertices(c);
            // The counts go in ahead of the data they describe, so lists of different length do
            // not run into each other.
            p.word(c.vertex_count);
            for (std::uint32_t i = 0; i < c.vertex_count; ++i) {
                p.real(v[i].position.x), p.real(v[i].position.y), p.real(v[i].uv.x), p.real(v[i].uv.y);
                p.real(v[i].color.r), p.real(v[i].color.g), p.real(v[i].color.b), p.real(v[i].color.a);
            }
            p.word(c.index_count);
            if (const int* ix = list.indices(c))
                for (std::uint32_t i = 0; i < c.index_count; ++i) p.word(std::uint32_t(ix[i]));
            break;
        }
    }
    return p.h;
}

// The output pixels this command is certain to hide, or an empty box when that cannot be promised.
// It has to err on the small side: draws beneath the box may be left out, and a pixel wrongly
// claimed would show. The clip is not applied here.
PixelBox Renderer::opaque_cover(const DrawCommand& c) const {
    if (c.kind != DrawCommand::Kind::Fill && c.kind != DrawCommand::Kind::Texture) return {};
    // Tested on the byte SDL receives, the same test the draws use to choose between blending and
    // plain writing.
    if (clamped(c.modulate).a8() != 255) return {};
    const Transform2D m = view_ * c.xf;
    if (!m.is_axis_aligned()) return {};  // triangles always blend
    const PixelBox box = snap_rect(m, c.kind == DrawCommand::Kind::Fill ? c.rect : c.dest).box;
    if (box.empty() || c.kind == DrawCommand::Kind::Fill) return box;
    // A copy is drawn without blending exactly when the renderer finds its source opaque.
    if (!c.texture || !c.texture->sdl() || c.rect.empty()) return {};
    const PixelBox src = snap_source(c.rect);
    const int sx0 = src.x0, sy0 = src.y0, sw = src.x1 - src.x0, sh = src.y1 - src.y0;
    // The region test is worth asking only for a part of the sheet; for the whole of it is_opaque
    // has already answered.
    const bool atlas_cell = sw < c.texture->width() || sh < c.texture->height();
    const bool opaque = c.texture->is_opaque() || (atlas_cell && c.texture->is_region_opaque(sx0, sy0, sw, sh));
    if (opaque) return box;
    // A large picture opaque but for a rim (rounded corners, a soft edge), copied pixel for
    // pixel: its opaque pixels come out as they are under the blend too, so the part inside the
    // rim covers what lies beneath.
    if (box.area() < 128 * 128 || c.flip_h || c.flip_v || is_stretched_copy(c)) return {};
    const int inset = c.texture->opaque_inset();
    // A negative inset means that no opaque inner part is known.
    if (inset < 0) return {};
    // Cuts the rim off the source, measured from the texture's edges, so a cell well inside the
    // sheet loses nothing. A whole 300 × 200 texture with inset 8 leaves 8 to 292 by 8 to 192.
    const PixelBox source{std::max(sx0, inset), std::max(sy0, inset), std::min(sx0 + sw, c.texture->width() - inset),
                          std::min(sy0 + sh, c.texture->height() - inset)};
    // The mapping below assumes that source and output run the same way, so mirrored copies are
    // left out.
    if (source.empty() || m.a < 0 || m.d < 0) return {};
    // Moves the inner part to the output one pixel to one: for the 300 × 200 example drawn at
    // (100, 50) it is 108 to 392 by 58 to 242.
    return PixelBox{box.x0 + source.x0 - sx0, box.y0 + source.y0 - sy0, box.x0 + source.x1 - sx0,
                    box.y0 + source.y1 - sy0}
        .intersection(box);
}

// Tells whether a copy changes size, by comparing the snapped source and output boxes. A 32-pixel
// cell at scale 1.5 comes out 48 wide and counts as stretched; a fractional position alone does
// not make a stretch unless rounding changes the size.
bool Renderer::is_stretched_copy(const DrawCommand& c) const {
    // SDL's software renderer draws two textured triangles that make an upright rectangle as a
    // stretched copy, so every textured triangle counts as one here.
    if (c.kind == DrawCommand::Kind::Geometry) return c.texture != nullptr;
    if (c.kind != DrawCommand::Kind::Texture) return false;
    const Transform2D m = view_ * c.xf;
    if (!m.is_axis_aligned()) return true;  // drawn as textured triangles
    const PixelBox out = snap_rect(m, c.dest).box, src = snap_source(c.rect);
    return out.x1 - out.x0 != src.x1 - src.x0 || out.y1 - out.y0 != src.y1 - src.y0;
}

void Renderer::fill_rect(const Rect2& rect, const Transform2D& xf, Color color) {
    // Tested ahead of the recording branch, so fills that would show nothing do not enter the list
    // either.
    if (color.a <= 0.0f || rect.empty()) return;
    if (recording_) {
        // Recorded with its own transform, without view_, so the list is placed by whatever view
        // is in force when it is replayed.
        recording_->add_fill(rect, xf, color);
        return;
    }
    const Transform2D m = view_ * xf;
    if (!m.is_axis_aligned()) {
        // The corners stay untransformed and xf is passed on, because draw_geometry applies view_
        // * xf itself. White vertices leave the colouring to the modulate.
        const Vertex quad[4] = {{rect.position, Color::white(), {}},
                                {{rect.end().x, rect.position.y}, Color::white(), {}},
                                {rect.end(), Color::white(), {}},
                                {{rect.position.x, rect.end().y}, Color::white(), {}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        draw_geometry(nullptr, quad, 4, indices, 6, xf, color, TextureFilter::Nearest);
        return;
    }
    const PixelBox box = snap_rect(m, rect).box;
    // A rectangle thinner than a pixel can round to nothing, and is then not drawn.
    if (box.empty()) return;
    const SDL_Rect out{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    const Color base = clamped(color);
    const bool translucent = base.a8() < 255;
    // The direct blend is tried only for translucent fills. False from it means that no pixel was
    // touched; if SDL also filled after a success, the colour would be blended twice.
    if (!translucent || !blend_fill_directly(out, base)) {
        SDL_SetRenderDrawBlendMode(renderer_, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, base.r8(), base.g8(), base.b8(), base.a8());
        SDL_RenderFillRect(renderer_, &out);
    }
    ++stats_.fills;
    // Adds the part above 1 over the same pixels: red 1.5 writes 1.0 first and adds 0.5 here, both
    // weighted by the alpha.
    if (color.exceeds_one()) {
        const Color extra = excess(color);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(renderer_, extra.r8(), extra.g8(), extra.b8(), extra.a8());
        SDL_RenderFillRect(renderer_, &out);
        ++stats_.extra_passes;
    }
}

// SDL's software renderer blends a translucent fill pixel by pixel through a generic macro;
// blend_flat_color gives the same bytes several times faster. This finds the pixels SDL's fill
// would change (the rectangle as SDL queues it, within the viewport, the clip rectangle and the
// output surface, intersected as SDL intersects them), runs the queued draws first so the order
// of draws holds, and blends them. False, having drawn nothing, where the output's pixels are out
// of reach or SDL would place the fill by rules not copied here: SDL then fills.
bool Renderer::blend_fill_directly(const SDL_Rect& rect, Color color) {
    if (!direct_fills_ || !surface_renderer_) return false;
    // The engine sets no SDL scale, logical size or viewport; with one, SDL moves fills itself.
    float scale_x = 0.0f, scale_y = 0.0f;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scale_x != 1.0f || scale_y != 1.0f || viewport.x != 0 || viewport.y != 0) return false;

    // The output: a render target (an offscreen frame), or the window's surface.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Surface* window_surface = nullptr;
    Uint32 format = 0;
    int width = 0, height = 0;
    if (target) {
        if (SDL_QueryTexture(target, &format, nullptr, &width, &height) != 0) return false;
    } else {
        // The software renderer draws a window frame into the window's surface (its own
        // SDL_GetWindowSurface), plain memory that is shown at present.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        window_surface = window ? SDL_GetWindowSurface(window) : nullptr;
        // A surface that needs locking has no pixel pointer that may be used as it stands.
        if (!window_surface || SDL_MUSTLOCK(window_surface)) return false;
        format = window_surface->format->format;
        width = window_surface->w;
        height = window_surface->h;
        // The surface the renderer draws into has the renderer's output size.
        int output_w = 0, output_h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &output_w, &output_h) != 0 || output_w != width ||
            output_h != height)
            return false;
    }
    const std::optional<FlatBlendLayout> layout = flat_blend_layout(format);
    if (!layout) return false;

    SDL_Rect area = viewport;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_IntersectRect(&viewport, &clip, &area);  // empty when they miss: nothing is drawn
    }
    // SDL queues a fill's rectangle as floats and takes it back as whole pixels, at least 1 × 1.
    const SDL_Rect queued{int(float(rect.x)), int(float(rect.y)), std::max(int(float(rect.w)), 1),
                          std::max(int(float(rect.h)), 1)};
    const SDL_Rect bounds{0, 0, width, height};
    SDL_Rect surface_clip, dest;
    // No common pixel means there is nothing to blend, and the fill counts as done: true keeps the
    // caller from sending it to SDL.
    if (!SDL_IntersectRect(&area, &bounds, &surface_clip) || !SDL_IntersectRect(&queued, &surface_clip, &dest))
        return true;

    // Earlier draws may still wait in SDL's queue. Run after the blend, they would land on top of
    // it.
    SDL_RenderFlush(renderer_);
    const std::uint8_t r = color.r8(), g = color.g8(), b = color.b8(), a = color.a8();
    if (window_surface) {
        // Both layouts use 4 bytes per pixel, while rows are pitch bytes apart.
        std::uint8_t* first = static_cast<std::uint8_t*>(window_surface->pixels) +
                              std::ptrdiff_t(dest.y) * window_surface->pitch + std::ptrdiff_t(dest.x) * 4;
        blend_flat_color(first, window_surface->pitch, dest.w, dest.h, *layout, r, g, b, a);
        return true;
    }
    // A render target's pixels cannot be reached in place (SDL_LockTexture takes only streaming
    // textures): the rectangle is read, blended and written back, a band of rows at a time so the
    // band stays in the cache. Still far cheaper than SDL's blend.
    const int pitch = dest.w * 4;
    // A fill 1280 wide gets 16384 / 1280 = 12 rows a band, 61440 bytes. Rows wider than 16384
    // pixels would give 0, so at least one row is taken.
    const int band_rows = std::clamp(16384 / dest.w, 1, dest.h);  // about 64 KiB
    // A member buffer, so its memory is reused from one fill to the next.
    fill_pixels_.resize(std::size_t(dest.w) * std::size_t(band_rows));
    for (int y = dest.y; y < dest.y + dest.h; y += band_rows) {
        // The last band is cut to the rows that remain.
        const SDL_Rect band{dest.x, y, dest.w, std::min(band_rows, dest.y + dest.h - y)};
        // A failed read leaves the band (and those below it) as they were; SDL then fills the
        // rest of the rectangle as it would have filled all of it.
        if (SDL_RenderReadPixels(renderer_, &band, format, fill_pixels_.data(), pitch) != 0) {
            // With the first band nothing has changed yet, so SDL can still take the whole fill.
            // Later on the upper bands are already blended, and repeating them would darken or
            // tint them twice.
            if (y == dest.y) return false;
            const SDL_Rect rest{rect.x, y, rect.w, rect.y + rect.h - y};
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, r, g, b, a);
            SDL_RenderFillRect(renderer_, &rest);
            return true;
        }
        blend_flat_color(fill_pixels_.data(), pitch, band.w, band.h, *layout, r, g, b, a);
        SDL_UpdateTexture(target, &band, fill_pixels_.data(), pitch);
    }
    return true;
}

// Puts colour, alpha, blend mode and filter on the SDL texture before a draw. They stay on the
// texture from one draw to the next, so each pass sets them again rather than trusting what the
// last one left.
void Renderer::apply_texture_state(const Texture& texture, Color modulate, bool additive,
                                   TextureFilter filter, bool plain_copy, bool opaque_source) {
    SDL_Texture* t = texture.sdl();
    const Color c = additive ? excess(modulate) : clamped(modulate);
    SDL_SetTextureColorMod(t, c.r8(), c.g8(), c.b8());
    SDL_SetTextureAlphaMod(t, c.a8());
    // An opaque texture (or an opaque rectangle of one) drawn at full alpha needs no blending: a
    // plain (much faster) copy.
    // (Triangles always blend: their vertex colours may carry alpha, as feathered edges do.)
    const SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD
                                : (plain_copy && (opaque_source || texture.is_opaque()) && c.a8() == 255) ? SDL_BLENDMODE_NONE
                                                                                       : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(t, blend);
    const int mode = filter == TextureFilter::Linear ? int(SDL_ScaleModeLinear) : int(SDL_ScaleModeNearest);
    // The flush runs copies already queued with the old filter before it changes. It costs time,
    // so it is done only on a real change, and not for -1, where no filter has been applied
    // through here yet.
    if (texture.applied_scale_mode != mode) {
        if (texture.applied_scale_mode != -1) SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(t, SDL_ScaleMode(mode));
        texture.applied_scale_mode = mode;
    }
}

void Renderer::draw_texture(const Texture& texture, const Rect2& source, const Rect2& dest,
                            const Transform2D& xf, Color modulate, TextureFilter filter,
                            bool flip_h, bool flip_v) {
    // These cases return before recording, so a recorded texture command has an SDL texture, a
    // visible alpha and non-empty rectangles.
    if (!texture.sdl() || modulate.a <= 0.0f || dest.empty() || source.empty()) return;
    if (recording_) {
        recording_->add_texture(texture, source, dest, xf, modulate, filter, flip_h, flip_v);
        return;
    }
    const Transform2D m = view_ * xf;
    if (!m.is_axis_aligned()) {
        const float tw = float(texture.width()), th = float(texture.height());
        // Texture coordinates are fractions of the whole sheet: a cell at x 32, 32 wide, in a
        // sheet of 128 runs from 0.25 to 0.5.
        float u0 = source.position.x / tw, u1 = source.end().x / tw;
        float v0 = source.position.y / th, v1 = source.end().y / th;
        // Triangles have no flip argument, so the picture is turned over by swapping its
        // coordinates.
        if (flip_h) std::swap(u0, u1);
        if (flip_v) std::swap(v0, v1);
        const Vertex quad[4] = {{dest.position, Color::white(), {u0, v0}},
                                {{dest.end().x, dest.position.y}, Color::white(), {u1, v0}},
                                {dest.end(), Color::white(), {u1, v1}},
                                {{dest.position.x, dest.end().y}, Color::white(), {u0, v1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        draw_geometry(&texture, quad, 4, indices, 6, xf, modulate, filter);
        return;
    }
    const SnappedRect snapped = snap_rect(m, dest);
    // The snapped box is upright even under a negative scale, so the mirroring is handed over as a
    // flip. A flip that was already asked for cancels out.
    if (snapped.mirrored_x) flip_h = !flip_h;
    if (snapped.mirrored_y) flip_v = !flip_v;
    const PixelBox box = snapped.box;
    if (box.empty()) return;
    const SDL_Rect out{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    const PixelBox source_box = snap_source(source);
    const SDL_Rect src{source_box.x0, source_box.y0, source_box.x1 - source_box.x0, source_box.y1 - source_box.y0};
    const int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
    // A cell of a sheet may be opaque where the whole sheet is not.
    const bool atlas_cell = src.w < texture.width() || src.h < texture.height();
    // The first pass draws the clamped colour; the second, only for a modulate above 1, adds the
    // excess at the same place.
    for (int pass = 0; pass < (modulate.exceeds_one() ? 2 : 1); ++pass) {
        apply_texture_state(texture, modulate, pass == 1, filter, true,
                            pass == 0 && atlas_cell && texture.is_region_opaque(src.x, src.y, src.w, src.h));
        if (flip == 0)
            SDL_RenderCopy(renderer_, texture.sdl(), &src, &out);
        else
            SDL_RenderCopyEx(renderer_, texture.sdl(), &src, &out, 0.0, nullptr, SDL_RendererFlip(flip));
        ++(pass == 0 ? stats_.copies : stats_.extra_passes);
    }
}

void Renderer::draw_geometry(const Texture* texture, const Vertex* vertices, int vertex_count,
                             const int* indices, int index_count, const Transform2D& xf,
                             Color modulate, TextureFilter filter) {
    // Fewer than three vertices cannot make a triangle.
    if (vertex_count < 3 || modulate.a <= 0.0f) return;
    if (recording_) {
        recording_->add_geometry(texture, vertices, vertex_count, indices, index_count, xf, modulate, filter);
        return;
    }
    const Transform2D m = view_ * xf;
    // Needed before the pass, since a textured draw takes its modulate from the texture's state.
    // The plain_copy argument is false, which keeps blending on for vertex alpha.
    if (texture) apply_texture_state(*texture, modulate, false, filter, false);
    geometry_pass(texture, vertices, vertex_count, indices, index_count, m, modulate, false);
    if (modulate.exceeds_one()) {
        if (texture) apply_texture_state(*texture, modulate, true, filter, false);
        geometry_pass(texture, vertices, vertex_count, indices, index_count, m, modulate, true);
        ++stats_.extra_passes;
    }
    ++stats_.geometry;
}

void Renderer::geometry_pass(const Texture* texture, const Vertex* vertices, int vertex_count,
                             const int* indices, int index_count, const Transform2D& m,
                             Color modulate, bool additive) {
    // Kept between calls to save allocations. It can be overwritten by the next pass because SDL
    // copies the vertices when it queues them.
    thread_local std::vector<SDL_Vertex> converted;
    converted.resize(std::size_t(vertex_count));
    // A texture carries the modulate in its colour mod; plain triangles carry it per vertex.
    const Color tint = texture ? Color::white() : (additive ? excess(modulate) : clamped(modulate));
    for (int i = 0; i < vertex_count; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = m.xform(v.position);
        const Color c = v.color * tint;
        converted[std::size_t(i)] = SDL_Vertex{{p.x, p.y}, to_sdl(c), {v.uv.x, v.uv.y}};
    }
    if (!texture) {
        // Plain triangles blend through the renderer's draw blend mode.
        SDL_SetRenderDrawBlendMode(renderer_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    // Without indices the count must be 0, and SDL takes the vertices three at a time.
    SDL_RenderGeometry(renderer_, texture ? texture->sdl() : nullptr, converted.data(), vertex_count,
                       indices, indices ? index_count : 0);
}

// --- Replaying a recorded frame ------------------------------------------------------------

void Renderer::replay(const DrawList& list, std::size_t begin, std::size_t end) {
    // Recording is suspended for the replay and resumed at the end. Otherwise the draw methods
    // would append the commands to a list again instead of drawing them.
    DrawList* recording = recording_;
    recording_ = nullptr;
    // Draws that reach no pixel the clip leaves are not sent to SDL at all.
    const auto drawable = [&] {
        PixelBox box = clip_box(clip_);
        return damage_ ? box.intersection(*damage_) : box;
    };
    // Starts from the clip now in force. Clip commands ahead of `begin` are not run, so a caller
    // that starts in the middle has to set the matching clip first.
    PixelBox open = drawable();
    for (std::size_t i = begin; i < end && i < list.size(); ++i) {
        const DrawCommand& c = list.command(i);
        // Clip commands are exempt from the skipping: they have no bounds, and the draws after
        // them depend on them.
        if (c.kind != DrawCommand::Kind::Clip && !command_bounds(list, c).intersects(open)) continue;
        switch (c.kind) {
            case DrawCommand::Kind::Clip:
                set_clip(c.has_rect ? std::optional<Rect2>(c.rect) : std::nullopt);
                // The open area follows the clip, so it is worked out anew after each change.
                open = drawable();
                break;
            case DrawCommand::Kind::Fill: fill_rect(c.rect, c.xf, c.modulate); break;
            case DrawCommand::Kind::Texture:
                // The pointer is followed without a test; the textures a list has kept live only
                // until it is cleared, so it must not be cleared before its replay.
                draw_texture(*c.texture, c.rect, c.dest, c.xf, c.modulate, c.filter, c.flip_h, c.flip_v);
                break;
            case DrawCommand::Kind::Geometry:
                draw_geometry(c.texture, list.vertices(c), int(c.vertex_count), list.indices(c),
                              int(c.index_count), c.xf, c.modulate, c.filter);
                break;
        }
    }
    recording_ = recording;
}

// --- The window's pixels -------------------------------------------------------------------

namespace {

// The surface SDL's software renderer draws a window frame into, when the engine may copy it.
SDL_Surface* plain_window_surface(SDL_Renderer* renderer) {
    // While a render target is set, draws go there and the window's surface is not the current
    // output.
    if (SDL_GetRenderTarget(renderer)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    // The snapshot code copies whole 32-bit pixels straight from memory, so other pixel sizes and
    // surfaces that need locking are refused.
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4) return nullptr;
    int w = 0, h = 0;
    // If the sizes disagree, this surface is not the one the renderer is drawing into.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w != surface->w || h != surface->h) return nullptr;
    return surface;
}

}  // namespace

bool Renderer::can_snapshot_window() const { return surface_renderer_ && plain_window_surface(renderer_); }

bool Renderer::save_window_snapshot() {
    drop_window_snapshot();
    if (!surface_renderer_) return false;
    // Draws still in the queue would be missing from the copy.
    SDL_RenderFlush(renderer_);
    SDL_Surface* surface = plain_window_surface(renderer_);
    if (!surface) return false;
    const std::size_t row = std::size_t(surface->w);
    // Stored without padding, so row y starts at width * y whatever the surface's pitch; both
    // restore methods count on that.
    snapshot_.resize(row * std::size_t(surface->h));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(snapshot_.data() + row * std::size_t(y),
                    static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch, row * 4);
    snapshot_width_ = surface->w;
    snapshot_height_ = surface->h;
    return true;
}

bool Renderer::restore_window_snapshot() {
    if (snapshot_.empty() || !surface_renderer_) return false;
    // Must come before the copy: draws queued earlier would otherwise run later and cover the
    // restored pixels.
    SDL_RenderFlush(renderer_);
    SDL_Surface* surface = plain_window_surface(renderer_);
    // A snapshot fits only an output of the size it was taken from, so after a resize this reports
    // false and the frame has to be drawn anew.
    if (!surface || surface->w != snapshot_width_ || surface->h != snapshot_height_) return false;
    const std::size_t row = std::size_t(surface->w);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch,
                    snapshot_.data() + row * std::size_t(y), row * 4);
    return true;
}

// Restores one box of output pixels and leaves the rest of the window as it is, under the same
// conditions as the full restore.
bool Renderer::restore_window_snapshot(const PixelBox& box) {
    if (snapshot_.empty() || !surface_renderer_) return false;
    SDL_RenderFlush(renderer_);
    SDL_Surface* surface = plain_window_surface(renderer_);
    if (!surface || surface->w != snapshot_width_ || surface->h != snapshot_height_) return false;
    // Cut to the surface, so the copy stays within both buffers: x from -5 to 20 becomes 0 to 20,
    // which is 80 bytes a row.
    const PixelBox area = box.intersection({0, 0, surface->w, surface->h});
    // Nothing to copy counts as success; false is kept for a snapshot that cannot be used.
    if (area.empty()) return true;
    const std::size_t row = std::size_t(surface->w);
    const std::size_t bytes = std::size_t(area.x1 - area.x0) * 4;
    for (int y = area.y0; y < area.y1; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch + std::ptrdiff_t(area.x0) * 4,
                    snapshot_.data() + row * std::size_t(y) + std::size_t(area.x0), bytes);
    return true;
}

// Reads through SDL rather than from the surface, so it is not tied to the software renderer. SDL
// treats the output as invalid after a present, so it belongs before that call. It gives nullopt
// during an offscreen frame, whose pixels would be read instead of the window's.
std::optional<PixelImage> Renderer::read_window() {
    if (SDL_GetRenderTarget(renderer_)) return std::nullopt;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    PixelImage image(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.data(), w * 4) != 0)
        return std::nullopt;
    return image;
}

}  // namespace engine
