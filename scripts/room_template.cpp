/*
 * Turns a template id into a stack of child nodes: a base of fills and tiles first, then the
 * props. show_template() queues the old pieces for removal and calls _build(), which finds the
 * id's index, splits it into family and room, runs that family's base builder and walks its prop
 * table. Texture pieces get their control coordinates as they are made, while plain fills wait for
 * a last pass in show_template(). The layout reads battle_layout and the control's current size,
 * so both must be set before the call.
 */
#include "scripts/room_template.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/texture_rect.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// The order must agree with TEMPLATE_IDS, since an id's index divided by 5 is cast to this type.
// Floor has to stay last: its group has four ids, and a short group earlier would shift those
// behind it.
enum class Family { Fungus, Mirror, Sewer, Villa, School, Japanese, Floor };

// The region is in sheet pixels, the position a top-left point in design units; _add_prop derives
// the drawn size from the region.
struct FungusProp { Rect2 region; Vec2 position; };
struct MirrorProp { std::string_view image; Rect2 region; Rect2 rect; std::string_view tint; };
// The corner is the top-left pixel of a 48 × 48 cell in the sewer sheet, not a cell number.
struct SewerProp { Vec2 corner; Rect2 rect; };
struct ImageProp { std::string_view image; Rect2 rect; };
// Carries no size, because the image's own pixel size serves as its design size.
struct NativeProp { std::string_view image; Vec2 position; };

// Position carries meaning: five ids per family in Family's order, then the floors.
// "school_floodlit_court" has index 24, so its family is 24 / 5 = 4 (School) and its room 24 % 5 =
// 4. An id inserted in the middle would move the later ones to other rooms and props.
constexpr std::string_view TEMPLATE_IDS[] = {
    "fungus_entry", "fungus_storage", "fungus_tool_room", "fungus_grow_room", "fungus_throne_room",
    "mirror_entry", "mirror_garden", "mirror_stone_room", "mirror_resource_room", "mirror_boss_grove",
    "sewer_entry", "sewer_monitor_room", "sewer_broken_passage", "sewer_device_room", "sewer_core_room",
    "villa_treehouse_entry", "villa_flower_deck", "villa_rest_room", "villa_play_yard", "villa_tree_crown",
    "school_court_entry", "school_double_court", "school_spectator_court", "school_activity_court",
    "school_floodlit_court",
    "japanese_grey_room_entry", "japanese_tea_room", "japanese_shoji_room", "japanese_display_room",
    "japanese_boss_room",
    "sewer_player_panel", "villa_player_panel", "school_player_stands", "japanese_player_floor",
};

// Returns -1 for an unknown id. has_template() and _build() both rely on this search, so they
// accept the same ids.
int template_index(std::string_view id) {
    for (std::size_t i = 0; i < std::size(TEMPLATE_IDS); ++i) {
        if (TEMPLATE_IDS[i] == id) return int(i);
    }
    return -1;
}

}  // namespace

// The cache is kept by reference and used whenever a template is built, so it must outlive the
// control.
RoomTemplate::RoomTemplate(engine::TextureCache& textures, std::string name)
    : engine::Control(std::move(name)), textures_(textures) {
    set_mouse_filter(engine::MouseFilter::Ignore);
    set_clip_contents(true);
}

void RoomTemplate::entered_tree() {
    engine::Control::entered_tree();
    // Set again after the base class has run, so that a different value given between construction
    // and entry does not last.
    set_mouse_filter(engine::MouseFilter::Ignore);
    set_clip_contents(true);
}

bool RoomTemplate::has_template(std::string_view id) { return template_index(id) >= 0; }

void RoomTemplate::show_template(std::string_view id) {
    // A new size or a switched battle_layout does not get past this test, so the pieces stay as
    // they were laid out. The child count lets an emptied control draw the same id again.
    if (current_template == id && child_count() > 0) return;
    current_template = std::string(id);
    // The removal is deferred, so old pieces can still be among the children while the new ones
    // are added.
    for (const auto& child : children()) child->queue_free();
    // An unknown id stops here, with the old pieces already queued and the id kept in
    // current_template.
    if (!_build(id) || !battle_layout) return;
    for (const auto& child : children()) {
        // Only fills still hold design coordinates. Texture pieces were laid out when made, and a
        // second pass would scale them twice: at half width a left edge of 24 belongs at 12, not
        // 6. Queued fills of the previous template are passed over.
        auto* rect = dynamic_cast<engine::ColorRect*>(child.get());
        if (!rect || rect->is_queued_for_deletion()) continue;
        rect->set_rect(_layout_rect(Rect2(rect->position(), rect->size())));
    }
}

