// Projectiles, hits and damage numbers: every hit event flies from the reel (or the pet) that
// dealt it to its monster and lands with an effect, a sound, a number, a red flash and a
// draining HP bar. Every element is made for one hit on the effect layer and freed by its own
// tween.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/spin_playback.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Vec2;

// The length test comes first: for a text shorter than the tail the unsigned subtraction would
// wrap, and substr would throw on the huge offset.
bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// One row of the kind-to-sheet table. Both views point at string literals, so they stay valid for
// the whole run.
struct EffectSheet {
    std::string_view kind, path;
};
constexpr std::string_view SHIELD_SHEET = "assets/effects/shield.png";
constexpr std::string_view BLADE_SHEET = "assets/effects/blade.png";
// Rows are matched by the full kind. Kinds ending in _equip or _chain have no row and are found
// through their base kind, while pair_charm, triple_charm and overload_charm need rows because
// their stripped names have none.
constexpr EffectSheet EFFECT_PATHS[] = {
    {"blade", BLADE_SHEET},
    {"blade_charm", BLADE_SHEET},
    {"pair_charm", BLADE_SHEET},
    {"fire", "assets/effects/fire.png"},
    {"fire_charm", "assets/effects/fire.png"},
    {"triple_charm", "assets/effects/fire.png"},
    {"frost", "assets/effects/frost.png"},
    {"frost_charm", "assets/effects/frost.png"},
    {"time", "assets/effects/time.png"},
    {"time_charm", "assets/effects/time.png"},
    {"vortex", "assets/effects/vortex.png"},
    {"vortex_charm", "assets/effects/vortex.png"},
    {"overload_charm", "assets/effects/vortex.png"},
};

// Linear search for an exact match. An empty view means "no row", which effect_sheet_for uses to
// move on to its next choice.
std::string_view sheet_of(std::string_view kind) {
    for (const EffectSheet& sheet : EFFECT_PATHS) {
        if (sheet.kind == kind) return sheet.path;
    }
    return {};
}

// A full circle in radians, used to spread the sparks of a chain hit evenly.
constexpr float TURN = 6.28318531f;

Vec2 rect_centre(const engine::Rect2& rect) { return rect.position + rect.size * 0.5f; }

}  // namespace

// --- Kinds -------------------------------------------------------------------------------------

std::string SpinPlayback::base_kind(std::string_view kind) {
    // Each suffix is tried once, in this order, on what the earlier ones left: "fire_charm" gives
    // "fire", and "pair_charm" gives "pair", which is no longer a kind of its own in the sheet
    // table. "pet_chase" matches nothing and stays whole.
    for (std::string_view suffix : {"_charm", "_equip", "_chain"}) {
        if (ends_with(kind, suffix)) kind.remove_suffix(suffix.size());
    }
    return std::string(kind);
}

// The suffix alone decides the chain look: larger projectile, tinted effect, sparks and a bigger
// number.
bool SpinPlayback::is_chain_kind(std::string_view kind) { return ends_with(kind, "_chain"); }

// The icon test uses the stripped name, so an icon's charm, equip and chain hits share one sound.
// The two charms below are compared by their full kind, and whatever is left sounds like a blade.
std::string SpinPlayback::_impact_sfx_id(std::string_view kind) {
    const std::string base = base_kind(kind);
    if (ContentDB::is_icon(base)) return "hit_" + base;
    if (kind == "triple_charm") return "hit_fire";
    if (kind == "overload_charm") return "hit_vortex";
    return "hit_blade";
}

// A block overrides the kind. Otherwise the full kind is tried before the base, or
// "overload_charm" would be reduced to "overload" and miss its row. "fire_chain" has no row and
// gets the fire sheet through its base; "pet_chase" has neither and ends on the blade sheet.
std::string SpinPlayback::effect_sheet_for(std::string_view kind, bool blocked) {
    if (blocked) return std::string(SHIELD_SHEET);
    std::string_view sheet = sheet_of(kind);
    if (sheet.empty()) sheet = sheet_of(base_kind(kind));
    return std::string(sheet.empty() ? BLADE_SHEET : sheet);
}

