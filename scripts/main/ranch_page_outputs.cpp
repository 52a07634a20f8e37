// The ranch's ground outputs: one button per pile of the wallet in the pen, the landing of an
// output laid while the page is shown, and the collection flight into the backpack button.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/style_box.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/ranch_db.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr float BUTTON_SIDE = 60.0f;
constexpr Vec2 BUTTON_HALF{BUTTON_SIDE * 0.5f, BUTTON_SIDE * 0.5f};
constexpr int OUTPUT_Z = 90;  // in front of every animal (at most 80), under the overlay
const Color BADGE_INK = Color::hex("#fff1c8");
const Color BADGE_TINT = Color::hex("#3a2a1cee");

// A normalised pen position as the pen point it maps to.
constexpr Vec2 PEN_ORIGIN{40.0f, 60.0f};
constexpr Vec2 PEN_SPAN{476.0f, 450.0f};

// Where a collected output flies when the page has no backpack button: its header spot.
constexpr Vec2 BACKPACK_FALLBACK{558.0f, 70.0f};

constexpr double LANDING_JITTER = 22.0;
constexpr float LANDING_DROP = 42.0f;
constexpr Vec2 LANDING_LIFT{30.0f, 34.0f};  // a new pile starts centred on its animal, 4 px up
constexpr float LANDING_START_SCALE = 0.55f;
constexpr double LANDING_MOVE_SECONDS = 0.38;
constexpr double LANDING_GROW_SECONDS = 0.3;
constexpr float PULSE_PEAK = 1.22f;
constexpr double PULSE_UP_SECONDS = 0.14;
constexpr double PULSE_DOWN_SECONDS = 0.16;
constexpr float FLIGHT_SCALE = 0.28f;
constexpr double FLIGHT_SECONDS = 0.48;

std::string amount_text(std::int64_t amount) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "×%lld", static_cast<long long>(amount));
    return buffer;
}

// The badge shows the pile's amount once it is more than one.
void set_badge(engine::Button& button, std::int64_t amount) {
    auto* badge = button.find<engine::Control>("OutputAmountBadge", false);
    if (!badge) return;
    badge->set_visible(amount > 1);
    if (auto* label = badge->find<engine::Label>("OutputAmount")) {
        const std::string text = amount_text(amount);
        if (label->text() != text) label->set_text(text);
    }
}

}  // namespace

GroundOutput* RanchPage::_ranch_ground_output(const std::string& output_id) {
    if (!main_.cultivation || output_id.empty()) return nullptr;
    for (GroundOutput& output : main_.cultivation->ranch_ground_outputs)
        if (output.id == output_id) return &output;
    return nullptr;
}

Vec2 RanchPage::_ranch_ground_output_position(const GroundOutput& output) const {
    // NaN from a damaged record lands at the low edge instead of vanishing off the pen.
    const double x = std::isnan(output.x) ? 0.05 : std::clamp(output.x, 0.05, 0.95);
    const double y = std::isnan(output.y) ? 0.08 : std::clamp(output.y, 0.08, 0.92);
    return PEN_ORIGIN + Vec2(PEN_SPAN.x * float(x), PEN_SPAN.y * float(y)) - BUTTON_HALF;
}

engine::Button* RanchPage::_ranch_ground_output_button(const std::string& output_id) const {
    for (const auto& [id, ref] : ranch_ground_output_nodes)
        if (id == output_id) return ref.get();
    return nullptr;
}