// Both axes scale on their own. In a 360 × 288 control the factors are 0.5 and 0.5, so the frame
// (24, 112, 672, 440) becomes (12, 56, 336, 220).
Rect2 RoomTemplate::_layout_rect(Rect2 rect) const {
    if (!battle_layout) return rect;
    const float fx = size().x / DESIGN_WIDTH;
    const float fy = size().y / DESIGN_HEIGHT;
    return Rect2(rect.position.x * fx, rect.position.y * fy, rect.size.x * fx, rect.size.y * fy);
}

engine::TextureRef RoomTemplate::_texture(std::string_view path) { return textures_.load(path); }

// The picture helpers all end here. The bounds are taken as final control coordinates, so the
// caller must have done the layout already.
void RoomTemplate::_draw_region(const engine::TextureRef& source, Rect2 region, Rect2 bounds, Color tint,
                                bool keep_aspect) {
    auto* image = add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(source, region), "Piece"));
    image->set_stretch_mode(keep_aspect ? engine::StretchMode::KeepAspectCentered : engine::StretchMode::Scale);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_self_modulate(tint);
    image->set_mouse_filter(engine::MouseFilter::Ignore);
    image->set_rect(bounds);
}

void RoomTemplate::_add_texture_region(const engine::TextureRef& source, Rect2 region, Vec2 position, Vec2 size,
                                       Color tint) {
    // The scaled box may have other proportions than the design box, so the battle layout fits the
    // piece inside it; the design layout fills the box exactly.
    _draw_region(source, region, _layout_rect(Rect2(position, size)), tint, battle_layout);
}

// In the design layout the region is stretched over the whole box. In the battle layout it is
// shrunk to fit and centred, but not enlarged.
void RoomTemplate::_add_background_region(const engine::TextureRef& source, Rect2 region, Vec2 position, Vec2 size) {
    Rect2 bounds = _layout_rect(Rect2(position, size));
    if (!battle_layout) {
        _draw_region(source, region, bounds, Color::white(), false);
        return;
    }
    // Starting at 1 is what forbids enlarging. A 240 × 240 region in a 336 × 220 box gets min(1,
    // 1.4, 0.917), so it is drawn 220 × 220. The size tests keep an empty region from dividing by
    // zero.
    float fit = 1.0f;
    if (region.size.x > 0) fit = std::min(fit, bounds.size.x / region.size.x);
    if (region.size.y > 0) fit = std::min(fit, bounds.size.y / region.size.y);
    const Vec2 fitted(region.size.x * fit, region.size.y * fit);
    const Vec2 centre = bounds.center();
    _draw_region(source, region, Rect2(centre.x - fitted.x * 0.5f, centre.y - fitted.y * 0.5f, fitted.x, fitted.y),
                 Color::white(), true);
}

// Repeats the source at its own pixel size. Where the target ends inside a tile, source and
// destination are cut by the same amount, so the last column or row is cropped rather than
// squeezed.
void RoomTemplate::_tile_texture_region(const engine::TextureRef& source, Rect2 source_rect, Rect2 target) {
    target = _layout_rect(target);
    if (battle_layout) {
        // Scaling gives fractional edges; whole numbers keep the unscaled tiles on whole pixels.
        target = Rect2(std::round(target.position.x), std::round(target.position.y), std::round(target.size.x),
                       std::round(target.size.y));
    }
    const float sw = source_rect.size.x, sh = source_rect.size.y;
    // The loops advance by these sizes, so a zero would keep them running forever. A target with
    // no width or height simply yields no tiles.
    if (sw <= 0 || sh <= 0) return;
    for (float y = 0; y < target.size.y; y += sh) {
        const float h = std::min(sh, target.size.y - y);
        for (float x = 0; x < target.size.x; x += sw) {
            const float w = std::min(sw, target.size.x - x);
            _draw_region(source, Rect2(source_rect.position.x, source_rect.position.y, w, h),
                         Rect2(target.position.x + x, target.position.y + y, w, h), Color::white(), false);
        }
    }
}

