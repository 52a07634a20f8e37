// Animated sprites, the material slot, filled polygons and textured lines.
#include "engine/ui/animated_sprite.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/draw_context.hpp"
#include "engine/ui/line.hpp"
#include "engine/ui/polygon.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;
using engine_test::pixel_is;

// Fixture for a sprite with a sheet whose cells can be told apart by colour, so a rendered pixel
// tells which frame was drawn.
class SpriteTest : public engine_test::HarnessTest {
protected:
    // A 4 × 1 sheet of 8 × 8 cells coloured red, green, blue, white.
    SpriteFramesRef frames(double fps, bool loop) {
        PixelImage sheet(32, 8);
        // Column c holds colour c, so "walk" shows red, green, blue, white as frames 0 to 3, and
        // "idle" shows only white.
        const Rgba8 colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        for (int c = 0; c < 4; ++c)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) sheet.set(c * 8 + x, y, colors[c]);
        const TextureRef texture = h.textures().from_pixels(sheet, "sheet");
        auto set = std::make_shared<SpriteFrames>();
        set->add_animation("walk", fps, loop);
        for (int c = 0; c < 4; ++c) set->add_frame("walk", SpriteFrames::cell(texture, c, 0, {8, 8}));
        set->add_animation("idle", 4, true);
        set->add_frame("idle", SpriteFrames::cell(texture, 3, 0, {8, 8}));
        // Has no frames on purpose, for the test that plays an animation with nothing to show.
        set->add_animation("empty", 10, true);
        return set;
    }
    AnimatedSprite* sprite(SpriteFramesRef set) {
        auto* s = h.root().make_child<AnimatedSprite>("Sprite");
        s->set_sprite_frames(std::move(set));
        s->set_position({50, 50});
        // An 8 px cell at scale 4 is 32 px wide, so centred on 50 it covers 34 up to 66 on both
        // axes. The pixel checks below rely on these bounds.
        s->set_scale({4, 4});
        // Nearest sampling keeps a cell's colour from mixing with its neighbour's on the sheet
        // when scaled up.
        s->set_texture_filter(TextureFilter::Nearest);
        return s;
    }
};

TEST_F(SpriteTest, PlaysAtItsFrameRateAndLoops) {
    AnimatedSprite* s = sprite(frames(10, true));
    int loops = 0;
    s->animation_looped.connect([&] { ++loops; });
    s->play("walk");
    h.step_seconds(0.25);  // 15 frames of 1/60 s: frame 2 of 4 at 10 fps
    EXPECT_EQ(s->frame(), 2);
    // 0.45 s have now passed. Four frames at 10 fps take 0.4 s, so the animation has wrapped once
    // and is halfway through frame 0.
    h.step_seconds(0.2);
    EXPECT_EQ(s->frame(), 0);
    EXPECT_EQ(loops, 1);
    auto image = h.render();
    EXPECT_TRUE(pixel_is(*image, 50, 50, {255, 0, 0, 255})) << "centred on its position, scaled 4×";
    // 34 is the first covered pixel, 50 - 16, while 30 in the next check lies outside and shows
    // the black background.
    EXPECT_TRUE(pixel_is(*image, 34, 34, {255, 0, 0, 255}));
    EXPECT_TRUE(pixel_is(*image, 30, 50, {0, 0, 0, 255}));
}

TEST_F(SpriteTest, PlayOnceStopsOnTheLastFramePauseHoldsAndFramesAreSettable) {
    AnimatedSprite* s = sprite(frames(10, false));
    int finished = 0;
    s->animation_finished.connect([&] { ++finished; });
    s->play("walk");
    // The four frames take only 0.4 s, so the remaining time also shows that a finished animation
    // neither wraps nor signals its end again.
    h.step_seconds(1.0);
    EXPECT_EQ(s->frame(), 3);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(finished, 1);
    s->set_frame(1);
    // Called without a name after the animation has finished, so it carries on with the current
    // one, "walk".
    s->play();
    h.step_seconds(0.05);
    s->pause();
    // The index is read back instead of being assumed, so the check depends only on pausing and
    // not on where play() resumed.
    const int held = s->frame();
    h.step_seconds(1.0);
    EXPECT_EQ(s->frame(), held) << "paused on the current frame";
    s->set_frame(99);
    EXPECT_EQ(s->frame(), 3) << "clamped";
}

TEST_F(SpriteTest, AnimationChangesAreNotifiedAndEmptyAnimationsAreSafe) {
    AnimatedSprite* s = sprite(frames(10, true));
    std::vector<std::string> changes;
    s->animation_changed.connect([&] { changes.push_back(s->animation()); });
    s->play("idle");
    // Playing the animation that is already current must not notify: three calls give two entries
    // in changes.
    s->play("idle");
    s->play("walk");
    EXPECT_EQ(changes, (std::vector<std::string>{"idle", "walk"}));
    EXPECT_TRUE(s->has_animation("walk"));
    EXPECT_FALSE(s->has_animation("run"));
    s->play("empty");
    // Time has to pass here, since advancing is where a frame count of 0 could cause a division by
    // zero or an endless loop.
    h.step(10);
    EXPECT_EQ(s->current_frame(), nullptr);
    s->play("run");  // unknown
    h.step(10);
    EXPECT_EQ(s->frame_count(), 0);
    // This sprite never gets a set of frames, so play, step and render all have to cope without
    // one.
    AnimatedSprite* bare = h.root().make_child<AnimatedSprite>("Bare");
    bare->play("idle");
    h.step(3);
    EXPECT_TRUE(h.render());
}

