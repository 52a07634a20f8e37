// The station page's frame: header, milestones, the stage picture with its water, effects and
// builder, the plaque, the tab bar, the content area and the completion banner; the refresh
// that rebuilds only on a new fingerprint, the live texts, the motion rules and the layout
// self-check. The tab contents and the widget builders are in purification_view_tabs.cpp.
#include "scripts/purification_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/render/asset_paths.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/sprite_frames.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/purification_theme.hpp"
#include "scripts/purification_water_effect.hpp"

namespace orvane {

namespace theme = purification_theme;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Rect2 ARTWORK_RECT(40, 187, 640, 480);
// The panel behind this area is the same rectangle grown by 18, 18, 18 and 14. text_border_issues
// takes those margins off again, so the safe area of that panel is exactly this rectangle.
constexpr Rect2 CONTENT_RECT(30, 804, 660, 447);
constexpr Rect2 BANNER_RECT(70, 428, 580, 150);
constexpr Vec2 BUILDER_CENTRE(543, 544);
constexpr float BANNER_DROP = 24;
constexpr std::string_view EFFECTS_SHEET = "assets/purification/effects/water_pollution_loops.png";
constexpr std::string_view TAB_TITLES[4] = {"工程", "补给", "派工", "行动"};
constexpr int TAB_ICONS[4] = {14, 8, 13, 11};
constexpr std::string_view MILESTONES[5] = {"勘查", "地基", "过滤", "动力", "供水"};
const Color BACKDROP_TINT(0.34f, 0.39f, 0.37f);

// One animated overlay on the artwork. `water` picks the sheet row, frame rate and node name in
// _add_loop, `centre` is a page position because the effects layer covers the page from (0, 0),
// and `opacity` becomes the sprite's alpha.
struct Loop {
    bool water;
    Vec2 centre;
    Vec2 scale;
    float opacity;
};
// Used below stage 2, and also when no state is set. The sets move from pollution to water: two
// pollution loops here, a faint one beside a water loop at stage 2, then three water loops from
// stage 3.
constexpr Loop EARLY_LOOPS[] = {{false, {350, 423}, {1.3f, 1.1f}, 0.5f}, {false, {552, 566}, {1.2f, 0.9f}, 0.6f}};
constexpr Loop MIDDLE_LOOPS[] = {{false, {299, 368}, {1.3f, 1.1f}, 0.23f}, {true, {351, 357}, {0.7f, 0.67f}, 0.4f}};
constexpr Loop LATE_LOOPS[] = {{true, {362, 365}, {0.7f, 0.67f}, 0.4f},
                               {true, {226, 472}, {0.65f, 0.55f}, 0.4f},
                               {true, {365, 534}, {0.7f, 0.6f}, 0.45f}};

// FNV-1a over the bytes of a text.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

void add_counts(std::string& out, const CountMap& counts) {
    out += '{';
    for (const auto& [id, count] : counts) {
        out += id;
        out += '=';
        out += std::to_string(count);
        out += ',';
    }
    out += '}';
}

// `image` scaled (nearest) by `scale` on both axes.
engine::PixelImage scaled_nearest(const engine::PixelImage& image, Rect2 region, float scale) {
    // The output has at least one pixel per side even when the region shrinks to nothing. `scale`
    // must be above zero, since the sampling below divides by it.
    const int w = std::max(1, int(std::lround(region.size.x * scale)));
    const int h = std::max(1, int(std::lround(region.size.y * scale)));
    engine::PixelImage out(w, h);
    const int x0 = int(region.position.x), y0 = int(region.position.y);
    for (int y = 0; y < h; ++y) {
        // An output pixel maps back to its source by dividing and truncating: at scale 0.5 row 3
        // reads row 6, at scale 2 rows 2 and 3 both read row 1. The clamp holds reads inside the
        // image if the region reaches past its bottom edge.
        const int sy = std::min(image.height() - 1, y0 + int(float(y) / scale));
        const std::uint32_t* src = image.row(sy);
        std::uint32_t* dst = out.row(y);
        for (int x = 0; x < w; ++x) dst[x] = src[std::min(image.width() - 1, x0 + int(float(x) / scale))];
    }
    return out;
}


}  // namespace

PurificationView::PurificationView(engine::TextureCache& textures, const engine::Clock& clock)
    : engine::Control("PurificationScene"), textures_(textures), clock_(clock) {
    set_size({VIEW_WIDTH, VIEW_HEIGHT});
}
PurificationView::~PurificationView() = default;

// Keeps plain pointers to the models without owning them, so they must outlive the view's use of
// them. Call it before the view enters the tree: entered_tree builds nothing while `state` is
// null. The motion setting is copied here, and _toggle_motion writes it back.
void PurificationView::setup(PurificationState& project_state, CultivationState& cultivation,
                             BeaverState& beaver_state, BattleModel& battle_model) {
    state = &project_state;
    wallet = &cultivation;
    beavers = &beaver_state;
    battle = &battle_model;
    reduced_motion = project_state.reduced_motion;
}

