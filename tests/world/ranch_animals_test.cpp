// The ranch animals headless, on the real ranch page: where sprites are placed and with which
// draws of the wallet's generator, the crowd push, resting, walking, mirroring and depth, a
// grown chick's sprite keeping its slot and state, the bars' figures and the live detail dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/rng.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/ranch_page.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

using engine::Vec2;
using orvane::RanchAnimal;

// One full turn in radians, the upper end of the range a new sprite's phase is drawn from.
constexpr double TAU = 6.283185307179586;
// Not every state would serve here: the retry test needs a clear point within 17 draws from it,
// and the walk test needs a first target farther away than half a second of walking.
constexpr std::int64_t KNOWN_STATE = 0x5eed1234abcdLL;

// The tests change the wallet's records directly, run a sync or a frame, then compare sprites and
// generator state with a prediction. Helpers that go through main need boot_ranch() to have run
// first.
class RanchAnimalsTest : public WorldScreen {
protected:
    // The ranch open and shown, with no animals and an empty trough, so that nothing but the
    // code under test draws from the wallet's generator.
    orvane::Main& boot_ranch() {
        orvane::Main& m = boot_world(true);
        // A new player's first discovery card plays out before the page is looked at.
        step_until([&m] { return !m.codex_reveal_running && m.pending_codex_reveals.empty(); });
        // The unlock is set before the page switch below, so that the third page is open when it
        // is asked for.
        m.cultivation->third_scene_unlocked = true;
        m.cultivation->ranch_animals.clear();
        // With no feed, ages and progress stand still while frames run. That is what lets the bar
        // tests compare exact values after a harness step.
        m.cultivation->ranch_feed_units = 0.0;
        m._set_world_page("third");
        harness->step(1);
        // Sounds made while booting and switching pages are dropped, so count_of() in a test
        // starts from zero.
        backend->plays.clear();
        return m;
    }

    orvane::RanchPage& ranch() { return *main->ranch_page; }
    // Seconds on the harness clock, the same scale as the sprites' rest_until. Tests compare it
    // exactly, so they rely on the clock standing still between harness steps.
    double now() const { return double(harness->ticks_msec()) / 1000.0; }

    // Adds only the record; a sprite appears at the next sync. The returned reference points into
    // the wallet's vector, so use it at once: the next add may move the elements.
    RanchAnimal& add_animal(const std::string& id, const std::string& type, double x = 0.5, double y = 0.5,
                            const std::string& variant = "") {
        RanchAnimal animal;
        animal.id = id;
        animal.type = type;
        animal.variant = variant;
        animal.x = x;
        animal.y = y;
        main->cultivation->ranch_animals.push_back(animal);
        return main->cultivation->ranch_animals.back();
    }
    // Looks the record up by id on each call, which is safer than holding a pointer across adds or
    // removals. Gives null for an unknown id.
    RanchAnimal* record(const std::string& id) {
        for (RanchAnimal& animal : main->cultivation->ranch_animals)
            if (animal.id == id) return &animal;
        return nullptr;
    }
    // Finds the sprite by its node name, so after a replacement the same id gives the new sprite,
    // and after a removal null.
    engine::AnimatedSprite* sprite(const std::string& id) {
        return node<engine::AnimatedSprite>("RanchAnimal_" + id);
    }
    // The generator at a known state, and a copy that predicts its draws.
    engine::Rng known_rng() {
        // The wallet's own generator is reset as well as the copy. A test then makes the expected
        // draws on the copy, in the same order as the code, and equal end states prove that no
        // draw was added or left out.
        main->cultivation->rng().set_state(KNOWN_STATE);
        engine::Rng copy;
        copy.set_state(KNOWN_STATE);
        return copy;
    }
    // Takes exactly one draw. A draw of 0.25 over 52 to 504 gives 52 + 452 * 0.25 = 165.
    static double uniform(engine::Rng& rng, double low, double high) { return low + (high - low) * rng.randf(); }
    // Two draws, x before y; swapping them would predict other points. The ranges lie 8 px inside
    // the bounds 44 to 512 and 64 to 510 that sprites are held to.
    static Vec2 random_point(engine::Rng& rng) {
        const double x = uniform(rng, 52, 504);
        const double y = uniform(rng, 72, 518);
        return {float(x), float(y)};
    }
    // Holds a sprite in its rest (or ends it) without a draw.
    static void rest_until(engine::AnimatedSprite& s, double until) { s.set_meta("rest_until", until); }
    static double gap(Vec2 a, Vec2 b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }
    // The page's own list order, which is checked apart from the order of the children in the
    // layer.
    std::vector<std::string> node_order() {
        std::vector<std::string> ids;
        for (const auto& [id, ref] : ranch().ranch_animal_nodes) ids.push_back(id);
        return ids;
    }
};

// --- Placement ----------------------------------------------------------------------------------

