// The drop batch: each fallen monster's card collapses, an equipment piece and a seed pop out
// of it, bounce, and fly along a curve to the equipment and item buttons, which then pulse;
// then one toast names the best item, the seeds and the station materials. The loot itself
// was granted when the model reported the death; this only shows it.
#include <algorithm>
#include <cstdio>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/spin_playback.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Vec2;

// Shared by both visuals; half of it serves as their pivot, so they scale about their centre.
constexpr Vec2 DROP_VISUAL_SIZE{70, 70};

// Equipment alone decides: a death that brings only a seed gets no collapse and no flight, and an
// empty record counts as no drop.
bool has_drop(const engine::Record& death) {
    const engine::Record& item = engine::get_object(death, "equipment_drop");
    return item.is_object() && !item.empty();
}

Vec2 button_centre(const engine::Button* button) {
    // Without the button the drops still get a target near the top of the view.
    if (!button) return {360, 80};
    const engine::Rect2 rect = button->global_rect();
    return rect.position + rect.size * 0.5f;
}

}  // namespace

// --- The batch ---------------------------------------------------------------------------------

engine::Task SpinPlayback::_play_equipment_drop_batch(std::vector<engine::Record> deaths) {
    // Runs in three stages, each closed by a wait a little longer than its main motion: collapse
    // 0.16 s in 0.18, pop and bounce 0.43 s in 0.48, flight 0.46 s in 0.52 plus the stagger. A
    // change to a tween's length needs the matching wait changed too.
    Main& m = main_;
    engine::Control* layer = _effect_layer();
    if (!layer || !m.tree()) co_return;
    engine::SceneTree& tree = *m.tree();
    struct Batch {
        // Held as a reference because the page may drop the card during the waits; position and
        // records are kept as copies for the same reason.
        engine::NodeRef<engine::Control> content;
        Vec2 start;
        engine::Record item, seed;
    };
    // 1. Collapse each fallen card that has something to drop.
    std::vector<Batch> batches;
    for (const engine::Record& death : deaths) {
        const int target = int(engine::get_int(death, "target", -1));
        engine::Control* card = _card(target);
        auto* content = card ? card->get<engine::Control>("Content") : nullptr;
        if (!content || !has_drop(death)) continue;
        // The start point is taken before the collapse begins to change the card's content.
        batches.push_back({content, _monster_hit_position(target), engine::get_object(death, "equipment_drop"),
                           engine::get_object(death, "seed_drop")});
        // The fallen card stops taking the mouse at once, while it is still visible.
        card->set_mouse_filter(engine::MouseFilter::Ignore);
        // With the pivot in the middle, the content flattens towards its own centre line and not
        // towards its top edge.
        content->set_pivot(content->size() * 0.5f);
        auto collapse = tree.create_tween(*content);
        collapse->set_trans(engine::Trans::Quad).set_ease(engine::Ease::In);
        collapse->scale(*content, {0.88f, 0.12f}, 0.16);
        // Makes the fade run together with the squash; without it the fade would follow as a
        // second step.
        collapse->parallel();
        collapse->alpha(*content, 0.0f, 0.16);
    }
    // With nothing to animate it returns before any wait and without pulsing the buttons.
    if (batches.empty()) co_return;
    co_await tree.wait(0.18);

    // 3. Pop out: equipment to one side of the card, seeds to the other, alternating cards.
    struct Flight {
        engine::NodeRef<engine::Control> visual;
        bool equipment;
        engine::Record record;
        std::size_t batch;
    };
    std::vector<Flight> flights;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        // The collapse leaves the content transparent and squashed; hiding it takes it off the
        // page altogether.
        if (engine::Control* content = batches[i].content.get()) content->hide();
        engine::Control* visuals[2] = {_create_equipment_drop_visual(batches[i].item),
                                       _create_seed_drop_visual(batches[i].seed)};
        // Both visuals of a card lean the same way: to the left for cards 0, 2 and so on, to the
        // right for the odd ones. What separates the two is the fixed shift below, equipment 22 to
        // the left and seed 22 to the right.
        const float d = i % 2 == 0 ? -1.0f : 1.0f;
        const float fi = float(i);
        for (int v = 0; v < 2; ++v) {
            engine::Control* visual = visuals[v];
            if (!visual) continue;  // the effect layer is gone
            const float shift = v == 0 ? -22.0f : 22.0f;
            // Positions are top-left corners: with a start of (200, 300) and a size of 70, the
            // equipment begins at (143, 265).
            const Vec2 top_left = batches[i].start - visual->size() * 0.5f + Vec2(shift, 0);
            visual->set_position(top_left);
            visual->set_scale({0.35f, 0.35f});
            auto pop = tree.create_tween(*visual);
            // Card 1 hops 22 to the right and 58 up, then lands 15 to the right and 24 below its
            // starting point; each further card spreads a little wider.
            pop->position(*visual, top_left + Vec2(d * (18.0f + 4.0f * fi), -58.0f), 0.18).eased(engine::Trans::Back, engine::Ease::Out);
            pop->parallel();
            pop->scale(*visual, {1.15f, 1.15f}, 0.18).eased(engine::Trans::Back, engine::Ease::Out);
            pop->position(*visual, top_left + Vec2(d * (12.0f + 3.0f * fi), 24.0f), 0.25).eased(engine::Trans::Bounce, engine::Ease::Out);
            pop->parallel();
            pop->scale(*visual, {1.0f, 1.0f}, 0.2).eased(engine::Trans::Quad, engine::Ease::Out);
            // The card's index travels along, as it sets both the delay and the arc height of the
            // flight.
            flights.push_back({visual, v == 0, v == 0 ? batches[i].item : batches[i].seed, i});
        }
    }
    co_await tree.wait(0.48);

    // 5. Fly home, each pair a little later and on a higher arc than the one before.
    std::string strongest = "white";
    for (const Flight& flight : flights) {
        engine::Control* visual = flight.visual.get();
        // A visual freed during the wait is skipped, and its rarity then does not count for the
        // pulse colour either.
        if (!visual) continue;
        // The button's centre is in global coordinates and has to be converted, because the
        // visuals are placed inside the effect layer.
        const Vec2 end = _to_effect_layer(button_centre(flight.equipment ? page_.equipment_button.get() : page_.item_button.get()));
        if (flight.equipment) {
            const std::string rarity = engine::get_text(flight.record, "rarity", "white");
            if (EquipmentDB::rarity_index(rarity) > EquipmentDB::rarity_index(strongest)) strongest = rarity;
        }
        // The curve moves the element's centre, so the start is the centre too; using the corner
        // would make the visual jump on the first frame.
        const Vec2 start = visual->position() + visual->size() * 0.5f;
        const float i = float(flight.batch);
        // The control point lies just past halfway across and above the higher of the two ends.
        // From (200, 400) to (600, 80), card 1 gets (408, -8).
        const Vec2 control{start.x + (end.x - start.x) * 0.52f, std::min(start.y, end.y) - (82.0f + 6.0f * i)};
        auto fly = tree.create_tween(*visual);
        // Equipment and seed of one card share the delay, so they leave as a pair; the first pair
        // starts at once.
        if (flight.batch > 0) fly->wait(0.06 * double(flight.batch));
        engine::NodeRef<engine::Control> ref(visual);
        // The tween goes on calling this after the loop has moved on, so everything is captured by
        // value and the visual through its reference.
        fly->method([ref, start, control, end](double t) { _set_equipment_drop_flight(t, ref.get(), start, control, end); },
                    0.46)
            .eased(engine::Trans::Quad, engine::Ease::InOut);
        fly->parallel();
        fly->scale(*visual, {0.28f, 0.28f}, 0.46).eased(engine::Trans::Quad, engine::Ease::In);
        fly->parallel();
        // The fade starts 0.2 s into the flight, so the drop is fully visible as it leaves.
        fly->alpha(*visual, 0.35f, 0.46).delay(0.2);
        fly->callback([ref] {
            // The effect layer owns the visual, so it has to be removed here or it would stay
            // there after landing.
            if (engine::Control* node = ref.get()) node->queue_free();
        });
    }
    // Waits for the last pair: three cards give 0.52 + 0.12 = 0.64 s. The early return above
    // guarantees at least one batch, so the unsigned subtraction cannot wrap.
    co_await tree.wait(0.52 + 0.06 * double(batches.size() - 1));

    // 7.
    _pulse_equipment_button(rarity_tint(strongest));
    _pulse_item_button();
}

