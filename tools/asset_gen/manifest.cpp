/*
 * Builds one list of the picture, sound and music files that the game pages use, where a row holds
 * a path, a size or a length range, and a note on who uses it. Four functions append picture rows,
 * mostly by joining name parts from the tables near the top, and build_manifest then adds the
 * sounds and one music track. manifest builds that list on first use and keeps it, and find_asset
 * searches it by path. sound_ids and monster_assets hand out bare names from the same tables the
 * rows are made from, so names and rows cannot drift apart. required_extent stands apart from the
 * list: from a single row it derives the smallest picture area that the row's animations, regions
 * and nine-patch margins need.
 */
#include "tools/asset_gen/manifest.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace asset_gen {
namespace {

// Starting point for the picture rows. It fills in only path, kind, size and user note, and
// whatever else AssetRow holds keeps its default until a chained call such as nine, cells or
// region sets it. The strings come in by value and are moved on, so passing a temporary costs no
// extra copy.
AssetRow image(std::string path, int w, int h, std::string used_by) {
    AssetRow s;
    s.path = std::move(path);
    s.kind = AssetKind::image;
    s.width = w;
    s.height = h;
    s.used_by = std::move(used_by);
    return s;
}

// The sound effects by id, with where the game plays them.
const std::vector<std::pair<std::string, std::string>>& sound_table() {
    // Built once, on the first call, and shared by build_manifest and sound_ids. A new entry here
    // therefore yields both a manifest row and an id. The first string becomes the file name, so
    // "reel_stop" leads to assets/audio/sfx/reel_stop.wav, and renaming an id also renames the
    // file that is expected.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"ui_confirm", "root screen: dialogs and screens opening and closing, drops reaching the equipment button"},
        {"farm_seed_picker", "farm page: seed picker opens"},
        {"farm_plant", "farm page: planting one or all plots"},
        {"farm_harvest", "farm page: one plot harvested"},
        {"merchant_open", "merchant orders screen opens"},
        {"merchant_sell", "merchant orders, station materials, daily produce handed in"},
        {"daily_reward", "daily board: chest or codex seed offer claimed"},
        {"commission_refresh", "daily board: a commission refreshed"},
        {"arrival_milestone", "arrival guide: a step shown"},
        {"ranch_open", "ranch page, shop, animal detail, feed picker, ranch output, station opening"},
        {"ranch_buy", "ranch shop: an animal bought"},
        {"ranch_feed", "ranch page: feed added"},
        {"ranch_pickup", "ranch page: a ground output picked up"},
        {"ranch_butcher", "ranch butcher: an animal handed in"},
        {"town_build", "town page and station: a construction starts"},
        {"beaver_arrive", "town page: a beaver arrives, a building completes; station worker assigned"},
        {"harvest_all", "farm page: all plots harvested"},
        {"reel_spin", "spin playback: a spin starts"},
        {"reel_stop", "spin playback: each reel stops"},
        {"magic_shot", "battle projectiles: each projectile leaves"},
        {"hit_blade", "battle projectiles: a blade hit lands"},
        {"hit_fire", "battle projectiles: a fire hit lands"},
        {"hit_frost", "battle projectiles: a frost hit lands"},
        {"hit_time", "battle projectiles: a time hit lands"},
        {"hit_vortex", "battle projectiles: a vortex hit lands"},
        {"blocked", "battle projectiles: a blocked or shield-absorbed hit"},
        {"triple_match", "battle feedback: three of a kind"},
        {"stage_clear", "spin playback: a stage cleared"},
        {"resonance_charge", "spin playback: resonance grows"},
        {"resonance_tune", "resonance controls: an icon chosen, choice opened, guided spin"},
        {"resonance_burst", "battle feedback: the resonance burst show"},
        {"resonance_chain", "battle feedback: the resonance chain show"},
        {"lucky_triple", "battle feedback: the lucky triple show"},
        {"codex_discovery", "codex reveal card; codex seed offer refreshed"},
        {"purification_complete", "station page: a stage completed, weekly action starts"},
        {"supply_ready", "battle supply used; station supply crafted or packed"},
        {"debt_unlock", "end of run: a debt level unlocked or cleared"},
        {"tutorial_ping", "first-play tutorial: a step shown"},
    };
    return table;
}

// The path part is relative to assets/monsters/ and includes the folder, which matters because
// fungus/18b.png and main/18b.png are two different pictures. The second field goes only into the
// user note of the row.
struct MonsterArt {
    const char* asset;
    const char* who;
};

// Monster pictures below assets/monsters/, as the monster table names them.
constexpr std::array<MonsterArt, 44> MONSTER_ART = {{
    {"fungus/29.png", "red_fungus"},         {"fungus/30.png", "medicine_fungus"},
    {"fungus/31.png", "crawler_fungus"},     {"fungus/32.png", "spore_fungus"},
    {"fungus/boss.png", "fungus_king"},      {"fungus/29b.png", "red_fungus_b"},
    {"fungus/30b.png", "medicine_fungus_b"}, {"fungus/31b.png", "crawler_fungus_b"},
    {"fungus/32b.png", "spore_fungus_b"},    {"fungus/18b.png", "fungus_king_b"},
    {"main/16.png", "echo"},                 {"main/17.png", "nest"},
    {"main/18.png", "echo_boss"},            {"main/16b.png", "echo_b"},
    {"main/17b.png", "nest_b"},              {"main/18b.png", "echo_boss_b"},
    {"main/19.png", "lizard"},               {"main/20.png", "mage"},
    {"main/21.png", "crystal_boss"},         {"main/19b.png", "lizard_b"},
    {"main/20b.png", "mage_b"},              {"main/21b.png", "crystal_boss_b"},
    {"main/22.png", "shell_bug"},            {"main/23.png", "healer"},
    {"main/24.png", "life_sac"},             {"main/25.png", "shell_boss"},
    {"main/26.png", "egg"},                  {"main/27.png", "dragon"},
    {"main/28.png", "egg_boss"},             {"main/01.png", "supply"},
    {"main/02.png", "guard"},                {"main/03.png", "miner_boss"},
    {"main/04.png", "sticky"},               {"main/06.png", "bat"},
    {"main/05.png", "belly_boss"},           {"main/08.png", "curve_shield"},
    {"main/09.png", "long_shield"},          {"main/07.png", "shield_boss"},
    {"main/10.png", "timekeeper"},           {"main/12.png", "two_eye"},
    {"main/13.png", "three_eye"},            {"main/14.png", "crystal_guard"},
    {"main/11.png", "clock_boss"},           {"main/15.png", "mainframe"},
}};