TEST_F(RanchAnimalsTest, NewSpritesStandAtTheirWishClampedAndDrawRestPhaseSpeedInOrder) {
    boot_ranch();
    struct Case {
        const char* id;
        // Fractions of the pen. Values outside 0 to 1 are allowed and end on the nearest bound,
        // and a NaN is placed as 0.5 would be.
        double x, y;
        // Half way gives 278, 285, while 0 and 1 end on the bounds 44, 64 and 512, 510. The middle
        // of 64 and 510 is 287, not 285, so y is not a plain blend between the bounds.
        Vec2 expected;
    };
    // Far enough apart that no wish is blocked by another sprite.
    const Case cases[] = {{"ranch_1", 0.5, 0.5, {278, 285}}, {"ranch_2", 0.0, 0.0, {44, 64}},
                          {"ranch_3", 1.0, 1.0, {512, 510}}, {"ranch_4", 1.2, -0.3, {512, 64}},
                          {"ranch_5", 0.0, std::nan(""), {44, 285}}};
    // Sprites pile up over the turns, so each new wish is also tested against the earlier ones.
    // The closest pair, ranch_2 and ranch_5, is 285 - 64 = 221 px apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        add_animal(c.id, "cow", c.x, c.y);
        // Reseeding in each turn makes the draws of this one new sprite predictable. The sprites
        // already placed must not draw again in the sync.
        engine::Rng copy = known_rng();
        const double t = now();
        ranch()._sync_ranch_animals();
        engine::AnimatedSprite* s = sprite(c.id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parent(), ranch().ranch_animal_layer.get());
        EXPECT_FLOAT_EQ(s->position().x, c.expected.x);
        EXPECT_FLOAT_EQ(s->position().y, c.expected.y);
        // No placement draw when the wish is clear: rest, phase and speed are the first three.
        EXPECT_DOUBLE_EQ(s->meta_real("rest_until"), t + uniform(copy, 0.8, 3.0));
        // These expectations draw from the copy as they run, so their order is part of the test:
        // rest, then phase, then speed.
        EXPECT_DOUBLE_EQ(s->meta_real("phase"), uniform(copy, 0.0, TAU));
        EXPECT_DOUBLE_EQ(s->meta_real("speed"), uniform(copy, 18.0, 28.0));
        // Equal states mean three draws and no more.
        EXPECT_EQ(main->cultivation->rng().state(), copy.state());
        EXPECT_FALSE(s->has_meta("target"));
        EXPECT_EQ(s->animation(), "idle");
        EXPECT_TRUE(s->is_playing());
    }
    // The wandering never writes back to the records.
    EXPECT_DOUBLE_EQ(record("ranch_2")->x, 0.0);
}

TEST_F(RanchAnimalsTest, ABlockedWishRetriesRandomPointsUntilOneIs76Clear) {
    boot_ranch();
    add_animal("ranch_1", "pig", 0.5, 0.5);
    ranch()._sync_ranch_animals();
    const Vec2 first = sprite("ranch_1")->position();

    // The second wishes for the same point: random points follow, x then y, until one lies
    // 76 px or more from the first sprite.
    add_animal("ranch_2", "pig", 0.5, 0.5);
    // Seeded after the first sprite is in place, so that only the second sprite's draws are
    // counted.
    engine::Rng copy = known_rng();
    Vec2 expected{278, 285};
    int draws = 0;
    // Mirrors the retry rule. The wish itself has a gap of 0, so at least one point is drawn, and
    // the count stops before the 18th point, which would be taken without a check.
    while (gap(expected, first) < 76.0 && draws < 17) {
        expected = random_point(copy);
        ++draws;
    }
    // Guards the prediction itself: if KNOWN_STATE gave no clear point within 17 draws, the
    // comparison below would be testing another rule.
    ASSERT_GE(gap(expected, first), 76.0);
    ranch()._sync_ranch_animals();
    engine::AnimatedSprite* second = sprite("ranch_2");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->position().x, expected.x);
    EXPECT_FLOAT_EQ(second->position().y, expected.y);
    EXPECT_GE(draws, 1);
    // Then rest, phase and speed.
    copy.randf();
    copy.randf();
    copy.randf();
    // Two draws for each point tried plus these three must account for everything the sync drew.
    EXPECT_EQ(main->cultivation->rng().state(), copy.state());
}

TEST_F(RanchAnimalsTest, APenWithNoClearPointTakesThe18thRandomPointUnchecked) {
    boot_ranch();
    // Sprites every 60 px over the pen: no point lies 76 px from all of them.
    engine::Control* layer = ranch().ranch_animal_layer.get();
    // The grid runs from 40 to 520 across and 60 to 540 down, so it covers the whole range of
    // random points. The worst spot is the middle of a cell, hypot(30, 30) = 42.4 px from its
    // corners and well under 76.
    for (int gx = 0; gx <= 8; ++gx) {
        for (int gy = 0; gy <= 8; ++gy) {
            auto* blocker = layer->add_child(std::make_unique<engine::AnimatedSprite>());
            blocker->set_position({float(40 + 60 * gx), float(60 + 60 * gy)});
            // Entered in the page's list by hand, because no wallet record stands behind a
            // blocker. No sync may run in this test, as it would drop them.
            ranch().ranch_animal_nodes.emplace_back("blocker_" + std::to_string(gx) + "_" + std::to_string(gy),
                                                   blocker);
        }
    }
    engine::Rng copy = known_rng();
    Vec2 expected;
    // Keeps just the last of the 18 points; the 17 before it are drawn and thrown away, as the
    // placement does.
    for (int i = 0; i < 18; ++i) expected = random_point(copy);
    const Vec2 placed = ranch()._non_overlapping_ranch_position({278, 285});
    EXPECT_FLOAT_EQ(placed.x, expected.x);
    EXPECT_FLOAT_EQ(placed.y, expected.y);
    EXPECT_EQ(main->cultivation->rng().state(), copy.state()) << "exactly 18 points drawn";

    // The ignored sprite does not count: alone in the pen it leaves the wish free.
    for (auto& [id, ref] : ranch().ranch_animal_nodes) ref->remove_and_free();
    // One slot is kept and then overwritten with the new sprite, so the list never holds a stale
    // blocker when the placement reads it.
    ranch().ranch_animal_nodes.erase(ranch().ranch_animal_nodes.begin() + 1, ranch().ranch_animal_nodes.end());
    auto* only = layer->add_child(std::make_unique<engine::AnimatedSprite>());
    // The sprite stands exactly on the wish, a gap of 0. Only leaving out its id can make the
    // point free.
    only->set_position({278, 285});
    ranch().ranch_animal_nodes.front() = {"self", only};
    const std::int64_t before = main->cultivation->rng().state();
    const Vec2 own = ranch()._non_overlapping_ranch_position({278, 285}, "self");
    EXPECT_FLOAT_EQ(own.x, 278);
    EXPECT_FLOAT_EQ(own.y, 285);
    EXPECT_EQ(main->cultivation->rng().state(), before);
}

