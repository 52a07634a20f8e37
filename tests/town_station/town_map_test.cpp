// The town's relationship map: its layout as dali's state moves it, the ropes between the
// beavers, the portraits' fit and silhouettes, and its closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/ui/line.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/relationship_theme.hpp"
#include "shaders/beaver_idle.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {
namespace {

using engine::Rect2;
using engine::Vec2;
using orvane::BeaverTownView;

// Each test sets the beavers' state, opens the map and reads the built nodes back by name. Lookups
// go through the map's own dialog and yield null for a missing node, so tests assert before they
// use a result. Positions are compared with fixed tables, because the layout depends on the state
// and not on the window.
class TownMap : public TownStationScreen {
protected:
    // Boots with the given beavers unlocked (libao always is) and opens the map on the shown town.
    void open_map(bool dali, bool redhat, bool aili) {
        // Some tests call this several times in a row. They look their nodes up again after each
        // call and carry no pointer over from the world before.
        boot_world();
        orvane::BeaverState& beavers = *main->beaver_state;
        beavers.beavers["dali"].unlocked = dali;
        beavers.beavers["redhat"].unlocked = redhat;
        beavers.beavers["aili"].unlocked = aili;
        // The unlock flags are set before the town is shown and the map is opened, so the map is
        // built from the finished state.
        show_town();
        town()._show_relationship_map();
        harness->step(1);
    }
    engine::Node* in_map(std::string_view name) {
        // The search starts from the dialog, so a node of the same name elsewhere in the town
        // cannot be mistaken for the map's. Without an open map the result is null.
        engine::Node* dialog = town().modal_layer->find_child("BeaverRelationshipDialog", false);
        return dialog ? dialog->find_child(name, true) : nullptr;
    }
    template <typename T>
    T* map_node(std::string_view name) {
        // A cast of null is null, so a missing node and a node of the wrong class look the same to
        // the caller.
        return dynamic_cast<T*>(in_map(name));
    }
    // Alpha must be 1 as well: a see-through black would hide a locked beaver instead of showing a
    // silhouette.
    static bool is_black(engine::Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 1; }
    static bool is_white(engine::Color c) { return c == engine::Color::white(); }
};

// One state of the unlocks with the positions it must give. Rectangles are x, y, width, height.
struct LayoutCase {
    const char* title;
    bool dali, redhat, aili;
    // The top of aili's box, the one node that moves. The other three have fixed places.
    float aili_y;
    Rect2 hint_plate;
    Rect2 close;
};

// Only dali's flag moves things: the last two rows differ in redhat and aili yet share their
// numbers. While dali is locked, his condition panel reaches down to 440 + 192 + 100 = 732, so
// aili starts at 740. Once he is in, the panel is gone and she moves up to 708. A locked aili's
// own panel then ends at 708 + 292 = 1000, just above the hint plate at 1010.
const LayoutCase LAYOUTS[] = {
    {"only libao", false, false, false, 740, {122, 1054, 476, 76}, {156, 1142, 408, 88}},
    {"dali in, aili not", true, false, false, 708, {122, 1010, 476, 90}, {156, 1128, 408, 88}},
    {"all four", true, true, true, 708, {122, 1010, 476, 90}, {156, 1128, 408, 88}},
};

TEST_F(TownMap, TheLayoutFollowsDalisStateWithRopesPanelsAndHint) {
    for (const LayoutCase& c : LAYOUTS) {
        SCOPED_TRACE(c.title);
        open_map(c.dali, c.redhat, c.aili);
        engine::Control& layer = *town().modal_layer;
        EXPECT_EQ(layer.mouse_filter(), engine::MouseFilter::Stop) << "the town below takes no touches";
        auto* dialog = dynamic_cast<engine::Control*>(layer.find_child("BeaverRelationshipDialog", false));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->meta_bool("relationship_map"));

        struct NodeCase {
            const char* id;
            Vec2 at;
            bool unlocked;
        };
        const NodeCase nodes[] = {{"libao", {270, 207}, true},
                                  {"dali", {86, 440}, c.dali},
                                  {"redhat", {454, 440}, c.redhat},
                                  {"aili", {86, c.aili_y}, c.aili}};
        for (const NodeCase& n : nodes) {
            SCOPED_TRACE(n.id);
            auto* box = map_node<engine::Control>(std::string("RelationshipNode_") + n.id);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->rect(), Rect2(n.at, {180, 180}));
            // The fallback is the opposite of the expected value, so a missing flag fails the test
            // instead of passing by chance. The silhouette flag below is read the same way.
            EXPECT_EQ(box->meta_bool("unlocked", !n.unlocked), n.unlocked);
            auto* portrait = box->find<engine::AnimatedSprite>("RelationshipPortrait");
            ASSERT_NE(portrait, nullptr);
            EXPECT_EQ(portrait->meta_bool("locked_silhouette", n.unlocked), !n.unlocked);
            // Black modulation blots out the sprite's colours and leaves its outline, while white
            // leaves the picture as drawn.
            EXPECT_TRUE(n.unlocked ? is_white(portrait->modulate()) : is_black(portrait->modulate()));
            auto* name = box->find<engine::Label>("RelationshipName");
            ASSERT_NE(name, nullptr) << "locked beavers show their name too";
            EXPECT_EQ(name->text(), orvane::BeaverDB::beaver(n.id).name);
            // Relative to the node's box: the name ends at 136 + 30 = 166, inside the 180 px
            // height.
            EXPECT_EQ(name->rect(), Rect2(18, 136, 144, 30));
            auto* panel = box->find<engine::Control>("RelationshipConditionPanel");
            // Asserted in both directions, so an unlocked beaver with a leftover panel fails just
            // as a locked one without a panel does.
            ASSERT_EQ(panel != nullptr, !n.unlocked) << "a panel exactly under a locked beaver";
            if (panel) {
                // The panel is wider than the node and centred on it: -22 + 224 / 2 = 90, half of
                // the node's 180. It begins 12 px below the node's bottom edge.
                EXPECT_EQ(panel->rect(), Rect2(-22, 192, 224, 100));
                EXPECT_NE(panel->find<engine::Label>("RelationshipUnlockCondition"), nullptr);
            }
        }
        // A rope runs from the lower edge of its source to the top of its target, in the
        // coordinates of the map.
        struct RopeCase {
            const char* id;
            const char* from;
            const char* to;
            Vec2 start, end;
            bool below_name;
        };
        // The ends come from the boxes. Dali's centre is 86 + 90 = 176 and his top is 440, where
        // the rope from libao lands. The rope to aili leaves from his bottom edge, 440 + 180 =
        // 620, below his name, and follows her top as it moves. Libao's two ropes start at 379,
        // which is 8 px above his bottom edge at 387.
        const RopeCase ropes[] = {
            {"libao_dali", "libao", "dali", {280, 379}, {176, 440}, false},
            {"libao_redhat", "libao", "redhat", {440, 379}, {544, 440}, false},
            {"dali_aili", "dali", "aili", {176, 620}, {176, c.aili_y}, true},
        };
        auto* line_layer = map_node<engine::Control>("RelationshipLineLayer");
        ASSERT_NE(line_layer, nullptr);
        // A lower index among siblings means drawn earlier, so this order alone keeps the ropes
        // from crossing over the portraits.
        EXPECT_LT(line_layer->index_in_parent(), in_map("RelationshipNode_libao")->index_in_parent())
            << "the ropes lie beneath the nodes";
        ASSERT_EQ(line_layer->child_count(), 3u);
        // The ropes must be added in the table's order, since child i is compared with row i.
        for (std::size_t i = 0; i < 3; ++i) {
            const RopeCase& r = ropes[i];
            SCOPED_TRACE(r.id);
            auto* line = dynamic_cast<engine::Line*>(line_layer->child(i));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->name(), std::string("RelationshipLine_") + r.id);
            EXPECT_EQ(line->points(), (std::vector<Vec2>{r.start, r.end}));
            EXPECT_EQ(line->meta_text("source_beaver"), r.from);
            EXPECT_EQ(line->meta_text("target_beaver"), r.to);
            EXPECT_EQ(line->meta_bool("starts_below_name", !r.below_name), r.below_name);
            EXPECT_FLOAT_EQ(line->width(), 10.0f);
            EXPECT_TRUE(line->antialiased());
            EXPECT_EQ(line->texture_mode(), engine::LineTextureMode::Tile);
            ASSERT_TRUE(line->texture().texture);
        }

        // The hint's text follows its plate: 12 px below the plate's top and 28 px in from each
        // side, 476 - 2 * 28 = 420 wide.
        EXPECT_EQ(map_node<engine::Control>("RelationshipHintPlate")->rect(), c.hint_plate);
        EXPECT_EQ(map_node<engine::Control>("RelationshipHint")->rect(),
                  Rect2(150, c.hint_plate.position.y + 12, 420, 52));
        auto* close = map_node<engine::Button>("RelationshipClose");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->rect(), c.close);
        EXPECT_EQ(close->text(), "返回城镇");
        EXPECT_EQ(map_node<engine::Label>("RelationshipTitle")->text(), "河狸伙伴关系");
        // Compared with an empty list instead of asking for emptiness, so that a failure prints
        // the paths that did not load.
        EXPECT_EQ(harness->textures().failed_loads(), std::vector<std::string>{});
    }
}

