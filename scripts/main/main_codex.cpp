// Codex progress: discovery, the stage and current-state sync, the migration of progress from
// saves made before the codex, the abilities of completed sets and the queue of reveal cards.
#include <algorithm>

#include "engine/scene/scene_tree.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/content_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/main/codex_reveal_card.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

// Step 8 of a reveal: the card goes, the on-show mark clears, and the next queued card is tried
// once this frame's work is done.
void finish_codex_reveal(Main& m, const engine::NodeRef<engine::Control>& card) {
    // The card may already be gone by now, so the reference is looked up and tested rather than
    // assumed to be live.
    if (engine::Control* node = card.get()) node->queue_free();
    m.codex_reveal_tween.reset();
    // This has to be cleared before the deferred call runs, because _show_next_codex_reveal
    // returns at once while the flag is set.
    m.codex_reveal_running = false;
    if (!m.pending_codex_reveals.empty() && m.tree()) m.tree()->call_deferred(m, [&m] { m._show_next_codex_reveal(); });
}

}  // namespace

// Looks the category up with find rather than operator[], so asking about a category with no
// discoveries answers false and adds nothing to the map.
bool Main::_codex_is_discovered(std::string_view category, std::string_view entry_id) const {
    auto it = codex_discovered.find(std::string(category));
    if (it == codex_discovered.end()) return false;
    return std::find(it->second.begin(), it->second.end(), entry_id) != it->second.end();
}

bool Main::_codex_has_set(std::string_view set_id) const {
    const CodexSet set = ExplorationCodexDB::set_by_id(set_id);
    // An empty set has to be refused here: a loop over no members would fall through to true and
    // count as complete.
    if (set.empty()) return false;
    for (const auto& member : set.members) {
        if (!_codex_is_discovered(set.category, member)) return false;
    }
    return true;
}

// Records the ids that are new, then marks any sets they complete, reapplies abilities and saves.
// Returns true only if at least one id was added. With announce false everything is still recorded
// and saved, but no cards are queued.
bool Main::_discover_codex_entries(std::string_view category, const std::vector<std::string>& entry_ids, bool announce) {
    if (!ExplorationCodexDB::is_category(category)) return false;
    const auto known = ExplorationCodexDB::ids(category);
    // The category has been checked by now, so operator[] cannot create a list under an unknown
    // name.
    auto& list = codex_discovered[std::string(category)];
    bool any_new = false;
    for (const auto& id : entry_ids) {
        if (std::find(known.begin(), known.end(), id) == known.end()) continue;
        // The list grows inside this loop, so an id given twice in one call is also added and
        // announced once.
        if (std::find(list.begin(), list.end(), id) != list.end()) continue;
        list.push_back(id);
        any_new = true;
        if (announce) {
            pending_codex_reveals.push_back({{"type", "entry"}, {"category", std::string(category)}, {"id", id}});
        }
    }
    if (!any_new) return false;
    // Entry cards are queued before this loop, so a set's card follows the card of the entry that
    // completed it.
    for (const auto& set : ExplorationCodexDB::sets()) {
        if (std::find(codex_announced_sets.begin(), codex_announced_sets.end(), set.id) != codex_announced_sets.end()) continue;
        if (!_codex_has_set(set.id)) continue;
        // Marked even when announce is false, so a set completed silently does not produce a card
        // later.
        codex_announced_sets.push_back(set.id);
        if (announce) pending_codex_reveals.push_back({{"type", "set"}, {"id", set.id}});
    }
    _apply_codex_abilities();
    _save_progress();
    // A caller may discover several groups in a row and queue several of these calls. Once one has
    // put a card on show, the others return at the running check.
    if (announce && tree()) tree()->call_deferred(*this, [this] { _show_next_codex_reveal(); });
    return true;
}

void Main::_sync_stage_codex(std::int64_t stage_number, bool announce) {
    // The number may come from save data (a suspended run): one outside the table's stages
    // discovers nothing, rather than the end zone's bosses for good.
    if (stage_number < 1 || stage_number > 60) return;
    // The range check above makes this narrowing lossless.
    const int number = int(stage_number);
    _discover_codex_entries("regions", {ExplorationCodexDB::zone_id_for_stage(number)}, announce);
    // A stage can list the same monster more than once, so ids are deduplicated while being split.
    // A group left empty is harmless: discovering no ids changes nothing.
    std::vector<std::string> normal, bosses;
    for (const auto& monster : ContentDB::stage(number).monsters) {
        const std::string id = engine::get_text(monster, "id");
        auto& target = ExplorationCodexDB::category_for_monster(id) == "bosses" ? bosses : normal;
        if (std::find(target.begin(), target.end(), id) == target.end()) target.push_back(id);
    }
    _discover_codex_entries("monsters", normal, announce);
    _discover_codex_entries("bosses", bosses, announce);
}