void PurificationView::entered_tree() {
    engine::Control::entered_tree();
    // A view that leaves the tree and returns keeps its nodes; building twice would add a second
    // set of children and connections.
    if (frame_built_ || !state) return;
    _build_frame();
}

// --- Frame ----------------------------------------------------------------------------------

void PurificationView::_build_backdrop() {
    const Rect2 cut(204, 79, 40, 37);
    engine::TextureRef atlas = textures_.load(theme::ATLAS);
    const engine::PixelImage* pixels = atlas ? atlas->pixels() : nullptr;
    auto* backdrop = make_child<engine::TextureRect>(engine::TextureRegion{}, "StationBackdrop");
    backdrop->set_rect(Rect2(0, 0, VIEW_WIDTH, VIEW_HEIGHT));
    backdrop->set_mouse_filter(engine::MouseFilter::Ignore);
    // 244 and 116 are the right and bottom edges of the cut (204 + 40, 79 + 37). Without readable
    // pixels, or with a smaller atlas, the engine tiles and tints the cut itself. Cell 7 supplies
    // the region object; it spans (192, 64) to (256, 128) and so contains the cut.
    if (!pixels || pixels->width() < 244 || pixels->height() < 116) {
        engine::TextureRegion tile = theme::texture(textures_, 7);
        tile.region = cut;
        backdrop->set_texture(tile);
        backdrop->set_stretch_mode(engine::StretchMode::Tile);
        backdrop->set_self_modulate(BACKDROP_TINT);
        return;
    }
    // Tiled and tinted once into one opaque picture of the page's size: drawn as a plain copy.
    engine::PixelImage baked{int(VIEW_WIDTH), int(VIEW_HEIGHT)};
    for (int y = 0; y < baked.height(); ++y) {
        // The modulo repeats the 40 x 37 cut across the page: page row 37 reads source row 79
        // again, and page column 41 reads source column 205.
        const std::uint32_t* src = pixels->row(79 + y % 37);
        std::uint32_t* dst = baked.row(y);
        for (int x = 0; x < baked.width(); ++x) {
            const engine::Rgba8 c = engine::PixelImage::unpack(src[204 + x % 40]);
            const float a = float(c.a) / 255.0f;  // over black, so the picture is opaque
            dst[x] = engine::PixelImage::pack(engine::Rgba8{
                std::uint8_t(std::lround(float(c.r) * BACKDROP_TINT.r * a)),
                std::uint8_t(std::lround(float(c.g) * BACKDROP_TINT.g * a)),
                std::uint8_t(std::lround(float(c.b) * BACKDROP_TINT.b * a)), 255});
        }
    }
    backdrop->set_texture(engine::TextureRegion(textures_.from_pixels(baked, "station_backdrop")));
    backdrop->set_stretch_mode(engine::StretchMode::Keep);
}

engine::TextureRect* PurificationView::_page_picture(engine::Node& parent, engine::TextureRegion texture, Rect2 rect,
                                                     const std::string& node_name) {
    auto* picture = parent.make_child<engine::TextureRect>(std::move(texture), node_name);
    picture->set_rect(rect);
    picture->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    picture->set_mouse_filter(engine::MouseFilter::Ignore);
    return picture;
}

