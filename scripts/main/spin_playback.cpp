/*
 * Turns one press into a resolved spin and then a timed show of it. The press handler starts a
 * coroutine that marks the root screen busy, lets the model resolve everything at once, awaits the
 * reels, the feedback, the events and the pet's chase in turn, and clears the busy flag before the
 * final redraw. The model is already in its end state while the show runs, so values from before
 * the spin are saved first and passed along for comparison. Events of the spin and of the pet's
 * chase go through the same list player, which holds deaths back until the hits have been shown.
 */
#include "scripts/main/spin_playback.hpp"

#include <cstdio>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "scripts/content_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/battle_feedback.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

using engine::Color;

// Entries that are not strings are dropped and the later ones move down, so an index equals a reel
// number only when the list holds nothing but strings.
std::vector<std::string> icons_of(const engine::Record& result) {
    std::vector<std::string> icons;
    for (const auto& icon : engine::get_list(result, "icons")) {
        if (icon.is_string()) icons.push_back(icon.get<std::string>());
    }
    return icons;
}

std::vector<engine::Record> events_of(const engine::Record& result) {
    const auto& list = engine::get_list(result, "events");
    return std::vector<engine::Record>(list.begin(), list.end());
}

// The toast and sound of each event type that shows only a message.
struct NoticeEvent {
    std::string_view type, text, color;
    // A row whose text holds %lld needs this set to true; otherwise the text skips format_int and
    // the toast shows the raw placeholder.
    bool shows_amount = false;  // the text fills in the event's "amount"
};
constexpr NoticeEvent NOTICE_EVENTS[] = {
    {"heal", "血包 +%lld", "#6df2a4", true},
    {"phase", "敌人进入第二阶段", "#ffb169"},
    {"residual", "残响触发 · 保留 1 点生命", "#b4a2ff"},
    {"hatch", "龙卵孵化！", "#ff9869"},
    {"intercept", "护卫拦截", "#73c9ff"},
};

}  // namespace

// Both references are kept for the object's whole life, so the root screen and the page must
// outlive it.
SpinPlayback::SpinPlayback(Main& main, BattlePage& page, engine::EffectRandom random)
    : random(std::move(random)), main_(main), page_(page) {}

// --- The press ---------------------------------------------------------------------------------

void SpinPlayback::_on_spin_pressed() {
    Main& m = main_;
    // The model's null test has to stand before can_spin(), which is called through the same
    // pointer.
    if (m.active_scene != "battle" || m.busy || m.overlay_open() || !m.model || !m.model->can_spin()) return;
    if (!m.tree()) return;
    m.tree()->start(m, _spin_sequence());
}

engine::Task SpinPlayback::_spin_sequence() {
    Main& m = main_;
    // This reference is held across every wait below, so the model object must not be replaced
    // while the screen is busy.
    BattleModel& model = *m.model;
    // 2. Busy from here to the end.
    m.busy = true;
    if (page_.spin_button) page_.spin_button->set_disabled(true);
    m._play_sfx("reel_spin");
    _clear_total_damage();
    // 3. What the spin starts from.
    const std::int64_t stage_before = model.stage_number;
    const std::int64_t points_before = model.resonance_points();
    // Copied before spin(): afterwards the model can only tell where the spin ended, not which
    // icon was tuned when it began.
    const std::string guided_icon = model.resonance_tuned_icon;
    // 4. The whole spin; the run handlers book its drops and save meanwhile.
    const SpinResult result = model.spin();
    const std::vector<std::string> icons = icons_of(result);
    // 5-8.
    co_await _play_reels(icons);
    co_await _play_feedback_show(result, guided_icon, points_before);
    const bool burst = engine::get_bool(result, "resonance_burst", false);
    _play_resonance_thresholds(burst, points_before, guided_icon);
    // 9. The events.
    co_await _play_events(events_of(result), icons, model.stage_number == stage_before);
    // 10. The pet's chase.
    co_await _play_pet_chase(stage_before);
    // 11.
    if (m.stage_clear_audio_pending) {
        m._play_sfx("stage_clear");
        // Cleared once played, so one cleared stage does not sound again after the next spin.
        m.stage_clear_audio_pending = false;
    }
    // 12-13.
    const bool new_stage = model.stage_number != stage_before && !model.awaiting_charm;
    // While a charm choice is awaited, new_stage is false even if the stage number moved, so
    // neither the walk nor the stage toast is shown.
    if (new_stage) co_await _walk_hero_on();
    // The walk leaves its own animation running; this puts the hero back to idle, and does so
    // after spins without a walk too.
    if (engine::AnimatedSprite* hero = page_.hero.get(); hero && hero->has_animation("idle")) hero->play("idle");
    // 14-15.
    m.busy = false;
    m._refresh_all();
    if (new_stage) {
        char text[256];
        // Stage 3 reads "第 03 关"; a title too long for the buffer is cut, never written past its
        // end.
        std::snprintf(text, sizeof text, "第 %02lld 关 · %s", static_cast<long long>(model.stage_number),
                      model.stage_info().title.c_str());
        m._show_toast(text);
    }
}

