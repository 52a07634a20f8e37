// The battle's moments of emphasis. Every show is built in code on a full-view layer of its own
// on the effect layer: veils and flashes are ColorRects, sparks are rotated ColorRects, rays are
// rotated strips of ColorRects that grow by their x scale about their left end, and rings are
// Panels with one flat border style each (rasterised once per colour and size, then drawn as a
// texture whatever their scale).
// Each element runs its own tween bound to itself, so freeing the layer ends them all; the
// layer's own tween holds it and fades it out, and the show ends with that tween.
#include "scripts/main/battle_feedback.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Ease;
using engine::Rect2;
using engine::Trans;
using engine::Vec2;

constexpr float TAU = 6.28318530717958647692f;
constexpr float PI = TAU / 2.0f;
constexpr float RAY_PIECE_LENGTH = 40.0f;
constexpr const char* STAGE_NUMERALS[] = {"I", "II", "III"};

// The icon's position in the reel order, -1 for an id outside it.
int icon_index(std::string_view icon) {
    for (std::size_t i = 0; i < ContentDB::ICONS.size(); ++i) {
        if (ContentDB::ICONS[i] == icon) return int(i);
    }
    return -1;
}

std::string icon_display_name(std::string_view icon, std::string_view fallback) {
    const std::string_view name = ContentDB::icon_name(icon);
    return std::string(name.empty() ? fallback : name);
}

void set_alpha(engine::Node& node, float alpha) {
    Color m = node.modulate();
    m.a = alpha;
    node.set_modulate(m);
}

// A full-view rectangle of one colour, shown by its modulate's alpha (starting transparent).
engine::ColorRect* add_veil(engine::Control& layer, Color color, std::string name) {
    auto* veil = layer.add_child(std::make_unique<engine::ColorRect>(color, std::move(name)));
    veil->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    set_alpha(*veil, 0.0f);
    return ignore_mouse(veil);
}

// A ray anchored at `centre` by its left end, pointing along `angle`, at zero length: its x
// scale is its length's share, 0 to 1. The software renderer fills a rotated rectangle by
// testing every pixel of its bounding box, which for a long diagonal ray is most of a square of
// its length; the ray is therefore drawn as short pieces end to end (sharing exact edges, so
// they neither gap nor overlap), each with a small box of its own.
engine::Control* add_ray(engine::Control& layer, Vec2 centre, float length, float thickness, float angle,
                         Color color, float opacity) {
    auto* ray = ignore_mouse(layer.add_child(std::make_unique<engine::Control>("Ray")));
    ray->set_rect(Rect2(centre.x, centre.y - thickness * 0.5f, length, thickness));
    ray->set_pivot({0.0f, thickness * 0.5f});
    ray->set_rotation(angle);
    ray->set_scale({0.0f, 1.0f});
    set_alpha(*ray, opacity);
    const int pieces = std::max(1, int(std::ceil(length / RAY_PIECE_LENGTH)));
    for (int i = 0; i < pieces; ++i) {
        const float from = length * float(i) / float(pieces);
        const float to = length * float(i + 1) / float(pieces);
        auto* piece = ignore_mouse(ray->add_child(std::make_unique<engine::ColorRect>(color)));
        piece->set_rect(Rect2(from, 0.0f, to - from, thickness));
    }
    return ray;
}

// An image in `rect`, scaled about its centre to `scale`.
engine::TextureRect* add_image(engine::Control& layer, engine::TextureRef texture, Rect2 rect, float scale,
                               std::string name) {
    auto* image = layer.add_child(std::make_unique<engine::TextureRect>(std::move(texture), std::move(name)));
    image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_rect(rect);
    image->set_pivot(rect.size * 0.5f);
    image->set_scale({scale, scale});
    return ignore_mouse(image);
}

// A text centred in `box`, black-outlined, scaled about the box's centre to `scale`.
engine::Label* add_text(engine::Control& layer, std::string text, int font_size, Color color, int outline, Rect2 box,
                        float scale, std::string name) {
    auto made = StyleHelpers::_label(std::move(text), font_size, color);
    made->set_name(std::move(name));
    made->set_outline(Color::black(), outline);
    made->set_h_align(engine::HAlign::Center);
    made->set_v_align(engine::VAlign::Center);
    made->set_rect(box);
    made->set_pivot(box.size * 0.5f);
    made->set_scale({scale, scale});
    return ignore_mouse(layer.add_child(std::move(made)));
}

