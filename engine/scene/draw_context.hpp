// What a node draws with: the renderer, the resources, and the node's place in the frame (its
// transform to logical pixels, its inherited modulate and texture filter, its material and
// the tree's virtual time). All draw calls take the node's own coordinates.
#pragma once

#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/material.hpp"

namespace engine {

class Resources;

class DrawContext {
public:
    DrawContext(Renderer& renderer, Resources* resources, const Transform2D& transform, Color modulate,
                TextureFilter filter, const Material* material, double time)
        : renderer_(renderer), resources_(resources), transform_(transform), modulate_(modulate),
          filter_(filter), material_(material), time_(time) {}

    Renderer& renderer() { return renderer_; }
    Resources* resources() { return resources_; }
    const Transform2D& transform() const { return transform_; }
    Color modulate() const { return modulate_; }
    TextureFilter filter() const { return filter_; }
    const Material* material() const { return material_; }
    double time() const { return time_; }

    void rect(const Rect2& rect, Color color);
    // A texture region stretched over `dest`, through the material's effect when there is one.
    void texture(const TextureRegion& region, const Rect2& dest, Color tint = Color::white(),
                 bool flip_h = false, bool flip_v = false);
    void texture_source(const Texture& texture, const Rect2& source, const Rect2& dest,
                        Color tint = Color::white(), bool flip_h = false, bool flip_v = false);
    // The same without the material (what effects and text use).
    void plain_texture(const Texture& texture, const Rect2& source, const Rect2& dest,
                       Color tint = Color::white(), bool flip_h = false, bool flip_v = false);
    // Triangles in the node's coordinates; `indices` may be null.
    void geometry(const Texture* texture, const Vertex* vertices, int vertex_count, const int* indices,
                  int index_count, Color tint = Color::white());
    // A text texture (FontCache::text_texture) at its own pixel size, its top-left at a
    // whole-pixel `position`.
    void text(const Texture& text, Vec2 position);

    // A context for drawing under an extra local transform (the node's sub-parts).
    DrawContext transformed(const Transform2D& local) const {
        DrawContext copy = *this;
        copy.transform_ = transform_ * local;
        return copy;
    }

private:
    Renderer& renderer_;
    Resources* resources_;
    Transform2D transform_;
    Color modulate_;
    TextureFilter filter_;
    const Material* material_;
    double time_;
};

}  // namespace engine
