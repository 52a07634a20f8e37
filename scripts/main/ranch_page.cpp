/*
 * Builds the ranch screen once as a subtree under Main and afterwards keeps its wallet-dependent
 * parts current. _build_third_scene adds the layers and stores the page in main_.third_screen
 * early, because the fence and figure helpers look up their parent there; it ends by calling
 * _refresh_ranch_scene. That refresh copies coins, feed, gate state and stock from
 * main_.cultivation into nodes that already exist, reaching some through stored references and
 * others by node name, then brings the animals and ground outputs in line. Notices stand apart
 * from this: each is a label of its own that rises, holds, fades and frees itself.
 */
#include "scripts/main/ranch_page.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/pixel_image.hpp"
#include "engine/scene/draw_context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/style_box.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/world_backdrop.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr std::string_view FENCE_DIR = "assets/ranch/environment/";
constexpr std::string_view TROUGH_PATH = "assets/ranch/environment/feed_trough.png";
constexpr std::string_view BUTCHER_SHEET = "assets/ranch/npc/butcher_idle_working.png";

// Fixed wording: the half speed it quotes for offline growth is a literal, so a change to that
// rate has to be repeated here by hand.
constexpr std::string_view BOTTOM_HINT = "点击木槽投放菜品；动物在线全速成长，离线以一半速度成长。";
// Appended to the feed count while a worker serves the ranch; the 20% is plain text and is not
// calculated here.
constexpr std::string_view WORKER_BONUS = " · 生产 +20%";

const Color CREAM = Color::hex("#fff1c8");
// Both the build and the refresh choose between these two tints by fourth_scene_unlocked, so an
// unlock shows at the next refresh.
const Color GATE_LOCKED = Color::hex("#77705a");
const Color GATE_OPEN = Color::hex("#91d8bb");

// The pen layer, in page space; every animal and ground output lives in it.
constexpr Rect2 PEN_RECT{82, 274, 556, 586};
// The grass island spans the fence ring (x 72..648, y 160..1024) with a worn edge around it.
constexpr Rect2 ISLAND_RECT{40, 128, 640, 930};
// Side of one square fence piece in pixels. The start points in _build_ranch_fence are literals
// that fit this value: a corner at x 72, six pieces from 144 to 576, a corner from 576 to 648.
// Changing this number alone opens gaps or overlaps in the ring.
constexpr int FENCE_PIECE = 72;

// Rocks in the water around the island: top-left corner and first frame. The start frames
// differ so the rocks never move in step.
struct RockSpot {
    Vec2 position;
    int start_frame;
};
// The loop that places the rocks runs to a literal 5, so table and loop have to change together.
constexpr RockSpot ROCKS[5] = {
    {{-8, 280}, 1}, {{648, 420}, 5}, {{-10, 760}, 9}, {{650, 1000}, 13}, {{30, 1150}, 3}};
// A 64 px frame becomes 73.6 px wide, so the rock at x -8 ends at 65.6, short of the fence that
// starts at 72.
constexpr float ROCK_SCALE = 1.15f;

// The produce heap in the trough: one picture per crop, in this order, slightly tilted.
constexpr std::array<std::string_view, 8> HEAP_CROPS = {"carrot", "potato", "cabbage", "onion",
                                                       "beet",   "pumpkin", "pepper", "corn"};
struct HeapSpot {
    Vec2 position;
    float degrees;
};
// Offsets inside the 160 by 56 contents box: before tilting, the last picture spans x 124 to 158
// and the lowest ones y 14 to 48. Entry i belongs to HEAP_CROPS[i], so the two tables need the
// same length.
constexpr HeapSpot HEAP[8] = {{{0, 14}, -14}, {{18, 4}, 9},  {{36, 12}, -6}, {{54, 2}, 12},
                              {{72, 12}, -10}, {{90, 4}, 7}, {{108, 14}, -4}, {{124, 6}, 15}};
constexpr float HEAP_PICTURE = 34;

constexpr Vec2 NOTICE_START{130, 1002};
constexpr Vec2 NOTICE_SIZE{460, 54};
// With a height of 54 the notice rests at y 970 to 1024, level with the fence's lower edge and
// clear of the bottom hint, which starts at 1036.
constexpr float NOTICE_RISE_TO = 970;
constexpr double NOTICE_RISE_SECONDS = 0.24;
// With the rise and the fade, a notice lives 0.24 + 1.5 + 0.28 = 2.02 seconds.
constexpr double NOTICE_HOLD_SECONDS = 1.5;
constexpr double NOTICE_FADE_SECONDS = 0.28;