// These names turn into file names in add_ui, as in assets/ui/reels/blade.png. The length is
// written out in this table and the ones below: one name too many fails to compile, but one too
// few leaves a null pointer at the end, and building a std::string from that is undefined. Change
// the number together with the names.
constexpr std::array<const char*, 5> REEL_ICONS = {"blade", "fire", "frost", "time", "vortex"};
// The order here is the order of the charm rows in the manifest. A name is joined unchanged
// between the folder and ".png", so it must match the file's spelling exactly.
constexpr std::array<const char*, 15> CHARMS = {
    "blade_shard",    "ember_jar",     "frost_needle",     "echo_coil",     "return_impeller",
    "double_reed",    "tri_phase_ring", "overload_lamp",   "targeting_lens", "arc_capacitor",
    "storm_blade_core", "solar_furnace", "absolute_zero_coil", "orvane_turbine", "thunder_sight"};
// Used twice in add_battle: once for the set lying directly in assets/equipment/, and once inside
// the loop over ARMOR_SETS. A slot added here asks for five new pictures, one for the plain set
// and one for each of the four named sets.
constexpr std::array<const char*, 5> ARMOR_SLOTS = {"helmet", "bracers", "chest", "legs", "boots"};
// Folder names below assets/equipment/sets/. The scavenger set is not listed because its pictures
// have no folder of their own.
constexpr std::array<const char*, 4> ARMOR_SETS = {"filter_fungus", "pipe_service", "mine_duty", "old_guard"};
constexpr std::array<const char*, 4> PET_TYPES = {"basket_fungus", "moss_mouse", "pipe_mole", "rain_sparrow"};
// Combined with CROP_STAGES in add_farm_and_ranch, so 8 crops times 4 stages give 32 rows. One
// more crop needs four more pictures, and one more stage needs eight.
constexpr std::array<const char*, 8> CROPS = {"carrot", "potato", "cabbage", "beet",
                                              "onion",  "pumpkin", "pepper", "corn"};
constexpr std::array<const char*, 4> CROP_STAGES = {"seed", "sprout", "mature", "produce"};
// The three egg and three chicken meat names carry the same colours as the animation rows of the
// chicken sheet: white, black and golden.
constexpr std::array<const char*, 11> RANCH_ITEMS = {
    "white_egg",          "black_egg",          "golden_egg", "milk", "wool", "white_chicken_meat",
    "black_chicken_meat", "golden_chicken_meat", "beef",      "pork", "mutton"};
// Twelve numbered zones and three named places share one folder and one picture size, so a single
// loop in add_battle covers them.
constexpr std::array<const char*, 15> CODEX_REGIONS = {"zone_01", "zone_02", "zone_03", "zone_04", "zone_05",
                                                       "zone_06", "zone_07", "zone_08", "zone_09", "zone_10",
                                                       "zone_11", "zone_12", "farm",    "ranch",   "town"};