void PurificationView::_build_frame() {
    // Set first because refresh, called at the end of this method, returns at once while it is
    // false. Later parts lie over earlier ones, such as the plaque over the artwork's lower edge,
    // so the order of the steps matters. Results of _panel, _button and _text are checked for null
    // before use.
    frame_built_ = true;
    set_clip_contents(true);
    set_mouse_filter(engine::MouseFilter::Stop);
    set_texture_filter(engine::TextureFilter::Nearest);
    set_process(true);

    // 1. Backdrop.
    _build_backdrop();

    // 2. Header.
    if (engine::Panel* header = _panel(*this, Rect2(12, 8, 696, 92), 1)) {
        header->set_name("PurificationHeader");
        if (engine::Button* back = _button(*header, "ReturnToRanch", "← 牧场", Rect2(14, 18, 132, 56), false, 18))
            back->pressed.connect(*this, [this] { return_requested.emit(); });
        _page_picture(*header, theme::texture(textures_, 11), Rect2(154, 16, 60, 60), "StationEmblem");
        headline = _text(*header, "净水工程", Rect2(222, 18, 300, 34), 22, theme::GOLD);
        if (engine::Label* sub = _text(*header, "河湾修复计划", Rect2(222, 50, 300, 26), 14, theme::MUTED))
            sub->set_name("StationSubtitle");
        if (headline) headline->set_name("StationHeadline");
        motion_toggle = _button(*header, "MotionToggle", reduced_motion ? "动效 静" : "动效 开",
                                Rect2(696 - 14 - 140, 18, 140, 56), false, 18);
        if (motion_toggle) motion_toggle->pressed.connect(*this, [this] { _toggle_motion(); });
    }

    // 3. Milestones.
    auto* strip = make_child<engine::TextureRect>(theme::texture(textures_, 12), "MilestoneStrip");
    strip->set_rect(Rect2(12, 104, 696, 68));
    strip->set_stretch_mode(engine::StretchMode::Scale);
    strip->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* row = make_child<engine::Control>("RestorationMilestones");
    row->set_rect(Rect2(12, 104, 696, 68));
    row->set_mouse_filter(engine::MouseFilter::Ignore);
    const float slot_w = 696.0f / 5.0f;
    for (int i = 0; i < 5; ++i) {
        auto* slot = row->make_child<engine::Control>("Milestone_" + std::to_string(i + 1));
        slot->set_rect(Rect2(slot_w * float(i), 0, slot_w, 68));
        slot->set_mouse_filter(engine::MouseFilter::Ignore);
        milestone_markers[i] =
            _page_picture(*slot, theme::texture(textures_, 13), Rect2(slot_w / 2 - 14, 5, 28, 28), "MilestoneMarker");
        char caption[32];
        std::snprintf(caption, sizeof caption, "%d %s", i + 1, std::string(MILESTONES[i]).c_str());
        milestone_captions[i] = _text(*slot, caption, Rect2(4, 34, slot_w - 8, 30), 13, theme::LIGHT);
        if (milestone_captions[i]) milestone_captions[i]->set_h_align(engine::HAlign::Center);
    }

    // 4-5. Artwork and the previous stage's picture.
    if (engine::Panel* frame = _panel(*this, Rect2(26, 178, 668, 500), 1)) frame->set_name("StationArtworkFrame");
    // Worn by the stage picture alone. _change_scene_stage sets its mapping, _update_motion its
    // `moving` flag and process its time. The previous stage's picture has no material, so it
    // fades out as a still.
    water_material = make_purification_water_material();
    stage_picture = make_child<engine::TextureRect>(engine::TextureRegion{}, "StationArtwork");
    stage_picture->set_rect(ARTWORK_RECT);
    stage_picture->set_stretch_mode(engine::StretchMode::KeepAspectCovered);
    stage_picture->set_mouse_filter(engine::MouseFilter::Ignore);
    stage_picture->set_clip_contents(true);
    stage_picture->set_material(water_material);
    previous_stage_picture = make_child<engine::TextureRect>(engine::TextureRegion{}, "PreviousStationStage");
    previous_stage_picture->set_rect(ARTWORK_RECT);
    previous_stage_picture->set_stretch_mode(engine::StretchMode::KeepAspectCovered);
    previous_stage_picture->set_mouse_filter(engine::MouseFilter::Ignore);
    previous_stage_picture->hide();

    // 6. Effects: the builder, its hammer, then the loops.
    effects_layer = make_child<engine::Control>("StationEffects");
    effects_layer->set_rect(Rect2(0, 0, VIEW_WIDTH, VIEW_HEIGHT));
    effects_layer->set_mouse_filter(engine::MouseFilter::Ignore);
    builder_sprite = effects_layer->make_child<engine::AnimatedSprite>("ConstructionBeaver");
    builder_sprite->set_position(BUILDER_CENTRE);
    builder_sprite->set_scale({1.2f, 1.2f});
    builder_sprite->hide();
    hammer = _page_picture(*effects_layer, theme::texture(textures_, 14), Rect2(564, 507, 38, 38), "BuilderHammer");
    hammer->set_stretch_mode(engine::StretchMode::Scale);
    hammer->set_pivot({8, 29});
    hammer->hide();

    // 7. Plaque.
    if (engine::Panel* plaque = _panel(*this, Rect2(48, 598, 624, 98), 0)) {
        plaque->set_name("StationPlaque");
        stage_name = _text(*plaque, "", Rect2(20, 18, 584, 32), 18, theme::GOLD);
        stage_story = _text(*plaque, "", Rect2(20, 52, 584, 30), 13, theme::LIGHT);
        if (stage_name) stage_name->set_name("StageName");
        if (stage_story) stage_story->set_name("StageStory");
    }

    // 8. Tabs.
    tab_bar = make_child<engine::Control>("PurificationTabBar");
    tab_bar->set_rect(Rect2(12, 704, 696, 74));
    tab_bar->set_mouse_filter(engine::MouseFilter::Ignore);
    // Three gaps of 8 leave 672 pixels, or 168 per tab, so the tabs start at 0, 176, 352 and 528
    // and the last one ends at 696.
    const float tab_w = (696.0f - 3 * 8) / 4.0f;
    tab_buttons_.clear();
    for (int i = 0; i < 4; ++i) {
        const std::string id(TABS[i]);
        engine::Button* tab =
            _button(*tab_bar, "Tab_" + id, std::string(TAB_TITLES[i]), Rect2((tab_w + 8) * float(i), 0, tab_w, 74), false);
        // Added even when null, so that index i in this list still matches TABS[i] when refresh
        // skins the tabs.
        tab_buttons_.emplace_back(tab);
        if (!tab) continue;
        tab->set_icon(theme::texture(textures_, TAB_ICONS[i]));
        tab->add_constant_override("icon_max_width", 32);
        tab->pressed.connect(*this, [this, id] { select_tab(id); });
    }

    // 9. Content.
    if (engine::Panel* panel = _panel(*this, CONTENT_RECT.grown(18, 18, 18, 14), 0)) panel->set_name("ContentPanel");
    content = make_child<engine::Control>("PurificationContent");
    content->set_rect(CONTENT_RECT);
    content->set_mouse_filter(engine::MouseFilter::Ignore);

    // 10. Completion banner.
    if (engine::Panel* banner = _panel(*this, BANNER_RECT, 1)) {
        banner->set_name("StageCompletionBanner");
        banner->set_mouse_filter(engine::MouseFilter::Ignore);
        completion_banner = banner;
        _page_picture(*banner, theme::texture(textures_, 11), Rect2(20, 43, 64, 64), "CompletionEmblem");
        completion_title_ = _text(*banner, "", Rect2(96, 20, 464, 40), 22, theme::GOLD);
        completion_reward_ = _text(*banner, "", Rect2(96, 64, 464, 66), 14, theme::MINT);
        if (completion_title_) completion_title_->set_name("CompletionTitle");
        if (completion_reward_) {
            completion_reward_->set_name("CompletionReward");
            completion_reward_->set_wrap(true);
        }
        banner->hide();
    }

    visibility_changed.connect(*this, [this] { _on_visibility_changed(); });
    refresh();
}

