// "purification_water": the moving water over the station picture. The picture is cut into a
// grid whose texture coordinates sway sideways in bands, strongest in the lower part of the
// picture where the river runs, with a faint shimmer of light. It works in the coordinates of
// the whole stage atlas (3 × 2 cells): "atlas_uv_scale" and "atlas_uv_offset" place the drawn
// image in that layout (a stage's own image: (1/3, 1/2) and its cell's corner; a cell cut from
// the atlas itself: (1, 1) and (0, 0)), so a stage ripples alike from either source. The waves
// follow "scene_time" (seconds) while "moving" is true; while it is false the water stands
// still, whatever the time. The grid is drawn as one plain copy per cell (its source moved by
// the cell's sway, tinted by its light) and the still rows as one copy: at the station's 1:1
// size that is what triangles would show, without the software renderer's blended triangles.
#pragma once

#include "engine/render/geometry.hpp"
#include "engine/scene/material.hpp"
#include "shaders/quad_mesh.hpp"

namespace orvane {

inline constexpr const char* PURIFICATION_WATER_EFFECT = "purification_water";
inline constexpr float WATER_SWAY_PIXELS = 1.5f;  // in the drawn image's own pixels
inline constexpr int WATER_COLUMNS = 4;
inline constexpr int WATER_ROWS = 48;

struct WaterParams {
    engine::Vec2 atlas_uv_scale{1, 1};
    engine::Vec2 atlas_uv_offset{0, 0};
    bool moving = false;
    double scene_time = 0;
    static WaterParams from(const engine::Material& material);
};

class PurificationWaterEffect final : public engine::MeshEffect {
public:
    const char* name() const override { return PURIFICATION_WATER_EFFECT; }
    void draw_quad(engine::DrawContext& ctx, const engine::TexturedQuad& quad,
                   const engine::Material& material) const override;
};

// How strongly the water moves at a point of the atlas (0 to 1): nothing in the upper part of
// a stage's cell, rising to full in its lower part.
float water_strength(engine::Vec2 atlas_point);
QuadMesh purification_water_mesh(const engine::TexturedQuad& quad, const WaterParams& params);

// A material carrying the effect: atlas cell parameters, still, time 0.
engine::MaterialRef make_purification_water_material();

}  // namespace orvane
