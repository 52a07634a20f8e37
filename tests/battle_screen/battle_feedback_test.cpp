// The battle's feedback shows, headless: what each show builds on its layer, how long it lasts,
// the screen shake and where it leaves the root screen (also when a show is cut short or two
// overlap), the sounds and vibrations of every feedback, the toast's hold, and which controls
// the resonance feedbacks pulse.
#include "scripts/main/battle_feedback.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "tests/battle_screen/battle_screen_fixture.hpp"

namespace {

using engine::Color;
using engine::HostCall;
using engine::Vec2;
using orvane::Main;

// The tests treat one harness step as this long. A show's end can be seen only at a step, so upper
// bounds on durations allow one frame extra.
constexpr double FRAME = 1.0 / 60.0;

// Drives a BattleFeedback of its own over the booted root screen. Feedbacks that return a task are
// started on the tree with the root screen as owner, and the tests then read what appeared under
// the effect layer, in the sound backend and in the recording host.
class FeedbackTest : public battle_screen_test::BattleScreen {
protected:
    // The page exists only after boot, so the order matters. A failed assertion here returns
    // before the null page is dereferenced, and googletest then skips the test body.
    void SetUp() override {
        boot();
        ASSERT_TRUE(main->battle_page);
        fb = std::make_unique<orvane::BattleFeedback>(*main, *main->battle_page);
    }

    orvane::BattlePage& page() { return *main->battle_page; }

    // Gives null both when there is no effect layer and when the named show is not on it, so null
    // can stand for "the show is over" in either case.
    engine::Control* layer(std::string_view name) const {
        return main->effect_layer ? main->effect_layer->find<engine::Control>(name, false) : nullptr;
    }
    // Counts direct children with exactly this name. It relies on repeated pieces such as "Ray"
    // sharing one name, with no number added to tell siblings apart.
    std::size_t children_named(const engine::Node& parent, std::string_view name) const {
        return std::size_t(std::count_if(parent.children().begin(), parent.children().end(),
                                         [&](const auto& child) { return child->name() == name; }));
    }

    // Filled by run_out. When `ended` is false, `lasted` merely holds the time spent waiting, so
    // tests assert `ended` before they look at the duration.
    struct Ending {
        double lasted = 0;   // from the start until the layer was gone
        bool shook = false;  // the root screen left its place at some frame
        bool ended = false;  // the layer went within the limit
    };
    // Steps until the named layer is gone, watching the root screen against `home`.
    Ending run_out(std::string_view name, double started, Vec2 home) {
        Ending ending;
        ending.ended = step_until(
            [&] {
                // The position is compared before the layer is looked up, so the frame in which
                // the layer has gone counts too. A show that removed its layer but put the screen
                // back a frame later would be reported as shaking.
                if (!(main->position() == home)) ending.shook = true;
                return layer(name) == nullptr;
            },
            3.0);
        // Measured in tree time, which moves with the harness steps, so the result does not depend
        // on how fast the machine runs the test.
        ending.lasted = harness->tree().time() - started;
        return ending;
    }

    // Durations of the vibrations since the host was last cleared, in call order; other kinds of
    // host calls are left out.
    std::vector<int> vibrations() const {
        std::vector<int> ms;
        for (const HostCall& call : host.calls()) {
            if (call.kind == HostCall::Kind::vibrate_ms) ms.push_back(call.value);
        }
        return ms;
    }