// Brings the codex in line with the present state. It needs model, purification and beaver_state
// to exist already.
void Main::_sync_current_codex(bool announce) {
    _discover_codex_entries("characters", {"noah"}, announce);
    std::int64_t stage = model->stage_number;
    // During a purification action the stage is read from the suspended run, falling back to 1 if
    // it holds no number.
    if (purification->action_active) stage = engine::get_int(purification->suspended_run, "stage_number", 1);
    _sync_stage_codex(stage, announce);
    std::vector<std::string> beavers;
    for (auto id : BeaverDB::BEAVER_ORDER) {
        if (beaver_state->is_unlocked(id)) beavers.emplace_back(id);
    }
    _discover_codex_entries("characters", beavers, announce);
}

// Rebuilds discoveries from other saved progress, without cards. The highest stage reached is
// estimated first and each stage up to it is replayed. For example, stage 7 with 3 unlocked
// records gives max(1, 7, 15) = 15, so stages 1 to 15 are synced.
void Main::_migrate_legacy_codex_progress() {
    std::int64_t highest = std::max<std::int64_t>({1, model->stage_number, unlocked_records_count * 5});
    if (best_scores.is_object()) {
        for (const auto& [level, score] : best_scores.items()) {
            (void)level;
            // A victory counts as all 60 stages, whatever stage the score itself holds.
            highest = std::max(highest, engine::get_bool(score, "victory") ? std::int64_t(60) : engine::get_int(score, "stage", 1));
        }
    }
    const std::int64_t last = std::min<std::int64_t>(60, highest);
    for (std::int64_t stage = 1; stage <= last; ++stage) _sync_stage_codex(stage, false);
    _discover_codex_entries("characters", {"noah"}, false);
    // Any one trace of farming is enough: the third scene, coins, or a positive count of some seed
    // or produce. Entries with a count of zero prove nothing.
    bool farm_seen = cultivation->third_scene_unlocked || cultivation->coins > 0;
    for (auto crop : CultivationDB::CROP_IDS) {
        auto seeds = cultivation->seeds.find(crop);
        auto produce = cultivation->produce.find(crop);
        if ((seeds != cultivation->seeds.end() && seeds->second > 0) ||
            (produce != cultivation->produce.end() && produce->second > 0)) {
            farm_seen = true;
        }
    }
    if (farm_seen) {
        _discover_codex_entries("regions", {"farm"}, false);
        _discover_codex_entries("characters", {"merchant"}, false);
    }
    if (cultivation->third_scene_unlocked) _discover_codex_entries("regions", {"ranch"}, false);
    if (beaver_state->story_seen || beaver_state->story_offer_reached || beaver_state->building_stage > 0) {
        _discover_codex_entries("regions", {"town"}, false);
    }
    std::vector<std::string> beavers;
    for (auto id : BeaverDB::BEAVER_ORDER) {
        if (beaver_state->is_unlocked(id)) beavers.emplace_back(id);
    }
    _discover_codex_entries("characters", beavers, false);
    // Needed as a separate pass: _discover_codex_entries returns before its own set check when
    // nothing was new, so sets already complete would otherwise stay unmarked.
    for (const auto& set : ExplorationCodexDB::sets()) {
        if (_codex_has_set(set.id) &&
            std::find(codex_announced_sets.begin(), codex_announced_sets.end(), set.id) == codex_announced_sets.end()) {
            codex_announced_sets.push_back(set.id);
        }
    }
    _apply_codex_abilities();
}

// Derives both abilities afresh from the discovered entries, so repeated calls are fine. Either
// object may still be null and is then skipped.
void Main::_apply_codex_abilities() {
    if (model) {
        // Read before the configure call so that only a change from false to true shows the toast.
        const bool had_bonus = model->last_codex_boss_bonus;
        model->configure_codex_boss_resonance(_codex_has_set("boss_memory"));
        // Completing the set on a boss stage grants the point at once: tell the player, and
        // redraw the strip, which the last refresh drew before the point.
        if (!had_bonus && model->last_codex_boss_bonus && !(purification && purification->action_active) && tree()) {
            tree()->call_deferred(*this, [this] {
                _show_toast("档案能力 · 首领战获得 1 格共鸣", engine::Color::hex("#ffe18a"));
                _refresh_resonance_button();
            });
        }
    }
    // Passing 0.0 for an incomplete set clears any bonus set earlier.
    if (beaver_state) beaver_state->set_codex_work_duration_bonus(_codex_has_set("beaver_family") ? 0.1 : 0.0);
}