// A mesh effect that records what it was asked to draw and draws it shifted by "offset".
class ShiftEffect : public MeshEffect {
public:
    const char* name() const override { return "shift"; }
    // Replaces the sprite's own drawing of the quad. The method is const, so what it records goes
    // into mutable members.
    void draw_quad(DrawContext& ctx, const TexturedQuad& quad, const Material& material) const override {
        ++calls;
        seen_breathing = material.param_bool("breathing");
        Rect2 dest = quad.dest;
        // The shift is made on the quad before the sprite's transform applies, which is why the
        // scale multiplies it.
        dest.position += material.param_pair("offset");
        // Source, tint and flips are passed on unchanged, so the offset is the only difference
        // from the plain draw.
        ctx.plain_texture(*quad.texture, quad.source, dest, quad.tint, quad.flip_h, quad.flip_v);
    }
    mutable int calls = 0;
    mutable bool seen_breathing = false;
};

TEST_F(SpriteTest, AMaterialEffectTakesOverTheSpritesDraw) {
    AnimatedSprite* s = sprite(frames(10, true));
    s->play("walk");
    auto effect = std::make_shared<ShiftEffect>();
    // The test keeps its own reference to the effect, so it can read calls and seen_breathing
    // after the render.
    auto material = std::make_shared<Material>(effect);
    material->set_param("breathing", true);
    material->set_param("offset", Vec2(10, 0));  // in the sprite's units: 40 px at scale 4
    material->set_param("scene_time", 1.5);
    s->set_material(material);
    h.step();
    auto image = h.render();
    EXPECT_GE(effect->calls, 1);
    EXPECT_TRUE(effect->seen_breathing);
    EXPECT_DOUBLE_EQ(material->param_real("scene_time"), 1.5);
    EXPECT_FALSE(material->param_bool("scene_time")) << "a real is not a bool";
    // Moved by 40 px, the sprite covers x from 74 up to 106, so 34 is background and 80 is red,
    // the colour of frame 0.
    EXPECT_TRUE(pixel_is(*image, 34, 50, {0, 0, 0, 255})) << "moved away from its plain place";
    EXPECT_TRUE(pixel_is(*image, 80, 50, {255, 0, 0, 255}));
}

TEST(Polygon, TriangulatesConvexAndConcaveShapesInEitherWinding) {
    const std::vector<Vec2> hat = {{-15, 6}, {-13, -2}, {-7, -9}, {5, -10}, {14, -4}, {16, 6}};
    // A simple polygon of n points splits into n - 2 triangles of three indices each: 6 points
    // give 4 triangles, and the 4-point arrow gives 6 indices.
    EXPECT_EQ(triangulate(hat).size(), 3u * 4u);
    const std::vector<Vec2> arrow = {{0, 0}, {10, 5}, {0, 10}, {3, 5}};  // concave at (3, 5)
    const std::vector<int> tris = triangulate(arrow);
    ASSERT_EQ(tris.size(), 6u);
    float area = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vec2 a = arrow[std::size_t(tris[i])], b = arrow[std::size_t(tris[i + 1])], c = arrow[std::size_t(tris[i + 2])];
        // Half the absolute cross product is a triangle's area whatever its winding. The outer
        // triangle has area 50 and the notch 15, leaving 35. Cutting along the wrong diagonal,
        // from (0, 0) to (0, 10), would give 50 + 15 = 65, so the sum catches triangles that spill
        // into the notch.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_FLOAT_EQ(area, 35) << "the triangles cover the polygon exactly";
    std::vector<Vec2> reversed(arrow.rbegin(), arrow.rend());
    // The same outline in the opposite winding must still give two triangles.
    EXPECT_EQ(triangulate(reversed).size(), 6u);
    // Two points cannot form a triangle, and the three in the next check lie on one line. Both
    // give an empty list.
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {2, 2}}).empty()) << "no area";
}

TEST_F(SpriteTest, PolygonsAndLinesDrawWhereTheirPointsAre) {
    h.root().make_child<Polygon>(std::vector<Vec2>{{100, 100}, {200, 100}, {200, 200}, {100, 200}},
                                 Color::hex("#e43b3f"));
    const TextureRef rope = h.textures().from_pixels(PixelImage(20, 10, 0xFFC8A05A), "rope");
    // The points run along the middle of the line: at width 10 it covers y from 295 to 305, so 310
    // is background.
    auto* line = h.root().make_child<Line>(std::vector<Vec2>{{300, 300}, {400, 300}}, 10.0f, "Rope");
    line->set_texture(TextureRegion(rope), LineTextureMode::Tile);
    auto image = h.render();
    EXPECT_TRUE(pixel_is(*image, 150, 150, {0xe4, 0x3b, 0x3f, 255}));
    EXPECT_TRUE(pixel_is(*image, 250, 150, {0, 0, 0, 255}));
    EXPECT_TRUE(pixel_is(*image, 350, 300, {0xc8, 0xa0, 0x5a, 255}));
    EXPECT_TRUE(pixel_is(*image, 350, 310, {0, 0, 0, 255}));
    // Tiled: a 20 × 10 texture at width 10 repeats every 20 px: 5 copies of 2 triangles.
    EXPECT_EQ(line->mesh().size(), 5u * 6u);
    // Each copy keeps its 6 core vertices and gains 6 for each of two strips, 18 in all. The mesh
    // is asked for again after the change, so it must not be a stale one.
    line->set_antialiased(true);
    EXPECT_EQ(line->mesh().size(), 5u * 18u) << "two feathered edge strips per copy";
}

}  // namespace
