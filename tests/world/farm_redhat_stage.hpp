// The farm red-hat's test stage: the world bench booted with the red-hat unlocked, watering
// and at three hearts, the farm the active page and her button built on the farm page, shown
// at the view's origin. When the farm page has not built her (the page is still a skeleton),
// a stand-in page with a grass field and the 20 plot spots takes its place.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/beaver_idle_sprite.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/farm_redhat.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {

class FarmRedhatStage : public WorldScreen {
protected:
    orvane::Main& stage(bool saving = false) {
        orvane::Main& m = boot_world(saving);
        orvane::BeaverEntry& entry = m.beaver_state->beavers["redhat"];
        entry.unlocked = true;
        entry.loyalty = 3;
        m.beaver_state->watering_active = true;
        m.active_scene = "farm";
        engine::Control* page = m.farm_screen.get();
        if (page && page->find_child("FarmRedhatHelper")) {
            page->set_position({0, 0});
            page->show();
        } else {
            page = stand_in_page();
            redhat()->build(*page);
        }
        redhat()->refresh();
        backend->plays.clear();
        return m;
    }

    // Puts a growing crop on plot i, drawn on the stand-in page when there is one.
    void plant(int plot, const char* crop = "carrot", double remaining = 600.0) {
        main->cultivation->plots[std::size_t(plot)] = {crop, remaining};
        if (!stand_in_) return;
        const engine::Vec2 spot = orvane::FarmRedhat::_farm_redhat_plot_position(plot);
        auto picture = std::make_unique<engine::TextureRect>(
            engine::TextureRegion(harness->textures().load(orvane::CultivationDB::texture_path(crop, "sprout"))));
        picture->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        picture->set_texture_filter(engine::TextureFilter::Nearest);
        picture->set_mouse_filter(engine::MouseFilter::Ignore);
        picture->set_rect(engine::Rect2(spot.x - 59 + 8, spot.y + 10 + 8, 110, 110));
        stand_in_->add_child(std::move(picture));
        stand_in_->move_child(stand_in_->find_child("FarmRedhatHelper"), stand_in_->child_count() - 1);
    }

    orvane::FarmRedhat* redhat() { return main->farm_page->redhat.get(); }
    engine::Button* button() { return redhat()->farm_redhat_button.get(); }
    orvane::BeaverIdleSprite* sprite() { return redhat()->farm_redhat_sprite.get(); }
    engine::Node* hat() { return redhat()->farm_redhat_hat.get(); }
    std::string state() { return redhat()->behavior_state(); }

private:
    // The field the red-hat walks on: grass over the whole view with the plots' soil squares.
    engine::Control* stand_in_page() {
        auto page = std::make_unique<engine::Control>("FarmStandIn");
        page->set_size({orvane::Main::VIEW_WIDTH, orvane::Main::VIEW_HEIGHT});
        auto grass = std::make_unique<engine::TextureRect>(engine::TextureRegion(
            harness->textures().load("assets/farming/environment/grass_tiles.png"), engine::Rect2(0, 0, 192, 192)));
        grass->set_name("FarmStandInGrass");
        grass->set_texture_filter(engine::TextureFilter::Nearest);
        grass->set_mouse_filter(engine::MouseFilter::Ignore);
        grass->set_rect(engine::Rect2(0, 0, orvane::Main::VIEW_WIDTH, orvane::Main::VIEW_HEIGHT));
        page->add_child(std::move(grass));
        for (int i = 0; i < 20; ++i) {
            auto soil = std::make_unique<engine::ColorRect>(engine::Color::hex("#6b4a2f"));
            soil->set_mouse_filter(engine::MouseFilter::Ignore);
            soil->set_rect(engine::Rect2(91.0f + 134.0f * float(i % 4), 176.0f + 146.0f * float(i / 4), 126, 142));
            soil->set_modulate(engine::Color(1, 1, 1, 0.55f));
            page->add_child(std::move(soil));
        }
        stand_in_ = main->add_child(std::move(page));
        return stand_in_;
    }

    engine::Control* stand_in_ = nullptr;
};

}  // namespace world_test