// --- Refresh --------------------------------------------------------------------------------

std::uint64_t PurificationView::_fingerprint() const {
    // Joins the values that decide when the page is rebuilt into one text and hashes it; a change
    // in a value missing from this list causes no rebuild. The remaining construction time is not
    // in it, because _update_countdown shows it in place. The commas keep numbers apart: 1 then 23
    // differs from 12 then 3.
    std::string key = active_tab;
    key += '|';
    const auto add = [&key](std::int64_t value) {
        key += std::to_string(value);
        key += ',';
    };
    const PurificationState& p = *state;
    add(p.stage);
    add_counts(key, p.materials);
    add_counts(key, p.submitted);
    add(p.build_running());
    add(p.supplies);
    add(p.auto_pack);
    key += p.farm_worker + ',' + p.ranch_worker + ',';
    add(p.harvest_total);
    add(p.pickup_total);
    add(p.badges);
    add(p.claimed_week);
    add(p.action_active);
    add(PurificationState::week_key(clock_.now_unix(), clock_));
    key += '|';
    add(wallet->coins);
    add_counts(key, wallet->produce);
    add_counts(key, wallet->ranch_inventory);
    // Reduced to empty or not empty, so using up feed does not change the key until the last unit
    // goes. The spin count below is treated the same way.
    add(wallet->ranch_feed_units > 0);
    add(std::int64_t(wallet->ranch_animals.size()));
    key += '|';
    for (std::string_view id : BeaverDB::BEAVER_ORDER) {
        add(beavers->is_unlocked(id));
        add(beavers->loyalty(id));
    }
    add(beavers->watering_active);
    key += '|';
    add(battle->supply_ready);
    add(battle->supply_used);
    add(battle->spin_count > 0);
    add(battle->game_over);
    add(battle->victory);
    return fnv1a(key);
}