// Appends the interface pictures. With nine, a single number sets one margin for the four sides,
// while four numbers set the sides apart, with the first and third being the horizontal margins.
// The margins are in picture pixels and must leave at least one pixel between them, which is the
// size that required_extent asks for.
void add_ui(std::vector<AssetRow>& m) {
    const std::string kit = "root screen style helpers";
    m.push_back(image("assets/ui/pixel/panel_nine.png", 96, 96,
                      kit + ": pixel panels and buttons (normal, hover, disabled); town page kit").nine(30));
    m.push_back(image("assets/ui/pixel/panel_nine_pressed.png", 96, 96,
                      kit + ": pressed pixel buttons; pixel_button_layout; town page kit").nine(30));
    m.push_back(image("assets/ui/pixel/big_bar_fill.png", 128, 24, "battle page: player HP bar fill"));
    // With vertical margins of 0 this 16 pixel high bar is cut only sideways. The two end caps
    // take 17 + 17 = 34 of the 128 columns, which leaves 94 columns to stretch.
    m.push_back(image("assets/ui/pixel/small_bar_base.png", 128, 16, "battle page: XP bar background").nine(17, 0, 17, 0));
    m.push_back(image("assets/ui/pixel/small_bar_fill.png", 128, 16, "battle page: XP bar fill"));
    // The caps are 6 pixels wide, half the bar's height of 12, so a rounded end fits wholly inside
    // its cap and is not pulled out of shape when the bar changes length.
    m.push_back(image("assets/ui/pixel/monster_bar_round_fill.png", 96, 12, "monster cards: HP bar").nine(6, 0, 6, 0));

    const std::string satchel = "satchel_theme: item bag, equipment screen, page kit";
    m.push_back(image("assets/ui/satchel/button_olive.png", 112, 72, satchel).nine(28, 19, 28, 23));
    m.push_back(image("assets/ui/satchel/button_brown.png", 112, 72, satchel).nine(25, 18, 25, 22));
    // The vertical margins are far from equal here: 13 + 65 = 78 of the 128 rows are kept, so only
    // 50 rows stretch. Redrawing the picture with even borders would put detail into the
    // stretching part.
    m.push_back(image("assets/ui/satchel/pocket.png", 96, 128, satchel + " (tiled)").nine(15, 13, 15, 65));
    m.push_back(image("assets/ui/satchel/nameplate.png", 128, 48, satchel).nine(26, 13, 26, 15));
    // Even a full-page background has margins: 600 x 1050 pixels stay in the middle, while the
    // drawn border keeps its thickness if the panel is shown at another size.
    m.push_back(image("assets/ui/satchel/background.png", 720, 1280,
                      "satchel_theme backpack panel; equipment screen and satchel pages background")
                    .nine(60, 120, 60, 110));
    // One picture serves two uses, so the row carries both margins and a region. The strip covers
    // x 24 to 616 and y 1 to 10, which lies inside the 18 pixel top border and clear of both
    // corners. Changing the border drawing thus changes the seam as well.
    m.push_back(image("assets/ui/satchel/stitched_frame.png", 640, 160,
                      "root screen satchel widgets: frames, pockets and seams")
                    .nine(18)
                    .region(24, 1, 592, 9, "seam strip"));

    const std::string console = "battle_console_theme: battle page";
    // The margin comes before width and height. The three are plain ints, so swapping them still
    // compiles and gives a wrong row without any message.
    struct ConsoleKind {
        const char* kind;
        int edge;
        int w;
        int h;
    };
    // Twice the margin has to stay below both width and height. The tightest fit in height is
    // "slot" with 48 - 22 = 26 rows left, while "player_grass" keeps 128 - 88 = 40 despite its
    // larger margin of 44.
    const std::array<ConsoleKind, 13> kinds = {{{"frame", 20, 96, 96},
                                                {"room_stone", 34, 232, 248},
                                                {"header", 34, 160, 112},
                                                {"player_water", 34, 160, 112},
                                                {"console", 40, 192, 160},
                                                {"reel", 20, 96, 96},
                                                {"slot", 11, 48, 48},
                                                {"rune", 10, 48, 48},
                                                {"rune_selected", 10, 48, 48},
                                                {"button", 26, 128, 80},
                                                {"button_pressed", 26, 128, 80},
                                                {"vitals", 24, 128, 96},
                                                {"player_grass", 44, 192, 128}}};
    for (const ConsoleKind& k : kinds) {
        AssetRow s = image(std::string("assets/ui/battle_console/") + k.kind + ".png", k.w, k.h, console);
        // The result of the call is dropped, so this relies on nine changing the row itself and
        // not returning an altered copy. The rows built in several steps further down rely on the
        // same behaviour.
        s.nine(k.edge);
        // The string_view is needed because comparing two const char* values compares addresses,
        // not text. This kind is the only one with a second user outside the battle page.
        if (std::string_view(k.kind) == "room_stone") {
            s.used_by += "; room_template: mirror room floor";
            // The tile spans x 48 to 184 and y 52 to 196. That is inside the stretching centre,
            // which runs from 34 to 198 and from 34 to 214, so no part of the drawn border gets
            // into the mirror floor.
            s.tile_region(48, 52, 136, 144, "mirror floor tile");
        }
        // push_back stores a copy of the row, so the note and the tile region have to be added
        // before this point; later edits to the local row would not reach the manifest.
        m.push_back(s);
    }
    m.push_back(image("assets/ui/battle_console/reel_board.png", 640, 224, "battle page: reel frame panel"));

    m.push_back(image("assets/ui/dialogs/card.png", 112, 144, "dialog_theme: choice cards").nine(16));
    m.push_back(image("assets/ui/dialogs/card_selected.png", 112, 144, "dialog_theme: selected choice card").nine(16));
    m.push_back(image("assets/ui/merchant/order_panel.png", 96, 96,
                      "river_theme plain panel; page kit backings and picker tiles")
                    .nine(20));
    m.push_back(image("assets/ui/merchant/background.png", 720, 1280, "merchant orders screen background"));

    const std::string river = "river_theme / arrival_view";
    m.push_back(image("assets/ui/river/parchment.png", 128, 128, "river_theme parchment panel").nine(20));
    m.push_back(image("assets/ui/river/daily_background.png", 720, 1280, "daily board background"));
    m.push_back(image("assets/ui/river/daily_intro.png", 320, 192, "daily board intro picture"));
    // The loop gives four paths such as assets/ui/river/guide_background.png. The std::string
    // around the first literal is needed, since two C strings cannot be joined with +.
    for (const char* mode : {"guide", "story", "ranch", "station"})
        m.push_back(image(std::string("assets/ui/river/") + mode + "_background.png", 720, 1280,
                          "arrival_view: " + std::string(mode) + " page backdrop"));
    // Numbering starts at 0, so the files are story_0.png to story_3.png, and the card number in
    // the note is the same number.
    for (int i = 0; i < 4; ++i)
        m.push_back(image("assets/ui/river/story_" + std::to_string(i) + ".png", 320, 192,
                          "arrival_view: story card " + std::to_string(i)));
    for (const char* art : {"guide_art", "ranch_art", "station_art"})
        m.push_back(image(std::string("assets/ui/river/") + art + ".png", 320, 192, river + " picture"));
    m.push_back(image("assets/ui/river/ranch_divider.png", 248, 16, "arrival_view: ranch chapter divider"));
    m.push_back(image("assets/ui/river/station_divider.png", 444, 16, "arrival_view: station chapter divider"));

    const std::string codex = "exploration_codex_theme: codex screens";
    m.push_back(image("assets/ui/exploration_codex/background.png", 720, 1280,
                      codex + " board and detail; relationship map background")
                    .nine(24));
    // "title" and "return" take half the height as top and bottom margins: only the middle
    // column stretches, sideways.
    m.push_back(image("assets/ui/exploration_codex/title.png", 320, 80, codex).nine(24, 0, 24, 0));
    // Both tab pictures share size and margins, so switching between the normal and the active one
    // does not shift the frame. The 22 pixel margins leave 64 - 44 = 20 rows to stretch.
    m.push_back(image("assets/ui/exploration_codex/tab.png", 128, 64, codex).nine(22));
    m.push_back(image("assets/ui/exploration_codex/tab_active.png", 128, 64, codex).nine(22));
    m.push_back(image("assets/ui/exploration_codex/card.png", 160, 200, codex).nine(24));
    m.push_back(image("assets/ui/exploration_codex/summary.png", 256, 128, codex).nine(26));
    m.push_back(image("assets/ui/exploration_codex/reading_panel.png", 256, 256, codex).nine(24));
    m.push_back(image("assets/ui/exploration_codex/return.png", 192, 72, codex + "; relationship map")
                    .nine(28, 0, 28, 0));

    const std::string rel = "relationship_theme: town relationship map";
    // As in the codex skin, "title", "subtitle", "hint" and "return" stretch only sideways.
    m.push_back(image("assets/ui/relationships/title.png", 320, 80, rel).nine(20, 0, 20, 0));
    m.push_back(image("assets/ui/relationships/subtitle.png", 256, 56, rel).nine(20, 0, 20, 0));
    m.push_back(image("assets/ui/relationships/hint.png", 320, 64, rel).nine(20, 0, 20, 0));
    // The vertical margins, 20 and 54, differ so that one end of the frame keeps a deeper band
    // unstretched. Between them 200 - 74 = 126 rows remain, and 180 - 40 = 140 columns.
    m.push_back(image("assets/ui/relationships/portrait.png", 180, 200, rel).nine(20, 20, 20, 54));
    m.push_back(image("assets/ui/relationships/condition.png", 224, 64, rel).nine(20));
    m.push_back(image("assets/ui/relationships/return.png", 192, 72, rel).nine(20, 0, 20, 0));
    m.push_back(image("assets/ui/relationships/rope.png", 32, 10, rel + ": ropes between portraits"));

    m.push_back(image("assets/ui/pickers/seed_background.png", 720, 1280, "page kit: seed picker background"));
    m.push_back(image("assets/ui/pickers/feed_background.png", 720, 1280, "page kit: ranch feed picker background"));
    m.push_back(image("assets/ui/pickers/ornament.png", 96, 32, "seed picker: scroll hint ornaments"));
    m.push_back(image("assets/ui/ranch_shops/merchant_background.png", 720, 1280, "ranch animal shop background"));
    m.push_back(image("assets/ui/ranch_shops/butcher_background.png", 720, 1280, "ranch butcher background"));
    m.push_back(image("assets/ui/daily/chest_closed.png", 96, 96, "daily board: chest stages; daily task icon"));
    m.push_back(image("assets/ui/daily/chest_open.png", 96, 96, "daily board: claimed chest stages"));
    m.push_back(image("assets/ui/icons/coin.png", 32, 32, "coin displays of every page"));
    // The battle button cuts out x 6 to 25 and y 3 to 23, while the other users are listed without
    // a region. The drawing must therefore work both as a 32 x 32 picture and within that
    // off-centre window.
    m.push_back(image("assets/ui/meta/resonance_core.png", 32, 32,
                      "battle page resonance button (icon region); resonance burst; codex reveal card")
                    .region(6, 3, 19, 20, "resonance button icon"));
    m.push_back(image("assets/ui/meta/time_debt_seal.png", 64, 64, "end of run: time debt buttons"));
    m.push_back(image("assets/ui/meta/inverse_time_core.png", 64, 64, "equipment screen header"));
    // Shown at exactly this size, pixel-sharp: another size would stretch its pixels unevenly.
    m.push_back(image("assets/ui/meta/tutorial_pointer.png", 56, 70, "first-play tutorial pointer").fixed());
    m.push_back(image("assets/town/ui/heart_full.png", 28, 28, "town page loyalty hearts; station crew tab"));
    m.push_back(image("assets/town/ui/heart_empty.png", 28, 28, "town page loyalty hearts; station crew tab"));

    // The five icons share one size, as the same pictures appear on reel cards, as projectiles and
    // in the choice lists.
    for (const char* icon : REEL_ICONS)
        m.push_back(image(std::string("assets/ui/reels/") + icon + ".png", 84, 84,
                          "battle page reel cards, projectiles, level-up and resonance choices"));
    for (const char* charm : CHARMS)
        m.push_back(image(std::string("assets/ui/charms/") + charm + ".png", 96, 96,
                          "battle page charm slots, charm choice and charm detail"));
}

