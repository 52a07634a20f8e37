// Draw calls in a node's own coordinates.
#include "engine/scene/draw_context.hpp"

#include <cmath>

namespace engine {

// Forwards draw calls to the renderer with the node's transform, modulate and filter filled in.
// Texture draws first pass texture_source, where a material's effect can take the whole quad over;
// plain_texture is the end of the path without one. Rectangles, geometry and text do not consult
// the material.
void DrawContext::rect(const Rect2& rect, Color color) {
    renderer_.fill_rect(rect, transform_, color * modulate_);
}

void DrawContext::texture(const TextureRegion& region, const Rect2& dest, Color tint, bool flip_h, bool flip_v) {
    if (!region.texture) return;
    texture_source(*region.texture, region.source_rect(), dest, tint, flip_h, flip_v);
}

void DrawContext::texture_source(const Texture& texture, const Rect2& source, const Rect2& dest,
                                 Color tint, bool flip_h, bool flip_v) {
    if (material_ && material_->effect()) {
        // The quad carries the bare tint: plain_texture and geometry multiply modulate_ in
        // themselves, so doing it here as well would apply it twice when the effect draws through
        // them.
        const TexturedQuad quad{&texture, source, dest, tint, flip_h, flip_v};
        material_->effect()->draw_quad(*this, quad, *material_);
        return;
    }
    plain_texture(texture, source, dest, tint, flip_h, flip_v);
}

void DrawContext::plain_texture(const Texture& texture, const Rect2& source, const Rect2& dest,
                                Color tint, bool flip_h, bool flip_v) {
    renderer_.draw_texture(texture, source, dest, transform_, tint * modulate_, filter_, flip_h, flip_v);
}

void DrawContext::geometry(const Texture* texture, const Vertex* vertices, int vertex_count,
                           const int* indices, int index_count, Color tint) {
    renderer_.draw_geometry(texture, vertices, vertex_count, indices, index_count, transform_,
                            tint * modulate_, filter_);
}

void DrawContext::text(const Texture& text, Vec2 position) {
    // Whole-pixel positions keep the glyphs sharp.
    const Vec2 at{std::round(position.x), std::round(position.y)};
    // Source and destination have the same size, so only transform_ can scale the text. A position
    // of (10.4, 3.6) has become (10, 4) by now.
    renderer_.draw_texture(text, Rect2({0, 0}, text.size()), Rect2(at, text.size()), transform_, modulate_, filter_);
}

}  // namespace engine