// The size grows with the damage up to a cap. For 100 damage a chain number is 31 + 12 = 43 and a
// normal one 25 + 10 = 35; the caps are 47 from 128 damage and 38 from 130. The cap is applied in
// 64 bits, so the narrowing to int cannot overflow, and a negative amount counts as 0.
int SpinPlayback::damage_number_design_size(std::int64_t amount, bool chain) {
    const std::int64_t shown = std::max<std::int64_t>(0, amount);
    return chain ? int(31 + std::min<std::int64_t>(shown / 8, 16)) : int(25 + std::min<std::int64_t>(shown / 10, 13));
}

// Looks the colour up by base kind, so "fire_chain" uses the entry for "fire". The caller picks
// the fallback: white leaves a sprite untinted.
Color SpinPlayback::_chain_tint(std::string_view kind, Color fallback) const {
    const auto found = Main::RESONANCE_CHAIN_COLORS.find(base_kind(kind));
    return found == Main::RESONANCE_CHAIN_COLORS.end() ? fallback : found->second;
}

// --- Places ------------------------------------------------------------------------------------

engine::Control* SpinPlayback::_card(int target) const {
    // The sign is tested before the cast, which would turn a negative target into a huge index. A
    // card that is already queued for deletion counts as gone, so callers need only one null test.
    if (target < 0 || std::size_t(target) >= page_.monster_cards.size()) return nullptr;
    engine::Control* card = page_.monster_cards[std::size_t(target)].get();
    return card && !card->is_queued_for_deletion() ? card : nullptr;
}

engine::Control* SpinPlayback::_effect_layer() const { return main_.effect_layer.get(); }

// Global rects are in view coordinates while projectiles and effects are children of the layer, so
// each point taken from a rect passes through here before it is used as a position.
Vec2 SpinPlayback::_to_effect_layer(Vec2 view_point) const {
    engine::Control* layer = _effect_layer();
    return layer ? layer->to_local(view_point) : view_point;
}

Vec2 SpinPlayback::_monster_hit_position(int target) const {
    engine::Control* card = _card(target);
    // The fixed point is already in layer coordinates and is not converted. The launch and landing
    // methods test the card themselves before asking for a position.
    if (!card) return {360, 220};
    // Aims at 36% of the picture's height instead of its middle: a picture at y 200 that is 100
    // high is hit at y 236. Without the picture the centre of the whole card is used.
    if (auto* image = card->get<engine::Control>("Content/MonsterImage")) {
        const engine::Rect2 rect = image->global_rect();
        return _to_effect_layer({rect.position.x + rect.size.x * 0.5f, rect.position.y + rect.size.y * 0.36f});
    }
    return _to_effect_layer(rect_centre(card->global_rect()));
}

int SpinPlayback::_source_reel_index(std::string_view kind, const std::vector<std::string>& icons,
                                     std::map<std::string, int>& cursors) const {
    // Picks the reel a hit flies from: first the reels whose icon could have dealt it, then one of
    // them in turn. The cursors belong to the caller and carry the turn from one hit to the next.
    const std::size_t reels = page_.reel_cards.size();
    if (reels == 0) return 0;
    const std::string base = base_kind(kind);
    // Icons and reel cards can differ in number; the shorter list bounds the index into both.
    const std::size_t usable = std::min(icons.size(), reels);
    std::vector<int> candidates;
    for (std::size_t i = 0; i < usable; ++i) {
        bool fits = false;
        if (ContentDB::is_icon(base)) {
            fits = icons[i] == base;
        } else if (kind == "pair_charm") {
            // A reel fits when its icon occurs at least twice: with fire, frost, fire the pair
            // comes from reels 0 and 2.
            fits = std::count(icons.begin(), icons.end(), icons[i]) >= 2;
        } else if (kind == "triple_charm" || kind == "overload_charm") {
            fits = true;
        }
        if (fits) candidates.push_back(int(i));
    }
    // A kind that matches no reel may come from any of them. As there is at least one reel here,
    // the list is never empty and the modulo below never divides by zero.
    if (candidates.empty()) {
        for (std::size_t i = 0; i < reels; ++i) candidates.push_back(int(i));
    }
    // The reels' own damage, the charm, the special and the chain of one icon share a cursor.
    int& sent = cursors[ContentDB::is_icon(base) ? base : std::string(kind)];
    // The cursor counts hits, not reels, so it is reduced only here: with candidates 0 and 2 a new
    // cursor yields 0, 2, 0 and so on. A missing cursor is created as 0 by the map.
    const int chosen = candidates[std::size_t(sent) % candidates.size()];
    ++sent;
    return chosen;
}

