// The save file and the results of a finished run.
//
// Writes go through engine::write_file_atomic (a ".tmp" beside the file, flushed, renamed over
// it). A file that existed but could not be used whole (unreadable, not an object, a section its
// model refused, or a newer top-level version) is copied aside as "orvane_mini.save.bad-<unix>"
// before the first overwrite; an existing backup is never replaced.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/files.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

// Nesting depth of JSON text, strings skipped; stops counting once past `limit`.
int nesting_depth(std::string_view text, int limit) {
    // Depth is the number of brackets open now and deepest is the highest it has been. The text
    // [{"a":"["}] gives 2, because the bracket inside the string is not counted.
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            // A backslash protects just the next character. In "a\"[" the escaped quote does not
            // end the string, so the bracket after it is still text; without the flag it would be
            // counted as nesting.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // Depth grows by one at a time, so the early return is limit + 1. That is enough for
            // the caller, which only asks whether the limit was passed.
            if (deepest > limit) return deepest;
        } else if (c == '}' || c == ']') --depth;
    }
    return deepest;
}

// Reads a list leniently: something that is not an array gives an empty list, and entries that
// as_int turns down are skipped. Order and repeats are kept as they stand in the file.
std::vector<std::int64_t> whole_numbers(const engine::Record& list) {
    std::vector<std::int64_t> out;
    if (!list.is_array()) return out;
    for (const auto& item : list) {
        if (auto v = engine::as_int(item)) out.push_back(*v);
    }
    return out;
}

// A section under `key`: absent is {}, an object is itself, anything else is refused.
const engine::Record* section(const engine::Record& document, std::string_view key, bool& refused) {
    // The pointer returned leads into document or to the shared empty object, so it is never null,
    // but it must not outlive the document it came from.
    auto it = document.find(std::string(key));
    if (it == document.end() || it->is_null()) return &engine::empty_object();
    if (!it->is_object()) {
        // The flag is only ever raised here, never lowered, so _load_save can pass the same one
        // through every section and test it once at the end.
        refused = true;
        return &engine::empty_object();
    }
    return &*it;
}

}  // namespace

// Collects everything worth keeping into one document and changes nothing. clear_run leaves out
// the current run and keeps the lasting progress.
engine::Record Main::_save_document(bool clear_run) const {
    engine::Record doc = engine::Record::object();
    doc["version"] = SAVE_FILE_VERSION;
    doc["records"] = unlocked_records_count;
    engine::Record codex = engine::Record::object();
    for (const auto& category : ExplorationCodexDB::CATEGORY_ORDER) {
        auto it = codex_discovered.find(std::string(category));
        // Each category is written even when nothing in it was found, as an empty list, so the
        // saved object has the same keys whatever the player has discovered.
        codex[std::string(category)] = it == codex_discovered.end() ? engine::Record::array() : engine::Record(it->second);
    }
    doc["codex_discovered"] = codex;
    doc["codex_announced_sets"] = engine::Record(codex_announced_sets);
    doc["best_score"] = best_score.is_object() ? best_score : engine::Record::object();
    doc["best_scores"] = best_scores.is_object() ? best_scores : engine::Record::object();
    doc["max_debt_unlocked"] = max_debt_unlocked;
    doc["selected_debt_level"] = selected_debt_level;
    doc["cleared_debt_levels"] = engine::Record(cleared_debt_levels);
    doc["tutorial_seen_steps"] = engine::Record(tutorial_seen_steps);
    doc["rewarded_core_claim_day"] = rewarded_core_claim_day;
    doc["equipment"] = equipment ? equipment->save_data() : engine::Record::object();
    // The clock goes in with the cultivation data because _load_save reads saved_at_unix from that
    // section to work out the time away.
    doc["cultivation"] = cultivation ? cultivation->save_data(clock_->now_unix()) : engine::Record::object();
    doc["beavers"] = beaver_state ? beaver_state->save_data() : engine::Record::object();
    doc["purification"] = purification ? purification->save_data() : engine::Record::object();
    const bool action = purification && purification->action_active;
    // A finished run is not stored, so the next start does not resume it. During a purification
    // action it is stored even when over, because the model is then playing the action and the
    // main run is held by the purification state.
    if (clear_run || !model || ((model->game_over || model->victory) && !action)) {
        doc["run_state"] = engine::Record::object();
    } else {
        doc["run_state"] = model->save_state();
    }
    return doc;
}