// Appends the monsters, hit effects, hero, equipment, codex regions and room pictures. Cells,
// regions and tile regions are often combined on one row here; coordinates are always in pixels of
// the whole picture, not in cells.
void add_battle(std::vector<AssetRow>& m) {
    // The table entry already contains the subfolder and ".png", so only the common prefix is
    // added. monster_assets returns the entry without that prefix, which means its strings must be
    // completed before they are passed to find_asset.
    for (const MonsterArt& art : MONSTER_ART)
        m.push_back(image(std::string("assets/monsters/") + art.asset, 160, 160,
                          std::string("monster cards and codex: ") + art.who));

    // Hit effects play the top row (up to eight cells); the detail loops read cells row by row.
    const std::string hit = "battle projectiles: hit effect";
    // A row animation takes its name, the row counted from 0, and the number of cells. Here 8
    // cells of 100 pixels fill the 800 pixel width exactly, so a ninth cell would need a wider
    // sheet.
    m.push_back(image("assets/effects/blade.png", 800, 100, hit).cells(100, 100).row_anim("hit", 0, 8));
    m.push_back(image("assets/effects/time.png", 800, 100, hit).cells(100, 100).row_anim("hit", 0, 8));
    m.push_back(image("assets/effects/shield.png", 800, 100, hit + " (blocked)").cells(100, 100).row_anim("hit", 0, 8));
    // The two animations overlap: the hit uses the top row, and the detail loop reads on through
    // the sheet from its first cell. With 800 / 100 = 8 columns, 61 cells need 8 rows, hence the
    // height of 800, and the last 3 of the 64 places are spare. Redrawing the top row alters both.
    m.push_back(image("assets/effects/fire.png", 800, 800, hit + "; icon detail loop")
                    .cells(100, 100)
                    .row_anim("hit", 0, 8)
                    .sequence_anim("detail", 61));
    m.push_back(image("assets/effects/vortex.png", 800, 800, hit + "; icon detail loop")
                    .cells(100, 100)
                    .row_anim("hit", 0, 8)
                    .sequence_anim("detail", 61));
    // The longer loop is the reason for the greater height: 86 cells in 8 columns take 11 rows, or
    // 1100 pixels, with 2 places to spare.
    m.push_back(image("assets/effects/frost.png", 800, 1100, hit + "; icon detail loop")
                    .cells(100, 100)
                    .row_anim("hit", 0, 8)
                    .sequence_anim("detail", 86));
    // Blade and time keep their detail loops in separate sheets, since their hit sheets have just
    // one row. The 46 cells here take 6 rows of 8, which gives the 600 pixel height.
    m.push_back(image("assets/effects/blade_detail.png", 800, 600, "icon detail modal: blade loop")
                    .cells(100, 100)
                    .sequence_anim("detail", 46));
    // 121 cells in 8 columns come to 16 rows, because 15 rows hold only 120. That single extra
    // cell is what raises the sheet from 1500 to 1600 pixels.
    m.push_back(image("assets/effects/time_detail.png", 800, 1600, "icon detail modal: time loop")
                    .cells(100, 100)
                    .sequence_anim("detail", 121));

    // The walk sets the sheet size: 6 cells of 48 make 288 pixels, and row 1 ends at 2 x 96 = 192.
    // The region starts at x 144, the fourth cell of the idle row, so that cell is also shown as a
    // still picture and should look right on its own.
    m.push_back(image("assets/characters/noah_sheet.png", 288, 192, "battle page hero; codex character noah")
                    .cells(48, 96)
                    .row_anim("idle", 0, 4)
                    .row_anim("walk", 1, 6)
                    .region(144, 0, 48, 96, "idle cell and codex frame"));

    for (const char* slot : ARMOR_SLOTS)
        m.push_back(image(std::string("assets/equipment/") + slot + ".png", 64, 64,
                          "equipment screen, drops: scavenger set"));
    // Sets are folders and slots are file names, so four sets with five slots give 20 rows, for
    // instance assets/equipment/sets/mine_duty/boots.png. The rows of one set stay together in the
    // manifest.
    for (const char* set : ARMOR_SETS)
        for (const char* slot : ARMOR_SLOTS)
            m.push_back(image(std::string("assets/equipment/sets/") + set + "/" + slot + ".png", 64, 64,
                              std::string("equipment screen, drops: ") + set + " set"));
    for (const char* pet : PET_TYPES)
        m.push_back(image(std::string("assets/equipment/pets/") + pet + ".png", 64, 64,
                          "equipment screen, pet companion, farm pet button, pet screen"));

    for (const char* region : CODEX_REGIONS)
        m.push_back(image(std::string("assets/codex/regions/") + region + ".png", 320, 192,
                          "exploration codex: region card and detail"));

    // Floors and rooms of the battle page.
    m.push_back(image("assets/backgrounds/fungus_cave.png", 720, 1280, "battle page full-screen background"));
    m.push_back(image("assets/terrain/ground_tiles.png", 192, 192, "battle page ground strip (top-left 192 x 192)")
                    .tile_region(0, 0, 192, 192, "ground"));

    AssetRow fungus = image("assets/terrain/fungus_tiles.png", 128, 384, "room_template: fungus rooms");
    fungus.cells(16, 16);
    // Makes six tile strips, at y 0, 16, 32, 48, 64 and 80. They are 96 pixels wide, not the full
    // 128, so the right-hand 32 columns are not part of a floor strip.
    for (int row = 0; row < 6; ++row) fungus.tile_region(0, row * 16, 96, 16, "room row " + std::to_string(row));
    // These are free pixel rectangles; the tool rack at x 104 does not even start on the 16 pixel
    // grid. The grow lamp ends at x 128 and the throne at y 384, so together they need the whole
    // sheet, and it cannot be cropped on the right or at the bottom.
    fungus.region(0, 240, 32, 16, "crates")
        .region(32, 240, 32, 16, "barrels")
        .region(64, 240, 32, 16, "sacks")
        .region(64, 112, 16, 16, "tool")
        .region(80, 112, 16, 16, "tool")
        .region(104, 112, 16, 32, "tool rack")
        .region(112, 208, 16, 32, "grow lamp")
        .region(0, 336, 48, 48, "throne");
    m.push_back(fungus);

    AssetRow sewer = image("assets/terrain/sewers_tiles.png", 384, 528, "room_template: sewer rooms and floor panel");
    // The two tile areas stand side by side: the floor panel ends at x 168 and the framed room
    // begins at x 216. Both start 24 pixels from the top.
    sewer.tile_region(216, 24, 144, 192, "framed room").tile_region(24, 24, 144, 144, "floor panel");
    // Top-left corners of the 48 x 48 props. The prop at x 336 ends at 384 and those at y 480 end
    // at 528, which are the sheet's width and height, so a smaller sheet would cut props off.
    const std::array<std::pair<int, int>, 9> sewer_props = {
        {{144, 384}, {192, 384}, {288, 288}, {336, 288}, {144, 432}, {192, 432}, {144, 480}, {72, 432}, {192, 480}}};
    for (const auto& [x, y] : sewer_props) sewer.region(x, y, 48, 48, "prop");
    m.push_back(sewer);

    const std::string villa = "room_template: villa rooms";
    // The region covers the whole picture, which makes required_extent ask for the full 240 x 240.
    // A row with only a width and height gives it nothing to measure.
    m.push_back(image("assets/terrain/villa/tree_house_base.png", 240, 240, villa).region(0, 0, 240, 240, "backdrop"));
    // Shared by the villa, school and japanese tables below. The name is only the file name
    // without folder, so "potted_plant" can occur for villa and for japanese rooms with different
    // sizes.
    struct Prop {
        const char* name;
        int w;
        int h;
    };
    const std::array<Prop, 11> villa_props = {{{"armchair", 72, 144},
                                               {"potted_plant", 72, 144},
                                               {"hanging_flowers_7", 112, 56},
                                               {"hanging_flowers_8", 112, 56},
                                               {"potted_flowers_1", 72, 72},
                                               {"potted_flowers_4", 72, 72},
                                               {"rocking_blue", 112, 76},
                                               {"rocking_red", 112, 76},
                                               {"tree_ladder_1", 72, 192},
                                               {"tree_ladder_2", 72, 192},
                                               {"hanging_flowers_1", 136, 52}}};
    for (const Prop& p : villa_props)
        m.push_back(image(std::string("assets/terrain/villa/") + p.name + ".png", p.w, p.h, villa + " prop"));
    // The numbers are listed one by one because the run has gaps at 3 and 8. A counting loop from
    // 1 to 11 would ask for two files that this list leaves out.
    for (int n : {1, 2, 4, 5, 6, 7, 9, 10, 11})
        m.push_back(image("assets/terrain/villa/sandbox_" + std::to_string(n) + ".png", 64, 56,
                          "room_template: villa player floor panel"));

    const std::string school = "room_template: school rooms";
    m.push_back(image("assets/terrain/school/basketball_court.png", 632, 256, school + " backdrop"));
    m.push_back(image("assets/terrain/school/stands.png", 660, 220, "room_template: school player floor panel"));
    const std::array<Prop, 9> school_props = {{{"bench", 144, 48},
                                                {"bench_alt", 152, 48},
                                                {"basketball_net", 84, 144},
                                                {"basketball", 32, 32},
                                                {"basketball_alt", 32, 32},
                                                {"yard_tube_small", 112, 84},
                                                {"yard_tube_large", 132, 84},
                                                {"stadium_light_left", 84, 224},
                                                {"stadium_light_right", 84, 224}}};
    for (const Prop& p : school_props)
        m.push_back(image(std::string("assets/terrain/school/") + p.name + ".png", p.w, p.h, school + " prop"));

    const std::string japanese = "room_template: japanese rooms";
    // The sheet is 5 columns by 13 rows of 144 x 96. The room floor at 576, 1152 is the last cell
    // of the last row and the player floor sits directly above it. No animation is declared, so
    // the cell size adds nothing to the required extent; the room floor region alone demands the
    // full 720 x 1248.
    m.push_back(image("assets/terrain/japanese/room_floors.png", 720, 1248, japanese + " and player floor panel")
                    .cells(144, 96)
                    .tile_region(576, 1152, 144, 96, "room floor")
                    .tile_region(576, 1056, 144, 96, "player floor"));
    const std::array<Prop, 9> japanese_props = {{{"potted_plant", 64, 112},
                                                  {"tea_table", 112, 96},
                                                  {"low_table_plain", 128, 72},
                                                  {"low_table_served", 128, 72},
                                                  {"shoji_left", 96, 128},
                                                  {"display_cabinet", 112, 104},
                                                  {"display_ornament", 80, 112},
                                                  {"scroll_left", 64, 160},
                                                  {"scroll_right", 64, 160}}};
    // The note records that these props are drawn unscaled, so the widths and heights in the table
    // are also sizes on screen. Changing a picture's size changes how the room looks.
    for (const Prop& p : japanese_props)
        m.push_back(image(std::string("assets/terrain/japanese/") + p.name + ".png", p.w, p.h,
                          japanese + " prop (drawn at its own size)"));

    const std::string mirror = "room_template: mirror rooms";
    struct RegionProp {
        const char* name;
        int w;
        int h;
    };
    const std::array<RegionProp, 7> mirror_props = {{{"bush_large", 128, 128},
                                                     {"bush_tall", 128, 128},
                                                     {"rock_large", 64, 64},
                                                     {"rock_small", 64, 64},
                                                     {"rock_cluster", 64, 64},
                                                     {"resource_stone", 128, 128},
                                                     {"mirror_tree", 192, 256}}};
    // Unlike the props of the other rooms, these rows carry a region over the full picture, taken
    // from the same two numbers as the size. The required extent thereby follows the table without
    // a second edit.
    for (const RegionProp& p : mirror_props)
        m.push_back(image(std::string("assets/terrain/mirror_props/") + p.name + ".png", p.w, p.h, mirror + " prop")
                        .region(0, 0, p.w, p.h, "prop"));
}