// --- Flights -----------------------------------------------------------------------------------

void SpinPlayback::_launch_damage_projectile(int source, int target, const std::string& kind, std::int64_t amount,
                                             bool blocked) {
    // Sends a copy of the reel's current icon to the monster and leaves the rest of the hit to the
    // tween's last step, which calls _resolve_projectile_hit.
    Main& m = main_;
    engine::Control* layer = _effect_layer();
    // The empty check on the reels must precede the clamp below, whose upper bound would otherwise
    // be -1. If a guard fails, the hit is dropped as a whole, its landing included.
    if (!_card(target) || page_.reel_cards.empty() || !layer || !m.tree()) return;
    const std::size_t reel = std::size_t(std::clamp<int>(source, 0, int(page_.reel_cards.size()) - 1));
    engine::Control* card = page_.reel_cards[reel].get();
    auto* icon = card ? card->get<engine::TextureRect>("Content/Window/Current") : nullptr;
    if (!icon) return;
    const bool chain = is_chain_kind(kind);
    const float side = chain ? 58.0f : 44.0f;
    // Both ends are measured once, at launch; the shot does not follow a card that moves during
    // the flight.
    const Vec2 start = _to_effect_layer(rect_centre(icon->global_rect()));
    const Vec2 end = _monster_hit_position(target);

    auto* shot = layer->add_child(std::make_unique<engine::TextureRect>(icon->texture(), "Projectile"));
    shot->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    shot->set_texture_filter(engine::TextureFilter::Nearest);
    shot->set_mouse_filter(engine::MouseFilter::Ignore);
    shot->set_size({side, side});
    // With the pivot in the middle, growing and spinning leave the centre on the flight line.
    // Positions are top left corners, hence the half side subtracted at the start and at the end.
    shot->set_pivot({side * 0.5f, side * 0.5f});
    shot->set_position(start - Vec2(side * 0.5f, side * 0.5f));
    const float grow = chain ? 1.68f : 1.18f;
    shot->set_scale(chain ? Vec2(1.05f, 1.05f) : Vec2(0.75f, 0.75f));
    if (chain) shot->set_self_modulate(_chain_tint(kind, Color::white()).lightened(0.12f));
    m._play_sfx("magic_shot", random.randf_range(0.96, 1.04));

    auto tween = m.tree()->create_tween(*shot);
    tween->set_trans(engine::Trans::Quad).set_ease(engine::Ease::In);
    tween->position(*shot, end - Vec2(side * 0.5f, side * 0.5f), REEL_FLIGHT_SECONDS);
    // parallel() joins the next step to the one before it, so move, growth and spin share one
    // flight time and the callback runs after all three.
    tween->parallel();
    tween->scale(*shot, {grow, grow}, REEL_FLIGHT_SECONDS);
    tween->parallel();
    tween->rotation(*shot, float(random.randf_range(-0.28, 0.28)), REEL_FLIGHT_SECONDS);
    // The shot is held by a NodeRef, which yields null if the node is freed early, and the kind is
    // copied, because the callback runs long after this call's arguments are gone.
    engine::NodeRef<engine::Node> ref(shot);
    tween->callback([this, ref, target, kind, amount, blocked] {
        _resolve_projectile_hit(ref.get(), target, kind, amount, blocked);
    });
}