// Tiles the centre and the four edges, then places the corners as single pieces. It works in
// design coordinates throughout, because the helpers it calls do the layout; converting here as
// well would scale twice.
void RoomTemplate::_add_nine_slice_tiled(const engine::TextureRef& source, Rect2 s, Rect2 t, float l, float r,
                                         float top, float b) {
    const float sx = s.position.x, sy = s.position.y, sw = s.size.x, sh = s.size.y;
    const float tx = t.position.x, ty = t.position.y, tw = t.size.x, th = t.size.y;
    _tile_texture_region(source, Rect2(sx + l, sy + top, sw - l - r, sh - top - b),
                         Rect2(tx + l, ty + top, tw - l - r, th - top - b));
    _tile_texture_region(source, Rect2(sx + l, sy, sw - l - r, top), Rect2(tx + l, ty, tw - l - r, top));
    _tile_texture_region(source, Rect2(sx + l, sy + sh - b, sw - l - r, b), Rect2(tx + l, ty + th - b, tw - l - r, b));
    _tile_texture_region(source, Rect2(sx, sy + top, l, sh - top - b), Rect2(tx, ty + top, l, th - top - b));
    _tile_texture_region(source, Rect2(sx + sw - r, sy + top, r, sh - top - b),
                         Rect2(tx + tw - r, ty + top, r, th - top - b));
    _add_texture_region(source, Rect2(sx, sy, l, top), Vec2(tx, ty), Vec2(l, top));
    _add_texture_region(source, Rect2(sx + sw - r, sy, r, top), Vec2(tx + tw - r, ty), Vec2(r, top));
    _add_texture_region(source, Rect2(sx, sy + sh - b, l, b), Vec2(tx, ty + th - b), Vec2(l, b));
    _add_texture_region(source, Rect2(sx + sw - r, sy + sh - b, r, b), Vec2(tx + tw - r, ty + th - b), Vec2(r, b));
}

void RoomTemplate::_add_color(Color color, Rect2 design_rect) {
    auto* rect = add_child(std::make_unique<engine::ColorRect>(color, "Fill"));
    rect->set_mouse_filter(engine::MouseFilter::Ignore);
    rect->set_rect(design_rect);  // laid out after the builder, in the battle layout
}

void RoomTemplate::_add_room_row(int target_y, int source_y) {
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        // The end columns use source columns 0 and 5, and those between repeat 1 to 4: x = 1, 2,
        // 3, 4, 5 gives 1, 2, 3, 4, 1, and x = 13 gives 1 again.
        const int column = x == 0 ? 0 : (x == GRID_COLUMNS - 1 ? 5 : ((x - 1) % 4) + 1);
        _add_tile(Vec2(float(column), float(source_y)), Vec2(float(x), float(target_y)));
    }
}

// Source and target count tiles, not pixels. Source (5, 3) is the region at (80, 48), and target
// (14, 11) lands at (672, 528) in the design layout.
void RoomTemplate::_add_tile(Vec2 source, Vec2 target, Color tint) {
    const Rect2 region(source.x * SOURCE_TILE, source.y * SOURCE_TILE, SOURCE_TILE, SOURCE_TILE);
    if (!battle_layout) {
        _add_region(region, Vec2(target.x * DISPLAY_TILE, target.y * DISPLAY_TILE), Vec2(DISPLAY_TILE, DISPLAY_TILE),
                    tint);
        return;
    }
    // One step, taken from the width, serves both axes and keeps the tiles square; a 600 wide
    // control gives 40. This is why _layout_rect, which scales the axes separately, is bypassed.
    const float step = size().x / GRID_COLUMNS;
    _draw_region(_texture(ATLAS), region, Rect2(target.x * step, target.y * step, step, step), tint, false);
}

void RoomTemplate::_add_region(Rect2 region, Vec2 position, Vec2 size_value, Color tint) {
    _add_texture_region(_texture(ATLAS), region, position, size_value, tint);
}

// Three times the sheet size is the ratio of DISPLAY_TILE to SOURCE_TILE, so props match the floor
// tiles: a 32 × 16 region is drawn 96 × 48.
void RoomTemplate::_add_prop(Rect2 region, Vec2 position) {
    _add_region(region, position, Vec2(region.size.x * 3, region.size.y * 3));
}

void RoomTemplate::_add_sewer_prop(Vec2 corner, Rect2 rect) {
    _add_texture_region(_texture(SEWER_ATLAS), Rect2(corner.x, corner.y, 48, 48), rect.position, rect.size);
}

void RoomTemplate::_add_mirror_prop(std::string_view path, Rect2 region, Rect2 rect, Color tint) {
    _add_texture_region(_texture(path), region, rect.position, rect.size, tint);
}

