// The scenery the world pages share, drawn cheaply: the tiled water and the stretched grass
// island. Stretched, tinted or blended over most of the view every frame, they were the pages'
// costliest draws in the software renderer, so each is baked once into textures of its own and
// drawn as plain opaque copies wherever the picture is opaque. What the player sees is the same.
//
// Also the header row of the farm and the ranch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/panel_container.hpp"

namespace orvane {

// The scenery and the merchant's sheet the farm, the ranch and the merchant's orders share.
inline constexpr std::string_view WATER_PATH = "assets/farming/environment/water.png";
inline constexpr std::string_view GRASS_TILES_PATH = "assets/farming/environment/grass_tiles.png";
inline constexpr std::string_view ROCKS_PATH = "assets/farming/environment/water_rocks.png";
inline constexpr std::string_view MERCHANT_SHEET = "assets/farming/merchant/gipsy_spritesheet.png";

// The water tile repeated across the view, one baked strip (a tile row across the view) per
// tint; `set_tint_step` picks which one is drawn.
class TiledWater final : public engine::Control {
public:
    TiledWater(engine::TextureCache& textures, std::string_view path, std::string name,
               const std::vector<engine::Color>& tints);

    void set_tint_step(int step);
    int tint_step() const { return step_; }
    int tint_steps() const { return static_cast<int>(strips_.size()); }

    void draw(engine::DrawContext& ctx) override;

private:
    std::vector<engine::TextureRef> strips_;
    int strip_height_ = 0;
    int step_ = 0;
};

// One region of a tile sheet stretched (nearest) over `rect`: scaled once into a texture, its
// opaque middle drawn as a plain copy and only the four edge bands around it blended.
class IslandGrass final : public engine::Control {
public:
    IslandGrass(engine::TextureCache& textures, std::string_view path, engine::Rect2 region, engine::Rect2 rect,
                std::string name);

    void draw(engine::DrawContext& ctx) override;

    // The largest inset rectangle found by moving in each edge that still holds a pixel that
    // is not fully opaque (empty when none is).
    static engine::Rect2 opaque_middle(const engine::PixelImage& image);

private:
    engine::TextureRef texture_;
    std::vector<engine::Rect2> parts_;
};

class StyleHelpers;

// The farm's and the ranch's header: a pixel panel across the top holding one row of the back
// button, the title (taking the free width), the coin icon and the coin count. The caller
// appends its own buttons to the row. Nodes are named "<prefix>Header", "<prefix>HeaderRow",
// "<prefix>BackButton", "<prefix>Title", "<prefix>CoinIcon" and "<prefix>CoinLabel".
struct WorldHeaderLayout {
    std::string prefix;
    std::string back_text;
    std::string title;
    float back_width = 118;
    float coin_icon_side = 34;
    float coin_label_width = 70;
    float separation = 8;
};
struct WorldHeader {
    engine::PanelContainer* panel = nullptr;
    engine::HBox* row = nullptr;
    engine::Button* back = nullptr;
    engine::Label* coins = nullptr;
};
WorldHeader build_world_header(engine::Control& page, StyleHelpers& styles, engine::TextureCache& textures,
                               const WorldHeaderLayout& layout, std::int64_t coins);


}  // namespace orvane
