// The headless harness.
#include "engine/testing/harness.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/render/asset_paths.hpp"
#include "engine/ui/control.hpp"

namespace engine {

Harness::Harness(HarnessOptions options) : step_(options.step_seconds > 0 ? options.step_seconds : 1.0 / 60.0) {
    // The dummy video driver needs no display and, unlike "offscreen", loads no EGL libraries
    // (whose allocations LeakSanitizer would report): tests always use it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Headless runs talk to no display server: with DISPLAY set, SDL's video start-up tries to
    // reach a D-Bus session through X11, and libdbus leaks a buffer when that fails.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    DisplayOptions display;
    display.headless = true;
    display.resizable = false;
    display_ = Display::open(display, &error_);
    if (!display_) return;
    const std::string root = options.asset_root.empty() ? find_asset_root() : options.asset_root;
    resources_ = std::make_unique<Resources>(display_->renderer(), root);
    tree_ = std::make_unique<SceneTree>(resources_.get());
    tree_->set_rendering(options.render_frames);
}

Harness::~Harness() {
    tree_.reset();
    resources_.reset();
    display_.reset();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) tree_->frame(step_);
}

void Harness::step_seconds(double seconds) {
    const int frames = int(std::ceil(seconds / step_ - 1e-9));
    step(frames < 1 ? 1 : frames);
}

void Harness::move_to(Vec2 point) {
    tree_->push_input(InputEvent::motion(point, point - pointer_, pointer_down_));
    pointer_ = point;
}

void Harness::press_at(Vec2 point) {
    if (point != pointer_) move_to(point);
    tree_->push_input(InputEvent::press(point));
    pointer_down_ = true;
}

void Harness::release_at(Vec2 point) {
    if (point != pointer_) move_to(point);
    tree_->push_input(InputEvent::release(point));
    pointer_down_ = false;
}

void Harness::tap(Vec2 point) {
    press_at(point);
    step();
    release_at(point);
    step();
}

void Harness::drag(Vec2 from, Vec2 to, int moves) {
    press_at(from);
    step();
    moves = moves < 1 ? 1 : moves;
    for (int i = 1; i <= moves; ++i) {
        move_to(from + (to - from) * (float(i) / float(moves)));
        step();
    }
    release_at(to);
    step();
}

bool Harness::press(std::string_view name) {
    tree_->update_layout();
    Control* control = find<Control>(name);
    if (!control || !control->is_visible_in_tree()) return false;
    const Vec2 center = control->to_global(control->size() * 0.5f);
    // The tap must reach the control: picked itself, or picked below it with nothing on the way
    // up that stops the pointer.
    Node* picked = tree_->pick(center);
    if (picked != control && !control->is_ancestor_of(picked)) return false;
    for (Node* n = picked; n != control; n = n->parent())
        if (n->pick_filter() == MouseFilter::Stop) return false;
    tap(center);
    return true;
}

}  // namespace engine
