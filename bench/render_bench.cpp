// Speed targets of the renderer's translucent flat fills in the software renderer: a frame whose
// only draw is one shade over the whole view (a see-through dark layer at 82 %), on the window
// as the engine draws its frames, and into the offscreen target as captures draw.
#include <benchmark/benchmark.h>

#include "engine/render/renderer.hpp"
#include "engine/testing/harness.hpp"

namespace {

using namespace engine;

constexpr Color SHADE{0.01f, 0.02f, 0.035f, 0.82f};

void BM_full_view_shade(benchmark::State& state) {
    Harness h;
    if (!h.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    Renderer& renderer = h.renderer();
    for (auto _ : state) {
        // A window frame as SceneTree::frame draws it: the clear, the shade, the present.
        renderer.begin_window_frame(Color::hex("#203f42"));
        renderer.fill_rect(Rect2({0, 0}, VIEW_SIZE), Transform2D{}, SHADE);
        renderer.present();
    }
}
BENCHMARK(BM_full_view_shade)->Unit(benchmark::kMillisecond);

// The unit the frame figures are read in: one window frame whose only draw is an opaque
// 720 × 1280 picture copied with blending on (as a picture the renderer cannot prove opaque is
// drawn), the clear and the present included, as the page benchmarks' frames are drawn.
void BM_full_copy(benchmark::State& state) {
    Harness h;
    if (!h.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    Renderer& renderer = h.renderer();
    TextureRef picture = renderer.create_texture(PixelImage(int(VIEW_SIZE.x), int(VIEW_SIZE.y), 0xFF3A6F4Cu), "full_copy");
    picture->set_opaque(false);  // blending on
    const Rect2 view({0, 0}, VIEW_SIZE);
    for (auto _ : state) {
        renderer.begin_window_frame();
        renderer.draw_texture(*picture, view, view, Transform2D{}, Color::white(), TextureFilter::Linear);
        renderer.present();
    }
}
BENCHMARK(BM_full_copy)->Unit(benchmark::kMillisecond);

void BM_full_view_shade_offscreen(benchmark::State& state) {
    Harness h;
    if (!h.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    Renderer& renderer = h.renderer();
    for (auto _ : state) {
        // A capture's frame into the offscreen target, executed but not read back.
        renderer.begin_offscreen_frame(Color::hex("#203f42"));
        renderer.fill_rect(Rect2({0, 0}, VIEW_SIZE), Transform2D{}, SHADE);
        renderer.end_offscreen_frame(nullptr);
    }
}
BENCHMARK(BM_full_view_shade_offscreen)->Unit(benchmark::kMillisecond);

}  // namespace
