// The two mesh effects: the geometry they build at chosen times and parameters, and that a
// node's material slot draws through them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/resources.hpp"
#include "engine/scene/draw_context.hpp"
#include "scene_test_util.hpp"
#include "scripts/purification_water_effect.hpp"
#include "shaders/beaver_idle.hpp"

namespace {

using namespace engine;
using namespace orvane;

// A texture of 1536 × 1024 (the stage atlas) without pixels: only its size matters to meshes.
struct FakeTexture {
    Texture texture{nullptr, 1536, 1024, {}, "atlas"};
};

TEST(BeaverIdle, BreathesAboutTheFeetOnlyWhileBreathing) {
    Texture sheet(nullptr, 384, 80, {}, "sheet");
    const TexturedQuad quad{&sheet, Rect2(0, 0, 96, 80), Rect2(10, 20, 96, 80)};
    // With breathing off the time of 0.6 has no effect, and the mesh is the plain quad: the
    // corners keep (10, 20) and (10 + 96, 20 + 80), and the right edge samples 96 / 384 = 0.25.
    const QuadMesh still = beaver_idle_mesh(quad, false, 0.6);
    EXPECT_EQ(still.at(0, 0).position, Vec2(10, 20));
    EXPECT_EQ(still.at(1, still.rows).position, Vec2(106, 100));
    EXPECT_FLOAT_EQ(still.at(1, still.rows).uv.x, 0.25f);

    struct Row {
        double time;
        float top_y;  // the top edge's y
    };
    const double full = BEAVER_BREATH_SECONDS / 2;  // the deepest breath
    // The height is scaled about the bottom edge at y 100, so the top rises above 20 at the half
    // period and is back at 20 after a full one.
    const Row rows[] = {{0.0, 20.0f}, {full, float(100 - 80 * (1 + BEAVER_BREATH_RISE))}, {2 * full, 20.0f}};
    for (const Row& row : rows) {
        const QuadMesh mesh = beaver_idle_mesh(quad, true, row.time);
        EXPECT_NEAR(mesh.at(0, 0).position.y, row.top_y, 1e-3) << "t " << row.time;
        EXPECT_FLOAT_EQ(mesh.at(0, mesh.rows).position.y, 100) << "the feet stay";
        EXPECT_FLOAT_EQ(mesh.at(0, mesh.rows).position.x, 10);
        // The points move but the texture coordinates do not, so the same 96 × 80 frame is
        // stretched and nothing beside it on the sheet comes into view.
        EXPECT_EQ(mesh.at(0, 0).uv, still.at(0, 0).uv) << "the frame is not re-cut";
    }
    const QuadMesh deep = beaver_idle_mesh(quad, true, full);
    // The middle row is where the swelling shows: the left edge moves left and the right edge
    // moves right. The check at the feet above finds no such shift at the bottom row.
    const int mid = deep.rows / 2;
    EXPECT_LT(deep.at(0, mid).position.x, still.at(0, mid).position.x) << "the chest swells";
    EXPECT_GT(deep.at(1, mid).position.x, still.at(1, mid).position.x);

    MaterialRef material = make_beaver_idle_material();
    EXPECT_STREQ(material->effect()->name(), "beaver_idle");
    // The second argument is the fallback for a parameter that is not set. Passing true and
    // getting false proves that the material sets it to false itself.
    EXPECT_FALSE(material->param_bool("breathing", true));
}

TEST(PurificationWater, SwaysTheLowerWaterWithTimeAndStandsStillWhenNotMoving) {
    FakeTexture atlas;
    Texture own(nullptr, 512, 512, {}, "stage_4");
    // Stage 4 (column 1, row 1) from the atlas cell and from its own image.
    const TexturedQuad from_atlas{&atlas.texture, Rect2(512, 512, 512, 512), Rect2(0, 0, 660, 660)};
    const TexturedQuad from_own{&own, Rect2(0, 0, 512, 512), Rect2(0, 0, 660, 660)};
    WaterParams cell{{1, 1}, {0, 0}, true, 2.0};
    // The pairs carry the image's own 0 to 1 coordinates to its place in the atlas, where the cell
    // is 512 / 1536 = 1/3 wide and 512 / 1024 = 0.5 high and starts at the same fractions.
    // Coordinates from the atlas are already in that space, so they use 1 and 0.
    WaterParams image{{1.0f / 3, 0.5f}, {1.0f / 3, 0.5f}, true, 2.0};
    const QuadMesh a = purification_water_mesh(from_atlas, cell);
    const QuadMesh b = purification_water_mesh(from_own, image);
    // The same grid without the effect is the baseline; the vertices can be compared index by
    // index because both meshes have the same columns and rows.
    const QuadMesh plain = make_quad_mesh(from_atlas, WATER_COLUMNS, WATER_ROWS);
    ASSERT_EQ(a.vertices.size(), plain.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        EXPECT_EQ(a.vertices[i].position, plain.vertices[i].position) << "the points stay on the grid";

    const int top = 2, low = WATER_ROWS - 6, col = WATER_COLUMNS / 2;
    EXPECT_FLOAT_EQ(a.at(col, top).uv.x, plain.at(col, top).uv.x) << "no water high in the picture";
    EXPECT_NE(a.at(col, low).uv.x, plain.at(col, low).uv.x) << "the river sways";
    // The same sway in the image's own pixels from either source.
    const float sway_a = (a.at(col, low).uv.x - plain.at(col, low).uv.x) * 1536;
    const QuadMesh plain_own = make_quad_mesh(from_own, WATER_COLUMNS, WATER_ROWS);
    // Each difference is scaled by the width of its own texture, 1536 or 512, so both are in image
    // pixels and can be compared.
    const float sway_b = (b.at(col, low).uv.x - plain_own.at(col, low).uv.x) * 512;
    EXPECT_NEAR(sway_a, sway_b, 1e-2);
    EXPECT_LE(std::fabs(sway_a), WATER_SWAY_PIXELS + 1e-3);

    WaterParams later = cell;
    later.scene_time = 2.5;
    EXPECT_NE(purification_water_mesh(from_atlas, later).at(col, low).uv.x, a.at(col, low).uv.x) << "moves with time";
    WaterParams still = cell;
    still.moving = false;
    // Two still meshes at times 2 and 9 are compared with each other, which shows that time is
    // ignored. The check does not compare them with the plain grid.
    WaterParams still_later = still;
    still_later.scene_time = 9.0;
    EXPECT_EQ(purification_water_mesh(from_atlas, still).at(col, low).uv.x,
              purification_water_mesh(from_atlas, still_later).at(col, low).uv.x)
        << "stands still while not moving";
    // The cell starts at 512 and ends at 1024 of the atlas's 1536. The sway must stay within those
    // edges, or pixels of the neighbouring cell would show; the margin allows for float rounding.
    for (const Vertex& v : a.vertices) {
        EXPECT_GE(v.uv.x, 512.0f / 1536 - 1e-6f) << "never samples the next cell";
        EXPECT_LE(v.uv.x, 1024.0f / 1536 + 1e-6f);
    }
}

class EffectDraw : public engine_test::HarnessTest {};

// A node drawing one texture through its material slot.
class Picture : public Node {
public:
    explicit Picture(TextureRef t) : Node("Picture"), texture(std::move(t)) {}
    // The reference is followed without a check, so a Picture needs a real texture before it is
    // drawn. The whole texture goes to a fixed place, x 100 to 196 and y 100 to 180.
    void draw(DrawContext& ctx) override {
        ctx.texture_source(*texture, Rect2({0, 0}, texture->size()), Rect2(100, 100, 96, 80));
    }
    TextureRef texture;
};

TEST_F(EffectDraw, MaterialSlotsDrawThroughTheirEffects) {
    // One flat opaque colour, so the pixel read at (140, 140) is the same however the mesh bends
    // the picture.
    const PixelImage image(96, 80, PixelImage::pack(Rgba8{200, 100, 50, 255}));
    Picture* picture = h.add(std::make_unique<Picture>(h.renderer().create_texture(image, "beaver")));
    MaterialRef breathing = make_beaver_idle_material();
    breathing->set_param("breathing", true);
    picture->set_material(breathing);
    // The counters are cleared just before each render, so they describe that one frame and the
    // first material's draws cannot count for the second.
    h.renderer().reset_stats();
    auto drawn = h.render();
    ASSERT_TRUE(drawn);
    EXPECT_GE(h.renderer().stats().geometry, 1);
    EXPECT_TRUE(engine_test::pixel_is(*drawn, 140, 140, Rgba8{200, 100, 50, 255}));

    MaterialRef water = make_purification_water_material();
    // The expected count of more than one copy depends on water that moves, so the parameter is
    // switched on first.
    water->set_param("moving", true);
    picture->set_material(water);
    h.renderer().reset_stats();
    ASSERT_TRUE(h.render());
    // The water draws its grid as plain copies, one per moving cell.
    EXPECT_GT(h.renderer().stats().copies, 1);
}

}  // namespace
