// Pictures of the ranch pen with animals of every type resting and wandering, and of a pig's
// detail over an empty trough, written as PNGs into $ORVANE_CAPTURE_DIR (or /tmp). Each must be
// written and not blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/ui/animated_sprite.hpp"
#include "scripts/main/ranch_page.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class RanchAnimalsCaptures : public WorldScreen {
protected:
    void stage() {
        orvane::Main& m = boot_world(true);
        // A new player's first discovery card plays out before the page is looked at.
        step_until([&m] { return !m.codex_reveal_running && m.pending_codex_reveals.empty(); });
        m.cultivation->third_scene_unlocked = true;
        m.cultivation->ranch_animals.clear();
        m.cultivation->ranch_feed_units = 0.0;
        m.cultivation->rng().set_state(20260101);
        struct Seed {
            const char* type;
            const char* variant;
            double x, y, age, progress, weight;
        };
        const Seed seeds[] = {
            {"chick", "", 0.2, 0.25, 420, 0, 50},       {"chicken", "white", 0.5, 0.3, 600, 60, 50},
            {"chicken", "black", 0.8, 0.25, 600, 200, 50}, {"chicken", "golden", 0.3, 0.6, 600, 10, 50},
            {"cow", "", 0.7, 0.6, 0, 300, 50},          {"pig", "", 0.2, 0.9, 0, 22.5, 120},
            {"sheep", "", 0.55, 0.85, 0, 180, 50},      {"pig", "", 0.9, 0.9, 0, 0, 300},
        };
        int n = 0;
        for (const Seed& s : seeds) {
            orvane::RanchAnimal animal;
            animal.id = "ranch_" + std::to_string(++n);
            animal.type = s.type;
            animal.variant = s.variant;
            animal.x = s.x;
            animal.y = s.y;
            animal.age = s.age;
            animal.progress = s.progress;
            animal.weight = s.weight;
            m.cultivation->ranch_animals.push_back(animal);
        }
        m._set_world_page("third");
        harness->step(1);
    }
    void capture(const std::string& name) {
        harness->step(2);
        write_capture("ranch_animals_" + name);
    }
};

TEST_F(RanchAnimalsCaptures, PenWithAnimalsWalkingAndResting) {
    stage();
    // Some rests end at once, the others go on: the picture holds both.
    int n = 0;
    for (const auto& [id, ref] : main->ranch_page->ranch_animal_nodes)
        if (++n % 2 == 0) ref->set_meta("rest_until", 0.0);
    harness->step_seconds(1.5);
    int walking = 0;
    for (const auto& [id, ref] : main->ranch_page->ranch_animal_nodes) walking += ref->animation() == "walk";
    EXPECT_GE(walking, 1);
    EXPECT_LT(walking, 8);
    capture("pen");
}

TEST_F(RanchAnimalsCaptures, PigDetailWithTheTroughEmpty) {
    stage();
    main->ranch_page->_show_ranch_animal_detail("ranch_6");
    ASSERT_NE(node("RanchAnimalDetail"), nullptr);
    capture("pig_detail");
}

}  // namespace
}  // namespace world_test
