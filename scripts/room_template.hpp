// A room backdrop or a player floor of the battle page, composed from tile sheets, single
// images and plain colour rectangles, chosen by a template id (34 of them: six families of
// five rooms, one per room stage, and four player floors).
//
// Rooms are written for a design space of 720 × 576 (floor frame at (24, 112) of 672 × 440);
// player floors for 660 × 220. With `battle_layout` off a template is drawn at its design
// coordinates; with it on, rectangles are scaled per axis to the control's size (props and
// backgrounds keep their aspect, tiles keep their pixel size and show fewer repetitions).
// A template is drawn for the size the control has when it is shown; it is redrawn only when
// the id changes. Every piece ignores the mouse; the control clips its children.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class RoomTemplate : public engine::Control {
public:
    static constexpr std::string_view ATLAS = "assets/terrain/fungus_tiles.png";
    static constexpr std::string_view SEWER_ATLAS = "assets/terrain/sewers_tiles.png";
    static constexpr std::string_view VILLA_TREEHOUSE = "assets/terrain/villa/tree_house_base.png";
    static constexpr std::string_view SCHOOL_COURT = "assets/terrain/school/basketball_court.png";
    static constexpr std::string_view SCHOOL_STANDS = "assets/terrain/school/stands.png";
    static constexpr std::string_view JAPANESE_FLOORS = "assets/terrain/japanese/room_floors.png";
    static constexpr std::string_view ROOM_STONE = "assets/ui/battle_console/room_stone.png";
    static constexpr int SOURCE_TILE = 16;
    static constexpr int DISPLAY_TILE = 48;
    static constexpr int GRID_COLUMNS = 15;
    static constexpr float DESIGN_WIDTH = 720.0f;
    static constexpr float DESIGN_HEIGHT = 576.0f;

    explicit RoomTemplate(engine::TextureCache& textures, std::string name = "RoomTemplate");
    const char* type_name() const override { return "RoomTemplate"; }

    std::string current_template;
    bool battle_layout = false;

    // Draws the template of that id; the same id again (with children present) does nothing;
    // an unknown id leaves the control empty.
    void show_template(std::string_view id);
    // True for one of the 34 ids.
    static bool has_template(std::string_view id);

    // Design rectangle -> control rectangle (unchanged in the design layout).
    engine::Rect2 _layout_rect(engine::Rect2 rect) const;

protected:
    void entered_tree() override;

private:
    using Rect2 = engine::Rect2;
    using Vec2 = engine::Vec2;
    using Color = engine::Color;

    engine::TextureRef _texture(std::string_view path);
    void _draw_region(const engine::TextureRef& source, Rect2 region, Rect2 bounds, Color tint, bool keep_aspect);
    void _add_texture_region(const engine::TextureRef& source, Rect2 region, Vec2 position, Vec2 size,
                             Color tint = Color::white());
    void _add_background_region(const engine::TextureRef& source, Rect2 region, Vec2 position, Vec2 size);
    void _tile_texture_region(const engine::TextureRef& source, Rect2 source_rect, Rect2 target);
    void _add_nine_slice_tiled(const engine::TextureRef& source, Rect2 s, Rect2 t, float left, float right, float top,
                               float bottom);
    void _add_color(Color color, Rect2 design_rect);
    void _add_room_row(int target_y, int source_y);
    void _add_tile(Vec2 source, Vec2 target, Color tint = Color::white());
    void _add_region(Rect2 region, Vec2 position, Vec2 size, Color tint = Color::white());
    void _add_prop(Rect2 region, Vec2 position);
    void _add_sewer_prop(Vec2 corner, Rect2 rect);
    void _add_mirror_prop(std::string_view path, Rect2 region, Rect2 rect, Color tint = Color::white());
    void _add_villa_prop(std::string_view path, Rect2 rect);
    void _add_native_prop(std::string_view path, Vec2 position);

    bool _build(std::string_view id);
    void _build_fungus_base();
    void _build_mirror_base();
    void _build_sewer_base();
    void _build_villa_treehouse_base();
    void _build_school_court_base(std::string_view court);
    void _build_japanese_grey_base();

    engine::TextureCache& textures_;
};

}  // namespace orvane