// --- Visuals -----------------------------------------------------------------------------------

engine::Control* SpinPlayback::_create_equipment_drop_visual(const engine::Record& item) {
    engine::Control* layer = _effect_layer();
    if (!layer) return nullptr;
    // The layer takes ownership; the returned pointer is only borrowed, which is why the caller
    // stores it as a reference across its waits.
    auto* panel = layer->add_child(std::make_unique<engine::Panel>("EquipmentDrop"));
    panel->set_mouse_filter(engine::MouseFilter::Ignore);
    panel->set_size(DROP_VISUAL_SIZE);
    panel->set_pivot(DROP_VISUAL_SIZE * 0.5f);
    // The dark base colour is multiplied by the rarity tint, so the panel takes on the hue of the
    // item.
    panel->set_panel_style(page_.styles()._pixel_panel_style(
        Color::hex("#27484cf2") * rarity_tint(engine::get_text(item, "rarity", "white"))));
    auto* icon = panel->add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(page_.styles().textures().load(EquipmentDB::item_icon_path(item))), "Icon"));
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    // Leaves a margin of 8 on each side, so the icon gets 54 by 54.
    icon->set_rect(engine::Rect2(8, 8, DROP_VISUAL_SIZE.x - 16, DROP_VISUAL_SIZE.y - 16));
    return panel;
}

