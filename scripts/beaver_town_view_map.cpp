// The town's relationship map: a full-view card of the four beavers laid out as the chain of who
// introduced whom, joined by ropes. Built once from BeaverState when it opens; it changes
// nothing and closes through its one button.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/ui/line.hpp"
#include "engine/ui/sprite_frames.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/relationship_theme.hpp"
#include "shaders/beaver_idle.hpp"

namespace orvane {

namespace {

constexpr std::string_view BACKGROUND = "assets/ui/exploration_codex/background.png";
// Names each beaver's box, and beaver_of strips it again to recover the id for the ropes'
// metadata, so both uses must keep the same text.
constexpr std::string_view NODE_PREFIX = "RelationshipNode_";
constexpr std::string_view LINE_PREFIX = "RelationshipLine_";
constexpr engine::Vec2 NODE_SIZE = {180, 180};
constexpr engine::Rect2 FRONT_FRAME = {0, 0, 96, 80};  // the top-left frame of every beaver sheet
// The red-hat's hat over her front frame, in frame pixels: it counts in her fit.
constexpr engine::Rect2 HAT_BOUNDS = {37.075f, 6.8f, 21.85f, 15.525f};
// Centred on FIT_CENTRE, this area spans x 21 to 159 and y 18 to 122 of the 180-wide box, which
// keeps the figure clear of the name label at y 136.
constexpr engine::Vec2 FIT_AREA = {138, 104};
constexpr engine::Vec2 FIT_CENTRE = {90, 70};
constexpr float HAT_RISE = 24;      // the hat above the portrait's position, before the fit
constexpr float HAT_SCALE = 0.575f;  // of the fit
constexpr float ROPE_WIDTH = 10;
constexpr float ROPE_SLOT_SPACING = 80;
constexpr float ROPE_START_Y = 172;  // just above the name band
const engine::Color UNLOCK_HEADING_COLOR = engine::Color::hex("#edc771");

// One beaver's place on the map: `position` is the top-left corner of its box in canvas
// coordinates, and an empty `unlock_text` means no condition panel even while locked.
struct MapNode {
    std::string_view beaver_id;
    engine::Vec2 position;
    std::string_view unlock_text;
};

// A link between two nodes. `slot` shifts the start sideways on the source and has no effect when
// `starts_below_name` is set.
struct MapRope {
    std::string_view relation_id;
    std::size_t from;  // index into the nodes
    std::size_t to;
    int slot;
    bool starts_below_name;
};

// The nodes in the order they are added; aili stands lower while dali's unlock panel is shown.
std::array<MapNode, 4> map_nodes(bool dali_unlocked) {
    // MAP_ROPES refers to these entries by index, so reordering them would tie the ropes to other
    // beavers. Dali's condition panel ends at 440 + 192 + 100 = 732, so aili at 740 clears it by
    // 8; without the panel aili moves up to 708.
    return {{
        {"libao", {270, 207}, ""},
        {"dali", {86, 440}, "完成河狸之家建设后\n与狸宝对话"},
        {"redhat", {454, 440}, "狸宝忠心达到5颗心后\n与狸宝对话"},
        {"aili", {86, dali_unlocked ? 708.0f : 740.0f}, "大力狸忠心达到5颗心后\n与大力狸对话"},
    }};
}

constexpr std::array<MapRope, 3> MAP_ROPES = {{
    {"libao_dali", 0, 1, -1, false},
    {"libao_redhat", 0, 2, 1, false},
    {"dali_aili", 1, 3, 0, true},
}};

// Stays below aili's own condition panel, which ends at 708 + 292 = 1000 when dali is unlocked and
// at 740 + 292 = 1032 otherwise; the plate starts at 1010 or 1054.
engine::Rect2 hint_plate_rect(bool dali_unlocked) {
    return dali_unlocked ? engine::Rect2(122, 1010, 476, 90) : engine::Rect2(122, 1054, 476, 76);
}

// Moves with the hint plate, whose bottom edge is at 1100 or 1130, leaving a gap of 28 or 12.
engine::Rect2 close_rect(bool dali_unlocked) {
    return dali_unlocked ? engine::Rect2(156, 1128, 408, 88) : engine::Rect2(156, 1142, 408, 88);
}

// The kit's labels come without a parent: `parent` takes them over.
engine::Label* adopt_label(engine::Node& parent, std::unique_ptr<engine::Label> label) {
    return label ? parent.add_child(std::move(label)) : nullptr;
}

// A name without the prefix, or shorter than it, comes back whole. The result does not own its
// characters, so the rope code copies it before storing it.
std::string_view beaver_of(const engine::Node& node) {
    std::string_view name = node.name();
    if (name.substr(0, NODE_PREFIX.size()) == NODE_PREFIX) name.remove_prefix(NODE_PREFIX.size());
    return name;
}

engine::Record rect_record(engine::Rect2 rect) {
    return engine::Record::array({rect.position.x, rect.position.y, rect.size.x, rect.size.y});
}

}  // namespace

// Measures the drawn pixels of the frame, widened by the hat if asked, and derives the one scale
// and the position that fit them into FIT_AREA with their middle on FIT_CENTRE, whatever blank
// margin the sheet has.
BeaverTownView::PortraitFit BeaverTownView::_fit_relationship_portrait(const engine::PixelImage* pixels,
                                                                       engine::Rect2 frame, bool with_hat) {
    PortraitFit fit;
    fit.bounds = pixels ? pixels->used_rect(frame) : engine::Rect2();
    if (fit.bounds.empty()) fit.bounds = engine::Rect2();
    // With no usable pixels the hat alone sets the bounds. HAT_BOUNDS is measured from the frame's
    // corner and merges directly as long as the frame starts at 0, 0.
    if (with_hat) fit.bounds = fit.bounds.empty() ? HAT_BOUNDS : fit.bounds.merged(HAT_BOUNDS);
    // The smaller ratio keeps both sides within the area: 60 by 52 pixels gives 138 / 60 = 2.3 and
    // 104 / 52 = 2, so the factor is 2. A side below 1 counts as 1, which avoids a division by
    // zero.
    fit.factor = std::min(FIT_AREA.x / std::max(fit.bounds.size.x, 1.0f), FIT_AREA.y / std::max(fit.bounds.size.y, 1.0f));
    const engine::Vec2 frame_centre = frame.size * 0.5f;
    // The sprite is drawn centred, so its position is where the frame's middle lands. If those 60
    // by 52 pixels start at (20, 24), their middle (50, 50) lies (2, 10) from the frame's middle
    // (48, 40); twice that is taken off (90, 70), giving (86, 50).
    fit.position = FIT_CENTRE - (fit.bounds.center() - frame.position - frame_centre) * fit.factor;
    return fit;
}

void BeaverTownView::_show_relationship_map() {
    engine::Control* layer = modal_layer.get();
    // The check comes before _clear_modal, so a call without layer or state leaves an open card as
    // it is.
    if (!layer || !beaver_state) return;
    _clear_modal();
    layer->set_mouse_filter(engine::MouseFilter::Stop);
    // Read once and handed to the nodes, the hint and the button, so their positions follow the
    // same layout.
    const bool dali_unlocked = beaver_state->is_unlocked("dali");
    const engine::Rect2 view(0, 0, VIEW_WIDTH, VIEW_HEIGHT);

    auto* dialog = layer->make_child<engine::Control>("BeaverRelationshipDialog");
    dialog->set_rect(view);
    dialog->set_meta("relationship_map", true);
    auto* canvas = dialog->make_child<engine::Control>("RelationshipCanvas");
    canvas->set_rect(view);

    auto* background = canvas->make_child<engine::TextureRect>(engine::TextureRegion(textures_.load(BACKGROUND)),
                                                               "RelationshipBackground");
    background->set_stretch_mode(engine::StretchMode::Scale);
    background->set_rect(view);
    background->set_mouse_filter(engine::MouseFilter::Ignore);

    relationship_theme::frame(textures_, *canvas, "title", {118, 59, 484, 92}, "RelationshipTitlePlate");
    _relationship_copy(*canvas, "河狸伙伴关系", "RelationshipTitle", {158, 77, 404, 48}, 39, relationship_theme::INK);
    relationship_theme::frame(textures_, *canvas, "subtitle", {200, 144, 320, 52}, "RelationshipSubtitlePlate");
    _relationship_copy(*canvas, "河狸之家 · 伙伴档案", "RelationshipSubtitle", {226, 151, 268, 30}, 18,
                       relationship_theme::INK);

    // Added before the nodes, so the ropes lie beneath the plates.
    auto* line_layer = canvas->make_child<engine::Control>("RelationshipLineLayer");
    line_layer->set_rect(view);
    line_layer->set_mouse_filter(engine::MouseFilter::Ignore);

    // The ropes read their ends from the finished boxes, so all the nodes are placed before the
    // first rope is added.
    std::array<engine::Control*, 4> nodes{};
    const std::array<MapNode, 4> layout = map_nodes(dali_unlocked);
    for (std::size_t i = 0; i < layout.size(); ++i)
        nodes[i] = _add_relationship_node(*canvas, std::string(layout[i].beaver_id), layout[i].position,
                                          std::string(layout[i].unlock_text));
    for (const MapRope& rope : MAP_ROPES)
        _add_relationship_line(*line_layer, std::string(rope.relation_id), *nodes[rope.from], *nodes[rope.to],
                               rope.slot, rope.starts_below_name);

    const engine::Rect2 hint_plate = hint_plate_rect(dali_unlocked);
    relationship_theme::frame(textures_, *canvas, "hint", hint_plate, "RelationshipHintPlate");
    _relationship_copy(*canvas, "提升伙伴忠心，新的河狸\n会沿着关系线加入城镇。", "RelationshipHint",
                       {150, hint_plate.position.y + 12, 420, 52}, 19, relationship_theme::INK);

    auto* close = canvas->make_child<engine::Button>("返回城镇", "RelationshipClose");
    close->set_rect(close_rect(dali_unlocked));
    relationship_theme::button(textures_, *close, 31);
    close->pressed.connect(*this, [this] { _clear_modal(); });
}

engine::Label* BeaverTownView::_relationship_copy(engine::Node& parent, const std::string& text_value,
                                                  const std::string& node_name, engine::Rect2 rect, int font_size,
                                                  engine::Color color) {
    engine::Label* label = adopt_label(parent, _label(text_value, font_size, color));
    if (!label) return nullptr;
    label->set_name(node_name);
    label->set_rect(rect);
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return label;
}

// Builds one beaver's box and returns it for the ropes to measure. Everything inside is placed in
// box coordinates. Without a state the beaver counts as locked.
engine::Control* BeaverTownView::_add_relationship_node(engine::Node& parent, const std::string& beaver_id,
                                                        engine::Vec2 node_position, const std::string& unlock_text) {
    const bool unlocked = beaver_state && beaver_state->is_unlocked(beaver_id);
    const BeaverDefinition& definition = BeaverDB::beaver(beaver_id);
    const engine::Color tone = unlocked ? engine::Color::white() : engine::Color::rgb(0, 0, 0);

    auto* box = parent.make_child<engine::Control>(std::string(NODE_PREFIX) + beaver_id);
    box->set_rect({node_position, NODE_SIZE});
    box->set_mouse_filter(engine::MouseFilter::Ignore);
    box->set_meta("unlocked", unlocked);
    relationship_theme::frame(textures_, *box, "portrait", {{0, 0}, NODE_SIZE}, "RelationshipPortraitPlate");

    const engine::TextureRegion front = _atlas(definition.sprite, FRONT_FRAME);
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("idle", 4.0, true);
    if (front) frames->add_frame("idle", front);
    auto* portrait = box->make_child<engine::AnimatedSprite>("RelationshipPortrait");
    portrait->set_sprite_frames(frames);
    portrait->set_animation("idle");
    portrait->set_centered(true);
    portrait->set_texture_filter(engine::TextureFilter::Nearest);
    if (beaver_id != "libao") {
        engine::MaterialRef material = make_beaver_idle_material();
        material->set_param("breathing", false);
        portrait->set_material(material);
    }
    const bool is_redhat = beaver_id == "redhat";
    const engine::PixelImage* pixels = front ? front.texture->pixels() : nullptr;
    const PortraitFit fit = _fit_relationship_portrait(pixels, front ? front.source_rect() : FRONT_FRAME, is_redhat);
    portrait->set_scale({fit.factor, fit.factor});
    portrait->set_position(fit.position);
    portrait->set_modulate(tone);
    portrait->set_meta("front_frame", rect_record(FRONT_FRAME));
    portrait->set_meta("locked_silhouette", !unlocked);

    if (is_redhat) {
        // The hat is placed in the box, not under the portrait, so it needs the fit applied by
        // hand: with a factor of 2 it is raised by 48 and scaled by 1.15. It also takes the tone
        // separately, or a locked silhouette would wear a coloured hat.
        if (engine::Node* hat = _add_redhat_hat(*box, "RelationshipRedhatHat",
                                                fit.position + engine::Vec2(0, -HAT_RISE * fit.factor),
                                                HAT_SCALE * fit.factor))
            hat->set_modulate(tone);
    }

    _relationship_copy(*box, std::string(definition.name), "RelationshipName", {18, 136, 144, 30}, 20,
                       relationship_theme::INK);

    if (!unlocked && !unlock_text.empty()) {
        engine::Panel* panel =
            relationship_theme::frame(textures_, *box, "condition", {-22, 192, 224, 100}, "RelationshipConditionPanel");
        _relationship_copy(*panel, "解锁方式", "RelationshipUnlockHeading", {22, 14, 180, 24}, 16, UNLOCK_HEADING_COLOR);
        _relationship_copy(*panel, unlock_text, "RelationshipUnlockCondition", {22, 42, 180, 44}, 13,
                           relationship_theme::INK);
    }
    return box;
}

// Both boxes are children of the canvas and the line layer starts at the canvas's corner, so box
// positions serve as line points without conversion.
void BeaverTownView::_add_relationship_line(engine::Node& layer, const std::string& relation_id,
                                            engine::Control& source, engine::Control& target, int source_slot,
                                            bool starts_below_name) {
    // Libao's rope to dali starts at (270 + 90 - 80, 207 + 172) = (280, 379) and ends at the top
    // middle of dali's box, (176, 440). Dali's own rope starts at the bottom middle of that box,
    // (176, 620).
    const engine::Vec2 from =
        source.position() + (starts_below_name ? engine::Vec2(90, 180)
                                               : engine::Vec2(90 + ROPE_SLOT_SPACING * float(source_slot), ROPE_START_Y));
    const engine::Vec2 to = target.position() + engine::Vec2(90, 0);
    auto* line = layer.make_child<engine::Line>(std::vector<engine::Vec2>{from, to}, ROPE_WIDTH,
                                                std::string(LINE_PREFIX) + relation_id);
    line->set_texture(engine::TextureRegion(textures_.load(std::string(relationship_theme::ROOT) +
                                                           std::string(relationship_theme::ROPE))),
                      engine::LineTextureMode::Tile);
    line->set_antialiased(true);
    line->set_meta("source_beaver", std::string(beaver_of(source)));
    line->set_meta("target_beaver", std::string(beaver_of(target)));
    line->set_meta("starts_below_name", starts_below_name);
}

}  // namespace orvane
