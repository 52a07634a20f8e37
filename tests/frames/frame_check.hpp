// The frame paths' pixel check: after every frame a harness draws into its window (the frame
// may have been skipped, drawn from the snapshot, drawn again only in a damaged box, or drawn
// whole), the window is read, the whole tree is drawn into it again from nothing and read
// again: the two pictures must be the same, pixel for pixel.
//
// The check runs as the first listener of the tree's `frame_drawn`, so it sees the tree exactly
// as it was drawn: tasks that await `frame_drawn` (and may change the tree) resume after it.
// Create the checker before anything that listens to `frame_drawn` (the root screen) is added.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/signal.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/testing/harness.hpp"

namespace frames_test {

// Where two pictures of the same size differ.
struct PictureDiff {
    bool comparable = false;  // both read, of the same size
    long long differing = 0;  // pixels that differ
    engine::PixelBox box;     // the bounding box of the differing pixels (empty: none)
    bool same() const { return comparable && differing == 0; }
};

inline PictureDiff compare_pictures(const engine::PixelImage& a, const engine::PixelImage& b) {
    PictureDiff diff;
    if (a.empty() || a.width() != b.width() || a.height() != b.height()) return diff;
    diff.comparable = true;
    int x0 = a.width(), y0 = a.height(), x1 = 0, y1 = 0;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint32_t* ra = a.row(y);
        const std::uint32_t* rb = b.row(y);
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            ++diff.differing;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        }
    }
    if (diff.differing > 0) diff.box = {x0, y0, x1, y1};
    return diff;
}

inline std::string box_text(const engine::PixelBox& box) {
    std::ostringstream text;
    text << "(" << box.x0 << "," << box.y0 << ")-(" << box.x1 << "," << box.y1 << ")";
    return text.str();
}

class FrameChecker {
public:
    FrameChecker(engine::Harness& h, std::string context) : h_(h), context_(std::move(context)) {
        connection_ = h_.tree().frame_drawn.connect([this] { on_frame_drawn(); });
    }
    ~FrameChecker() {
        connection_.disconnect();
        if (checked_ > 0)
            std::printf("[frames] %s: %d frames compared (%d drawn, %d skipped, %d from the snapshot, %d of them "
                        "in a damaged box), %d differ\n",
                        context_.c_str(), checked_, drawn_, skipped_, from_snapshot_, damaged_, mismatches_);
    }
    FrameChecker(const FrameChecker&) = delete;
    FrameChecker& operator=(const FrameChecker&) = delete;

    // Every frame is checked while `on`.
    void set_enabled(bool on) { enabled_ = on; }
    // From now on the next `first_frames` frames are checked, then only every `every`-th one
    // (a long run under the sanitizers).
    void set_stride(int first_frames, int every) {
        first_ = seen_ + first_frames;
        every_ = std::max(1, every);
    }
    void set_context(std::string context) { phase_ = std::move(context); }

    // The check itself, on the window as the last frame left it: true when it equals the whole
    // redraw. A mismatch adds a test failure naming the frame, the differing pixels, their box
    // and the first item the frame found changed.
    bool check_now() {
        const engine::SceneTree::FrameProfile profile = h_.tree().last_frame_profile();
        const bool presented = h_.tree().last_frame_presented();
        const std::string first_changed = profile.first_changed ? profile.first_changed->path() : std::string("none");
        std::optional<engine::PixelImage> shown = h_.renderer().read_window();
        h_.tree().redraw_window_in_full();
        std::optional<engine::PixelImage> whole = h_.renderer().read_window();
        ++checked_;
        if (profile.skipped) ++skipped_;
        else if (presented) ++drawn_;
        if (presented && profile.kept > 0) ++from_snapshot_;
        if (presented && profile.damage >= 0) ++damaged_;
        if (!shown || !whole) {
            ++mismatches_;
            ADD_FAILURE() << where() << ": the window could not be read";
            return false;
        }
        last_diff_ = compare_pictures(*shown, *whole);
        if (last_diff_.same()) return true;
        ++mismatches_;
        if (mismatches_ <= MAX_REPORTED) {
            ADD_FAILURE() << where() << ": the frame's picture differs from the whole redraw in "
                          << last_diff_.differing << " pixels, box " << box_text(last_diff_.box)
                          << "; first changed " << first_changed << "; " << (profile.skipped ? "skipped" : "drawn")
                          << ", items " << profile.items << ", kept " << profile.kept << ", redrawn "
                          << profile.redrawn << ", damage " << profile.damage;
            dump(*shown, *whole);
        } else if (mismatches_ == MAX_REPORTED + 1) {
            ADD_FAILURE() << context_ << ": more frames differ; only the first " << MAX_REPORTED << " are shown";
        }
        return false;
    }

    int checked() const { return checked_; }
    int mismatches() const { return mismatches_; }
    int drawn() const { return drawn_; }
    int skipped() const { return skipped_; }
    int from_snapshot() const { return from_snapshot_; }
    int damaged() const { return damaged_; }
    const PictureDiff& last_diff() const { return last_diff_; }

private:
    static constexpr int MAX_REPORTED = 3;

    void on_frame_drawn() {
        if (!enabled_ || !h_.tree().is_rendering()) return;
        ++seen_;
        if (seen_ > first_ && (seen_ - first_) % every_ != 0) return;
        check_now();
    }

    std::string where() const {
        std::string text = context_;
        if (!phase_.empty()) text += " [" + phase_ + "]";
        return text + " frame " + std::to_string(h_.tree().frame_count());
    }

    // With ORVANE_FRAME_DIFF_DIR set, a differing frame's two pictures are written there.
    void dump(const engine::PixelImage& shown, const engine::PixelImage& whole) const {
        const char* dir = std::getenv("ORVANE_FRAME_DIFF_DIR");
        if (!dir || !*dir) return;
        std::string stem = std::string(dir) + "/" + context_ + "_" + std::to_string(h_.tree().frame_count());
        std::replace(stem.begin() + std::ptrdiff_t(std::string(dir).size()) + 1, stem.end(), '/', '_');
        shown.save_png(stem + "_frame.png");
        whole.save_png(stem + "_whole.png");
    }

    engine::Harness& h_;
    std::string context_;
    std::string phase_;
    engine::Connection connection_;
    bool enabled_ = true;
    int first_ = 1 << 30;
    int every_ = 1;
    int seen_ = 0;
    int checked_ = 0, drawn_ = 0, skipped_ = 0, from_snapshot_ = 0, damaged_ = 0, mismatches_ = 0;
    PictureDiff last_diff_;
};

}  // namespace frames_test