void SpinPlayback::_launch_pet_chase_projectile(int target, std::int64_t amount, bool blocked) {
    Main& m = main_;
    engine::Control* layer = _effect_layer();
    engine::TextureRect* pet = page_.pet_companion.get();
    // A companion that is not on screen throws nothing, since the shot starts from its place and
    // uses its picture.
    if (!_card(target) || !pet || !pet->is_visible_in_tree() || !layer || !m.tree()) return;
    const Vec2 start = _to_effect_layer(rect_centre(pet->global_rect()));
    const Vec2 end = _monster_hit_position(target);
    // The bend point lies halfway across and 85 above the higher end, y growing downwards. From y
    // 600 to y 250 it is at y 165, and the shot passes y 295 at half time.
    const Vec2 control{(start.x + end.x) * 0.5f, std::min(start.y, end.y) - 85.0f};

    auto* shot = layer->add_child(std::make_unique<engine::TextureRect>(pet->texture(), "PetProjectile"));
    shot->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    shot->set_texture_filter(engine::TextureFilter::Nearest);
    shot->set_mouse_filter(engine::MouseFilter::Ignore);
    shot->set_size({60, 60});
    shot->set_pivot({30, 30});
    // Puts the shot at its start before the first tween step, or it could appear at the layer's
    // origin for a moment.
    _set_equipment_drop_flight(0.0, shot, start, control, end);

    // The companion hops as it throws; a hop cut short by the next keeps the first rest height.
    if (!pet_hop_ || pet_hop_->has_ended()) pet_rest_y_ = pet->position().y;
    // The old hop must stop before the height is reset, or two tweens would write the same y.
    // Killing it leaves the pet in mid-air, which the set_position below corrects.
    if (pet_hop_) pet_hop_->kill();
    const float rest_y = pet_rest_y_;
    pet->set_position({pet->position().x, rest_y});
    auto hop = m.tree()->create_tween(*pet);
    // Kept so that the next throw can tell whether this hop is still running and whether the pet's
    // current height can be taken as its rest height.
    pet_hop_ = hop;
    // These two steps run one after the other: up 12 in 0.1 s, then back to rest in 0.16 s.
    hop->position_y(*pet, rest_y - 12.0f, 0.1).eased(engine::Trans::Back, engine::Ease::Out);
    hop->position_y(*pet, rest_y, 0.16).eased(engine::Trans::Bounce, engine::Ease::Out);
    m._play_sfx("magic_shot", 1.22);

    engine::NodeRef<engine::Control> ref(shot);
    auto tween = m.tree()->create_tween(*shot);
    // The path is computed from the eased progress instead of tweening the position, because a
    // position tween would draw a straight line. Start, bend and end are copied into the lambda.
    tween->method([ref, start, control, end](double t) { _set_equipment_drop_flight(t, ref.get(), start, control, end); },
                  PET_FLIGHT_SECONDS)
        .eased(engine::Trans::Quad, engine::Ease::InOut);
    tween->parallel();
    tween->rotation(*shot, 0.48f, PET_FLIGHT_SECONDS);
    tween->callback([this, ref, target, amount, blocked] {
        _resolve_projectile_hit(ref.get(), target, "pet_chase", amount, blocked);
    });
}

void SpinPlayback::_set_equipment_drop_flight(double t, engine::Control* element, Vec2 start, Vec2 control, Vec2 end) {
    if (!element) return;
    // Quadratic Bezier curve. The three weights always add up to 1: at t = 0 only the start
    // counts, at t = 1 only the end, and at t = 0.5 they are a quarter, a half and a quarter.
    const float u = float(t), v = 1.0f - float(t);
    const Vec2 point = start * (v * v) + control * (2.0f * v * u) + end * (u * u);
    // The curve gives the centre of the element, so half its size is taken off to get its corner.
    element->set_position(point - element->size() * 0.5f);
}

void SpinPlayback::_resolve_projectile_hit(engine::Node* projectile, int target, const std::string& kind,
                                           std::int64_t amount, bool blocked) {
    // The projectile may already be gone, and the hit still lands. It is queued instead of deleted
    // at once because this runs inside the tween made for that node.
    if (projectile) projectile->queue_free();
    _spawn_effect(target, kind, amount, blocked);
    // Blocked and zero hits get only the effect and the sound; the flash and the drain are for
    // damage that really lowers the HP.
    if (amount > 0 && !blocked) {
        _flash_monster_hit(target);
        _animate_monster_hp(target, amount);
    }
}