// A 96 x 80 sheet whose pixels inside `opaque` (if any) are opaque.
engine::PixelImage frame_with(Rect2 opaque) {
    // The image starts with every pixel at zero, and the loops then fill the rectangle with its
    // far edges left out: {10, 20, 30, 40} covers x 10 to 39 and y 20 to 59. An empty rectangle
    // writes nothing.
    engine::PixelImage image(96, 80, 0);
    for (int y = int(opaque.position.y); y < int(opaque.end().y); ++y)
        for (int x = int(opaque.position.x); x < int(opaque.end().x); ++x) image.set(x, y, {90, 60, 30, 255});
    return image;
}

// Checks the arithmetic alone, without a world. The factor is the smaller of 138 / width and 104 /
// height, so the picture fits both ways. The position then puts the centre of the bounds on (90,
// 70), measured from the frame's own centre at (48, 40).
TEST(TownMapFit, TheOpaquePixelsAndTheHatFitIntoThePlate) {
    const Rect2 frame(0, 0, 96, 80);
    // The hat's place in frame pixels, centred on x = 48 like the frame itself.
    const Rect2 hat(37.075f, 6.8f, 21.85f, 15.525f);
    struct FitCase {
        const char* title;
        Rect2 opaque;
        bool with_hat;
        Rect2 bounds;
        float factor;
        Vec2 position;
    };
    // For the whole frame 138 / 96 = 1.44 and 104 / 80 = 1.3, so 1.3 is used. For the tall patch,
    // x becomes 90 + 23 * 2.6 = 149.8. Joined with the hat, the patch spans y 6.8 to 50, a height
    // of 43.2 and a factor of about 2.41. For the hat alone the width decides: 138 / 21.85 = 6.32
    // is less than 104 / 15.525 = 6.70.
    const FitCase cases[] = {
        {"the whole frame", frame, false, frame, 1.3f, {90, 70}},
        {"the whole frame, hat inside", frame, true, frame, 1.3f, {90, 70}},
        // Centre (25, 40): the width limits, 138 / 30 > 104 / 40 = 2.6.
        {"a tall patch", {10, 20, 30, 40}, false, {10, 20, 30, 40}, 2.6f, {90 - (25 - 48) * 2.6f, 70}},
        {"a patch joined with the hat", {40, 30, 10, 20}, true, {37.075f, 6.8f, 21.85f, 43.2f}, 104 / 43.2f,
         Vec2(90, 70) - (Vec2(48, 28.4f) - Vec2(48, 40)) * (104 / 43.2f)},
        {"nothing opaque: counts as 1 x 1", {}, false, {}, 104, {}},
        {"nothing opaque but the hat", {}, true, hat, 138 / 21.85f,
         Vec2(90, 70) - (hat.center() - Vec2(48, 40)) * (138 / 21.85f)},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.title);
        const engine::PixelImage image = frame_with(c.opaque);
        const BeaverTownView::PortraitFit fit = BeaverTownView::_fit_relationship_portrait(&image, frame, c.with_hat);
        EXPECT_NEAR(fit.factor, c.factor, 1e-4);
        // With no opaque pixel and no hat there are no bounds to centre, so only the factor is
        // checked: the smaller of 138 / 1 and 104 / 1.
        if (c.bounds.size.x > 0) {
            EXPECT_NEAR(fit.bounds.position.x, c.bounds.position.x, 1e-3);
            EXPECT_NEAR(fit.bounds.position.y, c.bounds.position.y, 1e-3);
            EXPECT_NEAR(fit.bounds.size.x, c.bounds.size.x, 1e-3);
            EXPECT_NEAR(fit.bounds.size.y, c.bounds.size.y, 1e-3);
            EXPECT_NEAR(fit.position.x, c.position.x, 1e-3);
            EXPECT_NEAR(fit.position.y, c.position.y, 1e-3);
        }
    }
    // Unreadable pixels fit like an empty frame.
    EXPECT_FLOAT_EQ(BeaverTownView::_fit_relationship_portrait(nullptr, frame, false).factor, 104.0f);
}