    // Outlives the harness: TearDown resets the harness before the fixture's own members are
    // destroyed, so the destructor of this object must not reach into the root screen.
    std::unique_ptr<orvane::BattleFeedback> fb;
};

// Allows the few units of float rounding that EXPECT_FLOAT_EQ accepts, unlike the exact comparison
// in run_out. Failures are reported at these lines, so looping callers add a SCOPED_TRACE to tell
// the rows apart.
void expect_at(Vec2 actual, Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST_F(FeedbackTest, ChainStagesGrowInRaysRingsTitleShakeAndLength) {
    // The rows follow simple steps: rays are 10 + 5 per stage, rings 2 + stage, the title size 44
    // + 2 per stage and the length 0.82 s + 0.07 s per stage. Stage 2 thus gives 20, 4, 48 and
    // 0.96 s. The shake starts at stage 2.
    const struct {
        int stage;
        std::size_t rays, rings;
        int title_size;  // as drawn: the design size plus the bump
        bool shakes;
        double seconds;
    } stages[] = {{1, 15, 3, 46, false, 0.89}, {2, 20, 4, 48, true, 0.96}, {3, 25, 5, 50, true, 1.03}};
    for (const auto& row : stages) {
        SCOPED_TRACE(row.stage);
        // Away from the origin on purpose, so a show that put the screen back at zero instead of
        // where it found it would fail.
        const Vec2 home{3, 4};
        main->set_position(home);
        // Plays pile up over the rows because nothing clears the backend here, hence the count
        // before the start and the check for exactly one more.
        const std::size_t chimes = count_of("resonance_chain");
        const double started = harness->tree().time();
        // Starting runs the show up to its first wait, which is why the layer, its texts and the
        // sound can be checked below without stepping the harness.
        main->tree()->start(*main, fb->_resonance_chain_feedback("fire", row.stage, "烈焰余烬"));

        engine::Control* show = layer("ResonanceChain");
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->mouse_filter(), engine::MouseFilter::Ignore);
        EXPECT_EQ(children_named(*show, "Ray"), row.rays);
        EXPECT_EQ(children_named(*show, "Ring"), row.rings);
        auto* title = show->find<engine::Label>("Title", false);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), std::string("炽焰连锁  ") + (row.stage == 1 ? "I" : row.stage == 2 ? "II" : "III"));
        EXPECT_EQ(title->font_size(), row.title_size);
        EXPECT_EQ(show->find<engine::Label>("Subtitle", false)->text(), "烈焰余烬");
        EXPECT_EQ(show->find<engine::Label>("Description", false)->text(),
                  Main::RESONANCE_CHAIN_DESCRIPTIONS.at("fire")[std::size_t(row.stage - 1)]);
        ASSERT_EQ(count_of("resonance_chain"), chimes + 1);
        // Fire sits 0.018 above the stage's base pitch, so stage 1 should sound at 1.008 and stage
        // 3 at 1.228. The tolerance is well under 0.018, so losing the icon's own offset would be
        // caught.
        EXPECT_NEAR(plays_of("resonance_chain").back().pitch, 0.88 + 0.11 * row.stage + 0.018, 0.006);

        const Ending ending = run_out("ResonanceChain", started, home);
        ASSERT_TRUE(ending.ended);
        EXPECT_EQ(ending.shook, row.shakes);
        // The tiny slack takes up rounding in the summed frame times. Stage 1 asks for 0.89 s,
        // which is 53.4 frames, so it is seen to end after 54 frames at 0.90 s, inside the bound
        // of about 0.907 s.
        EXPECT_GE(ending.lasted, row.seconds - 1e-6);
        EXPECT_LE(ending.lasted, row.seconds + FRAME + 1e-6);
        expect_at(main->position(), home);
    }
}

TEST_F(FeedbackTest, ChainStageOutsideOneToThreeShowsNothing) {
    // The nearest values on both sides of the valid range, which would index the stage texts at -1
    // and 3.
    for (int stage : {0, 4}) {
        SCOPED_TRACE(stage);
        host.clear();
        const std::size_t plays = backend->plays.size();
        const engine::TaskHandle task =
            main->tree()->start(*main, fb->_resonance_chain_feedback("fire", stage, "烈焰余烬"));
        // No step has run yet, so the task must have finished during the start itself, before its
        // first wait.
        EXPECT_FALSE(task.is_running());
        EXPECT_EQ(layer("ResonanceChain"), nullptr);
        EXPECT_EQ(backend->plays.size(), plays);
        EXPECT_TRUE(vibrations().empty());
    }
}

TEST_F(FeedbackTest, LuckyAndBurstShowsLastTheirTimeAndPutTheScreenBack) {
    const struct {
        const char* layer;
        const char* sound;
        // Takes the feedback object as a parameter, so the table can be built without creating a
        // task; the task is made when the row runs.
        std::function<engine::Task(orvane::BattleFeedback&)> show;
        double seconds;
        bool shakes;
    } shows[] = {
        {"LuckyTriple", "lucky_triple", [](orvane::BattleFeedback& f) { return f._lucky_triple_feedback("frost"); },
         0.88, false},
        {"ResonanceBurst", "resonance_burst",
         [](orvane::BattleFeedback& f) { return f._resonance_burst_feedback("frost"); }, 1.0, true},
    };
    for (const auto& row : shows) {
        SCOPED_TRACE(row.layer);
        const Vec2 home{-5, 7};
        main->set_position(home);
        const double started = harness->tree().time();
        main->tree()->start(*main, row.show(*fb));
        ASSERT_NE(layer(row.layer), nullptr);
        // An absolute count works here because the two rows use different sounds and the test
        // begins with a fresh backend.
        ASSERT_EQ(count_of(row.sound), 1u);
        EXPECT_DOUBLE_EQ(plays_of(row.sound)[0].time, started);

        const Ending ending = run_out(row.layer, started, home);
        ASSERT_TRUE(ending.ended);
        EXPECT_EQ(ending.shook, row.shakes);
        // The burst lasts exactly 60 frames on paper. Sixty added sixtieths may land a hair below
        // or above 1.0, so the end may be seen one frame later; both results fit these bounds.
        EXPECT_GE(ending.lasted, row.seconds - 1e-6);
        EXPECT_LE(ending.lasted, row.seconds + FRAME + 1e-6);
        expect_at(main->position(), home);
    }
}