// --- Landing -----------------------------------------------------------------------------------

void SpinPlayback::_spawn_effect(int target, const std::string& kind, std::int64_t amount, bool blocked) {
    Main& m = main_;
    engine::Control* layer = _effect_layer();
    // The card is tested again because it may have been removed while the projectile was in the
    // air.
    if (!_card(target) || !layer || !m.tree()) return;
    const Vec2 at = _monster_hit_position(target);
    const bool chain = is_chain_kind(kind);
    m._play_sfx(blocked ? std::string("blocked") : _impact_sfx_id(kind), random.randf_range(0.96, 1.04));

    auto* sprite = layer->add_child(std::make_unique<engine::AnimatedSprite>("HitEffect"));
    sprite->set_sprite_frames(page_._effect_frames(effect_sheet_for(kind, blocked)));
    // Only the sprite is scattered around the hit point; the sparks below start from the exact
    // point.
    sprite->set_position(at + Vec2(float(random.randf_range(-18.0, 18.0)), float(random.randf_range(-20.0, 15.0))));
    const float start_scale = chain ? 1.75f : 1.1f, end_scale = chain ? 2.45f : 1.55f;
    sprite->set_scale({start_scale, start_scale});
    if (chain) sprite->set_self_modulate(_chain_tint(kind, Color::white()).lightened(0.14f));
    sprite->play("default");
    // Freed by its tween: a sheet too small for one cell has no frames and never finishes.
    auto fade = m.tree()->create_tween(*sprite);
    // Growth and fade start together, so the sprite is freed after the longer of them, 0.4 s.
    fade->scale(*sprite, {end_scale, end_scale}, 0.34);
    fade->parallel();
    fade->alpha(*sprite, 0.0f, 0.4);
    engine::NodeRef<engine::Node> sprite_ref(sprite);
    fade->callback([sprite_ref] {
        if (engine::Node* node = sprite_ref.get()) node->queue_free();
    });
    // Without damage there is nothing to count: no sparks and no number.
    if (amount <= 0) return;

    const Color spark_color = _chain_tint(kind, Color::hex("#fff06a"));
    if (chain) {
        for (int k = 0; k < 8; ++k) {
            auto* spark = layer->add_child(std::make_unique<engine::ColorRect>(spark_color, "HitSpark"));
            spark->set_mouse_filter(engine::MouseFilter::Ignore);
            spark->set_size({34, 5});
            // The pivot is the middle of the bar's left edge, and the position below lays that
            // point on the hit. Rotating and stretching therefore make each bar shoot outwards
            // from there.
            spark->set_pivot({0, 2.5f});
            spark->set_position(at - Vec2(0, 2.5f));
            // Eight bars, 45 degrees apart: k = 2 gives a quarter turn.
            spark->set_rotation(float(k) / 8.0f * TURN);
            auto burst = m.tree()->create_tween(*spark);
            burst->scale(*spark, {2.0f, 1.0f}, 0.16).eased(engine::Trans::Expo, engine::Ease::Out);
            burst->parallel();
            // The bar reaches its double length of 68 at 0.16 s, while the fade waits 0.06 s and
            // ends at 0.3 s, after which the bar is freed.
            burst->alpha(*spark, 0.0f, 0.24).delay(0.06);
            engine::NodeRef<engine::Node> ref(spark);
            burst->callback([ref] {
                if (engine::Node* node = ref.get()) node->queue_free();
            });
        }
    }

    char text[48];
    std::snprintf(text, sizeof text, "-%lld", static_cast<long long>(amount));
    const Color number_color = chain ? spark_color.lightened(0.22f) : Color::hex("#ff3545");
    auto number = StyleHelpers::_label(text, damage_number_design_size(amount, chain), number_color);
    number->set_name("DamageNumber");
    number->set_outline(Color::black(), chain ? 7 : 5);
    number->set_h_align(engine::HAlign::Center);
    number->set_v_align(engine::VAlign::Center);
    number->set_mouse_filter(engine::MouseFilter::Ignore);
    // The layer takes ownership here; the plain pointer is used only to place the label and to set
    // up its tween.
    auto* label = layer->add_child(std::move(number));
    label->set_size({104, 50});
    label->set_pivot({52, 25});
    // The box is 104 x 50, so -52 centres it on the hit and -78 leaves its bottom edge 28 above
    // it, before the random shift that spreads the numbers of several hits.
    const Vec2 top_left = at + Vec2(-52.0f + float(random.randf_range(-12.0, 12.0)), -78.0f + float(random.randf_range(-8.0, 4.0)));
    label->set_position(top_left);
    auto rise = m.tree()->create_tween(*label);
    rise->set_trans(engine::Trans::Quad).set_ease(engine::Ease::Out);
    rise->position_y(*label, top_left.y - 48.0f, 0.62);
    rise->parallel();
    rise->scale(*label, {1.12f, 1.12f}, 0.18);
    rise->parallel();
    // The fade starts 0.2 s late and ends at 0.82 s, after the rise has finished, so the number is
    // at full strength when it first appears. The label is freed after the fade.
    rise->alpha(*label, 0.0f, 0.62).delay(0.2);
    engine::NodeRef<engine::Node> label_ref(label);
    rise->callback([label_ref] {
        if (engine::Node* node = label_ref.get()) node->queue_free();
    });
}