engine::Control* SpinPlayback::_create_seed_drop_visual(const engine::Record& seed) {
    engine::Control* layer = _effect_layer();
    if (!layer) return nullptr;
    auto* panel = layer->add_child(std::make_unique<engine::PanelContainer>("SeedDrop"));
    panel->set_mouse_filter(engine::MouseFilter::Ignore);
    panel->set_panel_style(page_.styles()._pixel_panel_style(Color::hex("#456b45f2")));
    // The minimum size keeps the container from shrinking around its picture, which gets no
    // rectangle of its own here.
    panel->set_custom_minimum_size(DROP_VISUAL_SIZE);
    panel->set_size(DROP_VISUAL_SIZE);
    panel->set_pivot(DROP_VISUAL_SIZE * 0.5f);
    // A record without a crop_id is drawn as a carrot seed.
    const std::string crop = engine::get_text(seed, "crop_id", "carrot");
    auto* picture = panel->add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(page_.styles().textures().load(CultivationDB::texture_path(crop, "seed"))), "Picture"));
    picture->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    picture->set_texture_filter(engine::TextureFilter::Nearest);
    picture->set_mouse_filter(engine::MouseFilter::Ignore);
    return panel;
}

// --- Pulses ------------------------------------------------------------------------------------

void SpinPlayback::_pulse_equipment_button(Color color) {
    Main& m = main_;
    engine::Button* button = page_.equipment_button.get();
    if (!button || !m.tree()) return;
    // Only this pulse makes a sound, so the two buttons pulsing together are heard once.
    m._play_sfx("ui_confirm", 1.18);
    button->set_pivot(button->size() * 0.5f);
    // The tint is set at once and fades back to white while the button shrinks to its normal size.
    button->set_modulate(color.lightened(0.18f));
    auto pulse = m.tree()->create_tween(*button);
    pulse->scale(*button, {1.13f, 1.13f}, 0.09).eased(engine::Trans::Back, engine::Ease::Out);
    pulse->scale(*button, {1.0f, 1.0f}, 0.15).eased(engine::Trans::Quad, engine::Ease::Out);
    pulse->parallel();
    pulse->modulate(*button, Color::white(), 0.15);
}