void Main::_on_codex_beaver_unlocked(const std::string& beaver_id) {
    // With persistence off the beaver is still recorded, but without a card.
    _discover_codex_entries("characters", {beaver_id}, persistence_enabled);
}

std::int64_t Main::_codex_discovered_count(std::string_view category) const {
    auto it = codex_discovered.find(std::string(category));
    // The size is a true count because _discover_codex_entries keeps duplicates out of the list.
    return it == codex_discovered.end() ? 0 : std::int64_t(it->second.size());
}

std::int64_t Main::_codex_total_discovered() const {
    std::int64_t total = 0;
    for (auto category : ExplorationCodexDB::CATEGORY_ORDER) total += _codex_discovered_count(category);
    return total;
}

std::int64_t Main::_codex_total_entries() const {
    std::int64_t total = 0;
    // Sums over the same CATEGORY_ORDER as _codex_total_discovered, so the two totals can be
    // compared.
    for (auto category : ExplorationCodexDB::CATEGORY_ORDER) total += std::int64_t(ExplorationCodexDB::ids(category).size());
    return total;
}

std::int64_t Main::_codex_set_progress(const CodexSet& set_data) const {
    std::int64_t found = 0;
    for (const auto& member : set_data.members) {
        if (_codex_is_discovered(set_data.category, member)) ++found;
    }
    return found;
}

bool Main::_codex_reveal_blocked() const {
    if (busy) return true;
    // In battle a reveal waits until codex_visible_stage matches the model's stage; on other pages
    // the difference is ignored.
    if (active_scene == "battle" && model && codex_visible_stage != model->stage_number) return true;
    if (tutorial_layer && !tutorial_layer->children().empty()) return true;
    return overlay_open();
}

void Main::_update_codex_reveal_queue() {
    // Idle: one flag and the queue's length.
    if (!codex_reveal_running && pending_codex_reveals.empty()) return;
    engine::Control* layer = codex_reveal_layer.get();
    if (!layer) return;
    if (!codex_reveal_running) {
        // Retries a reveal that was refused earlier, since a refused attempt leaves its card
        // queued and schedules nothing itself.
        _show_next_codex_reveal();
        return;
    }
    const bool blocked = _codex_reveal_blocked();
    // A card interrupted midway is hidden with its tween paused, so it continues from the same
    // point instead of running out unseen.
    layer->set_visible(!blocked);
    if (engine::Tween* tween = codex_reveal_tween.get()) {
        if (blocked && !tween->is_paused()) tween->pause();
        else if (!blocked && tween->is_paused()) tween->play();
    }
}

void Main::_show_next_codex_reveal() {
    // 1-2.
    if (codex_reveal_running || pending_codex_reveals.empty() || !codex_reveal_layer) return;
    // Tested before the tutorial step, so an attempt that cannot proceed does not bring up a
    // tutorial card.
    if (busy || (active_scene == "battle" && model && codex_visible_stage != model->stage_number)) return;
    // 3. A due tutorial card goes first; it then blocks the reveal.
    _maybe_show_tutorial();
    if (_codex_reveal_blocked()) return;
    // 4.
    engine::Control* layer = codex_reveal_layer.get();
    layer->set_visible(true);
    // Set before the card is built, so any call arriving meanwhile returns at the first check.
    codex_reveal_running = true;
    // Taken as a copy because the erase below destroys the queue's front element.
    const engine::Record reveal = pending_codex_reveals.front();
    pending_codex_reveals.erase(pending_codex_reveals.begin());
    // 5-7.
    CodexRevealCard::Shown shown = CodexRevealCard::show(*this, *layer, reveal);
    codex_reveal_tween = shown.tween;
    // Without a tween there is no end signal to wait for; finishing here keeps the running flag
    // from staying set and stalling the queue.
    if (!shown.tween) {
        finish_codex_reveal(*this, shown.card);
        return;
    }
    engine::NodeRef<engine::Control> card = shown.card;
    shown.tween->ended().connect(*this, [this, card] { finish_codex_reveal(*this, card); });
}

}  // namespace orvane