// --- Card tweens -------------------------------------------------------------------------------

SpinPlayback::CardTweens& SpinPlayback::_tweens_for(engine::Node& card) {
    // Finds or creates the entry of a card, first dropping entries whose card no longer exists.
    // The returned reference lasts only until the next call, which may erase or add entries.
    card_tweens_.erase(std::remove_if(card_tweens_.begin(), card_tweens_.end(),
                                      [](const CardTweens& entry) { return !entry.card; }),
                       card_tweens_.end());
    for (CardTweens& entry : card_tweens_) {
        if (entry.card.get() == &card) return entry;
    }
    card_tweens_.push_back({engine::NodeRef<engine::Node>(&card), nullptr, nullptr});
    return card_tweens_.back();
}

const SpinPlayback::CardTweens* SpinPlayback::_find_tweens(const engine::Node* card) const {
    // Without this test a null card would match an entry whose own card is gone, as both compare
    // as null. Unlike _tweens_for this lookup neither prunes nor adds.
    if (!card) return nullptr;
    for (const CardTweens& entry : card_tweens_) {
        if (entry.card.get() == card) return &entry;
    }
    return nullptr;
}

// Gives the tween only while the bar is still draining; null covers a missing card, a card never
// hit and a drain that has ended.
engine::TweenRef SpinPlayback::hp_tween(int target) const {
    const CardTweens* entry = _find_tweens(_card(target));
    return entry && entry->hp && !entry->hp->has_ended() ? entry->hp : nullptr;
}

engine::TweenRef SpinPlayback::hit_flash_tween(int target) const {
    const CardTweens* entry = _find_tweens(_card(target));
    return entry && entry->flash && !entry->flash->has_ended() ? entry->flash : nullptr;
}

void SpinPlayback::_flash_monster_hit(int target) {
    Main& m = main_;
    engine::Control* card = _card(target);
    auto* image = card ? card->get<engine::Control>("Content/MonsterImage") : nullptr;
    if (!image || !m.tree()) return;
    CardTweens& tweens = _tweens_for(*card);
    // Only one flash may drive the picture's colour. Since the new one also ends on white, cutting
    // the old one short leaves no red behind.
    if (tweens.flash) tweens.flash->kill();
    image->set_modulate(Color(1.0f, 0.04f, 0.04f));
    auto flash = m.tree()->create_tween(*image);
    flash->set_trans(engine::Trans::Sine).set_ease(engine::Ease::Out);
    // Red, white, a shorter red and white again, one step after the other: 0.255 s in all.
    flash->modulate(*image, Color::white(), 0.08);
    flash->modulate(*image, Color(1.0f, 0.08f, 0.08f), 0.055);
    flash->modulate(*image, Color::white(), 0.12);
    tweens.flash = flash;
}