void RanchPage::_refresh_ranch_ground_outputs() {
    engine::Control* layer = ranch_animal_layer.get();
    if (!layer || !main_.cultivation) return;
    std::vector<std::string> held;
    for (const GroundOutput& output : main_.cultivation->ranch_ground_outputs) {
        if (output.id.empty()) continue;
        held.push_back(output.id);
        engine::Button* button = _ranch_ground_output_button(output.id);
        if (!button) {
            auto made = std::make_unique<engine::Button>("", "RanchGroundOutput_" + output.id);
            made->set_size({BUTTON_SIDE, BUTTON_SIDE});
            made->set_z_index(OUTPUT_Z);
            made->set_cursor_shape(engine::CursorShape::PointingHand);
            made->set_focus_mode(engine::FocusMode::None);
            for (const char* state : {"normal", "hover", "pressed", "disabled", "focus"})
                made->set_style(state, std::make_shared<engine::StyleBoxEmpty>());
            made->set_meta("collecting", false);

            auto icon = std::make_unique<engine::TextureRect>(engine::TextureRegion(), "OutputIcon");
            icon->set_rect(Rect2(5, 5, 50, 50));
            icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
            icon->set_texture_filter(engine::TextureFilter::Nearest);
            icon->set_mouse_filter(engine::MouseFilter::Ignore);
            made->add_child(std::move(icon));

            // The count sits on a small dark plate hanging over the lower right corner.
            auto badge = std::make_unique<engine::PanelContainer>("OutputAmountBadge");
            std::shared_ptr<engine::StyleBoxTexture> plate = styles_._pixel_panel_style(BADGE_TINT, 10);
            plate->set_content_margin(engine::SIDE_LEFT, 5);
            plate->set_content_margin(engine::SIDE_RIGHT, 5);
            plate->set_content_margin(engine::SIDE_TOP, 1);
            plate->set_content_margin(engine::SIDE_BOTTOM, 3);
            badge->set_panel_style(std::move(plate));
            badge->set_mouse_filter(engine::MouseFilter::Ignore);
            badge->set_position({36, 38});
            auto label = StyleHelpers::_label(amount_text(output.amount), 12, BADGE_INK);
            label->set_name("OutputAmount");
            label->set_mouse_filter(engine::MouseFilter::Ignore);
            badge->add_child(std::move(label));
            made->add_child(std::move(badge));

            const std::string id = output.id;
            made->pressed.connect(*made, [this, id] { _collect_ranch_ground_output(id); });
            button = layer->add_child(std::move(made));
            button->set_position(_ranch_ground_output_position(output));
            // A stale entry (its button freed elsewhere) gives way to the new one.
            auto stale = std::find_if(ranch_ground_output_nodes.begin(), ranch_ground_output_nodes.end(),
                                      [&](const auto& entry) { return entry.first == id; });
            if (stale != ranch_ground_output_nodes.end()) stale->second = button;
            else ranch_ground_output_nodes.emplace_back(id, button);
        }

        // The picture follows the pile's item; loaded only when the item changes.
        if (button->meta_text("item_id") != output.item_id) {
            button->set_meta("item_id", output.item_id);
            if (auto* icon = button->find<engine::TextureRect>("OutputIcon", false))
                icon->set_texture(engine::TextureRegion(textures_.load(RanchDB::item_icon_path(output.item_id))));
        }
        set_badge(*button, output.amount);
        if (!button->meta_bool("collecting")) button->set_position(_ranch_ground_output_position(output));
    }

    // Buttons whose pile is gone (a worker picked it up) go now; a flying one ends its flight.
    std::erase_if(ranch_ground_output_nodes, [&](auto& entry) {
        engine::Button* button = entry.second.get();
        if (!button) return true;
        if (button->meta_bool("collecting")) return false;
        if (std::find(held.begin(), held.end(), entry.first) != held.end()) return false;
        button->remove_and_free();
        return true;
    });
}

void RanchPage::_on_ranch_output_generated(const std::string& output_id, const std::string& item_id,
                                           std::int64_t amount, const std::string& animal_id) {
    (void)item_id;
    (void)amount;
    if (main_.active_scene != "third" || !ranch_animal_layer) return;
    GroundOutput* record = _ranch_ground_output(output_id);
    if (!record) return;

    engine::AnimatedSprite* sprite = nullptr;
    for (const auto& [id, ref] : ranch_animal_nodes)
        if (id == animal_id) sprite = ref.get();
    if (sprite) {
        // The pile moves under the animal where it stands now; the record keeps the place.
        const double jitter = -LANDING_JITTER + 2.0 * LANDING_JITTER * main_.cultivation->rng().randf();
        const Vec2 landing = sprite->position() + Vec2(float(jitter), LANDING_DROP);
        record->x = std::clamp((double(landing.x) - PEN_ORIGIN.x) / PEN_SPAN.x, 0.05, 0.95);
        record->y = std::clamp((double(landing.y) - PEN_ORIGIN.y) / PEN_SPAN.y, 0.08, 0.92);
    }

    const bool existed = _ranch_ground_output_button(output_id) != nullptr;
    _refresh_ranch_ground_outputs();
    engine::Button* button = _ranch_ground_output_button(output_id);
    engine::SceneTree* tree = main_.tree();
    if (!button || !tree) return;
    button->set_pivot(BUTTON_HALF);

    auto tween = tree->create_tween(*button);
    if (existed) {
        // A pile that grew pulses where it lies.
        button->set_scale({1, 1});
        tween->scale(*button, {PULSE_PEAK, PULSE_PEAK}, PULSE_UP_SECONDS).eased(engine::Trans::Back, engine::Ease::Out);
        tween->scale(*button, {1, 1}, PULSE_DOWN_SECONDS).eased(engine::Trans::Linear, engine::Ease::InOut);
    } else {
        // A new pile drops from its animal (or pops up in place) and grows to full size.
        const Vec2 landing = button->position();
        button->set_position(sprite ? sprite->position() - LANDING_LIFT : landing);
        button->set_scale({LANDING_START_SCALE, LANDING_START_SCALE});
        tween->position(*button, landing, LANDING_MOVE_SECONDS).eased(engine::Trans::Back, engine::Ease::Out);
        tween->parallel();
        tween->scale(*button, {1, 1}, LANDING_GROW_SECONDS).eased(engine::Trans::Back, engine::Ease::Out);
    }
    main_._play_sfx("ranch_open");
    main_._save_progress();
}

