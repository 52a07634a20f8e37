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
// Over a quad that spans one cell, 48 grid rows share 9 crests, about 5.3 rows a wave. More bands
// without more WATER_ROWS would sample the sine too coarsely.
constexpr double BANDS_PER_CELL = 9;   // wave crests down one cell
constexpr double WAVE_SPEED = 1.7;     // radians a second
constexpr float SHIMMER = 0.07f;       // darkening between crests, at full strength

// Needs a < b, since their difference is the divisor. Outside that range the result is exactly 0
// or 1.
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
    // The fraction within the cell makes both atlas rows behave alike: y = 0.8 gives 1.6, so 0.6
    // down the lower cell and a strength of about 0.65.
    const double cell_y = atlas_point.y * ATLAS_ROWS - std::floor(atlas_point.y * ATLAS_ROWS);
    return float(smoothstep(0.42, 0.72, cell_y));
}

QuadMesh purification_water_mesh(const engine::TexturedQuad& quad, const WaterParams& params) {
    QuadMesh mesh = make_quad_mesh(quad, WATER_COLUMNS, WATER_ROWS);
    // Without a texture there is no pixel size to scale the sway by, so the grid is returned
    // unswayed.
    if (!quad.texture) return mesh;
    const float tw = float(std::max(1, quad.texture->width()));
    const float th = float(std::max(1, quad.texture->height()));
    const engine::Rect2 src_uv({quad.source.position.x / tw, quad.source.position.y / th},
                               {quad.source.size.x / tw, quad.source.size.y / th});
    // Phase 0 freezes the waves but does not flatten them: still water keeps its bent texture and
    // its shading.
    const double phase = params.moving ? params.scene_time * WAVE_SPEED : 0.0;
    const float sway_uv = WATER_SWAY_PIXELS / tw;
    for (engine::Vertex& v : mesh.vertices) {
        const engine::Vec2 atlas{v.uv.x * params.atlas_uv_scale.x + params.atlas_uv_offset.x,
                                 v.uv.y * params.atlas_uv_scale.y + params.atlas_uv_offset.y};
        const float strength = water_strength(atlas);
        // Skipped vertices stay bit for bit equal to the plain grid, which the exact comparisons
        // in draw_quad rely on to find still rows.
        if (strength <= 0) continue;
        const double cell_y = atlas.y * ATLAS_ROWS;
        const double cell_x = atlas.x * ATLAS_COLUMNS;
        // Growing phase moves the crests towards larger y. The cell_x term slants them, by 1.3
        // radians across one cell.
        const double wave = std::sin(2 * PI * BANDS_PER_CELL * cell_y + 1.3 * cell_x - phase);
        // The clamp keeps the sway inside the quad's own source, so a cell cut from the atlas
        // never samples its neighbour.
        v.uv.x = std::clamp(v.uv.x + float(wave) * sway_uv * strength, src_uv.position.x,
                            src_uv.position.x + src_uv.size.x);
        // At full strength the factor runs from 1 on a crest (wave 1) to 0.93 in a trough (wave
        // -1). Alpha is left alone.
        const float light = 1.0f - SHIMMER * strength * float(0.5 - 0.5 * wave);
        v.color.r *= light;
        v.color.g *= light;
        v.color.b *= light;
    }
    return mesh;
}

