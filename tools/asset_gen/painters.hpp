// The painters: one function per image of the manifest, registered by path. Each family of art
// lives in its own file and registers its painters here; the generator runs them and checks
// that every manifest row has exactly one painter and every painter a row.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/asset_gen/canvas.hpp"

namespace asset_gen {

using Painter = std::function<Image()>;

class Painters {
public:
    void add(const std::string& path, Painter painter) { painters_[path] = std::move(painter); }
    const Painter* find(const std::string& path) const {
        auto it = painters_.find(path);
        return it == painters_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Painter>& all() const { return painters_; }

private:
    std::map<std::string, Painter> painters_;
};

// Pixel scales: art pixels drawn per file pixel.
inline constexpr int UI_SCALE = 2;     // frames, icons, small effects
inline constexpr int WORLD_SCALE = 4;  // creatures, crops, backdrops

void add_ui_painters(Painters& p);        // nine-patches, panels, bars, plates
void add_icon_painters(Painters& p);      // reels, charms, coins, meta icons, hearts, chests
void add_item_painters(Painters& p);      // equipment, pets, crops, ranch items
void add_monster_painters(Painters& p);   // the 44 monsters
void add_effect_painters(Painters& p);    // hit and detail effect sheets
void add_creature_painters(Painters& p);  // hero, merchant, beavers, animals, butcher, duck
void add_terrain_painters(Painters& p);   // room tiles and props of the battle rooms
void add_world_painters(Painters& p);     // farm, ranch, town scenery, backdrops, codex regions
void add_station_painters(Painters& p);   // the purification station

}  // namespace asset_gen