// Grows `node` to `peak` (back ease-out) after `delay`, then settles it at 1.
engine::TweenRef pop(engine::SceneTree& tree, engine::Node& node, float peak, double grow, double settle,
                     double delay = 0.0) {
    auto tween = tree.create_tween(node);
    tween->scale(node, {peak, peak}, grow).delay(delay).eased(Trans::Back, Ease::Out);
    tween->scale(node, {1.0f, 1.0f}, settle).eased(Trans::Sine, Ease::Out);
    return tween;
}

// Holds the layer for `hold` seconds, then fades it out over `fade`.
engine::TweenRef hold_and_fade(engine::SceneTree& tree, engine::Control& layer, double hold, double fade) {
    auto tween = tree.create_tween(layer);
    tween->wait(hold);
    tween->alpha(layer, 0.0f, fade);
    return tween;
}

// A show's layer, freed when the show ends, and also when the show is cut short (its frame
// destroyed before the end), so no half-faded layer is left on the effect layer.
class ShowLayer {
public:
    explicit ShowLayer(engine::Control* layer) : layer_(layer) {}
    ShowLayer(const ShowLayer&) = delete;
    ShowLayer& operator=(const ShowLayer&) = delete;
    ~ShowLayer() { close(); }
    void close() {
        engine::Control* layer = layer_.get();
        if (layer && !layer->is_queued_for_deletion()) layer->queue_free();
        layer_.reset();
    }

private:
    engine::NodeRef<engine::Control> layer_;
};

}  // namespace

// The root screen held by a show that shakes it: noted when the hold begins, put back when it
// is released or, should the show be cut short, when the show's frame is destroyed. Touches
// nothing but the shared note and handles that read null once their nodes are gone.
class BattleFeedback::ScreenHold {
public:
    ScreenHold(std::shared_ptr<ScreenHome> home, engine::Node& screen) : home_(std::move(home)), screen_(&screen) {
        if (home_->holds++ == 0) home_->position = screen.position();
    }
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;
    ~ScreenHold() { release(); }

    Vec2 home() const { return home_->position; }
    // The tween that moves the screen; stopped at the release so it cannot move it again.
    void set_shake(engine::TweenRef shake) { shake_ = std::move(shake); }

    void release() {
        if (!held_) return;
        held_ = false;
        if (shake_) shake_->kill();
        shake_.reset();
        if (--home_->holds > 0) return;  // another show still shakes it and puts it back
        if (engine::Node* screen = screen_.get()) screen->set_position(home_->position);
    }

private:
    std::shared_ptr<ScreenHome> home_;
    engine::NodeRef<engine::Node> screen_;
    engine::TweenRef shake_;
    bool held_ = true;
};

BattleFeedback::BattleFeedback(Main& main, BattlePage& page) : main_(main), page_(page) {}

engine::Color BattleFeedback::chain_color(std::string_view icon) {
    const auto found = Main::RESONANCE_CHAIN_COLORS.find(icon);
    return found == Main::RESONANCE_CHAIN_COLORS.end() ? Color::hex(CHAIN_FALLBACK_COLOR) : found->second;
}

engine::Control* BattleFeedback::_open_layer(std::string_view name) {
    engine::Control* effects = main_.effect_layer.get();
    if (!effects || !effects->tree()) return nullptr;
    auto* layer = effects->add_child(std::make_unique<engine::Control>(std::string(name)));
    layer->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    return ignore_mouse(layer);
}

engine::TextureRef BattleFeedback::_show_icon(std::string_view icon) {
    return page_._icon_texture(icon_index(icon) < 0 ? std::string_view("blade") : icon);
}

// --- Triple --------------------------------------------------------------------------------

void BattleFeedback::_triple_feedback() {
    main_.host().vibrate_ms(80);
    main_._play_sfx("triple_match");
    engine::SceneTree* tree = main_.tree();
    if (!tree) return;
    for (const auto& ref : page_.reel_cards) {
        engine::Control* card = ref.get();
        if (!card || card->is_queued_for_deletion()) continue;
        card->set_pivot(card->size() * 0.5f);
        auto bounce = tree->create_tween(*card);
        bounce->scale(*card, {1.07f, 1.07f}, 0.07).eased(Trans::Quad, Ease::Out);
        bounce->scale(*card, {1.0f, 1.0f}, 0.16).eased(Trans::Quad, Ease::Out);
    }
    engine::Control* row = page_.monster_row.get();
    if (!row || row->is_queued_for_deletion()) return;
    // A shake still running has moved the row off its place: start from the place it noted.
    if (row_shake_ && !row_shake_->has_ended()) {
        row_shake_->kill();
    } else {
        row_home_ = row->position();
    }
    row_shake_ = tree->create_tween(*row);
    for (Vec2 offset : {Vec2(7, -3), Vec2(-6, 3), Vec2(4, 0)}) row_shake_->position(*row, row_home_ + offset, 0.035);
    row_shake_->position(*row, row_home_, 0.05);
}

