// The frame paths on plain nodes: a still tree is neither drawn nor presented and keeps its
// picture; every kind of change (a move, a hide, a tint, a z order, a text, a child added or
// removed, an animating sprite, a move under a scroll clip, a change over or under a stretched
// texture, the bottom item itself), on a window of the view's size and on a letterboxed one,
// gives a frame equal to the whole redraw; moves outside the view are skipped; a resized window
// and invalidate_picture() make the next frame draw whole, and with the paths off every frame
// is drawn. The check itself is shown to see a stale picture.
#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/testing/harness.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/polygon.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "frame_check.hpp"

namespace {

using namespace engine;
using frames_test::FrameChecker;

HarnessOptions drawing_every_frame() {
    HarnessOptions options;
    options.render_frames = true;
    return options;
}

template <typename T, typename... Args>
T* place(Node& parent, Rect2 rect, Args&&... args) {
    T* node = parent.make_child<T>(std::forward<Args>(args)...);
    node->set_rect(rect);
    return node;
}

// A view of the kinds of draws the game makes: an opaque background (so the snapshot pays), two
// overlapping boxes (one translucent), a text, a stretched texture, a clipped scroll list of
// rows, an animating sprite, a polygon and a small box that the cases move around.
struct Scene {
    explicit Scene(Harness& h) : h(h) {
        place<ColorRect>(h.root(), Rect2(0, 0, 720, 1280), Color(0.10f, 0.12f, 0.22f), "Background");
        red = place<ColorRect>(h.root(), Rect2(100, 100, 160, 110), Color(0.85f, 0.15f, 0.10f), "Red");
        green = place<ColorRect>(h.root(), Rect2(180, 150, 160, 110), Color(0.10f, 0.80f, 0.30f, 0.6f), "Green");
        title = place<Label>(h.root(), Rect2(60, 330, 600, 60), "第 01 关 frame", "Title");
        title->set_font_size(36);
        title->set_outline(Color(0, 0, 0), 3);

        // A smooth 16 × 16 gradient stretched 20-fold with linear filtering: every output pixel
        // depends on where the stretched copy's source is cut.
        PixelImage gradient(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                gradient.set(x, y, {std::uint8_t(x * 16), std::uint8_t(y * 16), std::uint8_t(255 - x * 8), 255});
        stretched = place<TextureRect>(h.root(), Rect2(300, 440, 320, 240), TextureRegion(h.textures().from_pixels(gradient, "gradient")), "Stretched");
        stretched->set_stretch_mode(StretchMode::Scale);

        list = place<ScrollContainer>(h.root(), Rect2(60, 760, 420, 330), "List");
        auto* rows = list->make_child<VBox>("Rows");
        rows->set_separation(6);
        for (int i = 0; i < 14; ++i) {
            auto* row = rows->make_child<ColorRect>(Color(0.2f + 0.05f * float(i), 0.3f, 0.7f - 0.04f * float(i)), "Row" + std::to_string(i));
            row->set_custom_minimum_size({420, 70});
            auto* text = row->make_child<Label>("行 " + std::to_string(i), "Text");
            text->set_rect(Rect2(12, 10, 300, 50));
            text->set_font_size(28);
        }

        PixelImage sheet(32, 8);
        const Rgba8 colors[4] = {{255, 60, 60, 255}, {60, 255, 60, 255}, {60, 60, 255, 255}, {250, 250, 250, 200}};
        for (int c = 0; c < 4; ++c)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) sheet.set(c * 8 + x, y, colors[c]);
        const TextureRef texture = h.textures().from_pixels(sheet, "sheet");
        auto frames = std::make_shared<SpriteFrames>();
        frames->add_animation("walk", 12, true);
        for (int c = 0; c < 4; ++c) frames->add_frame("walk", SpriteFrames::cell(texture, c, 0, {8, 8}));
        sprite = h.root().make_child<AnimatedSprite>("Sprite");
        sprite->set_sprite_frames(frames);
        sprite->set_animation("walk");  // shown, not playing
        sprite->set_position({600, 180});
        sprite->set_scale({6, 6});
        sprite->set_texture_filter(TextureFilter::Nearest);

        star = h.root().make_child<Polygon>(std::vector<Vec2>{{0, -40}, {12, -12}, {40, 0}, {12, 12}, {0, 40}, {-12, 12}, {-40, 0}, {-12, -12}},
                                            Color(1.0f, 0.85f, 0.2f, 0.9f), "Star");
        star->set_position({560, 1180});

        mover = place<ColorRect>(h.root(), Rect2(40, 1150, 48, 48), Color(0.95f, 0.9f, 0.3f, 0.8f), "Mover");
    }