TEST_F(FeedbackTest, UnknownIconFallsBackToBladeImageChainColourAndNames) {
    EXPECT_EQ(orvane::BattleFeedback::chain_color("frost"), Main::RESONANCE_CHAIN_COLORS.at("frost"));
    // An icon missing from the colour table gets this colour, and the veil and pitch checks below
    // use the same unknown icon to follow the fallback through a real show.
    EXPECT_EQ(orvane::BattleFeedback::chain_color("nothing"), Color::hex("#92fff0"));

    main->tree()->start(*main, fb->_resonance_chain_feedback("nothing", 1, "未知"));
    engine::Control* chain = layer("ResonanceChain");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->find<engine::Label>("Title", false)->text(), "图案连锁  I");
    EXPECT_EQ(chain->find<engine::Label>("Description", false)->text(), "");
    EXPECT_EQ(chain->find<engine::TextureRect>("Icon", false)->texture().texture, page()._icon_texture("blade"));
    const Color veil = chain->find<engine::ColorRect>("Veil", false)->color();
    EXPECT_TRUE(engine::colors_near(veil, Color::hex("#92fff0").with_alpha(0.34f)));
    // An unknown icon is tuned 0.018 below the stage's base pitch, so stage 1 gives 0.972, where
    // fire gives 1.008.
    EXPECT_NEAR(plays_of("resonance_chain").back().pitch, 0.88 + 0.11 - 0.018, 0.006);

    // The chain show is still on the layer at this point. The two have different names, so each is
    // found on its own.
    main->tree()->start(*main, fb->_resonance_burst_feedback("nothing"));
    engine::Control* burst = layer("ResonanceBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->find<engine::Label>("Subtitle", false)->text(), "三个所选图案 · 必定出现");
    EXPECT_EQ(burst->find<engine::TextureRect>("Icon", false)->texture().texture, page()._icon_texture("blade"));
}

TEST_F(FeedbackTest, ScreenReturnsWhenAShowIsCutShort) {
    const Vec2 home{3, 4};
    // Two different ends: cancelling the task must also take the layer away, and freeing the layer
    // must also stop the shake, although the task itself was not cancelled.
    for (bool cancel_task : {true, false}) {
        SCOPED_TRACE(cancel_task ? "task cancelled" : "layer freed");
        main->set_position(home);
        engine::TaskHandle task = main->tree()->start(*main, fb->_resonance_burst_feedback("blade"));
        harness->step(4);  // inside the first offset of the shake
        // Without this the test could pass with the screen never having moved.
        ASSERT_FALSE(main->position() == home);
        if (cancel_task) {
            task.cancel();
        } else {
            layer("ResonanceBurst")->queue_free();
        }
        // Clean-up may take effect while frames are processed, queue_free in particular, so the
        // screen and layer are checked after two steps and not at once.
        harness->step(2);
        expect_at(main->position(), home);
        EXPECT_EQ(layer("ResonanceBurst"), nullptr);
        harness->step_seconds(0.3);  // the shake does not come back
        expect_at(main->position(), home);
    }
}

TEST_F(FeedbackTest, OverlappingShakesLeaveTheScreenAtItsFirstPlace) {
    const Vec2 home{3, 4};
    main->set_position(home);
    main->tree()->start(*main, fb->_resonance_chain_feedback("time", 3, "时隙"));
    harness->step(2);
    // The second show has to start while the screen is displaced. If it took the current position
    // for the resting place, the screen would end up off by that offset.
    ASSERT_FALSE(main->position() == home);
    main->tree()->start(*main, fb->_resonance_burst_feedback("time"));
    ASSERT_TRUE(step_until([&] { return !layer("ResonanceChain") && !layer("ResonanceBurst"); }, 3.0));
    expect_at(main->position(), home);
}

