// A sprite playing named animations (SpriteFrames) at their frame rates, centred on its
// position by default. play() starts or resumes, pause() holds the current frame, stop() holds
// and rewinds; a looping animation wraps, a one-shot one stops on its last frame and emits
// animation_finished. Changing the animation emits animation_changed. An animation without
// frames, or none at all, draws nothing and never fails. Its frame draw goes through the node's
// material, so a mesh effect (a breathing idle) can take it over.
#pragma once

#include "engine/scene/node.hpp"
#include "engine/ui/sprite_frames.hpp"

namespace engine {

class AnimatedSprite : public Node {
public:
    explicit AnimatedSprite(std::string name = {});
    const char* type_name() const override { return "AnimatedSprite"; }

    const SpriteFramesRef& sprite_frames() const { return frames_; }
    void set_sprite_frames(SpriteFramesRef frames);
    bool has_animation(std::string_view name) const;

    // Plays `animation` (empty: the current one) from the current frame; a different
    // animation starts from frame 0.
    void play(std::string_view animation = {});
    void pause();
    void stop();
    bool is_playing() const { return playing_; }
    const std::string& animation() const { return animation_; }
    // Switches to an animation at frame 0 without changing whether it plays.
    void set_animation(std::string_view name);
    int frame() const { return frame_; }
    // Clamped to the animation's frames; the time into the frame restarts.
    void set_frame(int frame);
    int frame_count() const;
    double speed_scale() const { return speed_; }
    void set_speed_scale(double speed) { speed_ = speed; }

    bool is_centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; queue_redraw(); }
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset) { offset_ = offset; queue_redraw(); }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; queue_redraw(); }
    bool flip_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; queue_redraw(); }

    // The current frame's region, or null.
    const TextureRegion* current_frame() const;
    // Where the current frame is drawn, in the sprite's own coordinates.
    Rect2 frame_rect() const;

    Signal<> animation_changed;
    Signal<> animation_finished;
    Signal<> animation_looped;
    Signal<> frame_changed;

    void process(double delta) override;
    void draw(DrawContext& ctx) override;

private:
    SpriteFramesRef frames_;
    std::string animation_;
    int frame_ = 0;
    double elapsed_ = 0;  // time into the current frame
    double speed_ = 1;
    bool playing_ = false;
    bool centered_ = true;
    Vec2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

}  // namespace engine