// Returns an owned string. The callers pass it straight on as a string_view, which stays valid
// because the temporary lasts until the call has finished.
std::string fence_path(std::string_view file) { return std::string(FENCE_DIR) + std::string(file); }

}  // namespace

long long shown_feed_units(double units) {
    // This test has to come first: NaN passes through std::clamp unchanged, and converting it to
    // an integer is undefined. Infinity also gives 0 here, not the cap.
    if (!std::isfinite(units)) return 0;
    // 12.9 shows as 12; -0.5 floors to -1 and is then raised to 0.
    return static_cast<long long>(std::clamp(std::floor(units), 0.0, double(CultivationState::MAX_WHOLE)));
}

// Keeps references, so main and textures must outlive this object. No node is made here; the tree
// waits for _build_third_scene.
RanchPage::RanchPage(Main& main, engine::TextureCache& textures) : main_(main), textures_(textures), styles_(textures) {}
RanchPage::~RanchPage() = default;

// --- Tree --------------------------------------------------------------------------------------

void RanchPage::_build_third_scene() {
    Main& m = main_;
    // third_screen doubles as the "already built" mark, so a second call adds nothing. The wallet
    // is needed at once for the header's coins and the gate's tint.
    if (m.third_screen || !m.cultivation) return;
    auto* page = m.add_child(std::make_unique<engine::Control>("RanchScene"));
    page->set_rect(Rect2(Main::VIEW_WIDTH, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    // Some rocks start at x -8 and -10; clipping cuts them at the page edge so they don't reach
    // into the neighbouring page.
    page->set_clip_contents(true);
    page->set_mouse_filter(engine::MouseFilter::Stop);
    // Must be set before the fence and the two figures are added: their helpers return null
    // without it, and the figure buttons are used below without a check.
    m.third_screen = page;

    // 1-2: water, then the island.
    // The water untinted: one baked strip.
    auto* water = page->add_child(
        std::make_unique<TiledWater>(textures_, WATER_PATH, "RanchWater", std::vector<Color>{Color::white()}));
    water->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    ignore_mouse(water);
    ignore_mouse(page->add_child(
        std::make_unique<IslandGrass>(textures_, GRASS_TILES_PATH, Rect2(0, 0, 192, 192), ISLAND_RECT, "RanchGrass")));

    // 3: the rocks.
    if (m.page_kit) {
        for (int i = 0; i < 5; ++i) {
            auto rock = m.page_kit->_animated_sheet_sprite(ROCKS_PATH, {64, 64}, 16, 7.0, ROCKS[i].start_frame);
            rock->set_name("RanchWaterRock" + std::to_string(i));
            // The positions in ROCKS are top-left corners, so centring has to be off.
            rock->set_centered(false);
            rock->set_position(ROCKS[i].position);
            rock->set_scale({ROCK_SCALE, ROCK_SCALE});
            page->add_child(std::move(rock));
        }
    }

    // 4: the fence.
    _build_ranch_fence();

    // 5: the header.
    const WorldHeader header =
        build_world_header(*page, styles_, textures_, {"Ranch", "← 建设", "牧场", 112, 32, 64, 6}, m.cultivation->coins);
    // Above the two figures at 15 and below the notices at 90.
    header.panel->set_z_index(20);
    header.back->pressed.connect(m, [&m] { m._return_to_farm(); });
    // The header got the coin amount once, at build; later amounts reach it through this reference
    // in _refresh_ranch_scene.
    m.ranch_coin_label = header.coins;
    engine::HBox* row = header.row;

    auto* bag = row->add_child(std::make_unique<engine::Button>("牧场背包", "RanchBackpackButton"));
    styles_._style_button(*bag, Color::white(), Color::white(), 15);
    bag->set_custom_minimum_size({118, 56});
    bag->pressed.connect(m, [this] { _show_ranch_backpack(); });
    ranch_backpack_button = bag;
    auto* gate = row->add_child(std::make_unique<engine::Button>("净水工程", "FourthSceneButton"));
    styles_._style_button(*gate, m.cultivation->fourth_scene_unlocked ? GATE_OPEN : GATE_LOCKED, Color::white(), 15);
    gate->set_custom_minimum_size({118, 56});
    gate->pressed.connect(m, [&m] { m._show_fourth_scene_unlock(); });

    // 6: quick feed, at the bottom.
    auto* quick = page->add_child(std::make_unique<engine::Button>("一键添加饲料 · 10个", "RanchQuickFeed"));
    // The 10 in the caption is a literal that mirrors QUICK_FEED_LIMIT in ranch_page_actions.cpp;
    // change them together.
    styles_._style_button(*quick, Color::hex("#b5d68c"), Color::white(), 20);
    quick->set_rect(Rect2(150, 1128, 420, 66));
    quick->pressed.connect(m, [this] { _quick_add_ranch_feed(); });

    // 7: the trough with its heap and count, over the pen's top edge.
    auto* trough = page->add_child(std::make_unique<engine::Button>("", "RanchFeedTrough"));
    clear_button_box(*trough);
    trough->set_focus_mode(engine::FocusMode::None);
    // One button covers picture, heap and count, so a press on any of them opens the picker; its
    // children ignore the mouse for that reason. It reaches down to y 330, while the pen starts at
    // 274.
    trough->set_rect(Rect2(240, 190, 240, 140));
    trough->pressed.connect(m, [this] { _show_ranch_feed_picker(); });
    auto* trough_picture = trough->add_child(
        std::make_unique<engine::TextureRect>(engine::TextureRegion(textures_.load(TROUGH_PATH)), "RanchTroughPicture"));
    trough_picture->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    trough_picture->set_texture_filter(engine::TextureFilter::Nearest);
    trough_picture->set_rect(Rect2(40, 0, 160, 96));
    ignore_mouse(trough_picture);
    auto* contents = trough->add_child(std::make_unique<engine::Control>("RanchFeedContents"));
    contents->set_rect(Rect2(45, 22, 160, 56));
    ignore_mouse(contents);
    for (std::size_t i = 0; i < HEAP_CROPS.size(); ++i) {
        const std::string crop(HEAP_CROPS[i]);
        auto* crop_picture = contents->add_child(std::make_unique<engine::TextureRect>(
            engine::TextureRegion(textures_.load(CultivationDB::texture_path(crop, "produce"))), "FeedCrop_" + crop));
        crop_picture->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        crop_picture->set_texture_filter(engine::TextureFilter::Nearest);
        crop_picture->set_rect(Rect2(HEAP[i].position, {HEAP_PICTURE, HEAP_PICTURE}));
        // Rotation turns about the pivot, here the middle at (17, 17), so each picture tilts in
        // place instead of swinging around its corner.
        crop_picture->set_pivot({HEAP_PICTURE / 2, HEAP_PICTURE / 2});
        crop_picture->set_rotation(HEAP[i].degrees * 3.14159265f / 180.0f);
        ignore_mouse(crop_picture);
    }
    // The refresh shows or hides the whole heap through this one parent.
    ranch_feed_contents = contents;
    auto feed = StyleHelpers::_label("饲料 0", 15, CREAM);
    feed->set_name("RanchFeedLabel");
    feed->set_h_align(engine::HAlign::Center);
    feed->set_v_align(engine::VAlign::Center);
    feed->set_background(styles_._pixel_panel_style(Color::hex("#6b5436"), 20));
    feed->set_rect(Rect2(0, 92, 240, 46));
    ranch_feed_label = ignore_mouse(trough->add_child(std::move(feed)));

    // 8: the pen.
    auto* pen = page->add_child(std::make_unique<engine::Control>("RanchAnimalLayer"));
    pen->set_rect(PEN_RECT);
    // The pen lies across the trough's lower 56 px, so it must let the mouse through or the count
    // would stop taking presses.
    ranch_animal_layer = ignore_mouse(pen);

    // 9: the butcher and the merchant in the fence's lower right corner, under the pen's range.
    engine::Button* butcher = _ranch_npc_button("RanchButcher", BUTCHER_SHEET, {32, 32}, 0, 8, 6.0, 3.0f, {50, 52},
                                                {364, 848}, "屠夫委托");
    butcher->pressed.connect(m, [this] { _show_ranch_butcher(); });
    engine::Button* merchant = _ranch_npc_button("RanchMerchant", MERCHANT_SHEET, {80, 80}, 1, 6, 4.0, 1.7f,
                                                 {50, 44}, {470, 846}, "购买动物");
    merchant->pressed.connect(m, [this] { _show_ranch_merchant(); });

    // 10: the hint under the fence.
    auto hint = StyleHelpers::_label(std::string(BOTTOM_HINT), 15, CREAM);
    hint->set_name("RanchBottomHint");
    hint->set_h_align(engine::HAlign::Center);
    hint->set_v_align(engine::VAlign::Center);
    hint->set_wrap(true);
    hint->set_line_spacing(2);
    hint->set_background(styles_._pixel_panel_style(Color::hex("#4e6b4a"), 20));
    hint->set_rect(Rect2(60, 1036, 600, 80));
    ignore_mouse(page->add_child(std::move(hint)));

    // Comes last because the refresh does nothing until ranch_animal_layer is set, and it fills in
    // the feed count, heap and quick feed state that were left at defaults above.
    _refresh_ranch_scene();
}

void RanchPage::_build_ranch_fence() {
    const Vec2 piece{float(FENCE_PIECE), float(FENCE_PIECE)};
    for (int i = 0; i < 6; ++i) {
        // The sixth piece starts at 144 + 72 * 5 = 504 and ends at 576, exactly where the right
        // corner begins.
        const float x = float(144 + FENCE_PIECE * i);
        _add_ranch_environment_sprite(fence_path("fence_horizontal.png"), {x, 160}, piece,
                                      "RanchFenceTop" + std::to_string(i));
        _add_ranch_environment_sprite(fence_path("fence_horizontal.png"), {x, 952}, piece,
                                      "RanchFenceBottom" + std::to_string(i));
    }
    for (int i = 0; i < 10; ++i) {
        // The tenth piece starts at 232 + 72 * 9 = 880 and ends at 952, the top of the lower
        // corners.
        const float y = float(232 + FENCE_PIECE * i);
        _add_ranch_environment_sprite(fence_path("fence_vertical.png"), {72, y}, piece,
                                      "RanchFenceLeft" + std::to_string(i));
        _add_ranch_environment_sprite(fence_path("fence_vertical_right.png"), {576, y}, piece,
                                      "RanchFenceRight" + std::to_string(i));
    }
    _add_ranch_environment_sprite(fence_path("fence_corner_tl.png"), {72, 160}, piece, "RanchFenceCornerTL");
    _add_ranch_environment_sprite(fence_path("fence_corner_tr.png"), {576, 160}, piece, "RanchFenceCornerTR");
    _add_ranch_environment_sprite(fence_path("fence_corner_bl.png"), {72, 952}, piece, "RanchFenceCornerBL");
    _add_ranch_environment_sprite(fence_path("fence_corner_br.png"), {576, 952}, piece, "RanchFenceCornerBR");
}

engine::TextureRect* RanchPage::_add_ranch_environment_sprite(std::string_view path, Vec2 position, Vec2 size,
                                                              const std::string& node_name) {
    engine::Control* page = main_.third_screen.get();
    // Nothing is loaded or added before the page exists; callers that use the result must expect
    // null.
    if (!page) return nullptr;
    auto* picture = page->add_child(
        std::make_unique<engine::TextureRect>(engine::TextureRegion(textures_.load(path)), node_name));
    // Scale fills the given rectangle whatever the picture's own size, which keeps neighbouring
    // pieces flush.
    picture->set_stretch_mode(engine::StretchMode::Scale);
    picture->set_texture_filter(engine::TextureFilter::Nearest);
    picture->set_rect(Rect2(position, size));
    return ignore_mouse(picture);
}

engine::Button* RanchPage::_ranch_npc_button(const std::string& node_name, std::string_view path, Vec2 frame_size,
                                             int row, int frame_count, double fps, float display_scale,
                                             Vec2 sprite_position, Vec2 position, const std::string& tooltip) {
    engine::Control* page = main_.third_screen.get();
    if (!page) return nullptr;
    auto* button = page->add_child(std::make_unique<engine::Button>("", node_name));
    // The press area is a fixed 100 by 100, independent of the figure. The merchant's 80 px frame
    // at 1.7 is 136 px wide and overhangs it, while the butcher's 32 px frame at 3.0 is 96 px.
    button->set_rect(Rect2(position, {100, 100}));
    // The figures reach above the pen's lower edge at y 860, so the raised index draws them over
    // animals there.
    button->set_z_index(15);
    button->set_focus_mode(engine::FocusMode::None);
    button->set_tooltip_text(tooltip);
    // hover_pressed too, so no theme box shows while the figure is held under the pointer.
    for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"})
        button->set_style(state, std::make_shared<engine::StyleBoxEmpty>());
    if (main_.page_kit) {
        auto sprite = main_.page_kit->_npc_sheet_sprite(path, frame_size, row, frame_count, fps);
        sprite->set_name(node_name + "Animation");
        sprite->set_centered(true);
        sprite->set_position(sprite_position);
        sprite->set_scale({display_scale, display_scale});
        button->add_child(std::move(sprite));
    }
    return button;
}

// --- Refresh -----------------------------------------------------------------------------------

void RanchPage::_refresh_ranch_scene() {
    Main& m = main_;
    engine::Control* page = m.third_screen.get();
    // Makes early calls harmless: ranch_animal_layer stays empty until the build has reached the
    // pen.
    if (!ranch_animal_layer || !page || !m.cultivation) return;
    CultivationState& wallet = *m.cultivation;

    m._refresh_coin_displays();
    if (engine::Label* coins = m.ranch_coin_label.get()) coins->set_text(std::to_string(wallet.coins));

    // Found by node name, like the quick feed button below; renaming either in the build would
    // silently stop its updates.
    if (auto* gate = page->find<engine::Button>("FourthSceneButton"))
        styles_._style_button(*gate, wallet.fourth_scene_unlocked ? GATE_OPEN : GATE_LOCKED, Color::white(), 15);

    if (auto* quick = page->find<engine::Button>("RanchQuickFeed")) {
        // Adds up the known crops only, and a crop without an entry counts as 0. Actions that
        // spend produce refresh the page, so the button greys out with the last piece.
        std::int64_t produce = 0;
        for (std::string_view crop : CultivationDB::CROP_IDS) {
            const auto found = wallet.produce.find(crop);
            if (found != wallet.produce.end()) produce += found->second;
        }
        quick->set_disabled(produce <= 0);
    }

    if (engine::Label* feed = ranch_feed_label.get()) {
        std::string text = "饲料 " + std::to_string(shown_feed_units(wallet.ranch_feed_units));
        // Both systems must exist before the worker is asked about, and the suffix needs stage 3
        // or higher as well as an available worker.
        const bool boosted = m.purification && m.beaver_state && m.purification->stage >= 3 &&
                             m.purification->worker_available(m.purification->ranch_worker, *m.beaver_state);
        if (boosted) text += WORKER_BONUS;
        feed->set_text(text);
    }

    // Tests the raw amount, not the floored count: at 0.4 units the label reads 0 but the heap
    // still shows.
    if (engine::Control* contents = ranch_feed_contents.get()) contents->set_visible(wallet.ranch_feed_units > 0.0);

    _sync_ranch_animals();
    _refresh_ranch_ground_outputs();
}

// --- Notices -----------------------------------------------------------------------------------

void RanchPage::_show_ranch_notice(const std::string& message, Color color) {
    engine::Control* page = main_.third_screen.get();
    if (!page) return;
    auto notice = StyleHelpers::_label(message, 16, color);
    notice->set_name("RanchNotice");
    notice->set_h_align(engine::HAlign::Center);
    notice->set_v_align(engine::VAlign::Center);
    notice->set_background(styles_._pixel_panel_style(Color::hex("#2f4a3c"), 20));
    notice->set_rect(Rect2(NOTICE_START, NOTICE_SIZE));
    // Highest index on this page, so header and figures don't cover the message.
    notice->set_z_index(90);
    engine::Label* placed = ignore_mouse(page->add_child(std::move(notice)));

    engine::SceneTree* tree = main_.tree();
    if (!tree) return;
    // Bound to the label: each notice runs on its own timeline and dies with its label.
    engine::TweenRef tween = tree->create_tween(*placed);
    // Back easing overshoots the target slightly before it settles at 970.
    tween->position_y(*placed, NOTICE_RISE_TO, NOTICE_RISE_SECONDS).eased(engine::Trans::Back, engine::Ease::Out);
    tween->wait(NOTICE_HOLD_SECONDS);
    tween->alpha(*placed, 0.0f, NOTICE_FADE_SECONDS);
    // The callback holds a node reference instead of the raw pointer, so a label that went away
    // earlier reads as null and is not freed twice.
    engine::NodeRef<engine::Label> ref(placed);
    tween->callback([ref] {
        if (engine::Label* label = ref.get()) label->remove_and_free();
    });
}

}  // namespace orvane