// --- Crowding -----------------------------------------------------------------------------------

TEST_F(RanchAnimalsTest, CrowdedSpritesArePushedTo72ApartButOneSharedPointIsLeft) {
    boot_ranch();
    // Placed far apart to begin with, so that the sync itself has nothing to separate.
    add_animal("ranch_1", "cow", 0.1, 0.1);
    add_animal("ranch_2", "cow", 0.9, 0.9);
    ranch()._sync_ranch_animals();
    engine::AnimatedSprite* a = sprite("ranch_1");
    engine::AnimatedSprite* b = sprite("ranch_2");
    // Far enough ahead that neither sprite starts a walk, so any change of position comes from the
    // push or the bounds.
    const double far = now() + 100.0;
    rest_until(*a, far);  // resting sprites are pushed too
    rest_until(*b, far);

    // Positions before and after a single frame.
    struct Case {
        const char* label;
        Vec2 a, b;
        Vec2 a_after, b_after;
    };
    // Each sprite takes half of what is lacking to 72. At 50 px that is (72 - 50) / 2 = 11, so 200
    // becomes 189 and 250 becomes 261. In the last case 46 - 11 = 35 is held at 44 while the other
    // still goes to 107, which leaves them 63 px apart.
    const Case cases[] = {
        {"50 px apart: 11 px each", {200, 300}, {250, 300}, {189, 300}, {261, 300}},
        {"a shared point: no push", {200, 300}, {200, 300}, {200, 300}, {200, 300}},
        {"72 px apart already: left", {200, 300}, {200, 372}, {200, 300}, {200, 372}},
        {"pushed, then held inside the bounds", {46, 300}, {96, 300}, {44, 300}, {107, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both positions are set anew, so no case inherits the push of the one before.
        a->set_position(c.a);
        b->set_position(c.b);
        ranch()._process_ranch_animals(1.0 / 60.0);
        EXPECT_NEAR(a->position().x, c.a_after.x, 1e-3);
        EXPECT_NEAR(a->position().y, c.a_after.y, 1e-3);
        EXPECT_NEAR(b->position().x, c.b_after.x, 1e-3);
        EXPECT_NEAR(b->position().y, c.b_after.y, 1e-3);
    }
}

// --- Rest and walk ------------------------------------------------------------------------------

TEST_F(RanchAnimalsTest, ARestingSpriteBreathesAndAWalkingOneMirrorsMovesAndRestsOnArrival) {
    boot_ranch();
    add_animal("ranch_1", "pig", 0.5, 0.5);
    ranch()._sync_ranch_animals();
    engine::AnimatedSprite* s = sprite("ranch_1");
    ASSERT_NE(s, nullptr);
    // No harness step follows in this test, so this stays the current time to the end, and the
    // rest drawn on arrival can be compared with it exactly.
    const double t = now();
    const double phase = s->meta_real("phase");
    const double speed = s->meta_real("speed");

    // Resting: idle, the height swells with the breath, the depth stays.
    rest_until(*s, t + 10.0);
    // A marker value: a resting frame must leave it alone, while a walking frame would replace it
    // with one worked out from y.
    s->set_z_index(7);
    ranch()._process_ranch_animals(1.0 / 60.0);
    EXPECT_EQ(s->animation(), "idle");
    EXPECT_FLOAT_EQ(s->scale().x, 2.0f);
    // The sine keeps the height scale between 1.95 and 2.05. The phase drawn at creation shifts
    // the breath from sprite to sprite.
    EXPECT_NEAR(s->scale().y, 2.0 * (1.0 + 0.025 * std::sin(3.2 * t + phase)), 1e-5);
    EXPECT_EQ(s->z_index(), 7);
    EXPECT_FALSE(s->has_meta("target"));

    // The rest ends: a target is drawn (x then y), the walk starts at the base scale.
    rest_until(*s, t - 0.5);
    engine::Rng copy = known_rng();
    const Vec2 target = random_point(copy);
    const Vec2 start = s->position();
    // Half a second at 18 to 28 px/s is a step of 9 to 14 px. The target is chosen and the first
    // step taken in the same call.
    ranch()._process_ranch_animals(0.5);
    ASSERT_TRUE(s->has_meta("target"));
    EXPECT_FLOAT_EQ(s->meta_pair("target").x, target.x);
    EXPECT_FLOAT_EQ(s->meta_pair("target").y, target.y);
    EXPECT_EQ(s->animation(), "walk");
    EXPECT_TRUE(s->is_playing());
    EXPECT_FLOAT_EQ(s->scale().y, 2.0f);
    EXPECT_EQ(s->flip_h(), target.x < start.x);
    EXPECT_NEAR(gap(s->position(), start), speed * 0.5, 1e-3);
    // Depth follows y, so a sprite lower in the pen is drawn over one higher up.
    EXPECT_EQ(s->z_index(), int(std::lround(s->position().y / 8.0)));
    // Starting a walk costs two draws, the target's x and y, and nothing for the speed, which was
    // fixed at creation.
    EXPECT_EQ(main->cultivation->rng().state(), copy.state());

    // Mirroring follows the target's side; a step never runs past the target.
    struct Side {
        Vec2 target;
        bool flipped;
    };
    // The last case lies only half a pixel to the right and must still face right. Position and
    // target are reset in each turn because the sprite moves in every call.
    for (const Side side : {Side{{60, 285}, true}, Side{{500, 285}, false}, Side{{278.5f, 400}, false}}) {
        s->set_position({278, 285});
        s->set_meta("target", side.target);
        ranch()._process_ranch_animals(1.0 / 60.0);
        EXPECT_EQ(s->flip_h(), side.flipped) << side.target.x;
    }
    // A step never runs past its target.
    s->set_position({278, 285});
    s->set_meta("target", Vec2{278, 291});
    // Ten seconds would carry it at least 180 px, yet the target is 6 px away, so the sprite must
    // stop exactly on it.
    ranch()._process_ranch_animals(10.0);
    EXPECT_EQ(s->position(), (Vec2{278, 291}));

    // Arrival: once within 4 px the target goes and a rest of 1.4 to 4.5 s is drawn. The
    // arriving frame still walks, so it sets the depth: 292 / 8 = 36.5 rounds up to 37.
    rest_until(*s, t - 1);
    // The start is 6 px off, outside the 4 px limit. In 0.2 s the sprite covers 3.6 to 5.6 px,
    // which leaves 2.4 px at most, so arrival has to be judged after the step and not before it.
    s->set_position({294, 292});
    s->set_meta("target", Vec2{300, 292});
    // Reset so that the 37 expected below can only come from this frame.
    s->set_z_index(0);
    copy = known_rng();
    ranch()._process_ranch_animals(0.2);
    EXPECT_FALSE(s->has_meta("target"));
    EXPECT_DOUBLE_EQ(s->meta_real("rest_until"), t + uniform(copy, 1.4, 4.5));
    EXPECT_EQ(main->cultivation->rng().state(), copy.state());
    EXPECT_EQ(s->z_index(), 37);
}

TEST_F(RanchAnimalsTest, OffThePageOrWithoutTimeNothingMoves) {
    boot_ranch();
    add_animal("ranch_1", "sheep", 0.5, 0.5);
    ranch()._sync_ranch_animals();
    engine::AnimatedSprite* s = sprite("ranch_1");
    // The rest is already over, so any frame that was really processed would draw a target. That
    // is what gives the checks below their meaning.
    rest_until(*s, now() - 1);
    const std::int64_t state = main->cultivation->rng().state();
    ranch()._process_ranch_animals(0.0);
    ranch()._process_ranch_animals(-1.0);
    EXPECT_FALSE(s->has_meta("target"));
    EXPECT_EQ(main->cultivation->rng().state(), state);

    // On the farm the frame loop leaves the pen alone.
    main->_set_world_page("farm");
    // Read after the page switch, so that only the 30 frames on the farm are judged.
    const Vec2 held = s->position();
    harness->step(30);
    EXPECT_EQ(s->position(), held);
    EXPECT_FALSE(s->has_meta("target"));
}

// --- Sync ---------------------------------------------------------------------------------------

TEST_F(RanchAnimalsTest, SyncKeepsWalletOrderReplacesAGrownChickInItsSlotAndDropsGoneAnimals) {
    boot_ranch();
    // Sorted as text, ranch_10 and ranch_11 would come before ranch_2. These ids therefore tell
    // wallet order from name order.
    add_animal("ranch_2", "cow", 0.1, 0.1);
    add_animal("ranch_10", "chick", 0.5, 0.5);
    add_animal("ranch_11", "pig", 0.9, 0.9);
    main->_refresh_ranch_scene();
    EXPECT_EQ(node_order(), (std::vector<std::string>{"ranch_2", "ranch_10", "ranch_11"}));

    engine::AnimatedSprite* chick = sprite("ranch_10");
    ASSERT_NE(chick, nullptr);
    // The place among the layer's children. A replacement that was simply appended would end up
    // behind ranch_11 instead.
    const std::size_t index = chick->index_in_parent();
    // The values from here on are ones a fresh sprite would hardly get by itself, so finding them
    // on the new sprite shows that they were carried over.
    chick->set_position({222, 333});
    chick->set_meta("target", Vec2{400, 150});
    chick->set_meta("rest_until", 1234.5);
    chick->set_meta("phase", 1.25);
    chick->set_meta("speed", 19.5);
    // A reference that can turn empty when the node is freed. The check below accepts both
    // outcomes, freed or merely detached, and so must not rest on a raw pointer.
    engine::NodeRef<engine::AnimatedSprite> old = chick;

    // Points into the wallet's vector and is used until the variant changes to golden. It must not
    // be used after the butchering below, which removes a record.
    RanchAnimal* grown = record("ranch_10");
    grown->type = "chicken";
    grown->variant = "black";
    const std::int64_t state = main->cultivation->rng().state();
    main->_refresh_ranch_scene();

    engine::AnimatedSprite* chicken = sprite("ranch_10");
    ASSERT_NE(chicken, nullptr);
    EXPECT_NE(chicken, old.get());
    EXPECT_TRUE(!old || old->parent() == nullptr) << "the old sprite left the pen at once";
    EXPECT_EQ(chicken->index_in_parent(), index);
    EXPECT_EQ(node_order(), (std::vector<std::string>{"ranch_2", "ranch_10", "ranch_11"}));
    // The page's list must hold the new sprite itself, not just the right id with a reference to
    // the old one.
    EXPECT_EQ(ranch().ranch_animal_nodes[1].second.get(), chicken);
    EXPECT_EQ(chicken->position(), (Vec2{222, 333}));
    EXPECT_EQ(chicken->meta_pair("target"), (Vec2{400, 150}));
    EXPECT_DOUBLE_EQ(chicken->meta_real("rest_until"), 1234.5);
    EXPECT_DOUBLE_EQ(chicken->meta_real("phase"), 1.25);
    EXPECT_DOUBLE_EQ(chicken->meta_real("speed"), 19.5);
    EXPECT_EQ(chicken->meta_text("animal_type"), "chicken");
    EXPECT_EQ(chicken->meta_text("variant"), "black");
    EXPECT_FLOAT_EQ(chicken->scale().x, 2.0f);
    EXPECT_EQ(main->cultivation->rng().state(), state) << "carried state needs no draw";

    // A replaced sprite without a target or rest gets its place as target and now as rest.
    chicken->remove_meta("target");
    chicken->remove_meta("rest_until");
    // A change of variant alone is enough to have the sprite replaced.
    grown->variant = "golden";
    main->_refresh_ranch_scene();
    engine::AnimatedSprite* golden = sprite("ranch_10");
    EXPECT_EQ(golden->meta_pair("target"), (Vec2{222, 333}));
    EXPECT_DOUBLE_EQ(golden->meta_real("rest_until"), now());

    // The butchered cow's sprite goes at the next sync; the order of the rest stays.
    ASSERT_TRUE(main->cultivation->butcher_ranch_animal("cow"));
    main->_refresh_ranch_scene();
    EXPECT_EQ(sprite("ranch_2"), nullptr);
    EXPECT_EQ(node_order(), (std::vector<std::string>{"ranch_10", "ranch_11"}));

    // A lost sprite is rebuilt in its slot.
    sprite("ranch_10")->remove_and_free();
    main->_refresh_ranch_scene();
    ASSERT_NE(sprite("ranch_10"), nullptr);
    EXPECT_EQ(node_order(), (std::vector<std::string>{"ranch_10", "ranch_11"}));
}

// Expected cut of one type and variant. Rows count from 0, and the frames of a row run from left
// to right.
struct SheetCase {
    const char* type;
    const char* variant;
    const char* sheet;
    // Side of a square frame in sheet pixels, before scaling.
    float frame;
    int idle_row, idle_frames, walk_row, walk_frames;
    // Scale on screen: a chick is 32 * 1.75 = 56 px wide, the other small frames 64 px, and a
    // sheep's whole frame 128 * 1.4 = 179.2 px.
    float scale;
};

TEST_F(RanchAnimalsTest, EachTypeIsCutFromItsSheetWithTheSameHitAreaAndBarOnScreen) {
    boot_ranch();
    // A chicken without a variant uses the white row, 4. A type outside the table gets the chick's
    // sheet, but at scale 2.0 rather than the chick's 1.75.
    const SheetCase cases[] = {
        {"chick", "", "chick_sprite_sheet.png", 32, 0, 1, 0, 4, 1.75f},
        {"chicken", "black", "chicken_sprite_sheet.png", 32, 0, 1, 0, 4, 2.0f},
        {"chicken", "white", "chicken_sprite_sheet.png", 32, 4, 1, 4, 4, 2.0f},
        {"chicken", "golden", "chicken_sprite_sheet.png", 32, 8, 1, 8, 4, 2.0f},
        {"chicken", "", "chicken_sprite_sheet.png", 32, 4, 1, 4, 4, 2.0f},
        {"cow", "", "cow_sprite_sheet.png", 32, 0, 1, 0, 5, 2.0f},
        {"pig", "", "pig_sprite_sheet.png", 32, 0, 1, 0, 4, 2.0f},
        {"sheep", "", "sheep_sprite_sheet.png", 128, 0, 8, 1, 6, 1.4f},
        {"goat", "", "chick_sprite_sheet.png", 32, 0, 1, 0, 4, 2.0f},
    };
    engine::Control* layer = ranch().ranch_animal_layer.get();
    int n = 0;
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ":" + c.variant);
        RanchAnimal animal;
        animal.id = "probe_" + std::to_string(++n);
        animal.type = c.type;
        animal.variant = c.variant;
        // The layer takes ownership, and the sprite is freed at the end of each turn. Neither the
        // wallet nor the page's list knows about it.
        auto* s = layer->add_child(ranch()._make_ranch_animal_sprite(animal));
        s->set_position({200, 250});
        EXPECT_EQ(s->name(), "RanchAnimal_" + animal.id);
        EXPECT_FLOAT_EQ(s->scale().x, c.scale);
        // c.scale is widened from float here. For 1.4f that differs from the double 1.4, so the
        // stored value must have passed through a float as well.
        EXPECT_DOUBLE_EQ(s->meta_real("base_scale"), c.scale);
        EXPECT_EQ(s->texture_filter(), engine::TextureFilter::Nearest);
        EXPECT_TRUE(s->is_centered());
        const engine::SpriteFrames& frames = *s->sprite_frames();
        const struct {
            const char* name;
            int row, count;
            double fps;
        } animations[] = {{"idle", c.idle_row, c.idle_frames, 1.0}, {"walk", c.walk_row, c.walk_frames, 5.0}};
        for (const auto& a : animations) {
            const engine::SpriteAnimation* anim = frames.animation(a.name);
            ASSERT_NE(anim, nullptr) << a.name;
            EXPECT_TRUE(anim->loop);
            EXPECT_DOUBLE_EQ(anim->fps, a.fps);
            ASSERT_EQ(int(anim->frames.size()), a.count) << a.name;
            const engine::TextureRegion& last = anim->frames.back();
            EXPECT_NE(last.key().find(c.sheet), std::string::npos) << last.key();
            // The last frame proves both row and count. For the cow's walk it starts at x = 4 * 32
            // = 128, for the sheep's at 5 * 128 = 640, y = 128.
            EXPECT_EQ(last.region, engine::Rect2(float(a.count - 1) * c.frame, float(a.row) * c.frame, c.frame,
                                                 c.frame))
                << a.name;
        }

        auto* hit = s->find<engine::Button>("AnimalHitButton", false);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->focus_mode(), engine::FocusMode::None);
        EXPECT_EQ(hit->cursor_shape(), engine::CursorShape::PointingHand);
        const engine::Rect2 area = hit->global_rect();
        // Always 64 px on screen, whatever the sprite's scale. As a child of the sprite the button
        // is scaled with it, so its own size must undo that: about 45.7 for the sheep at 1.4.
        EXPECT_NEAR(area.size.x, 64, 1e-3);
        EXPECT_NEAR(area.size.y, 64, 1e-3);
        EXPECT_NEAR(area.center().x, s->global_position().x, 1e-3);
        EXPECT_NEAR(area.center().y, s->global_position().y, 1e-3);

        auto* bar = s->find<engine::ProgressBar>("AnimalProgress", false);
        ASSERT_NE(bar, nullptr);
        const engine::Rect2 under = bar->global_rect();
        EXPECT_NEAR(under.size.x, 52, 1e-3);
        EXPECT_NEAR(under.size.y, 7, 1e-3);
        EXPECT_NEAR(under.position.x, s->global_position().x - 26, 1e-3);
        // The bar is 52 px wide and centred, hence 26 to the left. Its top lies 35 px below the
        // centre, 3 px under the hit area's lower edge.
        EXPECT_NEAR(under.position.y, s->global_position().y + 35, 1e-3);
        EXPECT_EQ(bar->z_in_tree(), s->z_in_tree() + 2);
        EXPECT_EQ(bar->mouse_filter(), engine::MouseFilter::Ignore);
        s->remove_and_free();
    }

    // Only an animal with an id gets a hit area.
    auto nameless = ranch()._make_ranch_animal_sprite(RanchAnimal{});
    EXPECT_EQ(nameless->find_child("AnimalHitButton", false), nullptr);
    EXPECT_NE(nameless->find_child("AnimalProgress", false), nullptr);
}