// Uses the whole image, whatever its size, and serves the school pictures too. A null image gives
// an empty region instead of being asked for its size.
void RoomTemplate::_add_villa_prop(std::string_view path, Rect2 rect) {
    const engine::TextureRef image = _texture(path);
    _add_texture_region(image, Rect2(Vec2(0, 0), image ? image->size() : Vec2(0, 0)), rect.position, rect.size);
}

void RoomTemplate::_add_native_prop(std::string_view path, Vec2 position) {
    const engine::TextureRef image = _texture(path);
    const Vec2 own = image ? image->size() : Vec2(0, 0);
    // The image's size is passed as a design size, so the battle layout still scales it with the
    // control.
    _add_texture_region(image, Rect2(Vec2(0, 0), own), position, own);
}

// The design layout has a fixed 12 rows of 48, which make up the 576 of height. The battle layout
// derives its row count from the control, since its tile size follows the width.
void RoomTemplate::_build_fungus_base() {
    if (!battle_layout) {
        for (int row = 0; row < 12; ++row) {
            // Rows 0 to 2 use source rows 0 to 2, rows 3 to 10 alternate 3 and 4, and row 11
            // closes with 5.
            const int source = row < 3 ? row : (row == 11 ? 5 : ((row - 3) % 2 == 0 ? 3 : 4));
            _add_room_row(row, source);
        }
        return;
    }
    const float step = size().x / GRID_COLUMNS;
    // A control without width would lead to a division by zero in the row count.
    if (step <= 0) return;
    // Rounded up so that no strip stays bare at the bottom; the excess is clipped. At 600 × 300
    // the step is 40 and 7.5 becomes 8 rows, with source rows 0, 1, 3, 4, 3, 4, 3, 5.
    const int rows = int(std::ceil(size().y / step));
    for (int row = 0; row < rows; ++row) {
        int source = row % 2 == 0 ? 3 : 4;
        if (row == 0) source = 0;
        else if (row == 1) source = 1;
        // With one or two rows the top rows win over the closing one.
        if (row == rows - 1 && rows > 2) source = 5;
        _add_room_row(row, source);
    }
}

void RoomTemplate::_build_mirror_base() {
    // In the design layout this makes 6 columns, the last cut to 40 wide, by 4 full rows.
    _tile_texture_region(_texture(ROOM_STONE), Rect2(48, 52, 136, 144), Rect2(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT));
}

void RoomTemplate::_build_sewer_base() {
    _add_color(Color::hex("#171916"), Rect2(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT));
    // Insets of 18, 24, 78 and 24 leave a centre of 630 × 338 at (42, 190), tiled from a 102 × 90
    // piece of the sheet.
    _add_nine_slice_tiled(_texture(SEWER_ATLAS), Rect2(216, 24, 144, 192), Rect2(24, 112, 672, 440), 18, 24, 78, 24);
    // Shares the centre's sides and its bottom at 528 but starts at 220, so the top 30 of the
    // tiled centre is left uncovered.
    _add_color(Color::hex("#242b2b"), Rect2(42, 220, 630, 308));
}

void RoomTemplate::_build_villa_treehouse_base() {
    // Fills the whole design area, because the picture added next takes up just the frame, or less
    // of it in the battle layout.
    _add_color(Color::hex("#182b25"), Rect2(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT));
    _add_background_region(_texture(VILLA_TREEHOUSE), Rect2(0, 0, 240, 240), Vec2(24, 112), Vec2(672, 440));
}

void RoomTemplate::_build_school_court_base(std::string_view court) {
    _add_color(Color::hex("#293138"), Rect2(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT));
    const engine::TextureRef image = _texture(court);
    // The whole image is the region, so the court's proportions come from the file; a null image
    // gives an empty region.
    _add_background_region(image, Rect2(Vec2(0, 0), image ? image->size() : Vec2(0, 0)), Vec2(24, 112),
                           Vec2(672, 440));
}

void RoomTemplate::_build_japanese_grey_base() {
    _add_color(Color::hex("#343435"), Rect2(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT));
    // The 144 × 96 piece makes 5 columns and 5 rows in the design layout, the last ones cut to 96
    // wide and 56 high.
    _tile_texture_region(_texture(JAPANESE_FLOORS), Rect2(576, 1152, 144, 96), Rect2(24, 112, 672, 440));
}