void Main::_save_progress() {
    // Inside a progress transaction nothing is written, so a half-made change does not reach the
    // file. The code that ends the transaction has to save afterwards.
    if (!persistence_enabled || progress_transaction) return;
    _write_document(_save_document(false));
}

void Main::_clear_run_progress() {
    // Does not look at progress_transaction, so dropping the run is written even in the middle of
    // one.
    if (!persistence_enabled) return;
    _write_document(_save_document(true));
}

bool Main::_back_up_original() {
    const std::string path = save_path();
    if (!engine::file_exists(path)) return true;  // nothing left to keep
    const double now = clock_->now_unix();
    // The clamp comes before the cast because converting a double too large for the integer type
    // is undefined in C++. A clock that is not finite gives the stamp 0.
    const long long stamp = std::isfinite(now) ? static_cast<long long>(std::floor(std::clamp(now, 0.0, 1.0e15))) : 0;
    std::string backup = path + ".bad-" + std::to_string(stamp);
    // Two backups in the same second get different names: with stamp 1700000000 the first ends in
    // ".bad-1700000000", the next in ".bad-1700000000-1", then "-2".
    for (int n = 1; engine::file_exists(backup); ++n) {
        backup = path + ".bad-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    return engine::copy_file(path, backup);
}

// The one place where the save file is written. True means the new file is in place; false means
// the old one was left alone.
bool Main::_write_document(const engine::Record& document) {
    // The screenshot mode stages values no player earned and quits through a save: while it
    // runs, nothing reaches the folder (no save, no backup copy, no persisting by the host).
    if (!options_.args.screenshot_path().empty()) return false;
    const std::string path = save_path();
    if (path.empty()) return false;
    if (backup_pending_) {
        // Without a copy of the player's file, the file itself stays as it is.
        if (!_back_up_original()) return false;
        // Cleared only after the copy succeeded. After a failed copy the flag stays up, so the
        // next save tries the backup again before it may overwrite anything.
        backup_pending_ = false;
    }
    if (!engine::write_file_atomic(path, engine::dump_record(document))) return false;
    ++save_writes_;
    // Called only after a successful write, so the host is not asked to persist a file that did
    // not change.
    host_->persist_saves();
    return true;
}

// Returns whether a run was restored, not whether the file was good: a sound save with no run
// gives false too. The early exits leave all fields at their starting values, while damage found
// further down still keeps the sections that could be read.
bool Main::_load_save() {
    const std::string path = save_path();
    if (path.empty() || !engine::file_exists(path)) return false;
    const auto text = engine::read_file(path);
    if (!text) {
        backup_pending_ = true;
        return false;
    }
    // Checked on the raw text before parsing, so a very deeply nested file is turned away before
    // the parser has to follow its levels.
    if (nesting_depth(*text, SAVE_MAX_NESTING) > SAVE_MAX_NESTING) {
        backup_pending_ = true;
        return false;
    }
    const auto parsed = engine::parse_record(*text);
    if (!parsed || !parsed->is_object()) {
        backup_pending_ = true;
        return false;
    }
    const engine::Record& doc = *parsed;
    bool refused = false;
    if (auto it = doc.find("version"); it != doc.end()) {
        const auto version = engine::as_real(*it);
        // A newer or unreadable version does not stop the load. The fields are still taken as far
        // as they fit, and the original is copied aside before the first save. A file with no
        // version passes.
        if (!version || *version > double(SAVE_FILE_VERSION)) refused = true;
    }

    unlocked_records_count = std::clamp<std::int64_t>(engine::get_int(doc, "records", 0), 0, 12);
    const auto codex_it = doc.find("codex_discovered");
    // Without a codex object the discoveries are left untouched and codex_save_present is not set,
    // which keeps "no codex saved yet" apart from "saved but empty".
    if (codex_it != doc.end() && codex_it->is_object()) {
        codex_save_present = true;
        for (const auto& category : ExplorationCodexDB::CATEGORY_ORDER) {
            const std::string key(category);
            const auto known = ExplorationCodexDB::ids(category);
            std::vector<std::string> rebuilt;
            for (const auto& item : engine::get_list(*codex_it, key)) {
                if (!item.is_string()) continue;
                const std::string id = item.get<std::string>();
                // Ids that the game's tables do not know are dropped, and a repeat is kept once. A
                // saved list a, b, a, x with x unknown becomes a, b.
                if (std::find(known.begin(), known.end(), id) == known.end()) continue;
                if (std::find(rebuilt.begin(), rebuilt.end(), id) != rebuilt.end()) continue;
                rebuilt.push_back(id);
            }
            codex_discovered[key] = rebuilt;
        }
        codex_announced_sets.clear();
        for (const auto& item : engine::get_list(doc, "codex_announced_sets")) {
            if (!item.is_string()) continue;
            const std::string id = item.get<std::string>();
            if (!ExplorationCodexDB::set_by_id(id).empty()) codex_announced_sets.push_back(id);
        }
    }
    best_scores = engine::Record::object();
    for (const auto& [level, score] : engine::get_object(doc, "best_scores").items()) {
        if (score.is_object()) best_scores[level] = score;
    }
    best_score = engine::get_object(doc, "best_score");
    // The single best score and the "0" entry of the table fill each other in. A save with only
    // best_score gets it as entry "0"; one with only the table gets best_score from there. When
    // both exist, neither is changed.
    if (best_scores.empty() && !best_score.empty()) best_scores["0"] = best_score;
    else if (best_score.empty() && best_scores.contains("0")) best_score = best_scores["0"];
    max_debt_unlocked = std::clamp<std::int64_t>(engine::get_int(doc, "max_debt_unlocked", 0), 0, BattleModel::MAX_DEBT_LEVEL);
    // The upper bound is the value from the line above, so the order matters: a saved selection of
    // 4 with only 2 unlocked becomes 2.
    selected_debt_level = std::clamp<std::int64_t>(engine::get_int(doc, "selected_debt_level", 0), 0, max_debt_unlocked);
    cleared_debt_levels.clear();
    for (std::int64_t level : whole_numbers(engine::get_list(doc, "cleared_debt_levels"))) {
        if (level >= 1 && level <= 5) cleared_debt_levels.push_back(level);
    }
    tutorial_seen_steps = whole_numbers(engine::get_list(doc, "tutorial_seen_steps"));
    rewarded_core_claim_day = engine::get_text(doc, "rewarded_core_claim_day", "");

    // The sections are restored even after an earlier one was refused, so damage in one does not
    // cost the player the others.
    if (!equipment->restore_data(*section(doc, "equipment", refused))) refused = true;
    // Read once and used for both restores and for the time away, so all three count from the same
    // moment.
    const double now = clock_->now_unix();
    const engine::Record& cultivation_section = *section(doc, "cultivation", refused);
    if (!cultivation->restore_data(cultivation_section, now, false)) refused = true;
    if (!beaver_state->restore_data(*section(doc, "beavers", refused), now, false)) refused = true;
    purification->restore_data(*section(doc, "purification", refused));
    // Needs both sides loaded, since it matches the station's dispatches with the beaver state
    // restored just above.
    purification->sync_dispatch_workers(*beaver_state);
    beaver_state->set_codex_work_duration_bonus(_codex_has_set("beaver_family") ? 0.1 : 0.0);

    // Time away: never negative, and a clock or a field that is not finite counts nothing.
    double offline = 0.0;
    if (const auto saved_at = engine::as_real(engine::get_object(doc, "cultivation").value("saved_at_unix", engine::Record()))) {
        // Saved at 1000 and loaded at 4600 gives 3600 seconds. Saved at 5000 with the clock set
        // back to 4600 gives -400, which counts as 0.
        const double away = now - *saved_at;
        if (std::isfinite(away)) offline = std::max(0.0, away);
    }
    purification->advance_world(offline, true, *cultivation, *beaver_state);

    bool restored = false;
    const engine::Record& run = *section(doc, "run_state", refused);
    const engine::Record& held = purification->suspended_run;
    if (!purification->action_active && held.is_object() && !held.empty()) {
        // The station dropped a saved action (its section is damaged) but still holds the main
        // run: "run_state" is the action's run, so the held run is the one to play on.
        refused = true;
        restored = model->restore_state(purification->end_action());
        // The run's own debt level wins over the saved selection, so the choice on screen agrees
        // with the run being played.
        if (restored) selected_debt_level = std::clamp<std::int64_t>(model->debt_level, 0, BattleModel::MAX_DEBT_LEVEL);
    } else if (!run.empty()) {
        restored = model->restore_state(run);
        if (!restored) refused = true;
        // During an action the model holds the action's run, so its debt level says nothing about
        // the player's choice and the saved selection stays.
        if (restored && !purification->action_active) selected_debt_level = std::clamp<std::int64_t>(model->debt_level, 0, BattleModel::MAX_DEBT_LEVEL);
    }
    // The action's run could not be restored, or none was saved, while the station still says it
    // is active. Ending the action hands back the main run it was holding, and that is tried
    // instead.
    if (!restored && purification->action_active) {
        restored = model->restore_state(purification->end_action());
    }
    // Raised only here for partial damage, after all sections have had their say. It is never
    // lowered here, since only a finished backup may do that.
    if (refused) backup_pending_ = true;
    return restored;
}

// An empty object means no score for that level. A damaged entry that is not an object reads the
// same way.
engine::Record Main::_best_score_for_debt(std::int64_t level) const {
    const std::string key = std::to_string(level);
    if (best_scores.is_object() && best_scores.contains(key) && best_scores[key].is_object()) return best_scores[key];
    return engine::Record::object();
}

// A strict comparison: an equal score is not better, so the earlier record stays. A victory beats
// a defeat whatever the numbers are.
bool Main::_score_is_better(const engine::Record& candidate, const engine::Record& current) {
    const bool cv = engine::get_bool(candidate, "victory");
    const bool bv = engine::get_bool(current, "victory");
    if (cv != bv) return cv;
    auto field = [](const engine::Record& r, const char* key) { return engine::get_int(r, key, 0); };
    // Two defeats are ranked by stage, then damage: stage 12 with 300 damage beats stage 11 with
    // 900.
    if (!cv) {
        if (field(candidate, "stage") != field(current, "stage")) return field(candidate, "stage") > field(current, "stage");
        return field(candidate, "damage") > field(current, "damage");
    }
    if (field(candidate, "hp") != field(current, "hp")) return field(candidate, "hp") > field(current, "hp");
    // The one field where less is better. With equal hp, a win in 40 spins beats one in 45; damage
    // decides only when the spins are equal as well.
    if (field(candidate, "spins") != field(current, "spins")) return field(candidate, "spins") < field(current, "spins");
    return field(candidate, "damage") > field(current, "damage");
}

void Main::_on_run_finished(bool won) {
    // The end of an action is settled by the station and must not touch the main run's scores or
    // debt levels, so it saves and leaves here.
    if (purification->action_active) {
        purification->finish_action(won, *cultivation);
        _save_progress();
        return;
    }
    const engine::Record score = model->current_score();
    const std::int64_t debt = std::clamp<std::int64_t>(model->debt_level, 0, BattleModel::MAX_DEBT_LEVEL);
    const std::string key = std::to_string(debt);
    if (!best_scores.is_object()) best_scores = engine::Record::object();
    if (!best_scores.contains(key) || _score_is_better(score, best_scores[key])) best_scores[key] = score;
    // best_score mirrors the table's entry for debt 0, so a run with debt does not change it.
    best_score = best_scores.contains("0") ? best_scores["0"] : engine::Record::object();
    // Cleared for every main run, so the end screen cannot show the reward or message of an
    // earlier one.
    last_debt_core_reward = 0;
    last_debt_unlock_message.clear();
    if (won && debt == 0 && max_debt_unlocked == 0) {
        max_debt_unlocked = 1;
        last_debt_unlock_message = "已解锁时间债务 1";
        _play_sfx("debt_unlock");
    } else if (won && debt > 0 &&
               std::find(cleared_debt_levels.begin(), cleared_debt_levels.end(), debt) == cleared_debt_levels.end()) {
        // Recorded before paying, and the test above looks in this list, so each debt level pays
        // its cores once. A later win at the same level changes only the score.
        cleared_debt_levels.push_back(debt);
        last_debt_core_reward = DEBT_CORE_REWARDS[debt];
        equipment->add_inverse_time_cores(last_debt_core_reward);
        // The first win at debt 2 opens 3. At debt 5 the minimum holds the value at 5, and the
        // maximum keeps a replayed lower level from closing what is already open.
        max_debt_unlocked = std::max(max_debt_unlocked, std::min<std::int64_t>(5, debt + 1));
        last_debt_unlock_message = "首次清偿 · 逆时晶核 ×" + std::to_string(last_debt_core_reward);
        if (debt < 5) last_debt_unlock_message += " · 解锁债务 " + std::to_string(max_debt_unlocked);
        _play_sfx("debt_unlock");
    }
    _save_progress();
}

bool Main::grant_rewarded_ad_inverse_time_core() {
    const std::string today = clock_->local_date();
    // The day is compared as text from the local clock. A second claim on the same date returns
    // false and changes nothing.
    if (rewarded_core_claim_day == today) return false;
    // The claim day and the core go out in the same save, so a restart cannot keep one without the
    // other.
    rewarded_core_claim_day = today;
    equipment->add_inverse_time_cores(1);
    _save_progress();
    return true;
}

}  // namespace orvane