void SpinPlayback::_animate_monster_hp(int target, std::int64_t amount) {
    Main& m = main_;
    engine::Control* card = _card(target);
    auto* bar = card ? card->get<engine::ProgressBar>("Content/HPBar") : nullptr;
    auto* text = card ? card->get<engine::Label>("Content/HPText") : nullptr;
    if (!bar || !text || !m.tree()) return;
    // "display_hp" holds where the bar is heading, while the bar itself lags behind. With hits of
    // 30 and 20 on a bar at 100, the target goes to 70 and then 50, even if the bar has only
    // reached 85 when the second lands; subtracting from the bar would give 65. The result never
    // drops below 0.
    const double shown = std::max(0.0, card->meta_real("display_hp", bar->value()) - double(amount));
    card->set_meta("display_hp", shown);
    CardTweens& tweens = _tweens_for(*card);
    if (tweens.hp) tweens.hp->kill();
    // Read after the old drain is killed, so the new one continues from the value on screen and
    // the bar does not jump.
    const double from = bar->value();
    engine::NodeRef<engine::ProgressBar> bar_ref(bar);
    engine::NodeRef<engine::Label> text_ref(text);
    auto drain = m.tree()->create_tween(*card);
    drain->method([bar_ref, text_ref, from, shown](double t) {
             _set_monster_hp_display(from + (shown - from) * t, bar_ref.get(), text_ref.get());
         },
                  0.22)
        .eased(engine::Trans::Quad, engine::Ease::Out);
    tweens.hp = drain;
}

void SpinPlayback::_set_monster_hp_display(double value, engine::ProgressBar* bar, engine::Label* text) {
    // The tween passes references that may have become null, so a bar or text removed during the
    // drain just ends the update.
    if (!bar || !text) return;
    bar->set_value(value);
    char line[64];
    // The drain runs through fractions, so both numbers are rounded for the text: 69.6 of 100
    // reads "70/100". The bar keeps the exact value.
    std::snprintf(line, sizeof line, "%lld/%lld", static_cast<long long>(std::llround(value)),
                  static_cast<long long>(std::llround(bar->max_value())));
    text->set_text(line);
}

// --- Total damage ------------------------------------------------------------------------------

void SpinPlayback::_show_total_damage(std::int64_t amount) {
    Main& m = main_;
    engine::Label* label = page_.total_damage_label.get();
    if (!label) return;
    char text[64];
    std::snprintf(text, sizeof text, "总伤害  %lld", static_cast<long long>(amount));
    label->set_text(text);
    // Measured after the text is set, because the width depends on the number of digits.
    const Vec2 content = label->minimum_size();
    const Vec2 size{std::max(176.0f, content.x), std::max(54.0f, content.y)};
    label->set_size(size);
    // The right edge stays at x = 680 whatever the width: at the minimum width of 176 the label
    // starts at 504, and longer numbers grow to the left.
    label->set_position({680.0f - size.x, 188.0f});
    label->show();
    label->set_modulate(Color::white());
    label->move_to_back();
    // Pivoting on the middle of the right edge lets the enlarged label shrink back without
    // crossing that edge.
    label->set_pivot({size.x, size.y * 0.5f});
    label->set_scale({1.28f, 1.28f});
    if (!m.tree()) return;
    auto tween = m.tree()->create_tween(*label);
    tween->scale(*label, {1.0f, 1.0f}, 0.24).eased(engine::Trans::Back, engine::Ease::Out);
}

void SpinPlayback::_clear_total_damage() {
    engine::Label* label = page_.total_damage_label.get();
    if (!label) return;
    label->hide();
    label->set_text("");
    // Showing the total starts at 1.28, so the scale is put back along with the text.
    label->set_scale({1.0f, 1.0f});
}

}  // namespace orvane