void PurificationView::refresh() {
    if (!frame_built_ || !state || !wallet || !beavers || !battle) return;
    // Runs even when the fingerprint is unchanged, so the live texts move on without a rebuild.
    _update_countdown();
    const std::uint64_t hash = _fingerprint();
    if (hash == last_refresh_hash) return;
    last_refresh_hash = hash;

    // The rebuild frees the content's nodes, so focus inside it is remembered by node name, not by
    // pointer. Focus elsewhere, on a tab button for instance, needs no care because those nodes
    // stay.
    std::string focus_name;
    if (engine::SceneTree* t = tree())
        if (engine::Node* owner = t->focus_owner(); owner && content && content->is_ancestor_of(owner))
            focus_name = owner->name();

    const std::int64_t stage = state->stage;
    if (headline) {
        char text[48];
        std::snprintf(text, sizeof text, "净水工程  %d/5", int(stage));
        headline->set_text(text);
    }
    if (stage != last_stage) {
        const std::int64_t old = last_stage;
        _change_scene_stage(old, stage);
        last_stage = stage;
    }
    const std::string builder = state->builder();
    const bool available = state->worker_available(builder, *beavers);
    const bool running = state->build_running();
    if (stage_name) {
        if (stage >= PurificationState::FINAL_STAGE) {
            stage_name->set_text("绿洲重生 · 供水已恢复");
        } else {
            const char* status = running ? (available ? "施工中" : "施工暂停") : stage == 0 ? "待勘查" : "筹备物资";
            stage_name->set_text(std::string(state->definition().name) + " · " + status);
        }
    }
    if (stage_story)
        stage_story->set_text(stage >= PurificationState::FINAL_STAGE ? "清水已接入据点，河湾正慢慢恢复生机。"
                              : stage == 0 ? "污染仍在扩散，先查清废井的状况。"
                                           : "备齐物资并安排河狸，让下一段管线接通。");
    // At stage 2 milestones 1 and 2 are done, the third is current and the rest are dim; at stage
    // 5 all five are done and none is current.
    for (int i = 0; i < 5; ++i) {
        const bool done = i < stage, current = i == stage;
        if (milestone_markers[i])
            milestone_markers[i]->set_self_modulate(done      ? Color::white()
                                                    : current ? Color::hex("#dcc89b")
                                                              : Color::hex("#626b61"));
        if (milestone_captions[i])
            milestone_captions[i]->add_color_override(
                "font_color", done ? theme::MINT : current ? theme::GOLD : Color::hex("#a0a99c"));
    }
    for (std::size_t i = 0; i < tab_buttons_.size(); ++i)
        if (tab_buttons_[i]) theme::apply_button(textures_, *tab_buttons_[i], false, TABS[i] == active_tab);

    if (content) content->free_children();
    // These three may refer to nodes that were just freed. They stay empty unless the new tab
    // content sets them, and _update_countdown skips the empty ones.
    countdown = {};
    construction_progress = {};
    clock_label = {};

    if (builder_sprite) builder_sprite->set_visible(running);
    if (hammer) hammer->set_visible(running);
    if (running) _update_builder();

    _build_tab_content();
    _update_countdown();

    if (!focus_name.empty() && content)
        if (auto* target = content->find<engine::Control>(focus_name)) {
            // The lookup by name can find nothing after a change of tab, and a button that the
            // rebuild left disabled is not given focus.
            auto* button = dynamic_cast<engine::Button*>(target);
            if (!button || !button->is_disabled()) target->grab_focus();
        }
}

// --- Live texts -----------------------------------------------------------------------------

void PurificationView::_update_countdown() {
    // Updates the live widgets in place, from process on each visible frame and from refresh. A
    // text is set only when it differs, so an unchanged label is left alone.
    if (!state || !beavers) return;
    if (clock_label) {
        const double now = clock_.now_unix();
        const std::int64_t week = PurificationState::week_key(now, clock_);
        // The inverse of week_key: week k runs from k x WEEK_SECONDS - WEEK_SHIFT up to the same
        // value for k + 1, so the start of the next week minus now is the time left.
        const double next = double(week + 1) * PurificationState::WEEK_SECONDS - PurificationState::WEEK_SHIFT;
        std::string text = "下次轮换 " + CultivationDB::format_duration(next - now) + " · 北京时间周一";
        if (clock_label->text() != text) clock_label->set_text(std::move(text));
    }
    const StationStageRecord& record = state->definition();
    const bool running = state->build_running();
    if (countdown) {
        const std::string builder = state->builder();
        const std::string name = std::string(BeaverDB::beaver(builder).name);
        // The reward text is the default. It gives way to progress while building, or to the first
        // obstacle found, checked in this order: builder still locked, builder unable to work,
        // builder busy at the farm or ranch. The obstacles are looked for only with requirements
        // met and a stage between 0 and the final one.
        std::string text(record.reward);
        if (running) {
            text = name + (state->worker_available(builder, *beavers) ? "正在施工" : "已暂停，请去城镇恢复忠心") +
                   " · " + CultivationDB::format_duration(state->construction_remaining);
        } else if (state->stage > 0 && state->stage < PurificationState::FINAL_STAGE && state->requirements_met()) {
            if (!beavers->is_unlocked(builder))
                text = "需要" + name + "施工 · 去城镇认识他";
            else if (!state->worker_available(builder, *beavers))
                text = name + "需要恢复忠心 · 去城镇送礼";
            else if (state->farm_worker == builder || state->ranch_worker == builder)
                text = "请先在派工页让" + name + "离开岗位";
        }
        if (countdown->text() != text) countdown->set_text(std::move(text));
    }
    // A stage of 200 seconds with 50 left shows 100 x (1 - 50 / 200) = 75. The check on `seconds`
    // avoids dividing by zero.
    if (construction_progress && running && record.seconds > 0)
        construction_progress->set_value(100.0 * (1.0 - state->construction_remaining / record.seconds));
}

// --- Builder --------------------------------------------------------------------------------

