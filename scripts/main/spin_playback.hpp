// One spin as the player sees it. The battle model resolves the whole spin at once; this class
// plays the result back over one to several seconds while the root screen is busy: the reels
// stop one by one, a feedback show marks a burst, a lucky triple or a triple, the model's
// events play in order (projectiles, hits, shields, damage numbers, toasts, sounds), the
// fallen drop their loot, the equipped pet chases, and on a new stage the hero walks on. At
// the end the battle page is redrawn from the model and the due overlay opens.
//
// Files: spin_playback.cpp (the press, the sequence, one event list), spin_playback_hits.cpp
// (projectiles, hits, damage numbers, the HP drain and the total), spin_playback_drops.cpp (the
// drop batch, its flights and pulses, the drop toast).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/platform/effect_random.hpp"
#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/task.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"

namespace orvane {

class Main;
class BattlePage;

class SpinPlayback {
public:
    // --- Timing of one spin -----------------------------------------------------------------
    static constexpr double REEL_TICK_SECONDS = 0.078;
    static constexpr double REEL_SLIDE_SECONDS = 0.072;
    static constexpr int REEL_STOP_TICKS[3] = {9, 12, 15};
    static constexpr double HIT_EVENT_SECONDS = 0.075;
    static constexpr double SHIELD_EVENT_SECONDS = 0.1;
    static constexpr double REEL_FLIGHT_SECONDS = 0.24;
    static constexpr double PET_FLIGHT_SECONDS = 0.34;
    static constexpr float HERO_WALK_X = 155.0f;
    static constexpr float HERO_REST_X = 112.0f;

    // The draws of `random` are only for show (passing reel icons, pitches, angles, offsets);
    // they never touch a game roll.
    SpinPlayback(Main& main, BattlePage& page, engine::EffectRandom random);

    // --- The press and the sequence ---------------------------------------------------------
    // Refused silently off the battle page, while busy, with an overlay open or when the model
    // cannot spin; otherwise the spin resolves and its playback starts as a task on the root
    // screen.
    void _on_spin_pressed();
    // Plays one list of events; awaited by the sequence and the screenshot mode. Ends after
    // the last wait, the drop batch and the drop toast.
    engine::Task _play_events(std::vector<engine::Record> events, std::vector<std::string> icons = {},
                              bool show_total = true);

    // The feedback show of a resolved spin: the burst for the guided icon (the first result
    // icon without one), else the lucky triple, else the triple feedback and 0.15 s, else the
    // charge sound when the points grew.
    engine::Task _play_feedback_show(engine::Record result, std::string guided_icon, std::int64_t points_before);

    // --- Projectiles and hits ---------------------------------------------------------------
    // The reel a projectile of `kind` leaves from; successive projectiles of one cursor key
    // cycle over their candidate reels in reel order.
    int _source_reel_index(std::string_view kind, const std::vector<std::string>& icons,
                           std::map<std::string, int>& cursors) const;
    void _launch_damage_projectile(int source, int target, const std::string& kind, std::int64_t amount, bool blocked);
    void _launch_pet_chase_projectile(int target, std::int64_t amount, bool blocked);
    void _resolve_projectile_hit(engine::Node* projectile, int target, const std::string& kind, std::int64_t amount,
                                 bool blocked);
    void _spawn_effect(int target, const std::string& kind, std::int64_t amount, bool blocked);
    static std::string _impact_sfx_id(std::string_view kind);
    // The kind without a trailing "_charm", then "_equip", then "_chain".
    static std::string base_kind(std::string_view kind);
    static bool is_chain_kind(std::string_view kind);
    // The effect sheet of a hit: the shield sheet when blocked; else the kind's sheet, its base
    // kind's, or the blade sheet.
    static std::string effect_sheet_for(std::string_view kind, bool blocked);
    // Font size of a damage number before the shared bump.
    static int damage_number_design_size(std::int64_t amount, bool chain);
    // In the effect layer's coordinates; (360, 220) for a target without a card.
    engine::Vec2 _monster_hit_position(int target) const;
    void _flash_monster_hit(int target);
    void _animate_monster_hp(int target, std::int64_t amount);
    static void _set_monster_hp_display(double value, engine::ProgressBar* bar, engine::Label* text);
    // Places the element's centre on the quadratic curve start-control-end at progress t.
    static void _set_equipment_drop_flight(double t, engine::Control* element, engine::Vec2 start,
                                           engine::Vec2 control, engine::Vec2 end);
    void _show_total_damage(std::int64_t amount);
    void _clear_total_damage();
    // The running HP drain of a card and the running red flash of its monster image (null
    // when none runs); the screenshot mode stops a flash to hold its first tint.
    engine::TweenRef hp_tween(int target) const;
    engine::TweenRef hit_flash_tween(int target) const;

    // --- Drops ------------------------------------------------------------------------------
    // Collapses the fallen cards, pops their loot out and flies it to the header buttons:
    // 1.18 s plus 0.06 s for each monster after the first; at once when nothing is animated.
    engine::Task _play_equipment_drop_batch(std::vector<engine::Record> deaths);
    // Both null when the effect layer is gone.
    engine::Control* _create_equipment_drop_visual(const engine::Record& item);
    engine::Control* _create_seed_drop_visual(const engine::Record& seed);
    void _pulse_equipment_button(engine::Color color);
    void _pulse_item_button();
    // The toast naming the best pending item, the seeds and the station materials of these
    // deaths, in the best item's rarity colour; then both pending lists are emptied.
    void _show_drop_toast(const std::vector<engine::Record>& deaths);
    static std::string drop_toast_text(const std::vector<engine::Record>& items, const std::vector<engine::Record>& seeds,
                                       const std::vector<engine::Record>& deaths);
    static const engine::Record& best_drop(const std::vector<engine::Record>& items);

    engine::EffectRandom random;

private:
    struct CardTweens {
        engine::NodeRef<engine::Node> card;
        engine::TweenRef hp, flash;
    };

    // Steps 2 to 15 of a press, after the refusals.
    engine::Task _spin_sequence();
    engine::Task _play_reels(std::vector<std::string> result);
    void _play_resonance_thresholds(bool burst, std::int64_t points_before, const std::string& guided_icon);
    engine::Task _play_pet_chase(std::int64_t stage_before);
    engine::Task _walk_hero_on();
    // Shows one non-hit event's toast and sound; false for a type that has none.
    bool _play_notice(const engine::Record& event);
    void _play_hit_event(const engine::Record& event, const std::vector<std::string>& icons,
                         std::map<std::string, int>& cursors);

    engine::Control* _card(int target) const;
    engine::Control* _effect_layer() const;
    engine::Vec2 _to_effect_layer(engine::Vec2 view_point) const;
    CardTweens& _tweens_for(engine::Node& card);
    const CardTweens* _find_tweens(const engine::Node* card) const;
    engine::Color _chain_tint(std::string_view kind, engine::Color fallback) const;

    Main& main_;
    BattlePage& page_;
    std::vector<CardTweens> card_tweens_;
    // The pet companion's hop and the height it rests at, so hops in a row never creep up.
    engine::TweenRef pet_hop_;
    float pet_rest_y_ = 0.0f;
};

}  // namespace orvane
