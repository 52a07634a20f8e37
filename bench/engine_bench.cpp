// Speed targets of the engine's visible half: a frame of a 500-control page in the software
// renderer, laying out a long Chinese paragraph (cold and with warm glyph caches), and drawing
// a flat style whose raster is cached, and one frame's update of 200 running tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/asset_paths.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/scene/draw_context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/testing/harness.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "engine/ui/texture_rect.hpp"

namespace {

using namespace engine;

// 2,000 characters of Chinese with the game's punctuation.
std::string chinese_paragraph() {
    const std::string sentence = "狸宝在河湾边种下了第一棵树，诺伊说：“明天我们再来浇水！”菌穴前哨的转轮又转动了一次。";
    std::string text;
    int characters = 0;
    while (characters < 2000) {
        for_each_code_point(sentence, [&](char32_t cp, std::size_t) {
            if (characters < 2000) append_utf8(text, cp);
            ++characters;
        });
    }
    return text;
}

std::string font_file() { return resolve_asset_path(find_asset_root(), DEFAULT_FONT_PATH); }

StyleRef panel_style(const TextureRef& frame) {
    auto style = std::make_shared<StyleBoxTexture>(TextureRegion(frame));
    style->set_texture_margin_all(12);
    style->set_content_margin_all(8);
    style->set_tint(Color::hex("#5e8f94"));
    return style;
}

StyleRef button_style(Color fill) {
    auto style = std::make_shared<StyleBoxFlat>(fill);
    style->set_corner_radius_all(6);
    style->set_border_width_all(2);
    style->set_border_color(Color::hex("#fff1c8"));
    style->set_content_margin_all(6);
    return style;
}

// 100 cards of five controls each (panel, column, label, button, bar) in a 5-column grid.
Control* build_page(Harness& h) {
    PixelImage frame_pixels(48, 48, 0xFF5E8F94);
    for (int i = 0; i < 48; ++i) {
        frame_pixels.set(i, 0, {20, 30, 34, 255});
        frame_pixels.set(0, i, {20, 30, 34, 255});
        frame_pixels.set(i, 47, {20, 30, 34, 255});
        frame_pixels.set(47, i, {20, 30, 34, 255});
    }
    const TextureRef frame = h.textures().from_pixels(frame_pixels, "bench/frame");
    const StyleRef card = panel_style(frame);
    const StyleRef normal = button_style(Color::hex("#5e8f94"));
    const StyleRef hover = button_style(Color::hex("#7ea9ad"));
    const StyleRef fill = button_style(Color::hex("#e43b3f"));

    auto* page = h.add(std::make_unique<Control>("Page"));
    page->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    page->make_child<ColorRect>(Color::hex("#1c2a2c"))->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    auto* grid = page->make_child<GridContainer>(5, "Grid");
    grid->set_anchors_and_offsets_preset(LayoutPreset::FullRect, 8);
    grid->set_separation(6, 6);
    int controls = 2;
    for (int i = 0; controls < 500; ++i) {
        auto* panel = grid->make_child<PanelContainer>();
        panel->set_panel_style(card);
        panel->set_h_size_flags(SIZE_EXPAND_FILL);
        panel->set_v_size_flags(SIZE_EXPAND_FILL);
        auto* column = panel->make_child<VBox>();
        auto* label = column->make_child<Label>("第 " + std::to_string(i + 1) + " 号");
        label->set_font_size(16);
        label->set_outline(Color::black(), 2);
        auto* button = column->make_child<Button>("转动");
        button->set_style("normal", normal);
        button->set_style("hover", hover);
        button->set_font_size(16);
        auto* bar = column->make_child<ProgressBar>();
        bar->set_custom_minimum_size({0, 8});
        bar->set_fill_style(fill);
        bar->set_value(double(i % 10) * 10.0);
        controls += 5;
    }
    return page;
}

void BM_frame_500_controls(benchmark::State& state) {
    Harness h;
    if (!h.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    Control* page = build_page(h);
    h.step();
    Renderer& renderer = h.renderer();
    bool narrow = false;
    for (auto _ : state) {
        // A whole-page relayout every frame (the worst case: layout normally runs only for
        // dirty subtrees), then the draw into the offscreen target, executed.
        narrow = !narrow;
        page->set_offset(SIDE_RIGHT, narrow ? -1.0f : 0.0f);
        h.tree().update_layout();
        renderer.begin_offscreen_frame();
        h.tree().draw(renderer);
        renderer.end_offscreen_frame(nullptr);
    }
    state.counters["controls"] = double(page->find_all<Control>().size() + 1);
}
BENCHMARK(BM_frame_500_controls)->Unit(benchmark::kMillisecond);

void BM_text_layout_cold(benchmark::State& state) {
    const std::string text = chinese_paragraph();
    TextLayoutOptions options;
    options.font_size = 21;
    options.wrap = true;
    options.max_width = 640;
    for (auto _ : state) {
        state.PauseTiming();
        auto fonts = std::make_unique<FontCache>(font_file(), nullptr);
        state.ResumeTiming();
        // Opens the font at its size and measures every glyph once.
        benchmark::DoNotOptimize(layout_text(*fonts, text, options));
        state.PauseTiming();
        fonts.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_text_layout_cold)->Unit(benchmark::kMillisecond);

void BM_text_layout_cached(benchmark::State& state) {
    const std::string text = chinese_paragraph();
    FontCache fonts(font_file(), nullptr);
    TextLayoutOptions options;
    options.font_size = 21;
    options.wrap = true;
    options.max_width = 640;
    layout_text(fonts, text, options);
    for (auto _ : state) benchmark::DoNotOptimize(layout_text(fonts, text, options));
}
BENCHMARK(BM_text_layout_cached)->Unit(benchmark::kMicrosecond);

void BM_flat_style_cached(benchmark::State& state) {
    Harness h;
    if (!h.ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    auto style = std::make_shared<StyleBoxFlat>(Color::hex("#e43b3f"));
    style->set_corner_radius_all(12);
    style->set_border_width_all(3);
    style->set_border_color(Color::hex("#6f1820"));
    style->set_shadow_size(8);
    style->set_shadow_offset({0, 3});
    Renderer& renderer = h.renderer();
    renderer.begin_offscreen_frame();
    DrawContext ctx(renderer, &h.resources(), Transform2D{}, Color::white(), TextureFilter::Nearest, nullptr, 0);
    const Rect2 rect(100, 100, 240, 72);
    style->draw(ctx, rect);  // made once here
    for (auto _ : state) {
        // The cached path: the raster's key and lookup, and one textured copy, executed.
        style->draw(ctx, rect);
        renderer.flush();
    }
    renderer.end_offscreen_frame(nullptr);
    state.counters["rasters"] = double(h.resources().styles().misses());
}
BENCHMARK(BM_flat_style_cached)->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of a tree whose 200 nodes each run an endless tween (a position and a modulate
// step side by side, then a method step), as a busy effect layer has; no drawing.
void BM_tweens_200(benchmark::State& state) {
    engine::SceneTree tree;
    double sink = 0;
    for (int i = 0; i < 200; ++i) {
        engine::Node* node = tree.root().make_child<engine::Node>();
        engine::TweenRef tween = tree.create_tween(*node);
        tween->set_loops(0);
        tween->position(*node, {float(i), 300}, 0.4 + 0.001 * i).eased(engine::Trans::Back, engine::Ease::Out);
        tween->parallel().modulate(*node, engine::Color::rgb(1, 1, 1, 0), 0.3).eased(engine::Trans::Sine, engine::Ease::InOut);
        tween->method([&sink](double p) { sink += p; }, 0.25).eased(engine::Trans::Expo, engine::Ease::Out);
    }
    for (auto _ : state) {
        tree.frame(1.0 / 60.0);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_tweens_200)->Unit(benchmark::kMicrosecond);