TEST_F(RanchAnimalsTest, PreviewsAreTheFirstIdleFrameOrTheSheepsMiddle) {
    boot_ranch();
    // The sheep's region is the middle half of its 128 px frame, (128 - 64) / 2 = 32 from each
    // side. Chickens take their variant's row, so golden is 8 * 32 = 256; the pig ignores a
    // variant.
    const struct {
        const char* type;
        const char* variant;
        engine::Rect2 region;
    } cases[] = {
        {"sheep", "", {32, 32, 64, 64}},       {"chicken", "golden", {0, 256, 32, 32}},
        {"chicken", "", {0, 128, 32, 32}},     {"chicken", "black", {0, 0, 32, 32}},
        {"cow", "", {0, 0, 32, 32}},           {"pig", "golden", {0, 0, 32, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ":" + c.variant);
        const engine::TextureRegion preview = ranch()._ranch_animal_preview_texture(c.type, c.variant);
        EXPECT_EQ(preview.region, c.region);
        EXPECT_NE(preview.key().find(std::string(c.type) + "_sprite_sheet.png"), std::string::npos);
    }
}

// --- Progress -----------------------------------------------------------------------------------

struct ProgressCase {
    const char* label;
    const char* type;
    const char* variant;
    // Which of these counts depends on the type: age for the chick, weight and progress for the
    // pig, progress for the others. The rest is filler.
    double age, progress, weight;
    // The bar's share from 0 to 1, taken from the unrounded value. At 599.6 s the text already
    // reads 600 while the ratio is still 0.99933.
    double ratio;
    const char* title;
    const char* color;
    const char* fed_details;  // "%s" marks where the status line goes
    const char* starving_status;
};

TEST_F(RanchAnimalsTest, ProgressInfoShowsEachTypesFiguresAndTheEmptyTroughsStatus) {
    boot_ranch();
    const char* paused = "\n状态：饲料不足，进度暂停";
    // A pig's ratio is (weight - 50) / 250, with 45 s of progress worth one kilogram: 120 + 22.5 /
    // 45 = 120.5 gives 70.5 / 250 = 0.282. The partial kilogram is capped at 0.999, so 299 with 90
    // s reads 299.999 and is shown as 300.0.
    const ProgressCase cases[] = {
        {"chick just short of grown", "chick", "", 599.6, 0, 50, 599.6 / 600, "小鸡成长", "#e4c85f",
         "成长进度：600 / 600 秒%s\n进度满后随机长成白鸡、黑鸡或黄鸡。", paused},
        {"chick past grown", "chick", "", 700, 0, 50, 1.0, "小鸡成长", "#e4c85f",
         "成长进度：600 / 600 秒%s\n进度满后随机长成白鸡、黑鸡或黄鸡。", paused},
        {"a half second shows as 1, not 0", "cow", "", 0, 0.5, 50, 0.5 / 480, "奶牛产奶", "#8ed9d2",
         "产奶进度：1 / 480 秒%s\n进度满后产出1份牛奶。", paused},
        {"2.5 s shows as 3", "cow", "", 0, 2.5, 50, 2.5 / 480, "奶牛产奶", "#8ed9d2",
         "产奶进度：3 / 480 秒%s\n进度满后产出1份牛奶。", paused},
        {"chicken without a variant is white", "chicken", "", 600, 120, 50, 0.5, "白鸡产蛋", "#f0d868",
         "产蛋进度：120 / 240 秒%s\n进度满后产出1枚白鸡蛋。", paused},
        {"golden chicken", "chicken", "golden", 600, -5, 50, 0.0, "黄鸡产蛋", "#f0d868",
         "产蛋进度：0 / 240 秒%s\n进度满后产出1枚黄鸡蛋。", paused},
        {"sheep", "sheep", "", 0, 90, 50, 0.25, "绵羊产毛", "#eee1b5",
         "产毛进度：90 / 360 秒%s\n进度满后掉落1份羊毛，点击后收入牧场背包。", paused},
        {"pig with a partial kilogram", "pig", "", 0, 22.5, 120, 0.282, "猪增重", "#e69a91",
         "当前体重：120.5 / 300 kg%s\n进度满后达到最大体重。", "\n状态：饲料不足，增重暂停"},
        {"full-grown pig ignores its progress", "pig", "", 0, 40, 300, 1.0, "猪增重", "#e69a91",
         "当前体重：300.0 / 300 kg%s\n进度满后达到最大体重。", "\n状态：饲料不足，增重暂停"},
        {"partial kilogram stops short of the next", "pig", "", 0, 90, 299, 249.999 / 250,
         "猪增重", "#e69a91", "当前体重：300.0 / 300 kg%s\n进度满后达到最大体重。", "\n状态：饲料不足，增重暂停"},
        {"too light a pig reads as 50 kg", "pig", "", 0, 0, 10, 0.0, "猪增重", "#e69a91",
         "当前体重：50.0 / 300 kg%s\n进度满后达到最大体重。", "\n状态：饲料不足，增重暂停"},
        {"a type outside the table", "goat", "", 0, 100, 50, 0.0, "小鸡成长", "#e4c85f", "", ""},
    };
    // Feed may change only the status line; ratio, title and colour must be the same in both
    // rounds.
    for (const bool fed : {true, false}) {
        main->cultivation->ranch_feed_units = fed ? 3.5 : 0.0;
        for (const ProgressCase& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (fed ? ", fed" : ", empty trough"));
            RanchAnimal animal;
            animal.id = "ranch_1";
            animal.type = c.type;
            animal.variant = c.variant;
            animal.age = c.age;
            animal.progress = c.progress;
            animal.weight = c.weight;
            const auto info = ranch()._ranch_animal_progress_info(animal);
            EXPECT_NEAR(info.ratio, c.ratio, 1e-9);
            EXPECT_EQ(info.title, c.title);
            EXPECT_EQ(info.color, engine::Color::hex(c.color));
            char expected[512];
            // The row's text is itself the format string, so it may hold one %s at most, and a
            // literal percent sign would have to be doubled. The goat's empty text ignores the
            // extra argument.
            std::snprintf(expected, sizeof expected, c.fed_details, fed ? "" : c.starving_status);
            EXPECT_EQ(info.details, expected);
        }
    }
}