// Appends the farm pictures first and the ranch pictures after them. The environment files are
// also used by the town page, so a change to water, grass or rocks shows on more pages than this
// one.
void add_farm_and_ranch(std::vector<AssetRow>& m) {
    // File names have the form crop_stage, for example carrot_seed.png. The stage is repeated in
    // the note, so the four rows of a crop can be told apart there too.
    for (const char* crop : CROPS)
        for (const char* stage : CROP_STAGES)
            m.push_back(image(std::string("assets/farming/crops/") + crop + "_" + stage + ".png", 64, 64,
                              std::string("cultivation_db texture_path: farm plots, pickers, bag, orders (") + stage +
                                  ")"));

    const std::string farm = "farm page";
    m.push_back(image("assets/farming/environment/clouds.png", 192, 84, farm + ": drifting cloud 0"));
    m.push_back(image("assets/farming/environment/clouds_02.png", 240, 108, farm + ": cloud 1; town page cloud"));
    // The number in the file name is not the cloud number: 05 is cloud 2 and 06 is cloud 3. Go by
    // the note when replacing one of them.
    m.push_back(image("assets/farming/environment/clouds_05.png", 192, 84, farm + ": drifting cloud 2"));
    m.push_back(image("assets/farming/environment/clouds_06.png", 232, 104, farm + ": drifting cloud 3"));
    m.push_back(image("assets/farming/environment/water.png", 64, 64, "farm, ranch and town pages: tiled water")
                    .tile_region(0, 0, 64, 64, "water tile"));
    // The island takes the left 192 x 192 pixels and is a plain region, as it gets stretched. The
    // plot patch is the 64 x 64 square in the bottom right corner and is marked as a tile.
    m.push_back(image("assets/farming/environment/grass_tiles.png", 256, 256,
                      "farm, ranch and town pages: grass island; farm plot patches")
                    .region(0, 0, 192, 192, "island (stretched; open corners let the water show)")
                    .tile_region(192, 192, 64, 64, "plot patch"));
    m.push_back(image("assets/farming/environment/water_rocks.png", 1024, 64, "farm, ranch and town pages: water rocks")
                    .cells(64, 64)
                    .row_anim("idle", 0, 16));
    // Row 1 is the ranch animation and row 2 the farm one. The codex frame is the first cell of
    // row 0, which no animation here uses, while the order portrait at y 160 is the first cell of
    // the farm animation, so changing that frame also changes the portrait.
    m.push_back(image("assets/farming/merchant/gipsy_spritesheet.png", 800, 240,
                      "farm page merchant, ranch shop merchant, merchant orders portrait, codex character")
                    .cells(80, 80)
                    .row_anim("ranch", 1, 6)
                    .row_anim("farm", 2, 10)
                    .region(0, 0, 80, 80, "codex frame")
                    .region(0, 160, 80, 80, "order portrait"));

    const std::string ranch = "ranch page";
    // Both animations read row 0, and idle is simply the first walk cell. The chick stands in the
    // pose its walk starts from, so no separate drawing is needed.
    m.push_back(image("assets/ranch/animals/chick_sprite_sheet.png", 128, 32, ranch + ": chicks")
                    .cells(32, 32)
                    .row_anim("idle", 0, 1)
                    .row_anim("walk", 0, 4));
    // The variants sit four rows apart, at rows 0, 4 and 8 of a sheet with 12 rows. The required
    // extent ends with row 8 at 9 x 32 = 288 pixels, although the sheet is 384 high.
    m.push_back(image("assets/ranch/animals/chicken_sprite_sheet.png", 128, 384, ranch + ": chickens by variant")
                    .cells(32, 32)
                    .row_anim("black", 0, 4)
                    .row_anim("white", 4, 4)
                    .row_anim("golden", 8, 4));
    m.push_back(image("assets/ranch/animals/cow_sprite_sheet.png", 160, 32, ranch + ": cows")
                    .cells(32, 32)
                    .row_anim("walk", 0, 5));
    m.push_back(image("assets/ranch/animals/pig_sprite_sheet.png", 128, 32, ranch + ": pigs")
                    .cells(32, 32)
                    .row_anim("walk", 0, 4));
    // The preview lies in the middle of the first idle cell: 32 pixels are left off on each side
    // of 128, which leaves 64 x 64. A sheep drawn beyond that window would be cut in the shop.
    m.push_back(image("assets/ranch/animals/sheep_sprite_sheet.png", 1024, 256, ranch + ": sheep; shop preview")
                    .cells(128, 128)
                    .row_anim("idle", 0, 8)
                    .row_anim("walk", 1, 6)
                    .region(32, 32, 64, 64, "preview"));
    m.push_back(image("assets/ranch/npc/butcher_idle_working.png", 256, 32, ranch + ": butcher")
                    .cells(32, 32)
                    .row_anim("idle", 0, 8));
    m.push_back(image("assets/ranch/environment/feed_trough.png", 160, 96, ranch + ": feed trough"));
    // Four corners and three straight pieces form the ring. They share one square size, so pieces
    // can meet edge to edge.
    for (const char* segment : {"fence_horizontal", "fence_vertical", "fence_vertical_right", "fence_corner_tl",
                              "fence_corner_tr", "fence_corner_bl", "fence_corner_br"})
        m.push_back(image(std::string("assets/ranch/environment/") + segment + ".png", 72, 72, ranch + ": fence ring"));
    for (const char* item : RANCH_ITEMS)
        m.push_back(image(std::string("assets/ranch/items/") + item + ".png", 64, 64,
                          "ranch_db item_icon_path: ground outputs, backpack, gifts, station"));
}

