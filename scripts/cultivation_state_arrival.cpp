// The wallet's arrival guide: its milestones, one-time rewards and the current goal.
#include <cstdio>

#include "scripts/cultivation_state.hpp"
#include "scripts/cultivation_state_detail.hpp"

namespace orvane {

using namespace wallet_detail;

namespace {

// The amounts in this text are literals, as they are in the kit row of kGoalRows, so a change to
// the constants below has to be repeated in both texts.
constexpr std::string_view kKitMessage = "启程物资：胡萝卜种子 3、土豆种薯 2、金币 10";
constexpr std::int64_t kKitCarrotSeeds = 3;
constexpr std::int64_t kKitPotatoSeeds = 2;
constexpr std::int64_t kKitCoins = 10;
constexpr double kStarterFeedUnits = 8.0;

// One row of the guide's goals; the first row whose condition holds is the goal.
struct GoalRow {
    bool (*applies)(const CultivationState&);
    std::string_view title;
    std::string_view body;
    std::string_view route;
    std::string_view action;
};

// Needs wallet.arrival to hold a value. The first two goal rows see to that: a wallet without it
// stops at one or the other, so the rows after them may call this.
bool flag_unset(const CultivationState& wallet, bool ArrivalFlags::*flag) {
    return !(*wallet.arrival.*flag);
}

// Order matters, since a row may rely on the earlier ones having failed. With kit and quick_plot
// set, harvest unset and the fourth scene locked, the harvest row is the goal. feed_pack reads the
// other way round from the other flags: its row applies while the flag is still set. The last row
// accepts any wallet, so it has to stay last.
constexpr std::array<GoalRow, 10> kGoalRows = {{
    {[](const CultivationState& w) { return !w.arrival && !w.fourth_scene_unlocked; },
     "继续修复河湾", "准备当前入口需要的物资，开放新的区域。已有进度会保留。", "ranch_gate", "查看开放条件"},
    {[](const CultivationState& w) { return w.fourth_scene_unlocked; },
     "让清水流回河湾", "废井已经开放。先勘查，再逐步修复净水站。", "station", "前往净水工程"},
    {[](const CultivationState& w) { return flag_unset(w, &ArrivalFlags::kit); },
     "带回第一份希望", "击败一只怪物。首次获得胡萝卜种子 3 枚、土豆种薯 2 枚和 10 金币，随机掉落照常保留。",
     "battle", "继续战斗"},
    {[](const CultivationState& w) { return flag_unset(w, &ArrivalFlags::quick_plot); },
     "种下第一株作物", "前往农场，点击空地播种。第一株仅需 60 秒；记得同时种下其余胡萝卜和土豆。", "farm",
     "前往农场"},
    {[](const CultivationState& w) { return flag_unset(w, &ArrivalFlags::harvest); },
     "收获第一份口粮", "成熟后点击作物收获，主线奖励 20 金币。成长期间可以继续战斗，不必守在农场。", "farm",
     "查看农场"},
    {[](const CultivationState& w) { return flag_unset(w, &ArrivalFlags::talked); },
     "去认识狸宝", "到河狸湾和狸宝说句话。最初的 10 金币可以帮他修复河狸之家，听听伙伴们的故事。", "town",
     "前往河狸湾"},
    {[](const CultivationState& w) { return !w.third_scene_unlocked; },
     "修复牧场入口", "保留 6 胡萝卜、4 土豆和 20 金币。开放后赠送成年白鸡和启程饲料，无需再买动物。",
     "ranch_gate", "查看开放条件"},
    {[](const CultivationState& w) { return !flag_unset(w, &ArrivalFlags::feed_pack); },
     "给新伙伴添上食物", "成年白鸡已在牧场等你。点击木槽使用启程饲料，约 2 分钟后就有第一枚蛋。", "feed",
     "去投放饲料"},
    {[](const CultivationState& w) { return flag_unset(w, &ArrivalFlags::ranch_output); },
     "收起第一枚鸡蛋", "点击地上的鸡蛋收集，主线奖励 30 金币。再收两枚，即可开放净水工程。", "third", "前往牧场"},
    {[](const CultivationState&) { return true; },
     "发现废弃净水站", "保留 30 金币和 3 份牧场产物。白鸡每 4 分钟继续产蛋，无需出售动物。", "station_gate",
     "查看净水工程"},
}};

// The first row leads to the gate that is open for business.
constexpr std::string_view kStationGateRoute = "station_gate";

std::string reward_message(std::string_view milestone, std::int64_t coins) {
    const char* name = milestone == "harvest" ? "首次收获" : "首次牧场收集";
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "主线奖励：%s · 金币 +%lld", name, static_cast<long long>(coins));
    return buffer;
}

}  // namespace

// Repeated calls keep the flags already earned. Until this has run, the kit, the milestone rewards
// and the starter feed are all refused.
void CultivationState::begin_arrival() {
    if (!arrival) arrival = ArrivalFlags{};
}

// Pays once per wallet. The flag is set before the signals go out, so a listener that calls back
// in gets false and no second kit.
bool CultivationState::grant_arrival_kit() {
    if (!arrival || arrival->kit) return false;
    arrival->kit = true;
    auto& carrots = seeds["carrot"];
    carrots = add_whole(carrots, kKitCarrotSeeds);
    auto& potatoes = seeds["potato"];
    potatoes = add_whole(potatoes, kKitPotatoSeeds);
    coins = add_whole(coins, kKitCoins);
    arrival_rewarded.emit_values(std::string(kKitMessage));
    changed.emit();
    return true;
}

// Milestones pay only after the kit has been granted, and once each. This emits arrival_rewarded
// but not changed.
bool CultivationState::_award_arrival(std::string_view milestone, std::int64_t reward_coins) {
    if (!arrival || !arrival->kit) return false;
    bool* flag = arrival->flag(milestone);
    // A null flag means the milestone name is not known; a set one means it has been paid.
    if (!flag || *flag) return false;
    *flag = true;
    coins = add_whole(coins, std::max<std::int64_t>(0, reward_coins));
    arrival_rewarded.emit_values(reward_message(milestone, reward_coins));
    return true;
}

// feed_pack is true while the pack is unused, so clearing it here spends the pack and also moves
// arrival_goal past the feeding row.
bool CultivationState::use_arrival_feed() {
    if (!third_scene_unlocked || !arrival || !arrival->feed_pack) return false;
    arrival->feed_pack = false;
    ranch_feed_units += kStarterFeedUnits;
    changed.emit();
    return true;
}

ArrivalGoal CultivationState::arrival_goal() const {
    for (std::size_t i = 0; i < kGoalRows.size(); ++i) {
        const GoalRow& row = kGoalRows[i];
        if (!row.applies(*this)) continue;
        // Index 0 is the row for wallets without arrival. Once the third scene is open its
        // ranch_gate route gives way to station_gate, so that row must keep its place in the
        // table.
        const std::string_view route = i == 0 && third_scene_unlocked ? kStationGateRoute : row.route;
        return ArrivalGoal{std::string(row.title), std::string(row.body), std::string(route), std::string(row.action)};
    }
    return ArrivalGoal{};
}

}  // namespace orvane