TEST_F(TownMap, PortraitsAreFittedSilhouettesWhileLockedHatIncluded) {
    // The order matters after the loop: the last map left open has dali and redhat in and aili
    // locked, so the material check at the end covers both states.
    for (const bool redhat : {false, true}) {
        SCOPED_TRACE(redhat ? "redhat in" : "redhat locked");
        open_map(true, redhat, false);
        auto* box = map_node<engine::Control>("RelationshipNode_redhat");
        ASSERT_NE(box, nullptr);
        auto* portrait = box->find<engine::AnimatedSprite>("RelationshipPortrait");
        auto* hat = box->find_child("RelationshipRedhatHat");
        ASSERT_NE(portrait, nullptr);
        ASSERT_NE(hat, nullptr);
        EXPECT_TRUE(redhat ? is_white(hat->modulate()) : is_black(hat->modulate())) << "the hat is coloured alike";
        // Sprite and hat are separate nodes. If only one were blackened, the silhouette would give
        // her away.
        EXPECT_EQ(portrait->modulate(), hat->modulate());

        // Her fit counts the hat whether she is locked or not.
        const engine::TextureRegion* front = portrait->current_frame();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->source_rect(), Rect2(0, 0, 96, 80));
        // The expected values come from the same function that the tests above check with numbers.
        // What is tested here is that the map applies them to the sprite and the hat.
        const BeaverTownView::PortraitFit fit =
            BeaverTownView::_fit_relationship_portrait(front->texture->pixels(), front->source_rect(), true);
        EXPECT_NEAR(portrait->scale().x, fit.factor, 1e-4);
        EXPECT_NEAR(portrait->position().x, fit.position.x, 1e-3);
        EXPECT_NEAR(portrait->position().y, fit.position.y, 1e-3);
        EXPECT_NEAR(hat->position().x, fit.position.x, 1e-3);
        // The offset of 24 is in sheet pixels and grows with the fit, so the hat stays on the head
        // at any size: a factor of 2 would lift it by 48 px. Its scale follows the factor for the
        // same reason.
        EXPECT_NEAR(hat->position().y, fit.position.y - 24 * fit.factor, 1e-3);
        EXPECT_NEAR(hat->scale().x, 0.575f * fit.factor, 1e-4);
        EXPECT_EQ(portrait->texture_filter(), engine::TextureFilter::Nearest);
        const engine::Record* frame_meta = portrait->meta_record("front_frame");
        ASSERT_NE(frame_meta, nullptr);
        // The frame's rectangle is stored as four plain numbers: x, y, width, height.
        EXPECT_EQ(*frame_meta, engine::Record::array({0, 0, 96, 80}));
    }
    // Every beaver but libao draws through the idle effect, holding still.
    for (const std::string_view id : orvane::BeaverDB::BEAVER_ORDER) {
        SCOPED_TRACE(std::string(id));
        auto* box = map_node<engine::Control>("RelationshipNode_" + std::string(id));
        ASSERT_NE(box, nullptr);
        auto* portrait = box->find<engine::AnimatedSprite>("RelationshipPortrait");
        ASSERT_NE(portrait, nullptr);
        engine::Material* material = portrait->material();
        if (id == "libao") {
            EXPECT_EQ(material, nullptr);
            continue;
        }
        ASSERT_NE(material, nullptr);
        ASSERT_NE(material->effect(), nullptr);
        // Compares the characters of the two names, where a plain equality would compare pointers.
        EXPECT_STREQ(material->effect()->name(), orvane::BEAVER_IDLE_EFFECT);
        // The fallback is true, so the switch must really be there and off.
        EXPECT_FALSE(material->param_bool("breathing", true));
    }
    EXPECT_EQ(harness->textures().failed_loads(), std::vector<std::string>{});
}