void add_town_and_station(std::vector<AssetRow>& m) {
    const std::string beavers = "beaver sprites: town page, relationship map, station, codex";
    // The portrait is the first idle cell, cut out as a region. The following idle sheets for the
    // beavers repeat this layout: 4 cells of 96 make the 384 pixel width, and the first one
    // doubles as a still picture.
    m.push_back(image("assets/town/beavers/libao_idle.png", 384, 80, beavers)
                    .cells(96, 80)
                    .row_anim("idle", 0, 4)
                    .region(0, 0, 96, 80, "portrait"));
    m.push_back(image("assets/town/beavers/dali_idle.png", 384, 80, beavers + "; station builder")
                    .cells(96, 80)
                    .row_anim("idle", 0, 4)
                    .region(0, 0, 96, 80, "portrait"));
    m.push_back(image("assets/town/beavers/aili_idle.png", 384, 80, beavers)
                    .cells(96, 80)
                    .row_anim("idle", 0, 4)
                    .region(0, 0, 96, 80, "portrait"));
    m.push_back(image("assets/town/beavers/redhat_idle.png", 384, 80, "exploration codex: character redhat")
                    .cells(96, 80)
                    .row_anim("idle", 0, 4)
                    .region(0, 0, 96, 80, "codex frame"));
    // One direction per row, in the order down, left, up, right. The watering sheet below keeps
    // that order and cell size but has 8 cells per row instead of 4, hence its double width of
    // 768.
    m.push_back(image("assets/town/beavers/redhat_walk.png", 384, 320, beavers + "; farm red-hat")
                    .cells(96, 80)
                    .row_anim("walk_down", 0, 4)
                    .row_anim("walk_left", 1, 4)
                    .row_anim("walk_up", 2, 4)
                    .row_anim("walk_right", 3, 4));
    m.push_back(image("assets/town/beavers/redhat_water_crops.png", 768, 320, "farm page: red-hat watering")
                    .cells(96, 80)
                    .row_anim("water_down", 0, 8)
                    .row_anim("water_left", 1, 8)
                    .row_anim("water_up", 2, 8)
                    .row_anim("water_right", 3, 8));
    // The cells are building stages and not frames of a movement, yet they are declared as a row
    // so that the extent is still checked by cell: 3 x 320 = 960 by 320.
    m.push_back(image("assets/town/buildings/beaver_home_stages.png", 960, 320, "town page: beaver home stages")
                    .fixed()
                    .cells(320, 320)
                    .row_anim("stages", 0, 3));
    m.push_back(image("assets/town/environment/rubber_duck.png", 96, 32, "town page: rubber ducks")
                    .cells(32, 32)
                    .row_anim("idle", 0, 3));

    AssetRow atlas = image("assets/purification/station_stages.png", 1536, 1024, "purification_state station_texture");
    // The six stages run row by row. At 1536 / 512 = 3 columns they take 2 rows, which fills the
    // 1024 pixel height with no spare cell.
    atlas.fixed().cells(512, 512).sequence_anim("stages", 6);
    m.push_back(atlas);
    // The same number of stages again as single files, with the size of one atlas cell. Keep this
    // count equal to the one in the sequence above if a stage is added.
    for (int i = 0; i < 6; ++i)
        m.push_back(image("assets/purification/stages/stage_" + std::to_string(i) + ".png", 512, 512,
                          "purification_state station_texture: stage " + std::to_string(i)));
    m.push_back(image("assets/purification/effects/water_pollution_loops.png", 256, 128,
                      "station page: water and pollution loops")
                    .cells(64, 64)
                    .row_anim("water", 0, 4)
                    .row_anim("pollution", 1, 4));
    AssetRow workshop = image("assets/purification/ui/workshop_atlas.png", 256, 256,
                               "purification_theme icon atlas: station page and dialogs");
    // The backdrop tile covers x 204 to 244 and y 79 to 116. This lies within cell 7 of the grid,
    // which the loop below also lists, so the two share pixels.
    workshop.cells(64, 64).tile_region(204, 79, 40, 37, "page backdrop tile");
    // Turns a running cell number into a position on a grid of 4 columns: the remainder gives the
    // column and the quotient the row. Cell 7 lands at 192, 64 and cell 15 at 192, 192, which ends
    // exactly at 256, 256. Counting begins at 7, so cells 0 to 6 get no region.
    for (int i = 7; i <= 15; ++i) workshop.region((i % 4) * 64, (i / 4) * 64, 64, 64, "cell " + std::to_string(i));
    m.push_back(workshop);
    // The six materials share one size and margin, so a button can change between its states
    // without its border moving. Of 96 pixels, 66 remain to stretch each way.
    for (const char* material : {"panel_enamel", "panel_timber", "button_selected", "button_primary",
                                 "button_disabled", "button_pressed"})
        m.push_back(image(std::string("assets/purification/ui/") + material + ".png", 96, 96,
                          "purification_theme materials: station page and dialogs")
                        .nine(15));
    m.push_back(image("assets/purification/ui/progress_track.png", 256, 24, "station page: construction bar track"));
    m.push_back(image("assets/purification/ui/progress_fill.png", 256, 24, "station page: construction bar fill"));
}

