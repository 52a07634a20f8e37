// A recorded frame: the renderer's draw calls kept as data, so that a frame can be compared with
// the one before it (a picture that did not change need not be drawn again) and executed later,
// whole or from any command on. Textures are referred to by pointer for the executing and by
// serial for the comparing (Renderer::drawn_fingerprint): a texture's pixels never change once
// it is made, so equal serials and equal arguments draw equal pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // 0..1 over the whole texture
};

// A rectangle of output pixels, [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool contains(const PixelBox& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
    PixelBox united(const PixelBox& o) const;
    PixelBox intersection(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// One step of the fingerprints frames are compared by.
inline std::uint64_t mix_print(std::uint64_t h, std::uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

struct DrawCommand {
    enum class Kind : std::uint8_t { Clip, Fill, Texture, Geometry };
    Kind kind = Kind::Clip;
    bool has_rect = false;  // Clip: false lifts the clip
    bool flip_h = false;
    bool flip_v = false;
    bool has_indices = false;
    TextureFilter filter = TextureFilter::Linear;
    const Texture* texture = nullptr;  // Texture; Geometry (null for plain triangles)
    std::uint64_t texture_serial = 0;
    Rect2 rect;    // Clip: the clip; Fill: the rectangle; Texture: the source
    Rect2 dest;    // Texture: the destination
    Transform2D xf;
    Color modulate;
    std::uint32_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
};

class DrawList {
public:
    void clear();
    void add_clip(const std::optional<Rect2>& clip);
    void add_fill(const Rect2& rect, const Transform2D& xf, Color color);
    void add_texture(const Texture& texture, const Rect2& source, const Rect2& dest, const Transform2D& xf,
                     Color modulate, TextureFilter filter, bool flip_h, bool flip_v);
    void add_geometry(const Texture* texture, const Vertex* vertices, int vertex_count, const int* indices,
                      int index_count, const Transform2D& xf, Color modulate, TextureFilter filter);

    std::size_t size() const { return commands_.size(); }
    const DrawCommand& command(std::size_t i) const { return commands_[i]; }
    const Vertex* vertices(const DrawCommand& c) const { return vertices_.data() + c.first_vertex; }
    const int* indices(const DrawCommand& c) const {
        return c.has_indices ? indices_.data() + c.first_index : nullptr;
    }

private:
    void keep(const Texture& texture);

    std::vector<DrawCommand> commands_;
    std::vector<std::shared_ptr<const Texture>> kept_;  // alive until the list is cleared
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
