// The App on the dummy video driver: events injected with SDL_PushEvent, frames stepped.
#include "engine/platform/app.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/run_clock.hpp"
#include "engine/ui/control.hpp"

namespace {

using namespace engine;

struct AppFixture : ::testing::Test {
    std::unique_ptr<App> app;
    std::string error;
    // The clock starts at a pinned 1000.0 s, so tests can compare exact times. The lambda is
    // called on the spot to fill in the pins.
    RunClock clock{[] {
        RunPins pins;
        pins.fake_now = 1000.0;
        return pins;
    }()};
    void SetUp() override {
        // Set before App::create, because SDL reads the variable when its video system starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        AppOptions options;
        options.display.headless = true;
        options.fixed_step = true;
        options.clock = &clock;
        app = App::create(options, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // app.
        ASSERT_TRUE(app) << error;
        // Drops whatever the start-up queued, such as window events, so that each test sees just
        // the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    static void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    static void push_window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
};

TEST_F(AppFixture, LifecyclePausesOnceResumesOnceAndIgnoresAResumeWithoutAPause) {
    std::vector<std::string> log;
    app->paused.connect([&] { log.push_back("paused"); });
    app->resumed.connect([&] { log.push_back("resumed"); });
    push(SDL_APP_DIDENTERFOREGROUND);  // never paused: ignored
    push_window(SDL_WINDOWEVENT_RESTORED);
    app->step_frame();
    EXPECT_TRUE(log.empty());
    push(SDL_APP_WILLENTERBACKGROUND);
    // A second reason to pause arrives in the same frame; the log must still gain a single
    // "paused".
    push_window(SDL_WINDOWEVENT_MINIMIZED);  // already paused
    app->step_frame();
    EXPECT_TRUE(app->is_paused());
    const auto frames = app->tree().frame_count();
    app->step_frame();
    EXPECT_EQ(app->tree().frame_count(), frames) << "no frames while paused";
    // Two resume events in a row must likewise give a single "resumed".
    push(SDL_APP_DIDENTERFOREGROUND);
    push_window(SDL_WINDOWEVENT_RESTORED);
    app->step_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"paused", "resumed"}));
    push_window(SDL_WINDOWEVENT_MINIMIZED);
    app->step_frame();
    push_window(SDL_WINDOWEVENT_RESTORED);
    app->step_frame();
    // Two entries from the first round and two from the second make four.
    EXPECT_EQ(log.size(), 4u) << "a minimised window pauses and its restore resumes";
}

TEST_F(AppFixture, FixedStepAdvancesVirtualTimeAndThePinnedClock) {
    // 60 steps of 1/60 s make 1 s, which moves the tree's time to 1.0 and the pinned clock from
    // 1000 to 1001.
    for (int i = 0; i < 60; ++i) app->step_frame();
    EXPECT_NEAR(app->tree().time(), 1.0, 1e-9);
    EXPECT_NEAR(clock.now_unix(), 1001.0, 1e-6);
    EXPECT_EQ(app->tree().ticks_msec(), 1000);
}

TEST_F(AppFixture, InjectedClicksReachTheControlAndQuitEndsTheLoopWithItsStatus) {
    int presses = 0;
    // Counts the presses that arrive through the normal input path.
    struct Probe : Control {
        int* count;
        explicit Probe(int* c) : count(c) {}
        void gui_input(InputEvent& e) override {
            if (e.type == InputEvent::Type::PointerPress) ++*count;
        }
    };
    Probe* probe = app->tree().root().add_child(std::make_unique<Probe>(&presses));
    probe->set_rect(Rect2(0, 0, 720, 1280));
    app->step_frame();  // lays out and sets the view mapping
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 100;
    SDL_PushEvent(&down);
    // The same press again, marked as the mouse event SDL makes up for a touch. It must be
    // ignored, or one touch would count twice.
    SDL_Event mirror = down;
    mirror.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&mirror);
    app->step_frame();
    app->step_frame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(app->window_to_logical({100, 100}), Vec2(100, 100)) << "a 720 × 1280 window maps 1:1";

    // Fires after 0.1 s of tree time, so the quit comes from inside the running loop.
    app->tree().create_timer(0.1)->timeout.connect([&] { app->quit(3); });
    EXPECT_EQ(app->run(), 3);
    EXPECT_TRUE(app->quitting());
    EXPECT_FALSE(app->step_frame());
}

// The event is queued before run() starts, so the loop has to pick it up itself.
TEST_F(AppFixture, QuitEventEndsTheLoopWithStatusZero) {
    push(SDL_QUIT);
    EXPECT_EQ(app->run(), 0);
}

}  // namespace
