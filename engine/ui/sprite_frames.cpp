// Animation tables.
#include "engine/ui/sprite_frames.hpp"

namespace engine {

// Stores animations in a map keyed by name. An unknown name reads as null or 0 and the setters
// ignore it, but add_frame creates the animation with default speed and looping. Call
// add_animation before add_frame for the same name: called afterwards, it replaces the entry and
// drops its frames.
void SpriteFrames::add_animation(std::string name, double fps, bool loop) {
    animations_[std::move(name)] = SpriteAnimation{{}, fps, loop};
}

void SpriteFrames::remove_animation(std::string_view name) {
    auto found = animations_.find(name);
    if (found != animations_.end()) animations_.erase(found);
}

bool SpriteFrames::has_animation(std::string_view name) const { return animations_.find(name) != animations_.end(); }

// The names come in the map's sorted order, not the order they were added.
std::vector<std::string> SpriteFrames::animation_names() const {
    std::vector<std::string> names;
    for (const auto& [name, animation] : animations_) names.push_back(name);
    return names;
}

void SpriteFrames::add_frame(std::string_view animation, TextureRegion frame) {
    auto found = animations_.find(animation);
    if (found == animations_.end()) found = animations_.emplace(std::string(animation), SpriteAnimation{}).first;
    found->second.frames.push_back(std::move(frame));
}

TextureRegion SpriteFrames::cell(const TextureRef& sheet, int column, int row, Vec2 cell) {
    // Cell (2, 1) of 32 by 16 cells starts at (64, 16).
    return TextureRegion(sheet, Rect2(float(column) * cell.x, float(row) * cell.y, cell.x, cell.y));
}

// The pointer leads into the map: adding other animations leaves it valid, removing this one does
// not.
const SpriteAnimation* SpriteFrames::animation(std::string_view name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : &found->second;
}

int SpriteFrames::frame_count(std::string_view name) const {
    const SpriteAnimation* a = animation(name);
    return a ? int(a->frames.size()) : 0;
}

void SpriteFrames::set_fps(std::string_view name, double fps) {
    auto found = animations_.find(name);
    if (found != animations_.end()) found->second.fps = fps;
}

void SpriteFrames::set_loop(std::string_view name, bool loop) {
    auto found = animations_.find(name);
    if (found != animations_.end()) found->second.loop = loop;
}

}  // namespace engine