TEST_F(TownMap, TheCloseButtonFreesTheMapAndLetsThePointerThrough) {
    open_map(false, false, false);
    engine::Control& layer = *town().modal_layer;
    // This reference turns false once its node is freed, so it can still be asked after the
    // closing, when a raw pointer would dangle.
    engine::NodeRef<engine::Node> dialog = layer.find_child("BeaverRelationshipDialog", false);
    ASSERT_TRUE(dialog);
    // A touch on libao's town button lands on the map, not on him.
    if (auto* libao = town_node<engine::Control>("TownBeaver_libao")) {
        harness->tap(libao->global_rect().center());
        harness->step(1);
        // The map survives the touch and, as the next check shows, no dialogue with libao has
        // opened behind it.
        EXPECT_TRUE(dialog);
        EXPECT_EQ(layer.find_child("TownDialog"), nullptr);
    }
    ASSERT_TRUE(harness->press("RelationshipClose"));
    harness->step(1);
    EXPECT_FALSE(dialog) << "the map is freed";
    EXPECT_EQ(layer.child_count(), 0u);
    // An empty layer that still stopped the pointer would swallow the touches meant for the town.
    EXPECT_EQ(layer.mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_EQ(audio->missing_files(), std::vector<std::string>{});
}

TEST_F(TownMap, TheSkinsFramesKeepTheirBandsAndTheCloseButtonItsStateTints) {
    boot_world();
    engine::TextureCache& textures = harness->textures();
    struct StyleCase {
        const char* kind;
        bool banded;   // top and bottom margins half the image's height, so its edges stay whole
        float bottom;  // the bottom margin otherwise; every other margin is 20
    };
    // Only the portrait frame has a deeper bottom margin, 54 against 20. The four banded kinds
    // ignore the last column.
    const StyleCase styles[] = {
        {"title", true, 0},      {"subtitle", true, 0},  {"hint", true, 0},
        {"return", true, 0},     {"portrait", false, 54}, {"condition", false, 20},
    };
    for (const StyleCase& c : styles) {
        SCOPED_TRACE(c.kind);
        const auto style = orvane::relationship_theme::style(textures, c.kind);
        ASSERT_TRUE(style->texture().texture);
        // Two halves add up to the full height: an image 100 px high gets margins of 50 and 50,
        // with no middle rows left to stretch. It is derived from the image, so a redrawn frame of
        // another height still passes.
        const float half = float(style->texture().texture->height()) / 2;
        EXPECT_FLOAT_EQ(style->texture_margin(engine::SIDE_TOP), c.banded ? half : 20);
        EXPECT_FLOAT_EQ(style->texture_margin(engine::SIDE_BOTTOM), c.banded ? half : c.bottom);
        EXPECT_FLOAT_EQ(style->texture_margin(engine::SIDE_LEFT), 20);
        EXPECT_FLOAT_EQ(style->texture_margin(engine::SIDE_RIGHT), 20);
        EXPECT_FLOAT_EQ(style->content_margin(engine::SIDE_LEFT), 18);
        EXPECT_FLOAT_EQ(style->content_margin(engine::SIDE_TOP), 14);
        EXPECT_FLOAT_EQ(style->content_margin(engine::SIDE_BOTTOM), 22);
    }

    // The button belongs to no tree. Its overrides can be read straight after the skin is applied,
    // without a frame being run.
    engine::Button button("返回城镇");
    orvane::relationship_theme::button(textures, button, 31);
    struct StateCase {
        const char* state;
        engine::Color tint;
    };
    // Hover goes above 1 in each channel and so brightens the frame, while pressed and disabled
    // darken it. All four states share one image, so the tint alone tells them apart.
    const StateCase states[] = {{"normal", engine::Color::white()},
                                {"hover", engine::Color::rgb(1.1f, 1.07f, 1.02f)},
                                {"pressed", engine::Color::rgb(0.8f, 0.8f, 0.76f)},
                                {"disabled", engine::Color::rgb(0.6f, 0.6f, 0.6f)}};
    const engine::TextureRef frame = textures.load("assets/ui/relationships/return.png");
    for (const StateCase& c : states) {
        SCOPED_TRACE(c.state);
        auto* style = dynamic_cast<engine::StyleBoxTexture*>(button.style_override(c.state).get());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->texture().texture, frame) << "the relationship frame, not the codex one";
        EXPECT_EQ(style->tint(), c.tint);
    }
    EXPECT_EQ(button.theme_font_size(), 31);
    EXPECT_EQ(button.theme_constant("outline_size"), 1) << "the codex skin's outline";
    EXPECT_EQ(button.theme_color("font_color"), orvane::relationship_theme::INK);
    EXPECT_EQ(textures.failed_loads(), std::vector<std::string>{});
}

TEST_F(TownMap, TheFinishedHomeOpensTheMapFromAFreshState) {
    boot_world();
    orvane::BeaverState& beavers = *main->beaver_state;
    beavers.story_seen = true;
    beavers.building_stage = 2;
    // With the thanks still owed, showing a finished town would open the gratitude, and the press
    // on the home would not be tested on its own.
    beavers.gratitude_seen = true;
    beavers.beavers["dali"].unlocked = true;
    show_town();
    ASSERT_TRUE(harness->press("BeaverHome"));
    harness->step(1);
    engine::Node* dialog = town().modal_layer->find_child("BeaverRelationshipDialog", false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->find_child("RelationshipNode_dali")->meta_bool("unlocked"));
    // The fallback is true, so a node without the flag would fail. Only dali was unlocked.
    EXPECT_FALSE(dialog->find_child("RelationshipNode_redhat")->meta_bool("unlocked", true));
}

}  // namespace
}  // namespace town_station_test
