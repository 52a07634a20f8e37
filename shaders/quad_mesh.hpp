// A textured quad cut into a grid of triangles, the base geometry of the mesh effects: each
// effect moves the grid's points or their texture coordinates, then draws it in one
// SDL_RenderGeometry call.
#pragma once

#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/scene/material.hpp"

namespace orvane {

struct QuadMesh {
    int columns = 1;
    int rows = 1;
    // (columns + 1) × (rows + 1) points, row by row from the quad's top; uv over the whole
    // texture, flips applied.
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;  // two triangles per cell

    engine::Vertex& at(int column, int row) { return vertices[std::size_t(row * (columns + 1) + column)]; }
    const engine::Vertex& at(int column, int row) const {
        return vertices[std::size_t(row * (columns + 1) + column)];
    }
};

// The grid over `quad` (its destination in the node's coordinates), every point tinted by the
// quad's tint. A quad without a texture gives plain positions and uv 0.
QuadMesh make_quad_mesh(const engine::TexturedQuad& quad, int columns, int rows);

}  // namespace orvane
