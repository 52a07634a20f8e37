// Recording draw calls.
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <cstring>

namespace engine {


// Records drawing as a flat list of commands instead of performing it. Each add method appends one
// DrawCommand in call order; geometry also copies its vertices and indices into shared arrays,
// where the command finds them by offset and count. Commands hold textures as raw pointers, and
// keep stores a reference beside them that lasts until clear. The box helpers treat an empty box
// as adding nothing to a union.
PixelBox PixelBox::united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::intersection(const PixelBox& o) const {
    const PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Boxes apart give crossed edges: x from 0 to 10 against 20 to 30 yields x0 = 20 and x1 = 10.
    // The default box is returned instead.
    return r.empty() ? PixelBox{} : r;
}

void DrawList::clear() {
    // The four lists go together, since commands hold offsets into the arrays and pointers to the
    // kept textures.
    commands_.clear();
    kept_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::keep(const Texture& texture) {
    // Consecutive draws often share a texture: one reference for the run of them.
    if (!kept_.empty() && kept_.back().get() == &texture) return;
    // A texture that no shared_ptr owns gives null here and is not kept; its owner must then keep
    // it alive for as long as the command is used.
    std::shared_ptr<const Texture> ref = texture.weak_from_this().lock();
    if (ref) kept_.push_back(std::move(ref));
}

void DrawList::add_clip(const std::optional<Rect2>& clip) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clip;
    // A missing clip is recorded as a command too, and has_rect tells it from an empty rectangle.
    c.has_rect = clip.has_value();
    if (clip) c.rect = *clip;
    commands_.push_back(c);
}

void DrawList::add_fill(const Rect2& rect, const Transform2D& xf, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.rect = rect;
    c.xf = xf;
    c.modulate = color;
    commands_.push_back(c);
}

void DrawList::add_texture(const Texture& texture, const Rect2& source, const Rect2& dest, const Transform2D& xf,
                           Color modulate, TextureFilter filter, bool flip_h, bool flip_v) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Texture;
    c.texture = &texture;
    c.texture_serial = texture.serial();
    keep(texture);
    c.rect = source;
    c.dest = dest;
    c.xf = xf;
    c.modulate = modulate;
    c.filter = filter;
    c.flip_h = flip_h;
    c.flip_v = flip_v;
    commands_.push_back(c);
}

void DrawList::add_geometry(const Texture* texture, const Vertex* vertices, int vertex_count, const int* indices,
                            int index_count, const Transform2D& xf, Color modulate, TextureFilter filter) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    c.texture_serial = texture ? texture->serial() : 0;
    if (texture) keep(*texture);
    c.xf = xf;
    c.modulate = modulate;
    c.filter = filter;
    // Taken before the insertion: with 4 vertices stored already, first_vertex is 4. The indices
    // are copied unshifted, so they stay as the caller numbered them and do not include this
    // offset.
    c.first_vertex = std::uint32_t(vertices_.size());
    // A negative count becomes 0, so nothing is copied, though the command is still recorded.
    c.vertex_count = std::uint32_t(vertex_count > 0 ? vertex_count : 0);
    vertices_.insert(vertices_.end(), vertices, vertices + c.vertex_count);
    c.has_indices = indices != nullptr && index_count > 0;
    if (c.has_indices) {
        c.first_index = std::uint32_t(indices_.size());
        c.index_count = std::uint32_t(index_count);
        indices_.insert(indices_.end(), indices, indices + index_count);
    }
    commands_.push_back(c);
}

}  // namespace engine