// The mesh drawn as plain copies, one per cell: each cell's source moved sideways by the mean
// sway of its corners and tinted by their mean light. At the station's 1:1 size the sway is a
// pixel or two, so this is what the triangles would show, but an opaque picture copies without
// blending. The still rows of the upper picture are copied in one piece.
void PurificationWaterEffect::draw_quad(engine::DrawContext& ctx, const engine::TexturedQuad& quad,
                                        const engine::Material& material) const {
    if (!quad.texture) return;
    // Built with the same grid size as the swayed mesh, so equal indices name the same vertex and
    // their difference is the effect alone.
    const QuadMesh base = make_quad_mesh(quad, WATER_COLUMNS, WATER_ROWS);
    const QuadMesh mesh = purification_water_mesh(quad, WaterParams::from(material));
    const float tw = float(std::max(1, quad.texture->width()));
    const float th = float(std::max(1, quad.texture->height()));
    // A row of cells is still only if the vertices on both its edges are unchanged. Red stands for
    // all three channels, which share one light factor.
    const auto still = [&](int row) {
        for (int c = 0; c <= WATER_COLUMNS; ++c)
            for (int r : {row, row + 1}) {
                const engine::Vertex& a = base.at(c, r);
                const engine::Vertex& b = mesh.at(c, r);
                if (a.uv.x != b.uv.x || a.color.r != b.color.r) return false;
            }
        return true;
    };
    const auto source_of = [&](const engine::Vertex& a, const engine::Vertex& b, float shift) {
        const float x0 = std::min(a.uv.x, b.uv.x) * tw, x1 = std::max(a.uv.x, b.uv.x) * tw;
        const float y0 = std::min(a.uv.y, b.uv.y) * th, y1 = std::max(a.uv.y, b.uv.y) * th;
        float x = x0 + shift * tw;
        // The whole cell must fit in the source: with a source 100 wide from 0, a 25 wide cell at
        // 75 cannot shift right. The inner max keeps the upper bound from falling below the lower
        // one.
        x = std::clamp(x, quad.source.position.x, std::max(quad.source.position.x, quad.source.end().x - (x1 - x0)));
        return engine::Rect2(x, y0, x1 - x0, y1 - y0);
    };
    const auto dest_of = [](const engine::Vertex& a, const engine::Vertex& b) {
        const float x0 = std::min(a.position.x, b.position.x), y0 = std::min(a.position.y, b.position.y);
        return engine::Rect2(x0, y0, std::max(a.position.x, b.position.x) - x0, std::max(a.position.y, b.position.y) - y0);
    };
    int row = 0;
    while (row < WATER_ROWS) {
        if (still(row)) {
            // Here end is one past the last still row, and also the index of the vertex row along
            // the bottom edge of the run.
            int end = row + 1;
            while (end < WATER_ROWS && still(end)) ++end;
            const engine::Vertex& a = base.at(0, row);
            const engine::Vertex& b = base.at(WATER_COLUMNS, end);
            ctx.plain_texture(*quad.texture, source_of(a, b, 0), dest_of(a, b), quad.tint, quad.flip_h, quad.flip_v);
            row = end;
            continue;
        }
        for (int c = 0; c < WATER_COLUMNS; ++c) {
            float shift = 0, light = 0;
            for (int dc = 0; dc <= 1; ++dc)
                for (int dr = 0; dr <= 1; ++dr) {
                    shift += mesh.at(c + dc, row + dr).uv.x - base.at(c + dc, row + dr).uv.x;
                    // Dividing by the unlit red leaves just the light factor, which is then
                    // applied to the quad's tint once.
                    light += mesh.at(c + dc, row + dr).color.r / std::max(1e-6f, base.at(c + dc, row + dr).color.r);
                }
            const float mean = light / 4;
            const engine::Color tint(quad.tint.r * mean, quad.tint.g * mean, quad.tint.b * mean, quad.tint.a);
            const engine::Vertex& a = base.at(c, row);
            const engine::Vertex& b = base.at(c + 1, row + 1);
            ctx.plain_texture(*quad.texture, source_of(a, b, shift / 4), dest_of(a, b), tint, quad.flip_h, quad.flip_v);
        }
        ++row;
    }
}

engine::MaterialRef make_purification_water_material() {
    // One stateless effect is shared by all these materials, while each call makes a new material
    // with its own parameters.
    static const auto effect = std::make_shared<const PurificationWaterEffect>();
    auto material = std::make_shared<engine::Material>(effect);
    material->set_param("atlas_uv_scale", engine::Vec2{1, 1});
    material->set_param("atlas_uv_offset", engine::Vec2{0, 0});
    material->set_param("moving", false);
    material->set_param("scene_time", 0.0);
    return material;
}

}  // namespace orvane