// The order of the calls is the order of the rows, with pictures first, then sounds, then music.
// Nothing here looks for duplicate paths; if a path were entered twice, both rows would stay in
// the list and find_asset would return the earlier one.
std::vector<AssetRow> build_manifest() {
    std::vector<AssetRow> m;
    add_ui(m);
    add_battle(m);
    add_farm_and_ranch(m);
    add_town_and_station(m);
    for (const auto& [id, when] : sound_table()) {
        AssetRow s;
        s.path = "assets/audio/sfx/" + id + ".wav";
        s.kind = AssetKind::sound;
        // Sounds are described by a length range in seconds instead of a picture size, and one
        // range serves the whole table. A longer effect needs this limit raised for the lot or a
        // value of its own.
        s.min_seconds = 0.03;
        s.max_seconds = 2.5;
        s.used_by = "root screen _play_sfx: " + when;
        m.push_back(s);
    }
    AssetRow music;
    music.path = "assets/audio/music/fungus_clockwork_loop.ogg";
    music.kind = AssetKind::music;
    music.min_seconds = 30;
    music.max_seconds = 90;
    music.used_by = "root screen _setup_audio: looping background music";
    m.push_back(music);
    return m;
}

}  // namespace

// The list is built on the first call, which since C++11 happens only once even with several
// threads. It depends on no other global being ready, as sound_table is built the same way. The
// functions that fill the list must not call manifest or find_asset, because re-entering the
// initialisation of a static is undefined.
const std::vector<AssetRow>& manifest() {
    static const std::vector<AssetRow> rows = build_manifest();
    return rows;
}