    Harness& h;
    ColorRect* red;
    ColorRect* green;
    Label* title;
    TextureRect* stretched;
    ScrollContainer* list;
    AnimatedSprite* sprite;
    Polygon* star;
    ColorRect* mover;
    Node* added = nullptr;
};

class EngineFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.renderer().can_snapshot_window()) << "the harness's window must be the one the paths copy";
    }
    Harness h{drawing_every_frame()};
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&, int)> change;  // before frame i of the run
    bool from_snapshot = true;                // later frames start from the kept pixels
    int min_presented = 7;                    // of the changed frames, those that differ
    int frames = 8;                           // changed frames in the run
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const ChangeCase CHANGE_CASES[] = {
    {"moved", [](Scene& s, int i) { s.mover->set_position({40.0f + 23.0f * float(i), 1150.0f - 9.0f * float(i)}); }},
    // Moves of less than a pixel may draw the same pixels: such frames may be skipped.
    {"moved by fractions", [](Scene& s, int i) { s.red->set_position({100.0f + 0.37f * float(i), 100.0f + 0.61f * float(i)}); },
     true, 3},
    // Steps far below a pixel and an 8-bit colour step, on fills, a text, a 1:1 picture and a
    // stretched one: whichever frames are taken as unchanged must be the same pixels.
    {"sub-pixel steps and faint tints", [](Scene& s, int i) {
         const float f = float(i);
         s.red->set_position({100.0f + 0.13f * f, 100.0f + 0.07f * f});
         s.red->set_color(Color(0.85f + 0.0009f * f, 0.15f, 0.10f));
         s.green->set_modulate(Color(1.0f, 1.0f, 1.0f, 1.0f - 0.0011f * f));
         s.title->set_position({60.0f + 0.17f * f, 330.0f - 0.09f * f});
         s.stretched->set_position({300.0f + 0.11f * f, 440.0f + 0.23f * f});
         s.mover->set_position({40.0f + 0.29f * f, 1150.0f});
         s.mover->set_size({48.0f + 0.05f * f, 48.0f});
     },
     true, 1, 40},
    // The same one at a time, so that most frames are taken as unchanged.
    {"a fill stepping a tenth of a pixel", [](Scene& s, int i) { s.red->set_position({100.0f + 0.1f * float(i), 100.0f + 0.1f * float(i)}); },
     true, 1, 30},
    {"a text stepping a tenth of a pixel", [](Scene& s, int i) { s.title->set_position({60.0f + 0.1f * float(i), 330.0f}); },
     true, 1, 30},
    {"a stretched picture stepping a tenth of a pixel", [](Scene& s, int i) { s.stretched->set_position({300.0f, 440.0f + 0.1f * float(i)}); },
     true, 1, 30},
    {"a sprite stepping a tenth of a pixel", [](Scene& s, int i) { s.sprite->set_position({600.0f + 0.1f * float(i), 180.0f}); },
     true, 1, 30},
    {"a translucent fill's faint tint", [](Scene& s, int i) { s.green->set_modulate(Color(1.0f, 1.0f - 0.0007f * float(i), 1.0f, 1.0f - 0.0007f * float(i))); },
     true, 1, 30},
    {"an opaque fill's faint colour", [](Scene& s, int i) { s.red->set_color(Color(0.85f - 0.0006f * float(i), 0.15f + 0.0006f * float(i), 0.10f)); },
     true, 1, 30},
    {"rotated and scaled", [](Scene& s, int i) {
         s.star->set_rotation(0.21f * float(i));
         s.star->set_scale({1.0f + 0.07f * float(i), 1.0f});
     }},
    {"hidden and shown", [](Scene& s, int i) {
         s.red->set_visible(i % 2 == 1);
         s.title->set_visible(i % 3 != 0);
     }},
    {"re-tinted", [](Scene& s, int i) {
         s.green->set_modulate(Color(1.0f, 1.0f - 0.08f * float(i), 1.0f, 1.0f - 0.07f * float(i)));
         s.title->set_self_modulate(Color(1.0f, 0.5f + 0.05f * float(i), 0.5f));
     }},
    {"re-ordered by z", [](Scene& s, int i) { s.red->set_z_index(i % 2 == 0 ? 2 : 0); }},
    {"moved in the child order", [](Scene& s, int i) { s.h.root().move_child(s.green, i % 2 == 0 ? 1 : 2); }},
    {"a label's text", [](Scene& s, int i) { s.title->set_text("第 " + std::to_string(i + 1) + " 关 frame " + std::string(std::size_t(i % 4), 'W')); }},
    {"a child added and removed", [](Scene& s, int i) {
         if (i % 2 == 0) {
             s.added = place<ColorRect>(s.h.root(), Rect2(150.0f + 10.0f * float(i), 200, 90, 300), Color(0.6f, 0.2f, 0.8f, 0.7f), "Added");
         } else if (s.added) {
             s.added->remove_and_free();
             s.added = nullptr;
         }
     }},
    {"a child added under a scrolled row", [](Scene& s, int i) {
         Node* row = s.list->find_child("Row3");
         if (i == 0) place<ColorRect>(*row, Rect2(300, 5, 100, 60), Color(1, 1, 1, 0.5f), "Badge");
         if (i == 4) row->find_child("Badge")->remove_and_free();
     },
     true, 2},
    {"a sprite animating", [](Scene& s, int i) {
         if (i == 0) s.sprite->play("walk");
     },
     true, 4, 30},
    {"scrolled under the clip", [](Scene& s, int i) { s.list->set_scroll_vertical(13 * i); }},
    {"moved under the clip", [](Scene& s, int i) {
         auto* text = s.list->find_child("Row1")->find<Label>("Text");
         text->set_position({12.0f + 40.0f * float(i), 10.0f - 30.0f * float(i % 3)});
     }},
    {"a change over part of a stretched texture", [](Scene& s, int i) {
         // The box crosses the texture's edge, so the damage cuts the stretched copy.
         s.mover->set_position({560.0f + 17.0f * float(i), 600.0f + 11.0f * float(i)});
     }},
    {"a change under part of a stretched texture", [](Scene& s, int i) {
         // An item drawn before the texture moves across its corner: the texture is drawn again
         // under a box that would cut it.
         s.red->set_position({200.0f + 15.0f * float(i), 380.0f + 12.0f * float(i)});
     }},
    {"a stretched texture moved", [](Scene& s, int i) { s.stretched->set_position({300.0f - 9.0f * float(i), 440.0f + 5.0f * float(i)}); }},
    {"the bottom item changed", [](Scene& s, int i) {
         s.h.find<ColorRect>("Background")->set_color(Color(0.1f + 0.05f * float(i), 0.12f, 0.22f));
     },
     false},
    {"several items at once", [](Scene& s, int i) {
         s.mover->set_position({40.0f + 31.0f * float(i), 1150.0f});
         s.red->set_z_index(i % 2);
         s.list->set_scroll_vertical(7 * i);
         s.title->set_text(std::to_string(i * 37));
     }},
};