void RanchPage::_collect_ranch_ground_output(const std::string& output_id) {
    engine::Button* button = _ranch_ground_output_button(output_id);
    if (!button || button->meta_bool("collecting") || !main_.cultivation) return;
    const std::optional<GroundOutput> collected = main_.cultivation->collect_ranch_output(output_id);
    if (!collected) return;
    // The wallet's signals may have run a refresh; the collecting mark is set below, so look again.
    button = _ranch_ground_output_button(output_id);
    if (!button) {
        _finish_ranch_ground_output_collection(output_id, *collected);
        main_._play_sfx("ranch_pickup");
        main_._save_progress();
        return;
    }
    button->set_meta("collecting", true);
    button->set_disabled(true);
    button->set_mouse_filter(engine::MouseFilter::Ignore);
    button->set_pivot(BUTTON_HALF);

    engine::Control* layer = ranch_animal_layer.get();
    Vec2 target_on_screen;
    if (engine::Button* backpack = ranch_backpack_button.get()) {
        const Rect2 rect = backpack->global_rect();
        target_on_screen = rect.position + rect.size * 0.5f;
    } else if (engine::Control* page = main_.third_screen.get()) {
        target_on_screen = page->to_global(BACKPACK_FALLBACK);
    } else {
        target_on_screen = BACKPACK_FALLBACK;
    }
    const Vec2 target = (layer ? layer->to_local(target_on_screen) : target_on_screen) - BUTTON_HALF;

    // Bound to the page, not the button, so the flight ends (toast, refresh) off the page too.
    if (engine::SceneTree* tree = main_.tree()) {
        engine::Node& bound = main_.third_screen ? static_cast<engine::Node&>(*main_.third_screen)
                                                 : (layer ? static_cast<engine::Node&>(*layer)
                                                          : static_cast<engine::Node&>(main_));
        auto tween = tree->create_tween(bound);
        tween->position(*button, target, FLIGHT_SECONDS).eased(engine::Trans::Quad, engine::Ease::In);
        tween->parallel();
        tween->scale(*button, {FLIGHT_SCALE, FLIGHT_SCALE}, FLIGHT_SECONDS).eased(engine::Trans::Quad, engine::Ease::In);
        const GroundOutput pile = *collected;
        tween->callback([this, output_id, pile] { _finish_ranch_ground_output_collection(output_id, pile); });
    } else {
        _finish_ranch_ground_output_collection(output_id, *collected);
    }
    // Saved at the press: quitting during the flight loses nothing.
    main_._play_sfx("ranch_pickup");
    main_._save_progress();
}

void RanchPage::_finish_ranch_ground_output_collection(const std::string& output_id, const GroundOutput& collected) {
    std::erase_if(ranch_ground_output_nodes, [&](auto& entry) {
        if (entry.first != output_id) return false;
        if (engine::Button* button = entry.second.get()) button->remove_and_free();
        return true;
    });
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "获得 %s ×%lld", std::string(RanchDB::item(collected.item_id).name).c_str(),
                  static_cast<long long>(collected.amount));
    main_._show_toast(buffer, BADGE_INK);
    main_._refresh_ranch_scene();
}

}  // namespace orvane
