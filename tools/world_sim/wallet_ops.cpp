// The script operations of the wallet and of its tables, named as the model names them.
#include <string>
#include <vector>

#include "scripts/cultivation_db.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/ranch_db.hpp"
#include "tools/world_sim/script.hpp"

namespace orvane::world_sim {

using engine::Record;

namespace {

// An empty optional becomes an empty object. The unnamed namespace keeps this helper local to the
// file, so the town operations can have their own of the same name.
template <typename T>
Record optional_record(const std::optional<T>& value) {
    return value ? value->to_record() : Record::object();
}

// Turns a list into an array in the same order; an empty list gives an empty array, not a missing
// result.
template <typename T>
Record list_record(const std::vector<T>& values) {
    Record list = Record::array();
    for (const T& value : values) {
        // Chosen at compile time for each T: a type with to_record() is converted, while anything
        // else, such as a number or a text, goes to push_back as it is. A new element type
        // therefore needs one of the two to compile.
        if constexpr (requires { value.to_record(); }) list.push_back(value.to_record());
        else list.push_back(value);
    }
    return list;
}

// The fields are picked by hand, so a field added to CropRecord reaches script output only when it
// is also listed here. animal_record works the same way.
Record crop_record(const CropRecord& crop) {
    return Record{{"id", crop.id},
                  {"name", crop.name},
                  {"seed_name", crop.seed_name},
                  {"grow_seconds", crop.grow_seconds},
                  {"feed_xp", crop.feed_xp},
                  {"harvest_min", crop.harvest_min},
                  {"harvest_max", crop.harvest_max}};
}

Record animal_record(const AnimalDefinition& animal) {
    return Record{{"type", animal.type}, {"name", animal.name}, {"price", animal.price},
                  {"feed_rate", animal.feed_rate}, {"sprite", animal.sprite}};
}

// Each template goes through DailyTask::from_template first, so a script sees the pool in the
// shape of a daily task's record and not as raw template fields.
Record pool_record(std::span<const CommissionTemplate> pool) {
    Record list = Record::array();
    for (const CommissionTemplate& row : pool) list.push_back(DailyTask::from_template(row).to_record());
    return list;
}

// The items of an order or recipe record, as the order text reads them.
CropCounts order_items(const Record& order) {
    // Reads only the "items" entry of the order. A count that as_int cannot give as a whole number
    // is skipped without an error, so the text then covers only the remaining items.
    CropCounts items;
    for (const auto& [crop_id, count] : engine::get_object(order, "items").items())
        if (const auto whole = engine::as_int(count)) items[crop_id] = *whole;
    return items;
}

using Run = std::function<Record(World&, const Args&)>;

// Stores a handler under its full script name, replacing any earlier one of that name. max_args is
// only an upper limit: run_operation does not check for too few, which is left to the handler's
// reads.
void add(OperationTable& table, const std::string& name, std::size_t max_args, Run run) {
    table[name] = Operation{max_args, std::move(run)};
}

// These take everything from the line and ignore the World they are passed. run_script still
// prints the models' sections after each of them.
void add_table_operations(OperationTable& t) {
    namespace C = CultivationDB;
    add(t, "CultivationDB.crop", 1, [](World&, const Args& a) { return crop_record(C::crop(a.text(0))); });
    add(t, "CultivationDB.texture_path", 2,
        [](World&, const Args& a) { return Record(C::texture_path(a.text(0), a.text(1))); });
    add(t, "CultivationDB.merchant_order_text", 1,
        [](World&, const Args& a) { return Record(C::merchant_order_text(order_items(a.record(0)))); });
    add(t, "CultivationDB.format_duration", 1, [](World&, const Args& a) { return Record(C::format_duration(a.real(0))); });
    add(t, "CultivationDB.pet_xp_required", 1, [](World&, const Args& a) { return Record(C::pet_xp_required(a.whole(0))); });
    add(t, "CultivationDB.pet_chase_hits", 2,
        [](World&, const Args& a) { return list_record(C::pet_chase_hits(a.text(0), a.whole(1))); });
    // The pet type falls back to EquipmentDB::DEFAULT_PET_TYPE, so `CultivationDB.pet_chase_damage
    // 5` passes 5 and that default.
    add(t, "CultivationDB.pet_chase_damage", 2, [](World&, const Args& a) {
        return Record(C::pet_chase_damage(a.whole(0), a.text(1, EquipmentDB::DEFAULT_PET_TYPE)));
    });
    add(t, "CultivationDB.pet_chase_text", 2,
        [](World&, const Args& a) { return Record(C::pet_chase_text(a.text(0), a.whole(1))); });
    add(t, "CultivationDB.pet_feed_xp", 2, [](World&, const Args& a) { return Record(C::pet_feed_xp(a.text(0), a.text(1))); });
    add(t, "CultivationDB.pet_prefers_crop", 2,
        [](World&, const Args& a) { return Record(C::pet_prefers_crop(a.text(0), a.text(1))); });
    add(t, "CultivationDB.pet_preference_text", 1,
        [](World&, const Args& a) { return Record(C::pet_preference_text(a.text(0))); });

    namespace R = RanchDB;
    add(t, "RanchDB.animal", 1, [](World&, const Args& a) { return animal_record(R::animal(a.text(0))); });
    add(t, "RanchDB.item", 1, [](World&, const Args& a) {
        const RanchItemRecord& item = R::item(a.text(0));
        return Record{{"id", item.id}, {"name", item.name}};
    });
    add(t, "RanchDB.item_icon_path", 1, [](World&, const Args& a) { return Record(R::item_icon_path(a.text(0))); });
    add(t, "RanchDB.chicken_name", 1, [](World&, const Args& a) { return Record(R::chicken_name(a.text(0))); });
    add(t, "RanchDB.chicken_egg", 1, [](World&, const Args& a) { return Record(R::chicken_egg(a.text(0))); });
    add(t, "RanchDB.chicken_meat", 1, [](World&, const Args& a) { return Record(R::chicken_meat(a.text(0))); });
    // The count defaults to 1, so `RanchDB.feed_units "x"` and `RanchDB.feed_units "x" 1` make the
    // same call.
    add(t, "RanchDB.feed_units", 2, [](World&, const Args& a) { return Record(R::feed_units(a.text(0), a.whole(1, 1))); });
}

// prefix must end in a dot, as it is joined directly to the names: "wallet." gives
// `wallet._empty_plot`. All three call static functions, so even the `wallet.` forms are not
// called on the World's wallet.
void add_class_functions(OperationTable& t, const std::string& prefix) {
    add(t, prefix + "_commission_pool", 1,
        [](World&, const Args& a) { return pool_record(CultivationState::_commission_pool(a.whole(0))); });
    add(t, prefix + "_make_codex_seed_offer", 2, [](World&, const Args& a) {
        return list_record(CultivationState::_make_codex_seed_offer(a.whole(0), a.whole(1)));
    });
    add(t, prefix + "_empty_plot", 0, [](World&, const Args&) { return CultivationState::_empty_plot().to_record(); });
}

void add_coin_and_save_operations(OperationTable& t) {
    add(t, "wallet.add_coins", 1, [](World& w, const Args& a) { return Record(w.wallet().add_coins(a.whole(0))); });
    add(t, "wallet.spend_coins", 1, [](World& w, const Args& a) { return Record(w.wallet().spend_coins(a.whole(0))); });
    add(t, "wallet._pet_entry", 1, [](World& w, const Args& a) { return w.wallet()._pet_entry(a.text(0)).to_record(); });
    // The time comes from the line, or is -1.0 when left out, while the "cultivation" section of
    // the same answer is saved at the World's clock. The two can therefore differ.
    add(t, "wallet.save_data", 1, [](World& w, const Args& a) { return w.wallet().save_data(a.real(0, -1.0)); });
    // Restores into the existing wallet object instead of making a new one, so World::build need
    // not run again. The last two arguments default to -1.0 and true.
    add(t, "wallet.restore_data", 3, [](World& w, const Args& a) {
        return Record(w.wallet().restore_data(a.record(0), a.real(1, -1.0), a.flag(2, true)));
    });
}

void add_farm_and_pet_operations(OperationTable& t) {
    // The wallet's generator is seeded in World::build, so which seed drops can depend on how many
    // draws came before; adding a line to a script may change later drops.
    add(t, "wallet.add_random_seed_drop", 0, [](World& w, const Args&) { return w.wallet().add_random_seed_drop().to_record(); });
    add(t, "wallet.add_seed", 2, [](World& w, const Args& a) {
        w.wallet().add_seed(a.text(0), a.whole(1, 1));
        return Record();
    });
    add(t, "wallet.plant", 2, [](World& w, const Args& a) { return Record(w.wallet().plant(a.whole(0), a.text(1))); });
    add(t, "wallet.plant_all", 0, [](World& w, const Args&) { return list_record(w.wallet().plant_all()); });
    add(t, "wallet.harvest", 1, [](World& w, const Args& a) { return optional_record(w.wallet().harvest(a.whole(0))); });
    add(t, "wallet.harvest_all", 0, [](World& w, const Args&) { return list_record(w.wallet().harvest_all()); });
    // The second number defaults to 1.0 in both the online and the offline form, so
    // `wallet.advance_online 60` passes 60.0 and 1.0. Neither handler sets the World's clock.
    add(t, "wallet.advance_online", 2,
        [](World& w, const Args& a) { return Record(w.wallet().advance_online(a.real(0), a.real(1, 1.0))); });
    add(t, "wallet.advance_offline", 2,
        [](World& w, const Args& a) { return Record(w.wallet().advance_offline(a.real(0), a.real(1, 1.0))); });
    add(t, "wallet.accelerate_crops", 1,
        [](World& w, const Args& a) { return Record(w.wallet().accelerate_crops(a.real(0))); });
    add(t, "wallet._advance_growth", 1, [](World& w, const Args& a) { return Record(w.wallet()._advance_growth(a.real(0))); });

    add(t, "wallet.pet_level", 1, [](World& w, const Args& a) { return Record(w.wallet().pet_level(a.text(0))); });
    add(t, "wallet.pet_xp", 1, [](World& w, const Args& a) { return Record(w.wallet().pet_xp(a.text(0))); });
    add(t, "wallet.feed_pet", 3, [](World& w, const Args& a) {
        return optional_record(w.wallet().feed_pet(a.text(0), a.text(1), a.text(2, EquipmentDB::DEFAULT_PET_TYPE)));
    });
    // The first argument is one list of texts, so three texts in it still count as one argument
    // towards the limit of 2.
    add(t, "wallet.inherit_pet_fusion", 2, [](World& w, const Args& a) {
        return optional_record(w.wallet().inherit_pet_fusion(a.texts(0), a.text(1)));
    });
}

// The ranch lives in the same CultivationState as the farm and the coins, so these lines build on
// what earlier `wallet.` lines did.
void add_ranch_operations(OperationTable& t) {
    add(t, "wallet.can_unlock_third_scene", 0,
        [](World& w, const Args&) { return Record(w.wallet().can_unlock_third_scene()); });
    add(t, "wallet.unlock_third_scene", 0, [](World& w, const Args&) { return Record(w.wallet().unlock_third_scene()); });
    // The batch form defaults to 10, while add_ranch_feed just below, which takes a text first,
    // defaults to 1.
    add(t, "wallet.add_ranch_feed_batch", 1,
        [](World& w, const Args& a) { return w.wallet().add_ranch_feed_batch(a.whole(0, 10)).to_record(); });
    add(t, "wallet.add_ranch_feed", 2,
        [](World& w, const Args& a) { return Record(w.wallet().add_ranch_feed(a.text(0), a.whole(1, 1))); });
    add(t, "wallet.buy_ranch_animal", 1,
        [](World& w, const Args& a) { return optional_record(w.wallet().buy_ranch_animal(a.text(0))); });
    add(t, "wallet.ranch_count", 2,
        [](World& w, const Args& a) { return Record(w.wallet().ranch_count(a.text(0), a.text(1, ""))); });
    add(t, "wallet.butcher_ranch_animal", 2, [](World& w, const Args& a) {
        return optional_record(w.wallet().butcher_ranch_animal(a.text(0), a.text(1, "")));
    });
    add(t, "wallet.can_unlock_fourth_scene", 0,
        [](World& w, const Args&) { return Record(w.wallet().can_unlock_fourth_scene()); });
    add(t, "wallet.unlock_fourth_scene", 0, [](World& w, const Args&) { return Record(w.wallet().unlock_fourth_scene()); });
    add(t, "wallet.any_ranch_count", 0, [](World& w, const Args&) { return Record(w.wallet().any_ranch_count()); });
    add(t, "wallet.consume_any_ranch", 1,
        [](World& w, const Args& a) { return Record(w.wallet().consume_any_ranch(a.whole(0))); });
    add(t, "wallet._advance_ranch", 3, [](World& w, const Args& a) {
        return Record(w.wallet()._advance_ranch(a.real(0), a.flag(1), a.real(2, 1.0)));
    });
    // If the wallet emits ranch_output_generated during this call, the name appears in the
    // "signals" of the same answer, since run_script collects them after the handler returns.
    add(t, "wallet._add_ranch_output", 4, [](World& w, const Args& a) {
        w.wallet()._add_ranch_output(a.text(0), a.whole(1), a.text(2), a.flag(3));
        return Record();
    });
    add(t, "wallet.collect_ranch_output", 1,
        [](World& w, const Args& a) { return optional_record(w.wallet().collect_ranch_output(a.text(0))); });
}

// The whole numbers go to the wallet as written, with no shift between counting from 0 and from 1,
// so a script must count the way the wallet does.
void add_daily_operations(OperationTable& t) {
    // ensure_daily is given its time by the line, not by the World's clock: left out, it is -1.0,
    // and the second argument becomes SYSTEM_TIMEZONE.
    add(t, "wallet.ensure_daily", 2, [](World& w, const Args& a) {
        return Record(w.wallet().ensure_daily(a.real(0, -1.0), a.whole(1, CultivationState::SYSTEM_TIMEZONE)));
    });
    add(t, "wallet.record_daily_event", 2, [](World& w, const Args& a) {
        w.wallet().record_daily_event(a.text(0), a.whole(1, 1));
        return Record();
    });
    // The task is rebuilt from a record on the line, so a script can ask about a task that the
    // wallet does not hold.
    add(t, "wallet.daily_task_progress", 1, [](World& w, const Args& a) {
        return Record(w.wallet().daily_task_progress(DailyTask::from_record(a.record(0))));
    });
    add(t, "wallet.daily_completed_count", 0, [](World& w, const Args&) { return Record(w.wallet().daily_completed_count()); });
    add(t, "wallet.can_claim_daily_stage", 1,
        [](World& w, const Args& a) { return Record(w.wallet().can_claim_daily_stage(a.whole(0))); });
    add(t, "wallet.claim_daily_stage", 1,
        [](World& w, const Args& a) { return Record(w.wallet().claim_daily_stage(a.whole(0))); });
    add(t, "wallet.refresh_daily_task", 1,
        [](World& w, const Args& a) { return Record(w.wallet().refresh_daily_task(a.whole(0))); });
    add(t, "wallet.submit_daily_produce", 1,
        [](World& w, const Args& a) { return Record(w.wallet().submit_daily_produce(a.whole(0))); });
    add(t, "wallet._make_daily_commissions", 1, [](World& w, const Args& a) {
        w.wallet()._make_daily_commissions(a.whole(0));
        return Record();
    });

    add(t, "wallet.can_complete_merchant_order", 1,
        [](World& w, const Args& a) { return Record(w.wallet().can_complete_merchant_order(a.whole(0))); });
    add(t, "wallet.complete_merchant_order", 1,
        [](World& w, const Args& a) { return optional_record(w.wallet().complete_merchant_order(a.whole(0))); });
    // Called on the World's wallet, in contrast to _make_codex_seed_offer, which is static and
    // takes its two numbers from the line.
    add(t, "wallet.current_codex_seed_offer", 0,
        [](World& w, const Args&) { return list_record(w.wallet().current_codex_seed_offer()); });
    add(t, "wallet.refresh_codex_seed_offer", 0,
        [](World& w, const Args&) { return Record(w.wallet().refresh_codex_seed_offer()); });
    add(t, "wallet.claim_codex_seed", 1,
        [](World& w, const Args& a) { return Record(w.wallet().claim_codex_seed(a.text(0))); });
}

// Of these, only _award_arrival takes arguments from the line; what the others do rests on the
// state that earlier lines left in the wallet.
void add_arrival_operations(OperationTable& t) {
    add(t, "wallet.begin_arrival", 0, [](World& w, const Args&) {
        w.wallet().begin_arrival();
        return Record();
    });
    add(t, "wallet.grant_arrival_kit", 0, [](World& w, const Args&) { return Record(w.wallet().grant_arrival_kit()); });
    add(t, "wallet._award_arrival", 2,
        [](World& w, const Args& a) { return Record(w.wallet()._award_arrival(a.text(0), a.whole(1))); });
    add(t, "wallet.use_arrival_feed", 0, [](World& w, const Args&) { return Record(w.wallet().use_arrival_feed()); });
    add(t, "wallet.arrival_goal", 0, [](World& w, const Args&) { return w.wallet().arrival_goal().to_record(); });
}

}  // namespace

// The static functions are added twice, once for each prefix, so a script may use either name. The
// table must be filled before run_script gets it, since run_script takes it as const and answers a
// name it does not find with an error line.
void add_wallet_operations(OperationTable& table) {
    add_table_operations(table);
    add_class_functions(table, "CultivationState.");
    add_class_functions(table, "wallet.");
    add_coin_and_save_operations(table);
    add_farm_and_pet_operations(table);
    add_ranch_operations(table);
    add_daily_operations(table);
    add_arrival_operations(table);
}

}  // namespace orvane::world_sim