TEST_F(FeedbackTest, TripleBouncesTheCardsAndShakesTheRowBackToItsPlace) {
    engine::Control* row = page().monster_row.get();
    // This feedback shakes the monster row, so the place to return to is the row's own position
    // and not the root screen's.
    const Vec2 place = row->position();
    fb->_triple_feedback();
    EXPECT_EQ(count_of("triple_match"), 1u);
    harness->step(4);
    for (const auto& card : page().reel_cards) EXPECT_GT(card->scale().x, 1.0f);
    EXPECT_FALSE(row->position() == place);
    // Again in the middle of the shake: the row still ends where it belongs.
    fb->_triple_feedback();
    // Long enough for the second bounce and shake to run out, so what is compared is the resting
    // state.
    harness->step_seconds(0.4);
    expect_at(row->position(), place);
    for (const auto& card : page().reel_cards) expect_at(card->scale(), {1, 1});
}

TEST_F(FeedbackTest, HapticsFollowEachFeedback) {
    // Hands the task over to the tree by move; the rows without a task call their feedback
    // directly.
    auto start = [this](engine::Task task) { main->tree()->start(*main, std::move(task)); };
    const struct {
        const char* feedback;
        std::function<void()> run;
        int ms;
    } rows[] = {
        {"triple", [&] { fb->_triple_feedback(); }, 80},
        {"lucky triple", [&] { start(fb->_lucky_triple_feedback("blade")); }, Main::HAPTIC_LIGHT_MSEC},
        {"chain I", [&] { start(fb->_resonance_chain_feedback("blade", 1, "t")); }, Main::HAPTIC_LIGHT_MSEC},
        {"chain II", [&] { start(fb->_resonance_chain_feedback("blade", 2, "t")); }, Main::HAPTIC_LIGHT_MSEC},
        {"chain III", [&] { start(fb->_resonance_chain_feedback("blade", 3, "t")); }, Main::HAPTIC_STRONG_MSEC},
        {"burst", [&] { start(fb->_resonance_burst_feedback("blade")); }, Main::HAPTIC_STRONG_MSEC},
        {"choice opened", [&] { fb->_resonance_choice_unlock_feedback(); }, Main::HAPTIC_LIGHT_MSEC},
        {"guided spin", [&] { fb->_resonance_guidance_feedback("fire"); }, Main::HAPTIC_LIGHT_MSEC},
        {"resonance full", [&] { fb->_resonance_ready_feedback(); }, Main::HAPTIC_LIGHT_MSEC},
    };
    // The rows compare against the constants themselves, so a changed constant would pass there;
    // these two lines pin the values.
    EXPECT_EQ(Main::HAPTIC_LIGHT_MSEC, 70);
    EXPECT_EQ(Main::HAPTIC_STRONG_MSEC, 360);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.feedback);
        host.clear();
        row.run();
        // Comparing the whole list demands exactly one vibration, made during the call itself
        // since no step has run. The braces build a list holding one number, not a list of that
        // length.
        EXPECT_EQ(vibrations(), std::vector<int>{row.ms});
        // Longer than the longest show, 1.03 s for chain III, so a row starts after the previous
        // show has gone.
        harness->step_seconds(1.1);
    }
}

TEST_F(FeedbackTest, NewerToastKeepsItsFullHold) {
    engine::Label* toast = main->toast.get();
    ASSERT_NE(toast, nullptr);
    const double first = harness->tree().time();
    main->_show_toast("第一条", Color::hex("#ff9b72"));
    harness->step_seconds(0.5);
    main->_show_toast("第二条");
    EXPECT_EQ(toast->text(), "第二条");
    // The first toast's colour must not carry over to one shown without a colour. Black is the
    // fallback of the query, so a label with no colour set fails as well.
    EXPECT_EQ(toast->theme_color("font_color", Color::black()), Color::white());
    // Times count from the first toast. The second comes at 0.5 s and must stay opaque to 1.15 s,
    // a hold of 0.65 s. With that same hold the first toast's fade would begin at 0.65 s, so a
    // leftover fade shows up inside this loop. Adding a frame keeps the last check before 1.15 s.
    while (harness->tree().time() + FRAME < first + 1.15) {
        harness->step(1);
        ASSERT_FLOAT_EQ(toast->modulate().a, 1.0f) << "at " << harness->tree().time() - first;
    }
    // The fade takes 0.3 s, from 1.15 s to 1.45 s; one more frame lets it reach its end.
    harness->step_seconds(first + 1.45 + FRAME - harness->tree().time());
    EXPECT_NEAR(toast->modulate().a, 0.0f, 1e-6);
}

