// Playing sprite animations.
#include "engine/ui/animated_sprite.hpp"

#include <algorithm>

#include "engine/scene/draw_context.hpp"

namespace engine {

// Advances a frame index through a named animation as time passes and draws the region that index
// selects. process() collects time in elapsed_ and spends it in whole frame steps, while draw()
// and frame_rect() read the result through current_frame(). The animation is looked up by name at
// each use, so a missing frame set or unknown name simply yields no region.
AnimatedSprite::AnimatedSprite(std::string name) : Node(std::move(name)) { set_process(true); }

void AnimatedSprite::set_sprite_frames(SpriteFramesRef frames) {
    frames_ = std::move(frames);
    frame_ = 0;
    elapsed_ = 0;
    queue_redraw();
}

bool AnimatedSprite::has_animation(std::string_view name) const { return frames_ && frames_->has_animation(name); }

void AnimatedSprite::set_animation(std::string_view name) {
    if (name == animation_) return;
    animation_.assign(name);
    frame_ = 0;
    elapsed_ = 0;
    queue_redraw();
    animation_changed.emit();
}

void AnimatedSprite::play(std::string_view animation) {
    if (!animation.empty()) set_animation(animation);
    playing_ = true;
}

void AnimatedSprite::pause() { playing_ = false; }

void AnimatedSprite::stop() {
    playing_ = false;
    set_frame(0);
}

int AnimatedSprite::frame_count() const { return frames_ ? frames_->frame_count(animation_) : 0; }

// The time into the frame is reset even when the index stays the same, but only a real change
// emits frame_changed. With 5 frames, 9 becomes 4; with no frames, any value becomes 0.
void AnimatedSprite::set_frame(int frame) {
    const int count = frame_count();
    const int bounded = count > 0 ? std::clamp(frame, 0, count - 1) : 0;
    elapsed_ = 0;
    if (bounded == frame_) return;
    frame_ = bounded;
    queue_redraw();
    frame_changed.emit();
}

const TextureRegion* AnimatedSprite::current_frame() const {
    const SpriteAnimation* a = frames_ ? frames_->animation(animation_) : nullptr;
    if (!a || a->frames.empty()) return nullptr;
    return &a->frames[std::size_t(std::clamp(frame_, 0, int(a->frames.size()) - 1))];
}

Rect2 AnimatedSprite::frame_rect() const {
    const TextureRegion* region = current_frame();
    if (!region) return {};
    const Vec2 s = region->size();
    return Rect2((centered_ ? s * -0.5f : Vec2{}) + offset_, s);
}

void AnimatedSprite::process(double delta) {
    if (!playing_) return;
    const SpriteAnimation* a = frames_ ? frames_->animation(animation_) : nullptr;
    if (!a || a->frames.empty() || a->fps <= 0 || speed_ <= 0) return;
    // At 10 fps and speed 2 a step is 0.05 s, so a delta of 0.12 moves two frames and leaves 0.02
    // in elapsed_. The check above keeps the divisor positive.
    const double step = 1.0 / (a->fps * speed_);
    elapsed_ += delta;
    const int count = int(a->frames.size());
    // Long steps skip frames; the loop is bounded by the frames the step covers.
    while (elapsed_ >= step && playing_) {
        elapsed_ -= step;
        if (frame_ + 1 < count) {
            ++frame_;
            frame_changed.emit();
        } else if (a->loop) {
            frame_ = 0;
            frame_changed.emit();
            animation_looped.emit();
        } else {
            playing_ = false;
            // playing_ is cleared before the signal goes out, so a handler that calls play() is
            // not overridden afterwards.
            elapsed_ = 0;
            animation_finished.emit();
        }
        queue_redraw();
        // A handler may have switched the animation: re-read it.
        a = frames_ ? frames_->animation(animation_) : nullptr;
        if (!a || a->frames.empty()) break;
    }
}

void AnimatedSprite::draw(DrawContext& ctx) {
    const TextureRegion* region = current_frame();
    if (!region || !region->valid()) return;
    ctx.texture(*region, frame_rect(), Color::white(), flip_h_, flip_v_);
}

}  // namespace engine
