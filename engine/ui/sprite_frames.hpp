// Named animations of a sprite: each a list of frames (texture regions, usually cells of one
// sheet), a speed in frames per second, and whether it loops. Shared between sprites.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine {

struct SpriteAnimation {
    std::vector<TextureRegion> frames;
    double fps = 5.0;
    bool loop = true;
};

class SpriteFrames {
public:
    // Adds (or empties and resets) an animation.
    void add_animation(std::string name, double fps = 5.0, bool loop = true);
    void remove_animation(std::string_view name);
    bool has_animation(std::string_view name) const;
    std::vector<std::string> animation_names() const;
    void add_frame(std::string_view animation, TextureRegion frame);
    // The cell (column, row) of a sheet cut into cells of `cell` pixels.
    static TextureRegion cell(const TextureRef& sheet, int column, int row, Vec2 cell);

    // Null for an unknown animation.
    const SpriteAnimation* animation(std::string_view name) const;
    int frame_count(std::string_view name) const;
    void set_fps(std::string_view name, double fps);
    void set_loop(std::string_view name, bool loop);

private:
    std::map<std::string, SpriteAnimation, std::less<>> animations_;
};

using SpriteFramesRef = std::shared_ptr<SpriteFrames>;

}  // namespace engine