engine::Task SpinPlayback::_play_reels(std::vector<std::string> result) {
    Main& m = main_;
    engine::SceneTree& tree = *m.tree();
    // The last entry must stay the largest, or the loop ends before a slower reel has received its
    // result.
    const int last_tick = REEL_STOP_TICKS[2];
    for (int tick = 0; tick < last_tick; ++tick) {
        for (int reel = 0; reel < 3; ++reel) {
            const int stop = REEL_STOP_TICKS[reel];
            if (stop <= tick) continue;
            if (tick == stop - 1) {
                const std::string icon = std::size_t(reel) < result.size() ? result[std::size_t(reel)] : "";
                page_._slide_reel(reel, icon, REEL_SLIDE_SECONDS);
                // The pitch climbs with each stop: 0.92, 1.00, 1.08.
                m._play_sfx("reel_stop", 0.92 + 0.08 * reel);
            } else {
                const auto passing = ContentDB::ICONS[random.index(ContentDB::ICONS.size())];
                page_._slide_reel(reel, passing, REEL_SLIDE_SECONDS);
            }
        }
        co_await tree.wait(REEL_TICK_SECONDS);
    }
    // Sets the final icons once more after the last slide; a reel without a result icon is left as
    // it is.
    for (int reel = 0; reel < 3 && std::size_t(reel) < result.size(); ++reel) page_._set_reel(reel, result[std::size_t(reel)]);
}

engine::Task SpinPlayback::_play_feedback_show(engine::Record result, std::string guided_icon,
                                               std::int64_t points_before) {
    Main& m = main_;
    const std::vector<std::string> icons = icons_of(result);
    const std::string first_icon = icons.empty() ? std::string("blade") : icons.front();
    BattleFeedback* feedback = m.battle_feedback.get();
    if (engine::get_bool(result, "resonance_burst", false)) {
        // The null test sits inside the branch, so without a feedback object a burst shows nothing
        // rather than falling through to the weaker effects.
        if (feedback) co_await feedback->_resonance_burst_feedback(guided_icon.empty() ? first_icon : guided_icon);
    } else if (engine::get_bool(result, "lucky_triple", false)) {
        if (feedback) co_await feedback->_lucky_triple_feedback(first_icon);
    } else if (engine::get_text(result, "pattern") == "triple") {
        if (feedback) feedback->_triple_feedback();
        // The triple feedback is not awaited, so this wait alone gives it time before the events
        // start.
        co_await m.tree()->wait(0.15);
    } else if (m.model->resonance_points() > points_before) {
        // The pitch follows the points held now: 4 points give 1.14.
        m._play_sfx("resonance_charge", 1.0 + 0.035 * double(m.model->resonance_points()));
    }
}

