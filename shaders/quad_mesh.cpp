// Grid meshes over textured quads.
#include "shaders/quad_mesh.hpp"

#include <algorithm>

namespace orvane {

QuadMesh make_quad_mesh(const engine::TexturedQuad& quad, int columns, int rows) {
    QuadMesh mesh;
    // At least one cell each way, so the divisions by columns and rows below are never by zero.
    mesh.columns = std::max(1, columns);
    mesh.rows = std::max(1, rows);
    // Source pixels are divided by the texture size to give uv: x 96 on a 192 wide texture becomes
    // 0.5.
    const float tw = quad.texture ? float(std::max(1, quad.texture->width())) : 1.0f;
    const float th = quad.texture ? float(std::max(1, quad.texture->height())) : 1.0f;
    const engine::Rect2& src = quad.source;
    const engine::Rect2& dst = quad.dest;
    mesh.vertices.reserve(std::size_t((mesh.columns + 1) * (mesh.rows + 1)));
    for (int r = 0; r <= mesh.rows; ++r) {
        const float fy = float(r) / float(mesh.rows);
        // A flip mirrors only the texture coordinate. Row 0 stays at the top of the destination,
        // so effects can move points by row whatever the flip.
        const float sy = quad.flip_v ? 1 - fy : fy;
        for (int c = 0; c <= mesh.columns; ++c) {
            const float fx = float(c) / float(mesh.columns);
            const float sx = quad.flip_h ? 1 - fx : fx;
            engine::Vertex v;
            v.position = {dst.position.x + dst.size.x * fx, dst.position.y + dst.size.y * fy};
            v.color = quad.tint;
            if (quad.texture)
                v.uv = {(src.position.x + src.size.x * sx) / tw, (src.position.y + src.size.y * sy) / th};
            mesh.vertices.push_back(v);
        }
    }
    mesh.indices.reserve(std::size_t(mesh.columns * mesh.rows * 6));
    const int stride = mesh.columns + 1;
    for (int r = 0; r < mesh.rows; ++r)
        for (int c = 0; c < mesh.columns; ++c) {
            const int i = r * stride + c;
            // Neighbouring cells share their corner points, so moving a point opens no gap. With 1
            // column the stride is 2 and the first cell gives the triangles 0, 1, 2 and 1, 3, 2.
            for (int k : {i, i + 1, i + stride, i + 1, i + stride + 1, i + stride}) mesh.indices.push_back(k);
        }
    return mesh;
}

}  // namespace orvane