void PurificationView::_update_builder() {
    if (!builder_sprite || !state || !beavers) return;
    const std::string builder = state->builder();
    // Frames are built only when the builder changes: four cells of 96 x 80, side by side from the
    // sheet's top left corner.
    if (builder != builder_id) {
        builder_id = builder;
        auto frames = std::make_shared<engine::SpriteFrames>();
        frames->add_animation("default", 6.0, true);
        if (engine::TextureRef sheet = textures_.load(BeaverDB::beaver(builder).sprite))
            for (int i = 0; i < 4; ++i) frames->add_frame("default", engine::TextureRegion(sheet, Rect2(96.0f * float(i), 0, 96, 80)));
        builder_sprite->set_sprite_frames(std::move(frames));
        builder_sprite->set_animation("default");
    }
    // Plays only while the builder can work and motion is on. Otherwise process stops moving the
    // pair, so sprite and hammer are put back to rest here; without this they would freeze in
    // mid-swing.
    if (!reduced_motion && state->worker_available(builder, *beavers)) {
        builder_sprite->play("default");
    } else {
        builder_sprite->pause();
        builder_sprite->set_position(BUILDER_CENTRE);
        if (hammer) hammer->set_rotation(0);
    }
}

// --- Stage picture --------------------------------------------------------------------------

engine::TextureRegion PurificationView::_stage_image(std::int64_t stage, bool& atlas_cell) {
    // Picks the picture in order: an atlas cell cut directly, a picture already scaled for this
    // stage, then a file to load and scale. The callback tells station_texture whether a file
    // exists; with the error code a failed check counts as absent instead of throwing.
    // `atlas_cell` tells the caller which mapping the water needs.
    const std::string root = textures_.asset_root();
    const StationTexture source = PurificationState::station_texture(stage, [&root](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(engine::resolve_asset_path(root, path), ec);
    });
    atlas_cell = source.atlas_cell;
    if (source.atlas_cell)
        return textures_.region(source.path, Rect2(float(source.x), float(source.y), float(source.width),
                                                   float(source.height)));
    for (const auto& [baked_stage, texture] : baked_stages_)
        if (baked_stage == stage) return engine::TextureRegion(texture);
    engine::TextureRef image = textures_.load(source.path);
    const engine::PixelImage* pixels = image ? image->pixels() : nullptr;
    if (!pixels || pixels->width() <= 0 || pixels->height() <= 0) return engine::TextureRegion(image);
    // Scaled once to the size that covers the artwork, so every frame copies it 1:1.
    const float scale = std::max(ARTWORK_RECT.size.x / float(pixels->width()), ARTWORK_RECT.size.y / float(pixels->height()));
    // A 1280 x 960 picture has scale max(0.5, 0.5) and becomes 640 x 480. An 800 x 800 one has
    // max(0.8, 0.6) and becomes 640 x 640, whose excess height the covered stretch mode cuts off.
    engine::TextureRef baked = textures_.from_pixels(
        scaled_nearest(*pixels, Rect2(0, 0, float(pixels->width()), float(pixels->height())), scale),
        "station_stage_" + std::to_string(stage));
    baked_stages_.emplace_back(stage, baked);
    return engine::TextureRegion(baked);
}

// Puts the fade into its final state by hand, previous picture hidden and flag down, since a
// killed tween does not reach its closing callback. It may be called with no fade running.
void PurificationView::_cut_cross_fade() {
    if (stage_fade_tween) stage_fade_tween->kill();
    stage_fade_tween.reset();
    if (previous_stage_picture) previous_stage_picture->hide();
    transition_active = false;
}

// The order matters: a running fade is cut first, the shown texture is saved before it is
// replaced, and the new fade starts last, with the old picture over the new one.
void PurificationView::_change_scene_stage(std::int64_t old_stage, std::int64_t new_stage) {
    if (!stage_picture) return;
    _cut_cross_fade();
    const engine::TextureRegion shown = stage_picture->texture();
    bool atlas_cell = false;
    stage_picture->set_texture(_stage_image(new_stage, atlas_cell));
    if (water_material) {
        // An atlas cell keeps its coordinates. A picture of its own has them scaled and shifted to
        // its place in a grid of 3 columns and 2 rows: stage 4 gets the offset (1/3, 1/2).
        if (atlas_cell) {
            water_material->set_param("atlas_uv_scale", Vec2{1, 1});
            water_material->set_param("atlas_uv_offset", Vec2{0, 0});
        } else {
            water_material->set_param("atlas_uv_scale", Vec2{1.0f / 3.0f, 0.5f});
            water_material->set_param("atlas_uv_offset",
                                      Vec2{float(new_stage % 3) / 3.0f, float(new_stage / 3) / 2.0f});
        }
    }
    _update_scene_effects();

    // A negative old stage, a step back or a hidden page changes the picture without fade or
    // banner. With reduced motion the fade is skipped but the banner still appears.
    const bool reached = old_stage >= 0 && new_stage > old_stage && is_visible_in_tree();
    if (reached && !reduced_motion && previous_stage_picture) {
        previous_stage_picture->set_texture(shown);
        previous_stage_picture->set_modulate(Color::white());
        previous_stage_picture->show();
        transition_active = true;
        if (engine::SceneTree* t = tree()) {
            stage_fade_tween = t->create_tween(*this);
            stage_fade_tween->alpha(*previous_stage_picture, 0.0f, 1.15).eased(engine::Trans::Sine, engine::Ease::InOut);
            stage_fade_tween->callback([this] {
                if (previous_stage_picture) previous_stage_picture->hide();
                transition_active = false;
            });
        }
    }
    if (reached) show_completion(new_stage);
}