TEST_F(RanchAnimalsTest, BarsFollowTheRecordsEveryFrameInTheirTypesColour) {
    boot_ranch();
    add_animal("ranch_1", "chick", 0.2, 0.5).age = 150;
    // With weights from 50 to 300, 175 is (175 - 50) / 250 = 50 percent.
    add_animal("ranch_2", "pig", 0.8, 0.5).weight = 175;
    main->_refresh_ranch_scene();
    // Looks the sprite up on each call, so the checks hold whether or not a frame has replaced it
    // in the meantime.
    auto bar_of = [&](const std::string& id) {
        return sprite(id)->find<engine::ProgressBar>("AnimalProgress", false);
    };
    auto fill_of = [](engine::ProgressBar* bar) {
        return dynamic_cast<engine::StyleBoxFlat*>(bar->style_override("fill").get());
    };
    EXPECT_DOUBLE_EQ(bar_of("ranch_1")->value(), 25.0);
    EXPECT_DOUBLE_EQ(bar_of("ranch_2")->value(), 50.0);
    // With a shared fill, colouring one type's bar would recolour the other's too.
    ASSERT_NE(fill_of(bar_of("ranch_1")), fill_of(bar_of("ranch_2"))) << "each bar has a fill of its own";
    EXPECT_EQ(fill_of(bar_of("ranch_1"))->fill(), engine::Color::hex("#e4c85f"));
    EXPECT_EQ(fill_of(bar_of("ranch_2"))->fill(), engine::Color::hex("#e69a91"));

    // The frame loop updates them without a refresh; the chick's grown colour comes along.
    record("ranch_1")->age = 450;
    harness->step(1);
    // 450 of 600 s.
    EXPECT_DOUBLE_EQ(bar_of("ranch_1")->value(), 75.0);
    record("ranch_1")->type = "chicken";
    // 60 of a chicken's 240 s is 25 percent. The age of 450 no longer counts once the type has
    // changed.
    record("ranch_1")->progress = 60;
    harness->step(1);
    EXPECT_DOUBLE_EQ(bar_of("ranch_1")->value(), 25.0);
    EXPECT_EQ(fill_of(bar_of("ranch_1"))->fill(), engine::Color::hex("#f0d868"));

    // Missing sprite or bar: nothing happens.
    ranch()._update_ranch_animal_progress(nullptr, *record("ranch_1"));
    // A sprite with no children, so the lookup of its bar finds nothing.
    engine::AnimatedSprite bare;
    ranch()._update_ranch_animal_progress(&bare, *record("ranch_1"));
    EXPECT_EQ(ranch()._find_ranch_animal("ranch_2").weight, 175);
    // An unknown id gives a record with an empty id, which is how callers can tell that nothing
    // was found.
    EXPECT_TRUE(ranch()._find_ranch_animal("ranch_99").id.empty());
}

