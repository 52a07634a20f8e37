// The breathing mesh: one column, a few rows, each row scaled about the bottom edge.
#include "shaders/beaver_idle.hpp"

#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace orvane {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr int ROWS = 6;
}  // namespace

QuadMesh beaver_idle_mesh(const engine::TexturedQuad& quad, bool breathing, double time) {
    QuadMesh mesh = make_quad_mesh(quad, 1, ROWS);
    if (!breathing) return mesh;
    // 0 → 1 → 0 over a breath: in, then out; smooth at both ends.
    const double breath = 0.5 - 0.5 * std::cos(2 * PI * time / BEAVER_BREATH_SECONDS);
    const float bottom = quad.dest.position.y + quad.dest.size.y;
    const float centre = quad.dest.position.x + quad.dest.size.x * 0.5f;
    for (int r = 0; r <= ROWS; ++r) {
        const double height = 1.0 - double(r) / ROWS;  // 0 at the feet, 1 at the top
        const double rise = BEAVER_BREATH_RISE * breath;
        // The sine is about 0 at the feet and the top and 1 halfway up, so the middle widens most.
        // At time 1.2 breath is 1 and row 3 has height 0.5, so swell is 0.02 and each side of a 96
        // wide quad moves out by 0.96.
        const double swell = BEAVER_BREATH_SWELL * breath * std::sin(PI * height);
        for (int c = 0; c <= 1; ++c) {
            engine::Vertex& v = mesh.at(c, r);
            // Every row has the same rise, so the stretch is even: at full breath the top of an 80
            // high quad goes up by 2.4, the middle by 1.2.
            v.position.y = float(bottom - (bottom - v.position.y) * (1.0 + rise));
            v.position.x = float(centre + (v.position.x - centre) * (1.0 + swell));
        }
    }
    return mesh;
}

void BeaverIdleEffect::draw_quad(engine::DrawContext& ctx, const engine::TexturedQuad& quad,
                                 const engine::Material& material) const {
    // The still branch dereferences the texture, so a quad without one must leave here.
    if (!quad.texture) return;
    if (!material.param_bool("breathing")) {
        ctx.plain_texture(*quad.texture, quad.source, quad.dest, quad.tint, quad.flip_h, quad.flip_v);
        return;
    }
    const QuadMesh mesh = beaver_idle_mesh(quad, true, ctx.time());
    // Flips and tint are not passed on: make_quad_mesh has already put them in the vertices.
    ctx.geometry(quad.texture, mesh.vertices.data(), int(mesh.vertices.size()), mesh.indices.data(),
                 int(mesh.indices.size()));
}

engine::MaterialRef make_beaver_idle_material() {
    // One effect object serves every material made here; the flag lives in the material, so each
    // can be switched by itself.
    static const auto effect = std::make_shared<const BeaverIdleEffect>();
    auto material = std::make_shared<engine::Material>(effect);
    material->set_param("breathing", false);
    return material;
}

}  // namespace orvane