// --- Completion banner ----------------------------------------------------------------------

void PurificationView::show_completion(std::int64_t stage) {
    // The old tween is killed first, or its closing steps would fade and hide the new banner.
    // Stage 1 uses record 0 below, because the banner names the stage just completed and not the
    // one now beginning.
    if (banner_tween) banner_tween->kill();
    banner_tween.reset();
    if (!completion_banner || stage < 1 || stage > PurificationState::FINAL_STAGE) return;
    const StationStageRecord& record = PurificationState::STAGES[std::size_t(stage - 1)];
    if (completion_title_) completion_title_->set_text(std::string(record.name) + " · 完成");
    if (completion_reward_) completion_reward_->set_text(std::string(record.reward));
    engine::Control& banner = *completion_banner;
    banner.show();
    // Alpha and position are both set anew, as an earlier run may have left the banner
    // transparent. With motion it fades in while rising from y 452 to 428; without, it stands in
    // place at full opacity from the start. Either way it fades out after the wait.
    const bool rise = !reduced_motion;
    banner.set_modulate(rise ? Color(1, 1, 1, 0) : Color::white());
    banner.set_position(BANNER_RECT.position + Vec2{0, rise ? BANNER_DROP : 0.0f});
    engine::SceneTree* t = tree();
    if (!t) return;
    banner_tween = t->create_tween(*this);
    if (rise) {
        banner_tween->alpha(banner, 1.0f, 0.25);
        banner_tween->parallel();
        banner_tween->position_y(banner, BANNER_RECT.position.y, 0.35).eased(engine::Trans::Cubic, engine::Ease::Out);
    }
    banner_tween->wait(2.6);
    banner_tween->alpha(banner, 0.0f, 0.35);
    banner_tween->callback([this] {
        if (completion_banner) completion_banner->hide();
    });
}

// --- Effect loops ---------------------------------------------------------------------------

void PurificationView::_update_scene_effects() {
    // The old loops are freed before the new set is added, or both would show at once.
    for (auto& loop : effect_loops)
        if (loop) loop->remove_and_free();
    effect_loops.clear();
    const std::int64_t stage = state ? state->stage : 0;
    const Loop* begin = EARLY_LOOPS;
    const Loop* end = EARLY_LOOPS + std::size(EARLY_LOOPS);
    if (stage == 2) {
        begin = MIDDLE_LOOPS;
        end = MIDDLE_LOOPS + std::size(MIDDLE_LOOPS);
    } else if (stage >= 3) {
        begin = LATE_LOOPS;
        end = LATE_LOOPS + std::size(LATE_LOOPS);
    }
    for (const Loop* loop = begin; loop != end; ++loop) _add_loop(loop->water, loop->centre, loop->scale, loop->opacity);
    _update_motion();
}

void PurificationView::_add_loop(bool water, Vec2 centre, Vec2 scale, float opacity) {
    if (!effects_layer) return;
    engine::TextureRef sheet = textures_.load(EFFECTS_SHEET);
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("default", water ? 6.0 : 4.0, true);
    // Water frames lie in the first row of 64-pixel cells, pollution frames in the second. They
    // run forward and back without repeating the ends, six in total, so a water cycle lasts 1
    // second at 6 frames per second and a pollution cycle 1.5 seconds at 4.
    const float row = water ? 0.0f : 64.0f;
    for (int cell : {0, 1, 2, 3, 2, 1}) frames->add_frame("default", engine::TextureRegion(sheet, Rect2(64.0f * float(cell), row, 64, 64)));
    auto* loop = effects_layer->make_child<engine::AnimatedSprite>(water ? "WaterLoop" : "PollutionLoop");
    loop->set_sprite_frames(std::move(frames));
    loop->set_animation("default");
    loop->set_position(centre);
    loop->set_scale(scale);
    loop->set_modulate(Color(1, 1, 1, opacity));
    effect_loops.emplace_back(loop);
}

// --- Motion ---------------------------------------------------------------------------------

void PurificationView::_update_motion() {
    // Applies the motion setting and the page's visibility together to the water, the loops and
    // the builder. Call it after either changes and after new loops are made; it also ends a stage
    // fade when motion is reduced.
    const bool moving = !reduced_motion && is_visible_in_tree();
    if (water_material) water_material->set_param("moving", moving);
    for (auto& loop : effect_loops) {
        if (!loop) continue;
        if (moving)
            loop->play();
        else
            loop->pause();
    }
    if (builder_sprite && builder_sprite->sprite_frames() && builder_sprite->is_visible()) _update_builder();
    if (reduced_motion) _cut_cross_fade();
}