// Compares the full path exactly, from the start of the list, and returns null if nothing matches,
// so test the result before use. The pointer refers into the static list, which is const and is
// not changed after it is built, so it stays valid while the program runs.
const AssetRow* find_asset(std::string_view path) {
    for (const AssetRow& s : manifest())
        if (s.path == path) return &s;
    return nullptr;
}

// Keeps the order of the sound table and holds copies of the ids alone, without folder or
// extension. The list is made once, by the lambda that runs on the first call.
const std::vector<std::string>& sound_ids() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& row : sound_table()) out.push_back(row.first);
        return out;
    }();
    return ids;
}

// Returns entries such as "fungus/29.png", relative to assets/monsters/, in table order. For the
// manifest path, put that folder in front.
const std::vector<std::string>& monster_assets() {
    static const std::vector<std::string> assets = [] {
        std::vector<std::string> out;
        for (const MonsterArt& art : MONSTER_ART) out.emplace_back(art.asset);
        return out;
    }();
    return assets;
}

// Takes the largest right and bottom edge that a part of the row reaches, measured from the
// picture's top-left corner. Only width and height are worked out; the position stays as
// constructed. The declared size of the row does not count as a need by itself, so a row without
// animations, regions and margins leaves the rectangle untouched.
PixelRect required_extent(const AssetRow& asset, int image_width) {
    PixelRect r;
    // Width and height grow separately, so the result may combine the width of one part with the
    // height of another. The idle cells and the throne of different parts need not be the same
    // rectangle.
    auto grow = [&](int w, int h) {
        r.width = std::max(r.width, w);
        r.height = std::max(r.height, h);
    };
    for (const Animation& a : asset.animations) {
        // An animation has no pixel size without a cell size, so it is passed over. The test also
        // keeps the division by the cell width below from dividing by zero.
        if (asset.cell_width <= 0 || asset.cell_height <= 0) continue;
        if (a.layout == Animation::Layout::row) {
            // The row number counts from 0, hence the + 1. The hero's walk in row 1 with 6 cells
            // of 48 x 96 needs 288 x 192.
            grow(a.count * asset.cell_width, (a.row + 1) * asset.cell_height);
        } else {
            // Cells read row by row: at least one cell wide, as many rows as the count needs
            // at the image's own column count.
            const int columns = std::max(1, (image_width > 0 ? image_width : asset.width) / asset.cell_width);
            // Adding columns - 1 rounds the division up. For 61 cells in 8 columns, 68 / 8 gives 8
            // rows, or 800 pixels; if the picture is only 400 wide, 4 columns give 64 / 4 = 16
            // rows, so a narrower sheet must be taller.
            grow(asset.cell_width, ((a.count + columns - 1) / columns) * asset.cell_height);
        }
    }
    for (const Region& g : asset.regions) grow(g.rect.x + g.rect.width, g.rect.y + g.rect.height);
    // The extra 1 keeps at least one pixel between opposite margins, as there would otherwise be
    // nothing to stretch. Margins of 30 on the four sides need 61 x 61.
    if (asset.nine_patch) grow(asset.nine_patch->left + asset.nine_patch->right + 1,
                              asset.nine_patch->top + asset.nine_patch->bottom + 1);
    return r;
}

}  // namespace asset_gen
