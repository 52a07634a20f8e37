// The manifest itself, and against the game's own tables: every path the tables build at run
// time (monsters, charms, reel icons, equipment by set and slot, pets, codex art, crop stages,
// ranch items and animals, beaver sheets) is a manifest row, and the frames the tables cut out
// of a sheet fit it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/record.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/content_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/ranch_db.hpp"
#include "tests/assets/asset_files.hpp"
#include "tools/asset_gen/manifest.hpp"

namespace {

using asset_gen::AssetKind;
using asset_gen::AssetRow;
using asset_gen::find_asset;

TEST(Manifest, RowsAreUniqueAndWellFormed) {
    std::set<std::string> paths;
    for (const AssetRow& s : asset_gen::manifest()) {
        SCOPED_TRACE(s.path);
        // insert reports false in second when the path is already in the set, so the repeated row
        // is the one that fails.
        EXPECT_TRUE(paths.insert(s.path).second) << "listed twice";
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        EXPECT_EQ(s.path.rfind("assets/", 0), 0u);
        EXPECT_FALSE(s.used_by.empty()) << "every row names where the game loads it";
        // Cut at the last dot and keeping it, so "a.b.png" gives ".png".
        const std::string ext = s.path.substr(s.path.find_last_of('.'));
        switch (s.kind) {
            case AssetKind::image:
                EXPECT_EQ(ext, ".png");
                EXPECT_GT(s.width, 0);
                EXPECT_GT(s.height, 0);
                // The cell size matters only to sheets with animations; the image test divides the
                // sheet width by it.
                if (!s.animations.empty()) {
                    EXPECT_GT(s.cell_width, 0) << "animations need a cell size";
                    EXPECT_GT(s.cell_height, 0) << "animations need a cell size";
                }
                break;
            case AssetKind::sound:
                EXPECT_EQ(ext, ".wav");
                EXPECT_EQ(s.path.rfind("assets/audio/sfx/", 0), 0u);
                break;
            case AssetKind::music:
                EXPECT_EQ(ext, ".ogg");
                break;
        }
    }
}

TEST(Manifest, HoldsTheThirtyEightSoundsAndTheMusic) {
    // The count catches an id that was added or dropped; the loop then checks that each id has a
    // row at the path built from it.
    EXPECT_EQ(asset_gen::sound_ids().size(), 38u);
    for (const std::string& id : asset_gen::sound_ids()) EXPECT_NE(find_asset("assets/audio/sfx/" + id + ".wav"), nullptr) << id;
    const AssetRow* music = find_asset("assets/audio/music/fungus_clockwork_loop.ogg");
    // Stops the test here, because the next line dereferences the row.
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->kind, AssetKind::music);
}

// A path the game builds must be a row of the manifest.
void expect_listed(const std::string& path, const std::string& built_by) {
    const AssetRow* asset = find_asset(path);
    // A missing row is reported without stopping the test, so one run names every unlisted path.
    // The kind is read only when a row was found.
    EXPECT_NE(asset, nullptr) << built_by << " loads " << path << ", which the manifest does not list";
    if (asset) {
        EXPECT_EQ(asset->kind, AssetKind::image) << path;
    }
}

TEST(GameTables, BattlePathsAreListed) {
    using namespace orvane;
    // The "asset" text of a monster row is joined as it stands, so it must carry its own
    // extension, unlike the reel icons and charms below, where ".png" is added.
    for (const std::string& id : ContentDB::monster_ids())
        expect_listed("assets/monsters/" + engine::get_text(ContentDB::monster_row(id), "asset"), "ContentDB " + id);
    expect_listed(std::string(ContentDB::FUNGUS_KING_TEXTURE), "ContentDB FUNGUS_KING_TEXTURE");
    // The loop above only goes from the game to the manifest. Comparing the counts also notices a
    // monster asset that has no monster in the game.
    EXPECT_EQ(ContentDB::monster_ids().size(), asset_gen::monster_assets().size());
    for (std::string_view icon : ContentDB::ICONS) expect_listed("assets/ui/reels/" + std::string(icon) + ".png", "reel icons");
    for (const CharmRecord& charm : ContentDB::charms()) expect_listed("assets/ui/charms/" + charm.id + ".png", "charm images");
    // Armour is checked as the full grid: every slot must have an icon for every set, so a new set
    // needs one image per slot.
    for (std::string_view slot : EquipmentDB::ARMOR_SLOTS)
        for (std::string_view set : EquipmentDB::SET_IDS)
            expect_listed(EquipmentDB::icon_path(slot, set), "EquipmentDB icon_path");
    // Pets go through the same path builder as armour, with "pet" as the slot and the pet type in
    // place of the set.
    for (std::string_view pet : EquipmentDB::PET_TYPE_IDS) expect_listed(EquipmentDB::icon_path("pet", pet), "EquipmentDB pets");
}

TEST(GameTables, CodexArtIsListedAndItsFramesFit) {
    using namespace orvane;
    for (std::string_view category : ExplorationCodexDB::CATEGORY_ORDER) {
        for (const std::string& id : ExplorationCodexDB::ids(category)) {
            const CodexEntry entry = ExplorationCodexDB::entry(category, id);
            SCOPED_TRACE(std::string(category) + "/" + id);
            expect_listed(entry.art, "ExplorationCodexDB");
            // An entry without a region has no frame to check, so being listed is enough for it.
            if (!entry.region) continue;
            // The card shows this frame of a sheet: it must lie inside and show the character.
            const asset_test::Pixels img = asset_test::load_png(entry.art);
            // Without this stop a sheet that fails to load would show up as a frame outside the
            // image.
            ASSERT_TRUE(img.ok) << entry.art;
            const CodexFrame& f = *entry.region;
            // Above 0 covers both cases: -1 means the frame leaves the sheet, 0 that it is fully
            // transparent.
            EXPECT_GT(asset_test::visible_pixels(img, f.x, f.y, f.width, f.height), 0)
                << "frame " << f.x << ", " << f.y << ", " << f.width << ", " << f.height << " of " << entry.art;
        }
    }
}

TEST(GameTables, FarmRanchAndTownPathsAreListed) {
    using namespace orvane;
    // Each crop needs all four stage images, so adding one crop to the table calls for four more
    // rows in the manifest.
    for (std::string_view crop : CultivationDB::CROP_IDS)
        for (const char* stage : {"seed", "sprout", "mature", "produce"})
            expect_listed(CultivationDB::texture_path(crop, stage), "CultivationDB texture_path");
    // Items have their path built from the id, while animals and beavers carry a whole path in
    // their sprite field, which is looked up unchanged.
    for (std::string_view item : RanchDB::ITEM_IDS) expect_listed(RanchDB::item_icon_path(item), "RanchDB item_icon_path");
    for (const AnimalDefinition& animal : RanchDB::ANIMALS) expect_listed(std::string(animal.sprite), "RanchDB animals");
    for (std::string_view id : BeaverDB::BEAVER_ORDER) {
        const std::string sprite(BeaverDB::beaver(id).sprite);
        expect_listed(sprite, "BeaverDB sprites");
        // The top-left 96 x 80 frame is the portrait of every beaver.
        const asset_test::Pixels img = asset_test::load_png(sprite);
        // This ends the whole test, so beavers later in the order are not checked until this sheet
        // loads.
        ASSERT_TRUE(img.ok) << sprite;
        // The sheet must be at least 96 x 80, since a smaller one gives -1, and one visible pixel
        // in that corner is enough to pass.
        EXPECT_GT(asset_test::visible_pixels(img, 0, 0, 96, 80), 0) << sprite << " has no portrait frame";
    }
}

}  // namespace
