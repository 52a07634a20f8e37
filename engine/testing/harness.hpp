// The headless test harness: a hidden window on SDL's dummy video driver with the software
// renderer, the resources, and a scene tree stepped with a fixed virtual time step (the tree's
// millisecond counter advances with it). Input goes through the tree's real pick path: taps and
// drags become pointer events dispatched at the start of the next frame. Captures render the
// whole 720 × 1280 view.
//
// No display, audio device or environment setup is needed: the harness picks the drivers
// itself (SDL_VIDEODRIVER=dummy, always, and DISPLAY and WAYLAND_DISPLAY removed: no EGL, X or
// D-Bus library is touched, so LeakSanitizer has nothing of theirs to report and no
// suppression file is needed), and the asset root is found
// as engine/render/asset_paths.hpp says (ORVANE_ASSET_ROOT overrides it).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/display.hpp"
#include "engine/render/resources.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {

struct HarnessOptions {
    double step_seconds = 1.0 / 60.0;
    std::string asset_root;      // empty: find_asset_root()
    bool render_frames = false;  // draw every stepped frame (captures always render)
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // False when SDL gave no renderer; error() says why.
    bool ok() const { return tree_ != nullptr; }
    const std::string& error() const { return error_; }

    SceneTree& tree() { return *tree_; }
    Node& root() { return tree_->root(); }
    Resources& resources() { return *resources_; }
    TextureCache& textures() { return resources_->textures(); }
    FontCache& fonts() { return resources_->fonts(); }
    Renderer& renderer() { return display_->renderer(); }

    // Adds a node under the root and returns it.
    template <typename T>
    T* add(std::unique_ptr<T> node) {
        return tree_->root().add_child(std::move(node));
    }
    template <typename T = Node>
    T* find(std::string_view name) {
        return tree_->root().find<T>(name);
    }

    // --- Time -----------------------------------------------------------------------------
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of virtual time have passed.
    void step_seconds(double seconds);
    double step_size() const { return step_; }
    std::int64_t ticks_msec() const { return tree_->ticks_msec(); }

    // --- Input through the pick path ------------------------------------------------------
    // Moves the pointer there (hover), presses, steps a frame, releases, steps a frame.
    void tap(Vec2 point);
    // Presses at `from`, moves to `to` in `moves` steps (a frame each), releases there.
    void drag(Vec2 from, Vec2 to, int moves = 8);
    void press_at(Vec2 point);
    void release_at(Vec2 point);
    void move_to(Vec2 point);
    // Taps the centre of the named control. False, tapping nothing, when the control is
    // missing or hidden, or when something else lies on top of its centre.
    bool press(std::string_view name);

    // --- Capture --------------------------------------------------------------------------
    std::optional<PixelImage> render() { return tree_->render_image(); }
    CaptureStatus capture(const std::string& path) { return tree_->capture(path); }

private:
    double step_;
    std::string error_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneTree> tree_;
    Vec2 pointer_;
    bool pointer_down_ = false;
};

}  // namespace engine