// Compares the points before the spin with those the model holds now. Going from 2 straight to 5
// shows only the unlock, since the first branch wins; going from 4 to 5 shows the ready feedback.
void SpinPlayback::_play_resonance_thresholds(bool burst, std::int64_t points_before, const std::string& guided_icon) {
    Main& m = main_;
    BattleFeedback* feedback = m.battle_feedback.get();
    // 7. Guidance, then 8. one threshold at most; a later toast replaces an earlier one.
    if (feedback && !burst && (points_before == 3 || points_before == 4) && !guided_icon.empty()) {
        feedback->_resonance_guidance_feedback(guided_icon);
    }
    const std::int64_t points = m.model->resonance_points();
    if (points_before < 3 && points >= 3) {
        // The button is redrawn here because the full refresh only comes at the end of the
        // sequence.
        m._refresh_resonance_button();
        if (feedback) feedback->_resonance_choice_unlock_feedback();
    } else if (points_before < 5 && points == 5) {
        m._refresh_resonance_button();
        if (feedback) feedback->_resonance_ready_feedback();
    }
}

// Each hit is resolved in the model just before its events are played, so the checks for a new
// stage or a lost game are repeated before every hit.
engine::Task SpinPlayback::_play_pet_chase(std::int64_t stage_before) {
    Main& m = main_;
    BattleModel& model = *m.model;
    const std::string pet_id = m._equipped_pet_id();
    // Without a pet the level counts as 1, and no level is looked up for an empty id.
    const std::int64_t level = pet_id.empty() ? 1 : m.cultivation->pet_level(pet_id);
    if (model.stage_number != stage_before || level < CultivationDB::PET_CHASE_LEVEL || model.game_over) co_return;
    std::string pet_type = engine::get_text(m.equipment->item_by_id(pet_id), "pet_type");
    if (pet_type.empty()) pet_type = std::string(EquipmentDB::DEFAULT_PET_TYPE);
    for (std::int64_t damage : CultivationDB::pet_chase_hits(pet_type, level)) {
        if (model.stage_number != stage_before || model.game_over) break;
        const engine::Record chase = model.pet_chase(damage);
        // A refused hit is skipped, but the remaining ones are still tried.
        if (!engine::get_bool(chase, "ok", false)) continue;
        // The stage is read after the hit resolved, so a hit that ends the stage shows no damage
        // total. No icons are passed, as a chase does not start from a reel.
        co_await _play_events(events_of(chase), {}, model.stage_number == stage_before);
    }
}

engine::Task SpinPlayback::_walk_hero_on() {
    Main& m = main_;
    engine::AnimatedSprite* hero = page_.hero.get();
    if (!hero || !m.tree()) co_return;
    // The hero may be freed while the walk is awaited, so it is looked up again through this
    // reference afterwards.
    engine::NodeRef<engine::AnimatedSprite> ref(hero);
    hero->play("walk");
    auto walk = m.tree()->create_tween(*hero);
    walk->position_x(*hero, HERO_WALK_X, 0.23).eased(engine::Trans::Linear, engine::Ease::InOut);
    co_await walk->finished();
    // Jumps from x 155 back to the resting 112 without a tween and keeps the current height.
    if (engine::AnimatedSprite* back = ref.get()) back->set_position({HERO_REST_X, back->position().y});
}

// --- One list of events ------------------------------------------------------------------------