// --- Lucky triple --------------------------------------------------------------------------

engine::Task BattleFeedback::_lucky_triple_feedback(std::string icon) {
    main_._play_sfx("lucky_triple", 1.0);
    main_._resonance_haptic(false);
    engine::Control* layer = _open_layer("LuckyTriple");
    if (!layer) co_return;
    engine::SceneTree& tree = *layer->tree();
    ShowLayer shown(layer);
    const Vec2 centre{360, 510};

    auto* flash = add_veil(*layer, Color::hex("#fff7a8"), "Flash");
    auto flash_tween = tree.create_tween(*flash);
    flash_tween->alpha(*flash, 0.62f, 0.055);
    flash_tween->alpha(*flash, 0.0f, 0.28);

    constexpr int SPARKS = 24;
    for (int k = 0; k < SPARKS; ++k) {
        const Color color = Color::hex(k % 2 == 0 ? "#fff06a" : "#92fff0");
        const Vec2 size = k % 3 != 0 ? Vec2(8, 8) : Vec2(14, 5);
        const float angle = TAU * float(k) / float(SPARKS);
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const float distance = 125.0f + 22.0f * float(k % 5);
        auto* spark = ignore_mouse(layer->add_child(std::make_unique<engine::ColorRect>(color, "Spark")));
        spark->set_rect(Rect2(centre - size * 0.5f, size));
        spark->set_pivot(size * 0.5f);
        spark->set_rotation(angle);
        auto fly = tree.create_tween(*spark);
        fly->position(*spark, centre + direction * distance - size * 0.5f, 0.34)
            .delay(0.015 * (k % 4))
            .eased(Trans::Expo, Ease::Out);
        fly->parallel();
        fly->scale(*spark, {0.1f, 0.1f}, 0.42);
        fly->parallel();
        fly->alpha(*spark, 0.0f, 0.42).delay(0.16);
    }

    auto* image = add_image(*layer, _show_icon(icon), Rect2(centre - Vec2(82, 82), Vec2(164, 164)), 0.12f, "Icon");
    pop(tree, *image, 1.42f, 0.22, 0.16);

    auto* title = add_text(*layer, "幸运三同！", 46, Color::hex("#fff7a8"), 8, Rect2(80, 625, 560, 70), 0.55f, "Title");
    pop(tree, *title, 1.12f, 0.2, 0.12);
    add_text(*layer, "意外共振 · 共鸣进度完整保留", 18, Color::hex("#d9fff2"), 5, Rect2(80, 695, 560, 36), 1.0f,
             "Subtitle");

    for (const auto& card : page_.reel_cards) main_._pulse_control(card.get(), Color::hex("#fff06a"), 1.13f);

    auto fade = hold_and_fade(tree, *layer, 0.72, 0.16);
    co_await fade->finished();
    shown.close();
}

// --- Chain ---------------------------------------------------------------------------------

