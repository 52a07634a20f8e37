// The water mesh: sideways sway of the texture coordinates in bands, keyed to the atlas.
#include "scripts/purification_water_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace orvane {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr float ATLAS_COLUMNS = 3;
constexpr float ATLAS_ROWS = 2;
constexpr double BANDS_PER_CELL = 9;   // wave crests down one cell
constexpr double WAVE_SPEED = 1.7;     // radians a second
constexpr float SHIMMER = 0.07f;       // darkening between crests, at full strength

double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace

WaterParams WaterParams::from(const engine::Material& material) {
    WaterParams p;
    p.atlas_uv_scale = material.param_pair("atlas_uv_scale", {1, 1});
    p.atlas_uv_offset = material.param_pair("atlas_uv_offset", {0, 0});
    p.moving = material.param_bool("moving");
    p.scene_time = material.param_real("scene_time");
    return p;
}

float water_strength(engine::Vec2 atlas_point) {
    const double cell_y = atlas_point.y * ATLAS_ROWS - std::floor(atlas_point.y * ATLAS_ROWS);
    return float(smoothstep(0.42, 0.72, cell_y));
}

QuadMesh purification_water_mesh(const engine::TexturedQuad& quad, const WaterParams& params) {
    QuadMesh mesh = make_quad_mesh(quad, WATER_COLUMNS, WATER_ROWS);
    if (!quad.texture) return mesh;
    const float tw = float(std::max(1, quad.texture->width()));
    const float th = float(std::max(1, quad.texture->height()));
    const engine::Rect2 src_uv({quad.source.position.x / tw, quad.source.position.y / th},
                               {quad.source.size.x / tw, quad.source.size.y / th});
    const double phase = params.moving ? params.scene_time * WAVE_SPEED : 0.0;
    const float sway_uv = WATER_SWAY_PIXELS / tw;
    for (engine::Vertex& v : mesh.vertices) {
        const engine::Vec2 atlas{v.uv.x * params.atlas_uv_scale.x + params.atlas_uv_offset.x,
                                 v.uv.y * params.atlas_uv_scale.y + params.atlas_uv_offset.y};
        const float strength = water_strength(atlas);
        if (strength <= 0) continue;
        const double cell_y = atlas.y * ATLAS_ROWS;
        const double cell_x = atlas.x * ATLAS_COLUMNS;
        const double wave = std::sin(2 * PI * BANDS_PER_CELL * cell_y + 1.3 * cell_x - phase);
        v.uv.x = std::clamp(v.uv.x + float(wave) * sway_uv * strength, src_uv.position.x,
                            src_uv.position.x + src_uv.size.x);
        const float light = 1.0f - SHIMMER * strength * float(0.5 - 0.5 * wave);
        v.color.r *= light;
        v.color.g *= light;
        v.color.b *= light;
    }
    return mesh;
}

void PurificationWaterEffect::draw_quad(engine::DrawContext& ctx, const engine::TexturedQuad& quad,
                                        const engine::Material& material) const {
    if (!quad.texture) return;
    const QuadMesh mesh = purification_water_mesh(quad, WaterParams::from(material));
    ctx.geometry(quad.texture, mesh.vertices.data(), int(mesh.vertices.size()), mesh.indices.data(),
                 int(mesh.indices.size()));
}

engine::MaterialRef make_purification_water_material() {
    static const auto effect = std::make_shared<const PurificationWaterEffect>();
    auto material = std::make_shared<engine::Material>(effect);
    material->set_param("atlas_uv_scale", engine::Vec2{1, 1});
    material->set_param("atlas_uv_offset", engine::Vec2{0, 0});
    material->set_param("moving", false);
    material->set_param("scene_time", 0.0);
    return material;
}

}  // namespace orvane
