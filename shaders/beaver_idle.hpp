// "beaver_idle": the breathing of a beaver standing idle on a single frame. While the material's
// bool "breathing" is true the frame swells and settles about its bottom edge (the feet stay
// put): a little taller and, at the chest, a little wider, on a slow cycle of the tree's virtual
// time. While it is false the frame is drawn still, as a plain quad.
#pragma once

#include <memory>

#include "engine/scene/material.hpp"
#include "shaders/quad_mesh.hpp"

namespace orvane {

inline constexpr const char* BEAVER_IDLE_EFFECT = "beaver_idle";
inline constexpr double BEAVER_BREATH_SECONDS = 2.4;   // one breath
inline constexpr double BEAVER_BREATH_RISE = 0.03;     // of the frame's height, at the top
inline constexpr double BEAVER_BREATH_SWELL = 0.02;    // of the frame's width, at mid-height

class BeaverIdleEffect final : public engine::MeshEffect {
public:
    const char* name() const override { return BEAVER_IDLE_EFFECT; }
    void draw_quad(engine::DrawContext& ctx, const engine::TexturedQuad& quad,
                   const engine::Material& material) const override;
};

// The breathing mesh of `quad` at `time` seconds (the plain grid when not breathing).
QuadMesh beaver_idle_mesh(const engine::TexturedQuad& quad, bool breathing, double time);

// A material carrying the effect, "breathing" false.
engine::MaterialRef make_beaver_idle_material();

}  // namespace orvane