TEST_F(FeedbackTest, GuidancePulsesTheChoiceAndOnlyTheCardsShowingTheIcon) {
    const Color cyan = Color::hex("#92fff0");
    // The first and third cards match the second row's icon, while no card matches the first
    // row's, which shows that the choice pulses even when no card does.
    main->model->reel_result = {"blade", "fire", "blade"};
    const struct {
        const char* icon;
        std::vector<bool> pulsed;
    } rows[] = {{"vortex", {false, false, false}}, {"blade", {true, false, true}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.icon);
        fb->_resonance_guidance_feedback(row.icon);
        EXPECT_EQ(main->toast->text(), std::string("共鸣引导生效 · 本次锁定") + std::string(orvane::ContentDB::icon_name(row.icon)));
        EXPECT_NEAR(plays_of("resonance_tune").back().pitch, 1.12, 0.006);
        // The tint is in place as soon as the call returns, whereas the growth needs frames and is
        // therefore checked after the steps below.
        EXPECT_EQ(page().resonance_choice_buttons.at(row.icon)->modulate(), cyan);
        for (std::size_t i = 0; i < 3; ++i) {
            engine::Control* card = page().reel_cards[i].get();
            EXPECT_EQ(card->modulate(), row.pulsed[i] ? cyan : Color::white()) << "card " << i;
        }
        harness->step(4);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(page().reel_cards[i]->scale().x > 1.0f, row.pulsed[i]) << "card " << i;
        }
        // Lets the pulses die down, so the next row starts from white cards at their normal size.
        harness->step_seconds(0.5);
    }
    // A choice freed meanwhile is passed over.
    page().resonance_choice_buttons.at("vortex")->queue_free();
    // The queued removal happens in this step, so the feedback below meets an entry whose button
    // is already gone.
    harness->step(1);
    fb->_resonance_guidance_feedback("vortex");
    harness->step(2);
    // The last toast named the blade, so this text shows that the call ran through despite the
    // missing button.
    EXPECT_EQ(main->toast->text(), "共鸣引导生效 · 本次锁定涡流");
}

TEST_F(FeedbackTest, ResonanceControlsPeakHigherOnlyForTheEmphasisedTunedIcon) {
    // Tuned to one icon so that the other four can serve as the measure of an ordinary pulse.
    main->model->resonance_tuned_icon = "frost";
    const struct {
        const char* feedback;
        std::function<void()> run;
        Color tint;
        bool emphasised;
        const char* toast;
    } rows[] = {
        {"choice opened", [&] { fb->_resonance_choice_unlock_feedback(); }, Color::hex("#ffe36e"), true,
         "共鸣选择已开放 · 已自动勾选裂刃"},
        {"resonance full", [&] { fb->_resonance_ready_feedback(); }, Color::hex("#ff8f61"), false,
         "共鸣已满 · 下一次必定爆发"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.feedback);
        row.run();
        EXPECT_EQ(main->toast->text(), row.toast);
        EXPECT_EQ(page().resonance_button->modulate(), row.tint);
        std::map<std::string, float> peaks;
        for (int frame = 0; frame < 20; ++frame) {
            harness->step(1);
            // A pulse grows and shrinks again, so the largest scale over 20 frames is kept rather
            // than the scale at one chosen frame. New map entries start at 0.
            for (const auto& [icon, choice] : page().resonance_choice_buttons)
                peaks[icon] = std::max(peaks[icon], choice->scale().x);
        }
        EXPECT_GT(peaks["blade"], 1.0f);
        for (const char* icon : {"fire", "time", "vortex"}) EXPECT_FLOAT_EQ(peaks[icon], peaks["blade"]) << icon;
        if (row.emphasised) {
            // The margin keeps rounding from passing as emphasis: the tuned icon has to stand out
            // clearly above the ordinary peak, which the blade represents.
            EXPECT_GT(peaks["frost"], peaks["blade"] + 0.05f);
        } else {
            EXPECT_FLOAT_EQ(peaks["frost"], peaks["blade"]);
        }
        harness->step_seconds(0.3);
    }
}

}  // namespace