engine::Task SpinPlayback::_play_events(std::vector<engine::Record> events, std::vector<std::string> icons,
                                        bool show_total) {
    Main& m = main_;
    engine::SceneTree& tree = *m.tree();
    // Shared by the whole list, so that successive hits of one kind can leave from different
    // reels.
    std::map<std::string, int> cursors;
    std::int64_t total = 0;
    bool projectile = false;
    std::vector<engine::Record> deaths;
    for (const engine::Record& event : events) {
        const std::string type = engine::get_text(event, "type");
        if (type == "damage" || type == "blocked" || type == "shielded") {
            // Only real damage counts towards the total; blocked and shielded hits fly as well but
            // add nothing.
            if (type == "damage") total += engine::get_int(event, "amount", 0);
            _play_hit_event(event, icons, cursors);
            projectile = true;
            co_await tree.wait(HIT_EVENT_SECONDS);
        } else if (type == "shield_update") {
            page_._set_monster_shield_display(engine::get_int(event, "target", -1), engine::get_int(event, "value", 0));
            co_await tree.wait(SHIELD_EVENT_SECONDS);
        } else if (type == "resonance_chain") {
            if (m.battle_feedback) {
                co_await m.battle_feedback->_resonance_chain_feedback(
                    engine::get_text(event, "icon"), int(engine::get_int(event, "stage", 0)), engine::get_text(event, "title"));
            }
        } else if (type == "death") {
            // Deaths are collected and not played in place, so a card does not collapse while
            // projectiles are still on their way.
            deaths.push_back(event);
        } else {
            _play_notice(event);
        }
    }
    // Hits are launched 0.075 s apart without waiting for them to land. The 0.4 s covers even the
    // longer pet flight of 0.34 s; a list without hits needs only a short pause.
    co_await tree.wait(projectile ? 0.4 : 0.12);
    if (!deaths.empty()) co_await _play_equipment_drop_batch(deaths);
    if (total > 0 && show_total) _show_total_damage(total);
    // Tests the root screen's pending list, not the deaths, so drops still pending are announced
    // even when this list holds no death.
    if (!m.pending_equipment_drops.empty()) _show_drop_toast(deaths);
}

bool SpinPlayback::_play_notice(const engine::Record& event) {
    Main& m = main_;
    const std::string type = engine::get_text(event, "type");
    if (type == "supply_used") {
        m._play_sfx("supply_ready");
        // The 35 is part of the text and is not read from the event.
        m._show_toast("应急蔬菜汤 · 生命 +35", Color::hex("#8fffd0"));
        return true;
    }
    if (type == "resonance_cost_shift") {
        if (engine::get_bool(event, "free", false)) {
            m._show_toast("时针连锁 · 下一次转动不消耗生命", Color::hex("#72ffd2"));
        } else {
            m._show_toast(format_int("连锁护持 · 下一转生命消耗 -%lld", engine::get_int(event, "amount", 0)),
                          Color::hex("#8feaff"));
        }
        return true;
    }
    for (const NoticeEvent& notice : NOTICE_EVENTS) {
        // The first row with the type wins, so a second row for the same type would never show.
        if (notice.type != type) continue;
        const std::string text(notice.text);
        m._show_toast(notice.shows_amount ? format_int(text.c_str(), engine::get_int(event, "amount", 0)) : text,
                      Color::hex(notice.color));
        return true;
    }
    return false;  // "player_hurt", "experience", "level_up" and the rest show nothing
}

// Updates the shield display at launch, then sends the projectile. Damage of 30 with a
// shield_amount of 5 takes 5 off the shield display and launches 30; a shielded hit of 12 takes 12
// off and launches 0 as blocked.
void SpinPlayback::_play_hit_event(const engine::Record& event, const std::vector<std::string>& icons,
                                   std::map<std::string, int>& cursors) {
    const std::string type = engine::get_text(event, "type");
    const int target = int(engine::get_int(event, "target", -1));
    const std::string kind = engine::get_text(event, "kind", "blade");
    std::int64_t amount = 0;
    // Blocked is the starting assumption, and only a damage event lifts it.
    bool blocked = true;
    if (type == "damage") {
        page_._consume_monster_shield_display(target, engine::get_int(event, "shield_amount", 0));
        amount = engine::get_int(event, "amount", 0);
        blocked = false;
    } else if (type == "shielded") {
        page_._consume_monster_shield_display(target, engine::get_int(event, "amount", 0));
    }
    if (kind == "pet_chase") {
        _launch_pet_chase_projectile(target, amount, blocked);
    } else {
        _launch_damage_projectile(_source_reel_index(kind, icons, cursors), target, kind, amount, blocked);
    }
}

}  // namespace orvane
