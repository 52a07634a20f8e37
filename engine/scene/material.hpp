// A node's material slot: a mesh effect with named parameters (bool, real, pair of reals). The
// effect replaces the plain textured-quad draw of the node that carries the material with its
// own geometry (SDL_RenderGeometry), reading the parameters and the tree's virtual time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class DrawContext;
class Material;

using MaterialParam = std::variant<bool, double, Vec2>;

// One textured quad a node is about to draw, in the node's own coordinates.
struct TexturedQuad {
    const Texture* texture = nullptr;
    Rect2 source;  // in the texture's pixels
    Rect2 dest;
    Color tint = Color::white();
    bool flip_h = false;
    bool flip_v = false;
};

class MeshEffect {
public:
    virtual ~MeshEffect() = default;
    virtual const char* name() const = 0;
    // Draws `quad` in place of the plain draw. Draw through ctx.plain_* calls (or ctx.geometry),
    // which apply the node's transform and modulate and do not call the effect again.
    virtual void draw_quad(DrawContext& ctx, const TexturedQuad& quad, const Material& material) const = 0;
};

class Material {
public:
    explicit Material(std::shared_ptr<const MeshEffect> effect = nullptr) : effect_(std::move(effect)) {}

    const MeshEffect* effect() const { return effect_.get(); }
    void set_effect(std::shared_ptr<const MeshEffect> effect) { effect_ = std::move(effect); }

    void set_param(std::string name, MaterialParam value) { params_[std::move(name)] = value; }
    const MaterialParam* param(std::string_view name) const;
    bool param_bool(std::string_view name, bool fallback = false) const;
    double param_real(std::string_view name, double fallback = 0.0) const;
    Vec2 param_pair(std::string_view name, Vec2 fallback = {}) const;
    const std::map<std::string, MaterialParam, std::less<>>& params() const { return params_; }

private:
    std::shared_ptr<const MeshEffect> effect_;
    std::map<std::string, MaterialParam, std::less<>> params_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