void SpinPlayback::_pulse_item_button() {
    Main& m = main_;
    engine::Button* button = page_.item_button.get();
    if (!button || !m.tree()) return;
    // The pivot is set anew on each pulse, since it depends on the button's current size.
    button->set_pivot(button->size() * 0.5f);
    button->set_modulate(Color::hex("#9ad67f"));
    auto pulse = m.tree()->create_tween(*button);
    pulse->scale(*button, {1.13f, 1.13f}, 0.09).eased(engine::Trans::Back, engine::Ease::Out);
    pulse->scale(*button, {1.0f, 1.0f}, 0.15).eased(engine::Trans::Quad, engine::Ease::Out);
    pulse->parallel();
    pulse->modulate(*button, Color::white(), 0.15);
}

// --- The drop toast ----------------------------------------------------------------------------

const engine::Record& SpinPlayback::best_drop(const std::vector<engine::Record>& items) {
    // Static because a reference to it is returned; a local record would be gone by then.
    static const engine::Record none = engine::Record::object();
    if (items.empty()) return none;
    const engine::Record* best = &items.front();
    for (const engine::Record& item : items) {
        // Strictly higher only: among equals the earliest drop is named.
        if (EquipmentDB::rarity_index(engine::get_text(item, "rarity", "white")) >
            EquipmentDB::rarity_index(engine::get_text(*best, "rarity", "white"))) {
            best = &item;
        }
    }
    return *best;
}

// Two items led by X and two seed records with amounts 1 and 2 give "获得 X ×2 · 种子 ×3". Station
// materials follow on a second line.
std::string SpinPlayback::drop_toast_text(const std::vector<engine::Record>& items,
                                          const std::vector<engine::Record>& seeds,
                                          const std::vector<engine::Record>& deaths) {
    const engine::Record& best = best_drop(items);
    char line[256];
    // The number counts all items, not just those like the best one. The buffer is reused for each
    // piece, and a piece longer than it is cut.
    std::snprintf(line, sizeof line, "获得 %s ×%lld", engine::get_text(best, "name").c_str(),
                  static_cast<long long>(items.size()));
    std::string text = line;
    std::int64_t seed_count = 0;
    for (const engine::Record& seed : seeds) seed_count += engine::get_int(seed, "amount", 0);
    // The test is on the list, not the sum, so seed records without an amount still show as ×0.
    if (!seeds.empty()) {
        std::snprintf(line, sizeof line, " · 种子 ×%lld", static_cast<long long>(seed_count));
        text += line;
    }
    std::int64_t parts = 0, cores = 0;
    for (const engine::Record& death : deaths) {
        // The materials are read from the death events, as neither pending list carries them.
        const engine::Record& drop = engine::get_object(death, "purification_drop");
        parts += engine::get_int(drop, "parts", 0);
        cores += engine::get_int(drop, "cores", 0);
    }
    if (parts > 0) {
        std::snprintf(line, sizeof line, "\n净水工程 · 零件 ×%lld", static_cast<long long>(parts));
        text += line;
        // Cores are appended to the parts line, so they are named only when there are parts as
        // well.
        if (cores > 0) {
            std::snprintf(line, sizeof line, " · 核心 ×%lld", static_cast<long long>(cores));
            text += line;
        }
    }
    return text;
}

void SpinPlayback::_show_drop_toast(const std::vector<engine::Record>& deaths) {
    Main& m = main_;
    // Pending seeds without any equipment are kept and named with the next equipment drop.
    if (m.pending_equipment_drops.empty()) return;
    const std::string text = drop_toast_text(m.pending_equipment_drops, m.pending_seed_drops, deaths);
    const Color color = rarity_tint(engine::get_text(best_drop(m.pending_equipment_drops), "rarity", "white"));
    m._show_toast(text, color);
    // Emptied only after text and colour have been built from them; left filled, the next list of
    // events would announce the same drops again.
    m.pending_equipment_drops.clear();
    m.pending_seed_drops.clear();
}

}  // namespace orvane