engine::Task BattleFeedback::_resonance_chain_feedback(std::string icon, int stage, std::string title) {
    if (stage < 1 || stage > 3) co_return;
    const float s = float(stage);
    main_._play_sfx("resonance_chain", 0.88 + 0.11 * stage + 0.018 * icon_index(icon));
    main_._resonance_haptic(stage == 3);
    engine::Control* layer = _open_layer("ResonanceChain");
    if (!layer) co_return;
    engine::SceneTree& tree = *layer->tree();
    ShowLayer shown(layer);
    const Color color = chain_color(icon);
    const Color light = color.lightened(0.18f);
    const Vec2 centre{360, 545};

    auto* veil = add_veil(*layer, color.with_alpha(stage == 3 ? 0.48f : 0.34f), "Veil");
    auto veil_tween = tree.create_tween(*veil);
    veil_tween->alpha(*veil, 1.0f, 0.06);
    veil_tween->alpha(*veil, 0.0f, 0.36).delay(0.1);

    const int rays = 10 + 5 * stage;
    for (int k = 0; k < rays; ++k) {
        const float angle = TAU * float(k) / float(rays) + 0.08f * s;
        const float thickness = 3.0f + 2.0f * float((k + stage) % 3);
        auto* ray = add_ray(*layer, centre, 210.0f + 48.0f * s, thickness, angle,
                            k % 2 == 0 ? light : Color::white(), 0.72f);
        auto grow = tree.create_tween(*ray);
        grow->scale(*ray, {1.0f, 1.0f}, 0.24).delay(0.014 * (k % 4)).eased(Trans::Expo, Ease::Out);
        grow->alpha(*ray, 0.0f, 0.34);
    }

    const int rings = 2 + stage;
    for (int r = 0; r < rings; ++r) {
        auto style = std::make_shared<engine::StyleBoxFlat>(Color::transparent());
        style->set_draw_center(false);
        style->set_corner_radius_all(70);
        style->set_border_width_all(3.0f + s);
        style->set_border_color(color.lightened(0.08f * float(r)));
        auto* ring = ignore_mouse(layer->add_child(std::make_unique<engine::Panel>("Ring")));
        ring->set_panel_style(std::move(style));
        ring->set_rect(Rect2(centre - Vec2(70, 70), Vec2(140, 140)));
        ring->set_pivot({70, 70});
        ring->set_scale({0.2f, 0.2f});
        set_alpha(*ring, 0.9f);
        const float reach = 1.25f + 0.48f * float(r);
        auto spread = tree.create_tween(*ring);
        spread->scale(*ring, {reach, reach}, 0.42).delay(0.055 * r).eased(Trans::Quad, Ease::Out);
        spread->parallel();
        spread->alpha(*ring, 0.0f, 0.46).delay(0.1 + 0.055 * r);
    }

    auto* image = add_image(*layer, _show_icon(icon), Rect2(centre - Vec2(78, 78), Vec2(156, 156)), 0.08f, "Icon");
    const float peak = 1.18f + 0.12f * s;
    auto turn = tree.create_tween(*image);
    turn->scale(*image, {peak, peak}, 0.25).eased(Trans::Back, Ease::Out);
    turn->parallel();
    turn->rotation(*image, stage == 2 ? 0.14f : -0.14f, 0.25).eased(Trans::Sine, Ease::Out);
    turn->scale(*image, {1.0f, 1.0f}, 0.15).eased(Trans::Sine, Ease::Out);

    const std::string heading = icon_display_name(icon, "图案") + "连锁  " + STAGE_NUMERALS[stage - 1];
    auto* heading_label = add_text(*layer, heading, 39 + 2 * stage, light, 8, Rect2(60, 650, 600, 66), 0.56f, "Title");
    pop(tree, *heading_label, 1.1f, 0.2, 0.13);
    add_text(*layer, std::move(title), 23, Color::hex("#fff6cf"), 6, Rect2(60, 710, 600, 40), 1.0f, "Subtitle");
    std::string description;
    const auto found = Main::RESONANCE_CHAIN_DESCRIPTIONS.find(icon);
    if (found != Main::RESONANCE_CHAIN_DESCRIPTIONS.end()) description = found->second[std::size_t(stage - 1)];
    add_text(*layer, std::move(description), 16, Color::hex("#e6fff6"), 4, Rect2(60, 754, 600, 32), 1.0f,
             "Description");

    std::unique_ptr<ScreenHold> hold;
    if (stage >= 2) {
        hold = std::make_unique<ScreenHold>(screen_home_, main_);
        const float p = 5.0f + 2.0f * s;
        auto shake = tree.create_tween(*layer);
        for (Vec2 offset : {Vec2(p, -3), Vec2(-p, 4), Vec2(0.6f * p, 2), Vec2(0, 0)})
            shake->position(main_, hold->home() + offset, 0.04);
        hold->set_shake(std::move(shake));
    }

    auto fade = hold_and_fade(tree, *layer, 0.66 + 0.07 * stage, 0.16);
    co_await fade->finished();
    if (hold) hold->release();
    shown.close();
}

// --- Burst ---------------------------------------------------------------------------------