// The window's output: the view 1:1, or a window of another shape, where the view is scaled
// into a letterbox and every texture is a stretched copy.
struct Output {
    const char* name;
    int width, height;
};

void PrintTo(const Output& o, std::ostream* os) { *os << o.name; }

const Output OUTPUTS[] = {{"view_size", 720, 1280}, {"letterboxed", 610, 1000}};

// Resizes the harness's hidden window; the app tells the tree to draw whole after that.
void resize_window(Harness& h, int width, int height) {
    SDL_Window* window = SDL_RenderGetWindow(h.renderer().sdl());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, width, height);
    SDL_PumpEvents();
    h.tree().invalidate_picture();
}

class EngineFrameChanges : public EngineFrames, public ::testing::WithParamInterface<std::tuple<ChangeCase, Output>> {};

TEST_P(EngineFrameChanges, EachFrameEqualsTheWholeRedraw) {
    const ChangeCase& c = std::get<0>(GetParam());
    const Output& output = std::get<1>(GetParam());
    resize_window(h, output.width, output.height);
    ASSERT_EQ(h.renderer().output_size(), Vec2(float(output.width), float(output.height)));
    Scene scene(h);
    FrameChecker checker(h, std::string("engine: ") + c.name + " (" + output.name + ")");
    h.step(3);
    int changed_frames_presented = 0;
    for (int i = 0; i < c.frames; ++i) {
        c.change(scene, i);
        h.step();
        if (h.tree().last_frame_presented()) ++changed_frames_presented;
    }
    EXPECT_EQ(checker.mismatches(), 0);
    EXPECT_GE(changed_frames_presented, c.min_presented) << "each change is drawn";
    if (c.from_snapshot) {
        EXPECT_GT(checker.from_snapshot(), 0) << "the case must reach the snapshot paths";
    }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<ChangeCase, Output>>& info) {
    std::string name;
    for (const char* p = std::get<0>(info.param).name; *p; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Changes, EngineFrameChanges,
                         ::testing::Combine(::testing::ValuesIn(CHANGE_CASES), ::testing::ValuesIn(OUTPUTS)), case_name);

// A tree that does not change is neither drawn nor presented, and the window keeps the picture.
TEST_F(EngineFrames, AStillTreeIsSkippedAndKeepsItsPicture) {
    Scene scene(h);
    h.step();
    ASSERT_TRUE(h.tree().last_frame_presented());
    const std::optional<PixelImage> before = h.renderer().read_window();
    ASSERT_TRUE(before);
    const std::int64_t skipped_before = h.tree().skipped_frames();
    for (int i = 0; i < 5; ++i) {
        h.step();
        EXPECT_FALSE(h.tree().last_frame_presented());
        EXPECT_TRUE(h.tree().last_frame_profile().skipped);
        EXPECT_EQ(h.tree().last_frame_profile().first_changed, nullptr);
    }
    EXPECT_EQ(h.tree().skipped_frames(), skipped_before + 5);
    const std::optional<PixelImage> after = h.renderer().read_window();
    ASSERT_TRUE(after);
    EXPECT_TRUE(frames_test::compare_pictures(*before, *after).same());
    FrameChecker checker(h, "engine: still");
    EXPECT_TRUE(checker.check_now());
    // A change after the still frames is drawn again.
    scene.mover->set_position({300, 300});
    h.step();
    EXPECT_TRUE(h.tree().last_frame_presented());
    EXPECT_EQ(h.tree().last_frame_profile().first_changed, scene.mover);
    EXPECT_EQ(checker.mismatches(), 0);
}

// A node moving wholly outside the view draws no pixel: those frames are skipped; moving back
// in (and out again) is drawn, and so are the pixels it leaves. Across the view's edges the
// node is cut at the view, and in a letterbox nothing reaches the bars.
class EngineFramesOutside : public EngineFrames, public ::testing::WithParamInterface<Output> {};

TEST_P(EngineFramesOutside, MovesOutsideTheViewAreSkippedAndComingBackIsDrawn) {
    resize_window(h, GetParam().width, GetParam().height);
    Scene scene(h);
    FrameChecker checker(h, std::string("engine: outside the view (") + GetParam().name + ")");
    h.step(3);
    const struct {
        Vec2 at;
        bool drawn;
    } moves[] = {
        {{760, 1150}, true},   {{800, 1150}, false}, {{900, 1150}, false}, {{700, 1150}, true},
        {{600, 1150}, true},   {{1000, 1150}, true}, {{1100, 1150}, false}, {{-200, 1150}, false},
        {{-100, 1150}, false}, {{-30, 1150}, true},  {{-20, 1260}, true},  {{300, 1262}, true},
        {{300, 1300}, true},   {{300, 1400}, false}, {{300, -30}, true},   {{40, 1150}, true},
    };
    for (const auto& move : moves) {
        scene.mover->set_position(move.at);
        h.step();
        EXPECT_EQ(h.tree().last_frame_presented(), move.drawn) << move.at.x << ", " << move.at.y;
    }
    // The stretched texture slid partly out of the view and back.
    for (int i = 0; i < 8; ++i) {
        scene.stretched->set_position({300.0f + 70.0f * float(i), 440.0f});
        h.step();
    }
    EXPECT_EQ(checker.mismatches(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, EngineFramesOutside, ::testing::ValuesIn(OUTPUTS),
                         [](const ::testing::TestParamInfo<Output>& info) { return std::string(info.param.name); });

// The check itself catches a window the paths left stale: a picture spoiled behind the tree's
// back stays on a skipped frame and outside a later frame's damaged box.
TEST_F(EngineFrames, TheCheckSeesAStalePicture) {
    Scene scene(h);
    FrameChecker checker(h, "engine: stale");
    h.step(3);
    checker.set_enabled(false);
    // Spoil a corner of the window, as an expose would.
    Renderer& r = h.renderer();
    r.begin_window_frame(Color::black(), false);
    r.fill_rect(Rect2(0, 0, 50, 40), Transform2D(), Color(1, 0, 1));
    r.present();
    h.step();
    ASSERT_FALSE(h.tree().last_frame_presented());
    EXPECT_NONFATAL_FAILURE(checker.check_now(), "differs from the whole redraw");
    EXPECT_EQ(checker.last_diff().box, (PixelBox{0, 0, 50, 40}));

    // The same behind a frame that redraws only the box a small move damaged (the move before
    // it keeps the snapshot that frame starts from).
    scene.mover->set_position({50, 1150});
    h.step();
    r.begin_window_frame(Color::black(), false);
    r.fill_rect(Rect2(600, 1200, 30, 30), Transform2D(), Color(0, 1, 1));
    r.present();
    scene.mover->set_position({60, 1150});
    h.step();
    ASSERT_TRUE(h.tree().last_frame_presented());
    ASSERT_GE(h.tree().last_frame_profile().damage, 0) << "a damaged box, not the whole frame";
    EXPECT_NONFATAL_FAILURE(checker.check_now(), "differs from the whole redraw");
    EXPECT_EQ(checker.last_diff().box, (PixelBox{600, 1200, 630, 1230}));
}

// After invalidate_picture() the next frame draws whole, though nothing in the tree changed:
// the window's own picture is not to be trusted.
TEST_F(EngineFrames, InvalidatePictureMakesTheNextFrameDraw) {
    Scene scene(h);
    FrameChecker checker(h, "engine: invalidated");
    h.step(3);
    for (int round = 0; round < 3; ++round) {
        Renderer& r = h.renderer();
        r.begin_window_frame(Color(0.5f, 0.5f, 0.5f));
        r.present();
        h.tree().invalidate_picture();
        h.step();
        EXPECT_TRUE(h.tree().last_frame_presented());
        EXPECT_FALSE(h.tree().last_frame_profile().skipped);
        EXPECT_EQ(h.tree().last_frame_profile().kept, 0u) << "nothing kept from before";
        h.step();
        EXPECT_FALSE(h.tree().last_frame_presented()) << "then still frames are skipped again";
    }
    // And the snapshot it drops is built again: a later change starts from a new one.
    scene.mover->set_position({100, 1100});
    h.step();
    scene.mover->set_position({130, 1100});
    h.step();
    EXPECT_GT(h.tree().last_frame_profile().kept, 0u);
    EXPECT_EQ(checker.mismatches(), 0);
}

// An item hidden under a later opaque panel draws nothing, so the snapshot of the unchanged
// first items must not hold it either: once it has moved away under the panel and the panel
// goes, the place it left shows what lies beneath, not the item as it was.
TEST_F(EngineFrames, AHiddenItemDoesNotComeBackFromTheSnapshot) {
    place<ColorRect>(h.root(), Rect2(0, 0, 720, 1280), Color(0.10f, 0.12f, 0.22f), "Background");
    auto* hidden = place<ColorRect>(h.root(), Rect2(200, 300, 120, 90), Color(0.9f, 0.2f, 0.1f), "Hidden");
    auto* panel = place<ColorRect>(h.root(), Rect2(100, 200, 400, 400), Color(0.3f, 0.6f, 0.4f), "Panel");
    FrameChecker checker(h, "engine: hidden under a panel");
    h.step(2);
    // The panel keeps moving, so it lies past the snapshot; the hidden item stays in it.
    for (int i = 0; i < 4; ++i) {
        panel->set_position({100.0f + float(i + 1), 200});
        h.step();
    }
    EXPECT_GT(h.tree().last_frame_profile().kept, 0u) << "the first items come from the snapshot";
    hidden->set_position({-1000, -1000});  // still drawing nothing, now out of view
    panel->set_position({110, 200});
    h.step();
    panel->remove_and_free();
    h.step(2);
    EXPECT_EQ(checker.mismatches(), 0);
}

// A window of a new size is drawn whole even when nobody said the picture is stale, and the
// paths take up again under the new letterbox.
TEST_F(EngineFrames, AResizedWindowIsDrawnWhole) {
    Scene scene(h);
    FrameChecker checker(h, "engine: resized");
    h.step(3);
    for (const Output& output : {Output{"wide", 900, 900}, Output{"narrow", 500, 1200}, Output{"view", 720, 1280}}) {
        SDL_SetWindowSize(SDL_RenderGetWindow(h.renderer().sdl()), output.width, output.height);
        SDL_PumpEvents();
        h.step();
        EXPECT_TRUE(h.tree().last_frame_presented()) << output.name;
        EXPECT_EQ(h.tree().last_frame_profile().kept, 0u) << output.name;
        for (int i = 0; i < 3; ++i) {
            scene.mover->set_position({40.0f + 30.0f * float(i), 1100});
            h.step();
        }
        EXPECT_GT(h.tree().last_frame_profile().kept, 0u) << output.name;
    }
    EXPECT_EQ(checker.mismatches(), 0);
}

// With the paths off every frame is drawn whole and presented, still or not.
TEST_F(EngineFrames, WithThePathsOffEveryFrameIsDrawn) {
    Scene scene(h);
    h.tree().set_frame_paths(false);
    FrameChecker checker(h, "engine: paths off");
    for (int i = 0; i < 10; ++i) {
        if (i >= 5) scene.mover->set_position({40.0f + 20.0f * float(i), 1150});
        h.step();
        EXPECT_TRUE(h.tree().last_frame_presented()) << i;
        EXPECT_FALSE(h.tree().last_frame_profile().skipped) << i;
        EXPECT_EQ(h.tree().last_frame_profile().kept, 0u) << i;
        EXPECT_EQ(h.tree().last_frame_profile().damage, -1) << i;
    }
    EXPECT_EQ(checker.mismatches(), 0);
    // Back on, still frames are skipped again.
    h.tree().set_frame_paths(true);
    h.step(2);
    EXPECT_FALSE(h.tree().last_frame_presented());
    EXPECT_EQ(checker.mismatches(), 0);
}

}  // namespace