// --- Detail dialog ------------------------------------------------------------------------------

TEST_F(RanchAnimalsTest, PressingAnAnimalOpensItsDetailWhichFollowsItLive) {
    boot_ranch();
    add_animal("ranch_1", "chick", 0.5, 0.5).age = 120;
    main->_refresh_ranch_scene();
    engine::AnimatedSprite* s = sprite("ranch_1");
    // Kept at rest so that it does not wander off while the frames around the tap run.
    rest_until(*s, now() + 100);
    harness->step(1);

    harness->tap(s->global_position());
    harness->step(1);
    auto* dialog = node<engine::Control>("RanchAnimalDetail");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(main->ranch_detail_animal_id, "ranch_1");
    EXPECT_EQ(count_of("ranch_open"), 1u);
    EXPECT_EQ(dialog->global_rect(), engine::Rect2(130, 370, 460, 460));
    auto* title = node<engine::Label>("RanchAnimalDetailTitle");
    auto* icon = node<engine::TextureRect>("RanchAnimalDetailIcon");
    auto* bar = node<engine::ProgressBar>("AnimalDetailProgress");
    auto* copy = node<engine::Label>("RanchAnimalDetailCopy");
    ASSERT_TRUE(title && icon && bar && copy);
    EXPECT_EQ(title->text(), "小鸡成长");
    // The signature is type, colon, variant. The colon stays even when the variant is empty.
    EXPECT_EQ(icon->meta_text("animal_signature"), "chick:");
    EXPECT_EQ(icon->size(), (Vec2{128, 128}));
    // 120 of 600 s.
    EXPECT_DOUBLE_EQ(bar->value(), 20.0);
    EXPECT_NEAR(bar->size().x, 350, 1e-3);
    EXPECT_EQ(copy->text(), "成长进度：120 / 600 秒\n状态：饲料不足，进度暂停\n进度满后随机长成白鸡、黑鸡或黄鸡。");
    // Every control of the dialog lies inside its panel.
    for (engine::Control* shown : std::vector<engine::Control*>{title, icon, bar, copy}) {
        const engine::Rect2 r = shown->global_rect();
        EXPECT_GE(r.position.x, 130) << shown->name();
        EXPECT_LE(r.end().x, 590) << shown->name();
        EXPECT_GE(r.position.y, 370) << shown->name();
        EXPECT_LE(r.end().y, 830) << shown->name();
    }

    // Live: growth and feed show in the next frame.
    record("ranch_1")->age = 300;
    main->cultivation->ranch_feed_units = 5.0;
    harness->step(1);
    // The tolerance of 0.01 percent equals 0.06 s of growth out of 600, enough for one frame. The
    // text below still rounds to 300.
    EXPECT_NEAR(bar->value(), 50.0, 0.01) << "the chick grew a frame's worth on the fed trough too";
    EXPECT_EQ(copy->text(), "成长进度：300 / 600 秒\n进度满后随机长成白鸡、黑鸡或黄鸡。");
    main->cultivation->ranch_feed_units = 0.0;

    // It grows up: the same frame brings the chicken's title and picture.
    record("ranch_1")->type = "chicken";
    record("ranch_1")->variant = "golden";
    // The new type reads progress instead of age, so its bar starts from the beginning.
    record("ranch_1")->progress = 0;
    harness->step(1);
    EXPECT_EQ(title->text(), "黄鸡产蛋");
    EXPECT_EQ(icon->meta_text("animal_signature"), "chicken:golden");
    EXPECT_EQ(icon->texture().region, engine::Rect2(0, 256, 32, 32));

    // The close button closes it with the confirm sound.
    ASSERT_TRUE(harness->press("ModalClose"));
    EXPECT_EQ(node("RanchAnimalDetail"), nullptr);
    EXPECT_TRUE(main->ranch_detail_animal_id.empty());
    // Exactly one confirm since the boot, so neither opening the dialog nor its live updates
    // played it.
    EXPECT_EQ(count_of("ui_confirm"), 1u);
}