void PurificationView::_on_visibility_changed() {
    if (!frame_built_) return;
    // Hiding ends the banner and the stage fade, so neither carries on when the page is shown
    // again. Showing restarts the page fade from 0.4, or sets full opacity at once, which also
    // clears what an unfinished fade left behind.
    if (!is_visible()) {
        if (banner_tween) banner_tween->kill();
        banner_tween.reset();
        if (completion_banner) completion_banner->hide();
        _cut_cross_fade();
    } else {
        if (page_fade_tween) page_fade_tween->kill();
        page_fade_tween.reset();
        engine::SceneTree* t = tree();
        if (!reduced_motion && t) {
            set_modulate(Color(1, 1, 1, 0.4f));
            page_fade_tween = t->create_tween(*this);
            page_fade_tween->alpha(*this, 1.0f, 0.24);
        } else {
            set_modulate(Color::white());
        }
    }
    _update_motion();
}

void PurificationView::_toggle_motion() {
    // The new value is stored in the shared state before either signal goes out, so listeners
    // already read the new setting.
    reduced_motion = !reduced_motion;
    if (state) {
        state->reduced_motion = reduced_motion;
        state->changed.emit();
    }
    settings_changed.emit();
    if (motion_toggle) motion_toggle->set_text(reduced_motion ? "动效 静" : "动效 开");
    _update_motion();
}

// --- Tabs -----------------------------------------------------------------------------------

void PurificationView::select_tab(std::string_view id) {
    if (std::find(std::begin(TABS), std::end(TABS), id) == std::end(TABS) || id == active_tab) return;
    active_tab = std::string(id);
    sfx_requested.emit_values("ui_confirm");
    // active_tab is part of the fingerprint, so this rebuilds the content, and the fade below then
    // starts on the new widgets.
    refresh();
    if (reduced_motion || !content) return;
    if (content_fade_tween) content_fade_tween->kill();
    content_fade_tween.reset();
    if (engine::SceneTree* t = tree()) {
        content->set_modulate(Color(1, 1, 1, 0.55f));
        content_fade_tween = t->create_tween(*this);
        content_fade_tween->alpha(*content, 1.0f, 0.16);
    }
}

// --- Every frame ----------------------------------------------------------------------------

void PurificationView::process(double delta) {
    // The countdown still runs with reduced motion, while the animation clock stands still, so the
    // movement later resumes from where it stopped.
    if (!frame_built_ || !is_visible_in_tree()) return;
    _update_countdown();
    if (reduced_motion) return;
    animation_time += delta;
    if (water_material) water_material->set_param("scene_time", animation_time);
    if (builder_sprite && builder_sprite->is_visible() && state && beavers &&
        state->worker_available(state->builder(), *beavers)) {
        // Sprite and hammer share one swing of about 0.9 seconds. At wave 1 the sprite is at y 547
        // and the hammer is turned by 0.4 radians. Rounding keeps the sprite on whole pixels.
        const double wave = std::sin(7.0 * animation_time);
        builder_sprite->set_position({BUILDER_CENTRE.x, float(std::lround(BUILDER_CENTRE.y + 3.0 * wave))});
        if (hammer) hammer->set_rotation(float(0.4 * wave));
    }
}

// --- Layout self-check ----------------------------------------------------------------------

std::vector<std::string> PurificationView::text_border_issues() const {
    // Returns one message per visible, non-empty label that leaves the safe area of its panel; an
    // empty list means none was found. The panels are collected first so that a label can be
    // compared with all of them.
    std::vector<const engine::Panel*> panels;
    for_each<engine::Panel>([&panels](const engine::Panel& panel) {
        if (panel.is_visible_in_tree()) panels.push_back(&panel);
    });
    std::vector<std::string> issues;
    for_each<engine::Label>([&](const engine::Label& label) {
        if (!label.is_visible_in_tree() || label.text().empty()) return;
        const Rect2 box = label.global_rect();
        const engine::Panel* holder = nullptr;
        float holder_area = 0;
        for (const engine::Panel* panel : panels) {
            const Rect2 r = panel->global_rect();
            const float area = r.size.x * r.size.y;
            // The smallest panel that contains the label's centre counts as its holder, so a label
            // on a nested panel is measured against the inner one. With equal areas the first
            // found stays.
            if (r.has_point(box.center()) && (!holder || area < holder_area)) {
                holder = panel;
                holder_area = area;
            }
        }
        // A label outside the visible panels is not checked; the milestone captions, which lie on
        // a plain picture, are such a case.
        if (!holder) return;
        // For the 624 x 98 plaque this leaves x 18 to 606 and y 18 to 84 within it. The extra
        // tenth of a pixel below absorbs rounding in the float positions.
        const Rect2 safe = holder->global_rect().grown(-18, -18, -18, -14);
        const Rect2 bounds = safe.grown(0.1f, 0.1f, 0.1f, 0.1f);
        if (box.position.x < bounds.position.x || box.position.y < bounds.position.y || box.end().x > bounds.end().x ||
            box.end().y > bounds.end().y)
            issues.push_back(label.text() + ": " + box.to_string() + " outside " + safe.to_string());
    });
    return issues;
}

}  // namespace orvane