engine::Task BattleFeedback::_resonance_burst_feedback(std::string icon) {
    main_._play_sfx("resonance_burst");
    main_._resonance_haptic(true);
    engine::Control* layer = _open_layer("ResonanceBurst");
    if (!layer) co_return;
    engine::SceneTree& tree = *layer->tree();
    ShowLayer shown(layer);
    const Vec2 centre{360, 500};

    auto* flash = add_veil(*layer, Color::hex("#d7fff0"), "Flash");
    auto flash_tween = tree.create_tween(*flash);
    flash_tween->alpha(*flash, 0.72f, 0.07);
    flash_tween->alpha(*flash, 0.0f, 0.3);

    constexpr int RAYS = 18;
    for (int k = 0; k < RAYS; ++k) {
        const bool even = k % 2 == 0;
        auto* ray = add_ray(*layer, centre, 300.0f, even ? 5.0f : 3.0f, TAU * float(k) / float(RAYS),
                            Color::hex(even ? "#ffe36e" : "#92fff0"), 0.85f);
        auto grow = tree.create_tween(*ray);
        grow->scale(*ray, {1.0f, 1.0f}, 0.22).delay(0.018 * (k % 3)).eased(Trans::Quad, Ease::Out);
        grow->alpha(*ray, 0.0f, 0.38);
    }

    auto* core = add_image(*layer, page_.styles().textures().load(BattlePage::RESONANCE_ICON_PATH),
                           Rect2(centre - Vec2(100, 100), Vec2(200, 200)), 0.18f, "Core");
    set_alpha(*core, 0.78f);
    auto core_tween = tree.create_tween(*core);
    core_tween->scale(*core, {1.35f, 1.35f}, 0.32).eased(Trans::Back, Ease::Out);
    core_tween->parallel();
    core_tween->rotation(*core, PI / 4.0f, 0.32).eased(Trans::Sine, Ease::Out);
    core_tween->alpha(*core, 0.0f, 0.4);

    const engine::TextureRef picture = _show_icon(icon);
    const float columns[] = {172, 310, 448};
    for (int i = 0; i < 3; ++i) {
        auto* image = add_image(*layer, picture, Rect2(columns[i], 430, 100, 100), 0.15f, "Icon");
        pop(tree, *image, 1.18f, 0.24, 0.16, 0.055 * i);
    }

    auto* title = add_text(*layer, "共鸣爆发", 42, Color::hex("#fff1a8"), 8, Rect2(110, 570, 500, 70), 0.65f, "Title");
    pop(tree, *title, 1.08f, 0.2, 0.14);
    add_text(*layer, "三个" + icon_display_name(icon, "所选图案") + " · 必定出现", 20, Color::hex("#d9fff2"), 5,
             Rect2(110, 635, 500, 36), 1.0f, "Subtitle");

    ScreenHold hold(screen_home_, main_);
    auto shake = tree.create_tween(*layer);
    for (Vec2 offset : {Vec2(12, -7), Vec2(-11, 8), Vec2(9, 5), Vec2(-7, -5), Vec2(4, 2)})
        shake->position(main_, hold.home() + offset, 0.045);
    shake->position(main_, hold.home(), 0.07);
    hold.set_shake(std::move(shake));

    auto fade = hold_and_fade(tree, *layer, 0.82, 0.18);
    co_await fade->finished();
    hold.release();
    shown.close();
}

// --- Resonance -----------------------------------------------------------------------------

void BattleFeedback::_resonance_choice_unlock_feedback() {
    main_._play_sfx("resonance_tune", 0.92);
    main_._resonance_haptic(false);
    main_._show_toast("共鸣选择已开放 · 已自动勾选裂刃", Color::hex("#ffe18a"));
    _pulse_resonance_controls(Color::hex("#ffe36e"), true);
}

void BattleFeedback::_resonance_guidance_feedback(const std::string& icon) {
    main_._play_sfx("resonance_tune", 1.12);
    main_._resonance_haptic(false);
    const Color cyan = Color::hex("#92fff0");
    main_._show_toast("共鸣引导生效 · 本次锁定" + icon_display_name(icon, "所选图案"), cyan);
    const auto choice = page_.resonance_choice_buttons.find(icon);
    if (choice != page_.resonance_choice_buttons.end()) main_._pulse_control(choice->second.get(), cyan, 1.18f);
    if (!main_.model) return;
    const auto& result = main_.model->reel_result;
    const std::size_t count = std::min(result.size(), page_.reel_cards.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (result[i] == icon) main_._pulse_control(page_.reel_cards[i].get(), cyan, 1.1f);
    }
}

void BattleFeedback::_resonance_ready_feedback() {
    main_._resonance_haptic(false);
    main_._show_toast("共鸣已满 · 下一次必定爆发", Color::hex("#ff9b72"));
    _pulse_resonance_controls(Color::hex("#ff8f61"), false);
}

void BattleFeedback::_pulse_resonance_controls(engine::Color color, bool emphasise_tuned) {
    main_._pulse_control(page_.resonance_button.get(), color, 1.1f);
    const std::string tuned = main_.model ? main_.model->resonance_tuned_icon : std::string();
    for (std::string_view icon : ContentDB::ICONS) {
        const auto choice = page_.resonance_choice_buttons.find(icon);
        if (choice == page_.resonance_choice_buttons.end()) continue;
        const bool emphasised = emphasise_tuned && !tuned.empty() && icon == tuned;
        main_._pulse_control(choice->second.get(), color, emphasised ? 1.18f : 1.08f);
    }
}

}  // namespace orvane