TEST_F(RanchAnimalsTest, TheDetailClosesWhenItsAnimalIsButcheredAndOpensOnlyOnTheRanch) {
    boot_ranch();
    add_animal("ranch_1", "cow", 0.5, 0.5).progress = 240;
    main->_refresh_ranch_scene();

    // Opened by a direct call, without a tap; this is the same entry point the refusals below go
    // through.
    ranch()._show_ranch_animal_detail("ranch_1");
    ASSERT_NE(node("RanchAnimalDetail"), nullptr);
    EXPECT_EQ(node<engine::Label>("RanchAnimalDetailTitle")->text(), "奶牛产奶");
    harness->step(3);
    // Frames with the animal still present must leave the dialog open and silent.
    EXPECT_EQ(count_of("ui_confirm"), 0u);

    ASSERT_TRUE(main->cultivation->butcher_ranch_animal("cow"));
    // No refresh of the scene is asked for: the frame loop alone has to notice that the record is
    // gone and close the dialog.
    harness->step(1);
    EXPECT_EQ(node("RanchAnimalDetail"), nullptr);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_TRUE(main->ranch_detail_animal_id.empty());
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    harness->step(3);
    EXPECT_EQ(count_of("ui_confirm"), 1u) << "closed once";

    // Refusals: an unknown id, another page, another dialog already open.
    add_animal("ranch_2", "sheep", 0.5, 0.5);
    // Forgets the ranch_open of the first dialog, so that a refused call is shown to play nothing.
    backend->plays.clear();
    ranch()._show_ranch_animal_detail("ranch_99");
    EXPECT_FALSE(main->overlay_open());
    // Sets the field alone, without a page switch, so that the page check is the only thing that
    // can refuse.
    main->active_scene = "farm";
    ranch()._show_ranch_animal_detail("ranch_2");
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(count_of("ranch_open"), 0u);
    main->active_scene = "third";
    // The id is valid and the page is right again, so the refusal can only come from the dialog
    // already open.
    ASSERT_NE(main->page_kit->_begin_ranch_modal("OtherDialog", "别的", {130, 370}, {460, 460}), nullptr);
    ranch()._show_ranch_animal_detail("ranch_2");
    EXPECT_EQ(node("RanchAnimalDetail"), nullptr);
    EXPECT_TRUE(main->ranch_detail_animal_id.empty());

    // Another close empties the id; a dialog gone without a close does too.
    main->_clear_overlay(false);
    ranch()._show_ranch_animal_detail("ranch_2");
    // The same call now succeeds, which confirms that the other dialog was what stood in its way.
    ASSERT_NE(node("RanchAnimalDetail"), nullptr);
    // Frees the dialog behind the page's back, so the remembered id is still set until the refresh
    // finds no dialog for it.
    main->overlay_layer->free_children();
    ranch()._refresh_ranch_animal_detail();
    EXPECT_TRUE(main->ranch_detail_animal_id.empty());
}

}  // namespace
}  // namespace world_test