// Returns false, with nothing added, for an unknown id. The prop tables are indexed by room, so
// their five entries must follow the order of TEMPLATE_IDS; they are built once, on the first
// known id.
bool RoomTemplate::_build(std::string_view id) {
    const int index = template_index(id);
    if (index < 0) return false;
    const int family = index / 5;
    const int room = index % 5;
    static const std::vector<FungusProp> fungus_props[5] = {
        {},
        {{Rect2(0, 240, 32, 16), Vec2(64, 326)}, {Rect2(32, 240, 32, 16), Vec2(560, 326)},
         {Rect2(64, 240, 32, 16), Vec2(312, 390)}},
        {{Rect2(64, 112, 16, 16), Vec2(72, 344)}, {Rect2(80, 112, 16, 16), Vec2(600, 344)},
         {Rect2(104, 112, 16, 32), Vec2(336, 354)}},
        {{Rect2(112, 208, 16, 32), Vec2(120, 418)}, {Rect2(112, 208, 16, 32), Vec2(552, 418)}},
        {{Rect2(0, 336, 48, 48), Vec2(520, 230)}},
    };
    static const std::vector<MirrorProp> mirror_props[5] = {
        {},
        {{"bush_large.png", Rect2(0, 0, 128, 128), Rect2(56, 344, 144, 144), ""},
         {"bush_tall.png", Rect2(0, 0, 128, 128), Rect2(520, 344, 144, 144), ""}},
        {{"rock_large.png", Rect2(0, 0, 64, 64), Rect2(72, 362, 104, 104), ""},
         {"rock_small.png", Rect2(0, 0, 64, 64), Rect2(308, 394, 104, 104), ""},
         {"rock_cluster.png", Rect2(0, 0, 64, 64), Rect2(544, 354, 112, 112), ""}},
        {{"resource_stone.png", Rect2(0, 0, 128, 128), Rect2(62, 358, 136, 136), ""},
         {"resource_stone.png", Rect2(0, 0, 128, 128), Rect2(522, 358, 136, 136), ""}},
        {{"mirror_tree.png", Rect2(0, 0, 192, 256), Rect2(500, 188, 174, 232), "#a1c8b5"}},
    };
    static const std::vector<SewerProp> sewer_props[5] = {
        {},
        {{Vec2(144, 384), Rect2(58, 438, 72, 72)}, {Vec2(192, 384), Rect2(590, 438, 72, 72)}},
        {{Vec2(288, 288), Rect2(64, 430, 78, 78)}, {Vec2(336, 288), Rect2(574, 438, 72, 72)}},
        {{Vec2(144, 432), Rect2(56, 438, 72, 72)}, {Vec2(192, 432), Rect2(592, 438, 72, 72)}},
        {{Vec2(144, 480), Rect2(78, 430, 78, 78)}, {Vec2(72, 432), Rect2(318, 432, 84, 84)},
         {Vec2(192, 480), Rect2(564, 430, 78, 78)}},
    };
    static const std::vector<ImageProp> villa_props[5] = {
        {{"armchair.png", Rect2(62, 388, 72, 144)}, {"potted_plant.png", Rect2(586, 388, 72, 144)}},
        {{"hanging_flowers_7.png", Rect2(54, 422, 112, 56)}, {"hanging_flowers_8.png", Rect2(554, 422, 112, 56)}},
        {{"potted_flowers_1.png", Rect2(62, 410, 72, 72)}, {"potted_flowers_4.png", Rect2(586, 410, 72, 72)}},
        {{"rocking_blue.png", Rect2(58, 408, 110, 74)}, {"rocking_red.png", Rect2(552, 408, 110, 74)}},
        {{"tree_ladder_1.png", Rect2(52, 286, 72, 192)}, {"tree_ladder_2.png", Rect2(596, 286, 72, 192)},
         {"hanging_flowers_1.png", Rect2(292, 428, 136, 54)}},
    };
    static const std::vector<ImageProp> school_props[5] = {
        {{"bench.png", Rect2(54, 420, 144, 48)}, {"basketball_net.png", Rect2(584, 336, 84, 144)},
         {"basketball.png", Rect2(538, 442, 32, 32)}},
        {{"basketball_net.png", Rect2(110, 402, 54, 72)}, {"basketball_net.png", Rect2(556, 402, 54, 72)},
         {"basketball_alt.png", Rect2(344, 442, 30, 30)}},
        {{"bench_alt.png", Rect2(52, 422, 150, 48)}, {"bench_alt.png", Rect2(518, 422, 150, 48)}},
        {{"yard_tube_small.png", Rect2(52, 400, 112, 84)}, {"yard_tube_large.png", Rect2(536, 400, 132, 84)}},
        {{"stadium_light_left.png", Rect2(40, 254, 84, 224)}, {"stadium_light_right.png", Rect2(596, 254, 84, 224)}},
    };
    static const std::vector<NativeProp> japanese_props[5] = {
        {{"potted_plant.png", Vec2(72, 398)}, {"tea_table.png", Vec2(564, 382)}},
        {{"low_table_plain.png", Vec2(96, 454)}, {"low_table_served.png", Vec2(528, 454)}},
        {{"shoji_left.png", Vec2(72, 420)}, {"shoji_left.png", Vec2(600, 420)}},
        {{"display_cabinet.png", Vec2(88, 444)}, {"display_ornament.png", Vec2(584, 428)}},
        {{"scroll_left.png", Vec2(112, 172)}, {"scroll_right.png", Vec2(560, 172)},
         {"low_table_served.png", Vec2(312, 462)}},
    };
    switch (Family(family)) {
    case Family::Fungus:
        _build_fungus_base();
        for (const auto& p : fungus_props[room]) _add_prop(p.region, p.position);
        break;
    case Family::Mirror:
        _build_mirror_base();
        for (const auto& p : mirror_props[room]) {
            _add_mirror_prop(std::string("assets/terrain/mirror_props/") + std::string(p.image), p.region, p.rect,
                             p.tint.empty() ? Color::white() : Color::hex(p.tint));
        }
        break;
    case Family::Sewer:
        _build_sewer_base();
        for (const auto& p : sewer_props[room]) _add_sewer_prop(p.corner, p.rect);
        break;
    case Family::Villa:
        _build_villa_treehouse_base();
        for (const auto& p : villa_props[room]) _add_villa_prop(std::string("assets/terrain/villa/") + std::string(p.image), p.rect);
        break;
    case Family::School:
        _build_school_court_base(SCHOOL_COURT);
        // A faint dark veil over the court of the floodlit room. It is added before the props,
        // which therefore are not dimmed by it.
        if (room == 4) _add_color(Color(0.05f, 0.08f, 0.16f, 0.22f), Rect2(24, 112, 672, 440));
        for (const auto& p : school_props[room]) _add_villa_prop(std::string("assets/terrain/school/") + std::string(p.image), p.rect);
        break;
    case Family::Japanese:
        _build_japanese_grey_base();
        for (const auto& p : japanese_props[room]) {
            _add_native_prop(std::string("assets/terrain/japanese/") + std::string(p.image), p.position);
        }
        break;
    // Index 30 to 33 gives room 0 to 3 here, so the room number picks the floor and there is no
    // table entry for a fifth.
    case Family::Floor:
        if (room == 0) {
            _add_nine_slice_tiled(_texture(SEWER_ATLAS), Rect2(24, 24, 144, 144), Rect2(0, 0, 660, 220), 24, 24, 24, 24);
        } else if (room == 1) {
            // Ten columns of 66 and four rows of 55 cover 660 × 220 exactly.
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 10; ++column) {
                    int number = 0;
                    const bool left = column == 0, right = column == 9;
                    // Picks the image by place: the top row reads 1, 2 eight times, 4; both middle
                    // rows 10, 11 eight times, 5; the bottom row 9, 7 eight times, 6.
                    if (row == 0) number = left ? 1 : (right ? 4 : 2);
                    else if (row == 3) number = left ? 9 : (right ? 6 : 7);
                    else number = left ? 10 : (right ? 5 : 11);
                    char path[64];
                    std::snprintf(path, sizeof path, "assets/terrain/villa/sandbox_%d.png", number);
                    _add_villa_prop(path, Rect2(column * 66.0f, row * 55.0f, 66, 55));
                }
            }
        } else if (room == 2) {
            // Shows around the stands in the battle layout, where the picture keeps its aspect
            // inside the scaled box.
            _add_color(Color::hex("#343a45"), Rect2(0, 0, 660, 220));
            _add_villa_prop(SCHOOL_STANDS, Rect2(0, 0, 660, 220));
        } else {
            _add_color(Color::hex("#5d5b59"), Rect2(0, 0, 660, 220));
            // Taken from the strip of the sheet directly above the one used for the rooms. In the
            // design layout it makes 5 columns and 3 rows, the last cut to 84 wide and 28 high.
            _tile_texture_region(_texture(JAPANESE_FLOORS), Rect2(576, 1056, 144, 96), Rect2(0, 0, 660, 220));
        }
        break;
    }
    return true;
}

}  // namespace orvane
