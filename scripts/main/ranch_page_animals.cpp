// The ranch animals on the page: one animated sprite per animal of the wallet, resting with a
// slight breath, wandering between random points of the pen and pushed apart when they crowd;
// a small bar under each follows its growth or production, and a press opens a detail dialog
// that follows the animal live. Positions on screen belong to the page: the record's place only
// decides where a sprite is first put. Every random draw comes from the wallet's generator, so
// the saved generator state moves with them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/ranch_db.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// A full turn in radians: new sprites draw their breathing phase between 0 and this.
constexpr double TAU = 6.283185307179586;

// A record's normalised place maps onto this area of the pen layer.
constexpr double PEN_ORIGIN_X = 40.0, PEN_ORIGIN_Y = 60.0;
// A place of 0.5, 0.5 lands on 40 + 476 * 0.5 = 278 and 60 + 450 * 0.5 = 285. The edges of the
// range can fall just outside the bounds below (x = 0 gives 40, x = 1 gives 516), so a mapped
// point still has to pass through clamped_to_pen.
constexpr double PEN_SPAN_X = 476.0, PEN_SPAN_Y = 450.0;
// Every sprite stays inside these bounds; random points are drawn from the inner range.
constexpr double BOUND_LEFT = 44.0, BOUND_RIGHT = 512.0, BOUND_TOP = 64.0, BOUND_BOTTOM = 526.0;
// The inner range lies 8 units inside the bounds on each side, so a drawn point needs no clamping.
constexpr double DRAW_LEFT = 52.0, DRAW_RIGHT = 504.0, DRAW_TOP = 72.0, DRAW_BOTTOM = 518.0;
// A new place is sought this far from the others; closer sprites than PUSH_DISTANCE are pushed.
constexpr double PLACE_CLEARANCE = 76.0;
// Kept 4 below PLACE_CLEARANCE, so a place that passed the clearance check is not pushed at once.
// Raising it above that value would make fresh places shift straight away.
constexpr double PUSH_DISTANCE = 72.0;
// Two sprites this close give no usable direction to push along, and the push divides by their
// distance.
constexpr double SAME_POINT = 0.01;
// Caps the search for a free place, so a full pen cannot keep the loop running.
constexpr int PLACEMENT_CHECKS = 18;
// A walk ends within this distance of its target; a target already this near is replaced by a new
// one.
constexpr double ARRIVAL_DISTANCE = 4.0;
// Units per second, for a sprite that carries no "speed" meta; sprites placed by
// _sync_ranch_animals draw their own between 18 and 28.
constexpr double DEFAULT_SPEED = 22.0;
// A share of the sprite's height: the breath moves it between 0.975 and 1.025 of its base scale.
constexpr double BREATH_DEPTH = 0.025;
// Radians per second, so one breath lasts about 6.283 / 3.2 = 1.96 seconds.
constexpr double BREATH_RATE = 3.2;
// Depth is y / 8 rounded. With y at most 526 it reaches 66, so this cap leaves room to spare.
constexpr int MAX_DEPTH = 80;

// These sizes are meant as seen on screen; they are divided by the sprite's scale before use,
// because children are scaled with it.
constexpr float HIT_SIZE = 64.0f;
// Half the bar's width to the left centres it; its top edge sits 35 below the sprite's centre,
// just under the hit area, which ends at 32.
constexpr Vec2 BAR_OFFSET{-26.0f, 35.0f};
constexpr Vec2 BAR_SIZE{52.0f, 7.0f};

const Color BAR_GROUND = Color::hex("#1d3d3d");
const Color BAR_BORDER = Color::hex("#0c2123");
const Color DETAIL_INK = Color::hex("#d7e5d7");
const Color CHICK_COLOR = Color::hex("#e4c85f");

// How one type's sheet is cut and shown. Frames run along a row from column 0, each one "frame" in
// size, so a frame's corner is its column and row times that size.
struct SheetLayout {
    std::string_view type;
    Vec2 frame;
    int idle_frames;
    int walk_row_offset;  // the walk row less the idle row
    int walk_frames;
    float scale;
};

// The idle row of a chicken comes from its variant; every other type idles in row 0.
constexpr SheetLayout SHEETS[] = {
    {"chick", {32, 32}, 1, 0, 4, 1.75f},
    {"chicken", {32, 32}, 1, 0, 4, 2.0f},
    {"cow", {32, 32}, 1, 0, 5, 2.0f},
    {"pig", {32, 32}, 1, 0, 4, 2.0f},
    {"sheep", {128, 128}, 8, 1, 6, 1.4f},
};
// A type outside the table: the chick's sheet (RanchDB's fallback), both animations in row 0.
constexpr SheetLayout FALLBACK_SHEET = {"", {32, 32}, 1, 0, 4, 2.0f};

// A record without a type reads as a chick.
std::string_view animal_type_of(const RanchAnimal& animal) {
    // The view points into the record's own string or at a literal, so it must not outlive the
    // record.
    return animal.type.empty() ? std::string_view("chick") : std::string_view(animal.type);
}

// The returned reference points at a constant table entry and stays valid for the whole run.
const SheetLayout& sheet_of(std::string_view type) {
    for (const SheetLayout& layout : SHEETS)
        if (layout.type == type) return layout;
    return FALLBACK_SHEET;
}

// Counted in rows of the sheet. An empty or unknown chicken variant falls to row 4, and variants
// that share a row also share their cached frames.
int idle_row_of(std::string_view type, std::string_view variant) {
    if (type != "chicken") return 0;
    if (variant == "black") return 0;
    if (variant == "golden") return 8;
    return 4;
}

// Shown numbers round halves away from zero (printf would round them to even).
double shown(double value, int decimals) {
    // shown(2.5, 0) gives 3, where printf alone would print 2; with one decimal, 62.25 becomes
    // 622.5, then 623, then 62.3.
    const double scale = decimals == 0 ? 1.0 : std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Takes exactly one draw per call, so adding, dropping or reordering calls changes the generator
// state that is saved.
double uniform(engine::Rng& rng, double low, double high) { return low + (high - low) * rng.randf(); }

// Clamps in double and narrows afterwards; the bounds are whole numbers that a float holds
// exactly, so the result cannot slip past them.
Vec2 clamped_to_pen(Vec2 point) {
    return {float(std::clamp(double(point.x), BOUND_LEFT, BOUND_RIGHT)),
            float(std::clamp(double(point.y), BOUND_TOP, BOUND_BOTTOM))};
}

// x first, then y: the saved generator state depends on the draw order.
Vec2 random_pen_point(engine::Rng& rng) {
    const double x = uniform(rng, DRAW_LEFT, DRAW_RIGHT);
    const double y = uniform(rng, DRAW_TOP, DRAW_BOTTOM);
    return {float(x), float(y)};
}

double distance(Vec2 a, Vec2 b) { return std::hypot(double(a.x) - double(b.x), double(a.y) - double(b.y)); }

// Treats a sprite waiting to be freed like one already gone. _sync_ranch_animals then builds a new
// one instead of updating a sprite about to vanish.
engine::AnimatedSprite* live(const engine::NodeRef<engine::AnimatedSprite>& ref) {
    engine::AnimatedSprite* sprite = ref.get();
    return sprite && !sprite->is_queued_for_deletion() ? sprite : nullptr;
}

// Runs for every sprite on each pass, so play is called only when the animation differs or has
// stopped.
void play_unless_playing(engine::AnimatedSprite& sprite, std::string_view animation) {
    if (sprite.animation() != animation || !sprite.is_playing()) sprite.play(animation);
}

// The pattern must take two floating-point values and then one string, in that order, since
// snprintf cannot check a pattern passed at run time. The result is cut at 255 bytes.
std::string format_line(const char* pattern, double first, double second, const std::string& status) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, first, second, status.c_str());
    return text;
}

}  // namespace

// --- Records and pictures ----------------------------------------------------------------------

const RanchAnimal* RanchPage::_ranch_animal_record(std::string_view animal_id) const {
    // An empty id finds nothing, even if a record has an empty id too. The result points into the
    // wallet's list, so use it at once and do not keep it across changes to that list; with
    // duplicate ids the first record wins.
    if (!main_.cultivation || animal_id.empty()) return nullptr;
    for (const RanchAnimal& animal : main_.cultivation->ranch_animals)
        if (animal.id == animal_id) return &animal;
    return nullptr;
}

// Hands out a copy, so the caller may keep it; an unknown id gives a default record rather than an
// error.
RanchAnimal RanchPage::_find_ranch_animal(const std::string& animal_id) const {
    const RanchAnimal* found = _ranch_animal_record(animal_id);
    return found ? *found : RanchAnimal{};
}

// Cuts a single still picture from the sheet, apart from the animation frames. For most types it
// is the first cell of the idle row: a golden chicken is taken from y = 8 * 32 = 256.
engine::TextureRegion RanchPage::_ranch_animal_preview_texture(std::string_view type, std::string_view variant) {
    if (type.empty()) type = "chick";
    const std::string_view path = RanchDB::animal(type).sprite;
    // A sheep's cell is 128 wide; only its middle, from 32 to 96 both ways, is taken.
    if (type == "sheep") return textures_.region(path, Rect2(32, 32, 64, 64));
    return textures_.region(path, Rect2(0, float(idle_row_of(type, variant)) * 32.0f, 32, 32));
}

// Builds the animations once per type and idle row and shares them afterwards. The key is like
// "chicken:8"; the variant itself is left out, because it matters only through the row. As sprites
// share the result, a change to it would show on all of them.
engine::SpriteFramesRef RanchPage::_ranch_animal_frames(std::string_view type, std::string_view variant) {
    const int row = idle_row_of(type, variant);
    const std::string key = std::string(type) + ":" + std::to_string(row);
    for (const auto& [cached_key, frames] : ranch_animal_frames_)
        if (cached_key == key) return frames;

    const SheetLayout& layout = sheet_of(type);
    const engine::TextureRef sheet = textures_.load(RanchDB::animal(type).sprite);
    auto frames = std::make_shared<engine::SpriteFrames>();
    // Appends count frames from one row, left to right. For the sheep, walk frame 2 is cut at x =
    // 2 * 128 = 256, y = 1 * 128 = 128.
    auto add = [&](const char* name, double fps, int frame_row, int count) {
        frames->add_animation(name, fps, true);
        for (int i = 0; i < count; ++i)
            frames->add_frame(name, engine::TextureRegion(sheet, Rect2(float(i) * layout.frame.x,
                                                                       float(frame_row) * layout.frame.y,
                                                                       layout.frame.x, layout.frame.y)));
    };
    add("idle", 1.0, row, layout.idle_frames);
    // With a row offset of 0 both animations read the same row, and the single idle frame is also
    // the first walking frame. At 5 frames a second, a four-frame walk takes 0.8 seconds.
    add("walk", 5.0, row + layout.walk_row_offset, layout.walk_frames);
    ranch_animal_frames_.emplace_back(key, frames);
    return frames;
}

// --- Sprites and bars --------------------------------------------------------------------------

std::unique_ptr<engine::ProgressBar> RanchPage::_make_ranch_progress_bar() {
    auto bar = std::make_unique<engine::ProgressBar>();
    bar->set_min_value(0);
    // The bar counts in percent, so callers multiply the ratio by 100.
    bar->set_max_value(100);
    bar->set_show_percentage(false);
    auto ground = std::make_shared<engine::StyleBoxFlat>(BAR_GROUND);
    ground->set_border_width_all(1);
    ground->set_border_color(BAR_BORDER);
    ground->set_corner_radius_all(4);
    bar->set_background_style(std::move(ground));
    // A fill of its own per bar: each bar takes its animal's colour.
    auto fill = std::make_shared<engine::StyleBoxFlat>(CHICK_COLOR);
    fill->set_corner_radius_all(4);
    bar->set_fill_style(std::move(fill));
    return bar;
}

// Returns a sprite that belongs to no parent yet and has no position, target or rest time;
// _sync_ranch_animals sets those, either drawn afresh or copied from the sprite it replaces.
std::unique_ptr<engine::AnimatedSprite> RanchPage::_make_ranch_animal_sprite(const RanchAnimal& animal) {
    const std::string_view type = animal_type_of(animal);
    const SheetLayout& layout = sheet_of(type);
    const float scale = layout.scale;

    auto sprite = std::make_unique<engine::AnimatedSprite>("RanchAnimal_" + animal.id);
    sprite->set_sprite_frames(_ranch_animal_frames(type, animal.variant));
    sprite->set_texture_filter(engine::TextureFilter::Nearest);
    sprite->set_centered(true);
    sprite->play("idle");
    sprite->set_scale({scale, scale});
    // The type and variant are stored to be compared with the record later; a difference makes
    // _sync_ranch_animals build a new sprite. The type is stored after the empty-to-chick rule,
    // and the comparison uses the same rule.
    sprite->set_meta("animal_type", std::string(type));
    sprite->set_meta("variant", animal.variant);
    // Breathing overwrites the sprite's scale, so the true one is kept here for
    // _process_ranch_animals to start from.
    sprite->set_meta("base_scale", double(scale));

    // Children of the sprite are scaled with it: their offsets and sizes are divided by its
    // scale, so every type gets the same area and bar on screen.
    if (!animal.id.empty()) {
        // An invisible button catches the press. An animal without an id gets none, as the detail
        // dialog could not look it up.
        auto hit = std::make_unique<engine::Button>("", "AnimalHitButton");
        for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"})
            hit->set_style(state, std::make_shared<engine::StyleBoxEmpty>());
        hit->set_focus_mode(engine::FocusMode::None);
        hit->set_cursor_shape(engine::CursorShape::PointingHand);
        // At scale 2 this is a 32 by 32 square from -16, -16, which shows as 64 by 64 around the
        // centre.
        hit->set_rect(Rect2(-HIT_SIZE / 2 / scale, -HIT_SIZE / 2 / scale, HIT_SIZE / scale, HIT_SIZE / scale));
        // The handler keeps its own copy of the id, since the record passed in may have moved or
        // gone by the time of the press.
        const std::string animal_id = animal.id;
        engine::Button* button = sprite->add_child(std::move(hit));
        button->pressed.connect(*button, [this, animal_id] { _show_ranch_animal_detail(animal_id); });
    }

    std::unique_ptr<engine::ProgressBar> bar = _make_ranch_progress_bar();
    bar->set_name("AnimalProgress");
    bar->set_rect(Rect2(BAR_OFFSET / scale, BAR_SIZE / scale));
    bar->set_z_index(2);
    bar->set_mouse_filter(engine::MouseFilter::Ignore);
    sprite->add_child(std::move(bar));

    // Sets value and colour now, so the bar is right before the sprite joins the scene.
    _update_ranch_animal_progress(sprite.get(), animal);
    return sprite;
}

void RanchPage::_update_ranch_animal_progress(engine::AnimatedSprite* sprite, const RanchAnimal& animal) {
    if (!sprite) return;
    auto* bar = sprite->find<engine::ProgressBar>("AnimalProgress", false);
    if (!bar) return;
    const AnimalProgressInfo info = _ranch_animal_progress_info(animal);
    bar->set_value(info.ratio * 100.0);
    // The style is changed in place. That is sound only because _make_ranch_progress_bar gives
    // each bar its own fill; a shared one would recolour other animals too.
    if (auto* fill = dynamic_cast<engine::StyleBoxFlat*>(bar->style_override("fill").get())) {
        if (fill->fill() != info.color) fill->set_fill(info.color);
    }
}

// The one source of title, colour, text and ratio for both the small bars and the dialog, so the
// two agree. It only reads the record, and each branch clamps its values first, so the text and
// the bar stay in range.
RanchPage::AnimalProgressInfo RanchPage::_ranch_animal_progress_info(const RanchAnimal& animal) const {
    AnimalProgressInfo info;
    // Lack of feed changes only the text here, not the ratio. Without a wallet the animal counts
    // as unfed.
    const bool fed = main_.cultivation && main_.cultivation->ranch_feed_units > 0.0;
    // Begins with a line break, so the patterns can put %s straight after the numbers and gain an
    // extra line only when feed is short.
    const std::string status = fed ? "" : "\n状态：饲料不足，进度暂停";
    const std::string_view type = animal_type_of(animal);
    double ratio = 0.0;

    if (type == "chick") {
        const double age = std::clamp(animal.age, 0.0, RanchDB::CHICK_GROW_SECONDS);
        ratio = age / RanchDB::CHICK_GROW_SECONDS;
        info.title = "小鸡成长";
        info.color = CHICK_COLOR;
        info.details = format_line("成长进度：%.0f / %.0f 秒%s\n进度满后随机长成白鸡、黑鸡或黄鸡。", shown(age, 0),
                                   RanchDB::CHICK_GROW_SECONDS, status);
    } else if (type == "chicken") {
        const double progress = std::clamp(animal.progress, 0.0, RanchDB::CHICKEN_PRODUCE_SECONDS);
        ratio = progress / RanchDB::CHICKEN_PRODUCE_SECONDS;
        info.title = std::string(RanchDB::chicken_name(animal.variant)) + "产蛋";
        info.color = Color::hex("#f0d868");
        const std::string egg(RanchDB::item(RanchDB::chicken_egg(animal.variant)).name);
        info.details = format_line("产蛋进度：%.0f / %.0f 秒%s\n进度满后产出1枚", shown(progress, 0),
                                   RanchDB::CHICKEN_PRODUCE_SECONDS, status) +
                       egg + "。";
    } else if (type == "cow") {
        const double progress = std::clamp(animal.progress, 0.0, RanchDB::COW_PRODUCE_SECONDS);
        ratio = progress / RanchDB::COW_PRODUCE_SECONDS;
        info.title = "奶牛产奶";
        info.color = Color::hex("#8ed9d2");
        info.details = format_line("产奶进度：%.0f / %.0f 秒%s\n进度满后产出1份牛奶。", shown(progress, 0),
                                   RanchDB::COW_PRODUCE_SECONDS, status);
    } else if (type == "sheep") {
        const double progress = std::clamp(animal.progress, 0.0, RanchDB::SHEEP_PRODUCE_SECONDS);
        ratio = progress / RanchDB::SHEEP_PRODUCE_SECONDS;
        info.title = "绵羊产毛";
        info.color = Color::hex("#eee1b5");
        info.details = format_line("产毛进度：%.0f / %.0f 秒%s\n进度满后掉落1份羊毛，点击后收入牧场背包。",
                                   shown(progress, 0), RanchDB::SHEEP_PRODUCE_SECONDS, status);
    } else if (type == "pig") {
        const double weight =
            std::clamp(animal.weight, RanchDB::PIG_START_WEIGHT, RanchDB::PIG_MAX_WEIGHT);
        // The seconds gathered towards the next kilogram count as a fraction of it, so the bar
        // moves between whole steps. The fraction stops at 0.999, short of a full kilogram the
        // weight does not hold yet, and is 0 at the maximum weight.
        const double partial =
            weight >= RanchDB::PIG_MAX_WEIGHT
                ? 0.0
                : std::clamp(animal.progress / RanchDB::PIG_SECONDS_PER_KG, 0.0, 0.999);
        const double current = std::min(RanchDB::PIG_MAX_WEIGHT, weight + partial);
        // Measured from the starting weight, so a pig at that weight with no progress shows an
        // empty bar, not a partly filled one.
        ratio = (current - RanchDB::PIG_START_WEIGHT) / (RanchDB::PIG_MAX_WEIGHT - RanchDB::PIG_START_WEIGHT);
        info.title = "猪增重";
        info.color = Color::hex("#e69a91");
        info.details = format_line("当前体重：%.1f / %.0f kg%s\n进度满后达到最大体重。", shown(current, 1),
                                   RanchDB::PIG_MAX_WEIGHT, fed ? "" : "\n状态：饲料不足，增重暂停");
    } else {
        // An unknown type borrows the chick's title and colour, with a ratio of 0 and no detail
        // text of its own.
        info.title = "小鸡成长";
        info.color = CHICK_COLOR;
    }
    // std::clamp lets a NaN through, so a broken number in the record is turned into 0 here before
    // it can reach the bar.
    info.ratio = std::clamp(std::isfinite(ratio) ? ratio : 0.0, 0.0, 1.0);
    return info;
}

// --- Placement and sync ------------------------------------------------------------------------

Vec2 RanchPage::_non_overlapping_ranch_position(Vec2 wish, const std::string& ignored_id) {
    // Tries the wish first and then random points until one is clear of the other live sprites.
    // Without a wallet there is no generator to draw from, so the clamped wish is returned
    // unchecked.
    Vec2 candidate = clamped_to_pen(wish);
    if (!main_.cultivation) return candidate;
    engine::Rng& rng = main_.cultivation->rng();
    // Each failed check costs two draws. At worst the wish and 17 drawn points are checked, and an
    // 18th point is drawn: 36 draws in all.
    for (int check = 0; check < PLACEMENT_CHECKS; ++check) {
        bool clear = true;
        for (const auto& [id, ref] : ranch_animal_nodes) {
            // A walking animal must not count its own sprite, or a point near where it stands
            // would look taken. An empty id leaves nobody out.
            if (!ignored_id.empty() && id == ignored_id) continue;
            const engine::AnimatedSprite* other = live(ref);
            if (other && distance(other->position(), candidate) < PLACE_CLEARANCE) {
                clear = false;
                break;
            }
        }
        if (clear) return candidate;
        candidate = random_pen_point(rng);
    }
    // Every check failed: the last point drawn stands unchecked.
    return candidate;
}

// Brings the sprites in line with the wallet's records: builds missing ones, replaces those whose
// look changed, refreshes the bars of the rest, then drops sprites without a record. Existing
// sprites are not moved to the record's place.
void RanchPage::_sync_ranch_animals() {
    engine::Control* layer = ranch_animal_layer.get();
    if (!layer || !main_.cultivation) return;
    engine::Rng& rng = main_.cultivation->rng();
    const engine::SceneTree* tree = main_.tree();
    // Seconds on the same clock as _process_ranch_animals, so the "rest_until" times set here can
    // be compared there.
    const double now = tree ? double(tree->ticks_msec()) / 1000.0 : 0.0;

    for (const RanchAnimal& animal : main_.cultivation->ranch_animals) {
        if (animal.id.empty()) continue;
        auto slot = std::find_if(ranch_animal_nodes.begin(), ranch_animal_nodes.end(),
                                 [&](const auto& entry) { return entry.first == animal.id; });
        // Null means either no entry or an entry whose sprite is gone; slot tells the two apart
        // when the new sprite is stored.
        engine::AnimatedSprite* sprite = slot == ranch_animal_nodes.end() ? nullptr : live(slot->second);

        if (!sprite) {
            std::unique_ptr<engine::AnimatedSprite> made = _make_ranch_animal_sprite(animal);
            // A broken place (not a number) reads as the middle rather than losing the sprite.
            const double x = std::isfinite(animal.x) ? animal.x : 0.5;
            const double y = std::isfinite(animal.y) ? animal.y : 0.5;
            const Vec2 wish{float(PEN_ORIGIN_X + PEN_SPAN_X * x), float(PEN_ORIGIN_Y + PEN_SPAN_Y * y)};
            // The place is found before the rest time, phase and speed are drawn. Swapping these
            // lines would hand the same random numbers to different uses.
            made->set_position(_non_overlapping_ranch_position(wish, animal.id));
            made->set_meta("rest_until", now + uniform(rng, 0.8, 3.0));
            made->set_meta("phase", uniform(rng, 0.0, TAU));
            made->set_meta("speed", uniform(rng, 18.0, 28.0));
            // The layer takes ownership; ranch_animal_nodes only refers to the sprite and is
            // checked through live before use.
            engine::AnimatedSprite* added = layer->add_child(std::move(made));
            // A slot whose sprite was lost keeps its place in the order.
            if (slot != ranch_animal_nodes.end()) slot->second = added;
            else ranch_animal_nodes.emplace_back(animal.id, added);
            continue;  // built with its bar filled
        }

        if (sprite->meta_text("animal_type") != animal_type_of(animal) ||
            sprite->meta_text("variant") != animal.variant) {
            // A chick grew into a chicken: a new sprite takes the old one's place, state and slot.
            std::unique_ptr<engine::AnimatedSprite> made = _make_ranch_animal_sprite(animal);
            const Vec2 position = sprite->position();
            made->set_position(position);
            // With no target to copy, the sprite's own position stands in. Its distance is 0, so
            // the next walk counts it as reached and draws a real target.
            made->set_meta("target", sprite->has_meta("target") ? sprite->meta_pair("target") : position);
            made->set_meta("rest_until", sprite->has_meta("rest_until") ? sprite->meta_real("rest_until") : now);
            // The draw runs only if the old sprite lacks the value, so an ordinary replacement
            // leaves the generator untouched.
            made->set_meta("phase", sprite->has_meta("phase") ? sprite->meta_real("phase") : uniform(rng, 0.0, TAU));
            made->set_meta("speed",
                           sprite->has_meta("speed") ? sprite->meta_real("speed") : uniform(rng, 18.0, 28.0));
            made->set_flip_h(sprite->flip_h());
            made->set_z_index(sprite->z_index());
            // Index and parent are read before the old sprite is freed; afterwards neither could
            // be asked for.
            const std::size_t index = sprite->index_in_parent();
            engine::Node* old_parent = sprite->parent();
            // The old one leaves at once, so a lookup by name finds the new one.
            sprite->remove_and_free();
            engine::Node* home = old_parent ? old_parent : layer;
            engine::AnimatedSprite* added = home->add_child(std::move(made));
            // add_child alone would not restore the old place among the siblings, so the new
            // sprite is moved to the saved index.
            home->move_child(added, index);
            slot->second = added;
            continue;
        }

        _update_ranch_animal_progress(sprite, animal);
    }

    // Sprites of animals the wallet no longer holds leave with their entries.
    for (auto it = ranch_animal_nodes.begin(); it != ranch_animal_nodes.end();) {
        if (_ranch_animal_record(it->first)) {
            ++it;
            continue;
        }
        // The sprite goes first and its entry after. erase returns the next entry, so the loop
        // must not step forward as well.
        if (engine::AnimatedSprite* gone = live(it->second)) gone->remove_and_free();
        it = ranch_animal_nodes.erase(it);
    }
}

// --- Wandering ---------------------------------------------------------------------------------

void RanchPage::_process_ranch_animals(double delta) {
    // Written as a negation so that a NaN delta is turned away along with zero and negative ones.
    if (!ranch_animal_layer || !main_.cultivation || !(delta > 0.0)) return;
    engine::Rng& rng = main_.cultivation->rng();
    const engine::SceneTree* tree = main_.tree();
    const double now = tree ? double(tree->ticks_msec()) / 1000.0 : 0.0;

    // Refilled on every pass with the live sprites, in the order of ranch_animal_nodes. The raw
    // pointers serve only this pass, in which no sprite is freed.
    ranch_walkers_.clear();
    for (const auto& [id, ref] : ranch_animal_nodes) {
        engine::AnimatedSprite* sprite = live(ref);
        if (!sprite) continue;
        ranch_walkers_.push_back(sprite);
        if (const RanchAnimal* animal = _ranch_animal_record(id)) _update_ranch_animal_progress(sprite, *animal);

        const double base = sprite->meta_real("base_scale", 1.0);
        // A sprite without "rest_until" counts as resting.
        const bool resting = !sprite->has_meta("rest_until") || now < sprite->meta_real("rest_until");
        if (resting) {
            play_unless_playing(*sprite, "idle");
            // Only the height breathes: at base scale 2 it swings between 1.95 and 2.05. The phase
            // keeps the animals from breathing in step.
            const double breath = 1.0 + BREATH_DEPTH * std::sin(BREATH_RATE * now + sprite->meta_real("phase"));
            sprite->set_scale({float(base), float(base * breath)});
            continue;
        }

        Vec2 position = sprite->position();
        Vec2 target = sprite->meta_pair("target", position);
        // A target is also replaced when a push has already brought the sprite next to it.
        if (!sprite->has_meta("target") || distance(position, target) <= ARRIVAL_DISTANCE) {
            target = _non_overlapping_ranch_position(random_pen_point(rng), id);
            sprite->set_meta("target", target);
        }
        play_unless_playing(*sprite, "walk");
        // Undoes whatever stretch the last breath left behind.
        sprite->set_scale({float(base), float(base)});
        sprite->set_flip_h(target.x < position.x);

        // Scaled by delta, so the pace does not depend on the frame rate: speed 22 over 0.05
        // seconds moves 1.1 units.
        const double step = sprite->meta_real("speed", DEFAULT_SPEED) * delta;
        const double left = distance(position, target);
        // Stops the sprite from overshooting. It also takes the case of no distance left, which
        // would otherwise divide by zero below.
        if (left <= step) {
            position = target;
        } else {
            const double k = step / left;
            position = {float(position.x + (double(target.x) - position.x) * k),
                        float(position.y + (double(target.y) - position.y) * k)};
        }
        sprite->set_position(position);
        if (distance(position, target) <= ARRIVAL_DISTANCE) {
            // Without a target the next walk has to draw a new one once the rest is over.
            sprite->remove_meta("target");
            sprite->set_meta("rest_until", now + uniform(rng, 1.4, 4.5));
        }
        // Lower animals are drawn in front; only walking moves the depth.
        sprite->set_z_index(int(std::clamp(std::round(double(position.y) / 8.0), 0.0, double(MAX_DEPTH))));
    }

    // Crowded pairs move apart, each pair seeing what the earlier ones moved; resting ones too.
    const std::size_t count = ranch_walkers_.size();
    // Visits each pair once. Positions are read afresh inside the loop, so a later pair builds on
    // earlier pushes.
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            engine::AnimatedSprite* first = ranch_walkers_[i];
            engine::AnimatedSprite* second = ranch_walkers_[j];
            const Vec2 a = first->position();
            const Vec2 b = second->position();
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
            const double length = std::hypot(dx, dy);
            if (length <= SAME_POINT || length >= PUSH_DISTANCE) continue;
            // Each sprite takes half of the missing distance. At 60 apart, k is 12 * 0.5 / 60 =
            // 0.1, so each moves 6 and the pair ends 72 apart.
            const double k = (PUSH_DISTANCE - length) * 0.5 / length;
            first->set_position({float(a.x - dx * k), float(a.y - dy * k)});
            second->set_position({float(b.x + dx * k), float(b.y + dy * k)});
        }
    }
    // Comes last because a push can carry a sprite over the edge. Clamping may bring a pair close
    // again; the next pass pushes it once more.
    for (engine::AnimatedSprite* sprite : ranch_walkers_) sprite->set_position(clamped_to_pen(sprite->position()));
}

// --- The detail dialog -------------------------------------------------------------------------

void RanchPage::_show_ranch_animal_detail(const std::string& animal_id) {
    if (main_.active_scene != "third" || !main_.page_kit) return;
    const RanchAnimal* record = _ranch_animal_record(animal_id);
    if (!record) return;
    // Works on a copy, so the calls below do not depend on a pointer into the wallet's list.
    const RanchAnimal animal = *record;
    main_._play_sfx("ranch_open");
    const AnimalProgressInfo info = _ranch_animal_progress_info(animal);
    engine::VBox* content =
        main_.page_kit->_begin_ranch_modal("RanchAnimalDetail", info.title, Vec2(130, 370), Vec2(460, 460));
    if (!content) return;
    // Set only once the dialog exists. _refresh_ranch_animal_detail finds the record through this
    // id and clears it when the dialog is not there.
    main_.ranch_detail_animal_id = animal_id;

    // The dialog's first child is taken to be its title; the name given here is how the refresh
    // finds it again.
    if (engine::Node* title = content->child(0)) title->set_name("RanchAnimalDetailTitle");

    const std::string type(animal_type_of(animal));
    auto icon = std::make_unique<engine::TextureRect>(_ranch_animal_preview_texture(type, animal.variant),
                                                      "RanchAnimalDetailIcon");
    icon->set_custom_minimum_size({128, 128});
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    // Records which picture is shown, as in "chicken:golden". The refresh builds the same form, so
    // both places must change together.
    icon->set_meta("animal_signature", type + ":" + animal.variant);
    content->add_child(std::move(icon));

    std::unique_ptr<engine::ProgressBar> bar = _make_ranch_progress_bar();
    bar->set_name("AnimalDetailProgress");
    bar->set_custom_minimum_size({350, 14});
    bar->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    bar->set_mouse_filter(engine::MouseFilter::Ignore);
    bar->set_value(info.ratio * 100.0);
    if (auto* fill = dynamic_cast<engine::StyleBoxFlat*>(bar->style_override("fill").get())) fill->set_fill(info.color);
    content->add_child(std::move(bar));

    auto copy = StyleHelpers::_label(info.details, 15, DETAIL_INK);
    copy->set_name("RanchAnimalDetailCopy");
    copy->set_h_align(engine::HAlign::Center);
    copy->set_v_align(engine::VAlign::Center);
    copy->set_line_spacing(4);
    copy->set_wrap(true);
    copy->set_custom_minimum_size({390, 90});
    copy->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    copy->set_mouse_filter(engine::MouseFilter::Ignore);
    content->add_child(std::move(copy));

    main_.page_kit->_add_ranch_modal_close(*content);
    // Must follow the adding of the parts, because the refresh looks them up by name.
    _refresh_ranch_animal_detail();
}

void RanchPage::_refresh_ranch_animal_detail() {
    engine::Control* overlay = main_.overlay_layer.get();
    if (main_.ranch_detail_animal_id.empty() || !overlay) return;
    engine::Node* dialog = overlay->find_child("RanchAnimalDetail");
    if (!dialog) {
        // The dialog has gone, so the id is forgotten and later calls leave at the first check.
        main_.ranch_detail_animal_id.clear();
        return;
    }
    const RanchAnimal* animal = _ranch_animal_record(main_.ranch_detail_animal_id);
    // The animal left the wallet while its dialog was open, so the overlay is cleared rather than
    // left showing stale numbers.
    if (!animal) {
        main_._clear_overlay(true);
        return;
    }
    const AnimalProgressInfo info = _ranch_animal_progress_info(*animal);
    if (auto* title = dialog->find<engine::Label>("RanchAnimalDetailTitle")) title->set_text(info.title);
    if (auto* icon = dialog->find<engine::TextureRect>("RanchAnimalDetailIcon")) {
        const std::string_view type = animal_type_of(*animal);
        std::string signature;
        signature.reserve(type.size() + 1 + animal->variant.size());
        signature.append(type).append(":").append(animal->variant);
        // The picture is swapped only when type or variant changed, as when a chick grows up with
        // its dialog open; title, bar and text follow on every call.
        if (icon->meta_text("animal_signature") != signature) {
            icon->set_texture(_ranch_animal_preview_texture(type, animal->variant));
            icon->set_meta("animal_signature", std::move(signature));
        }
    }
    if (auto* bar = dialog->find<engine::ProgressBar>("AnimalDetailProgress")) {
        bar->set_value(info.ratio * 100.0);
        if (auto* fill = dynamic_cast<engine::StyleBoxFlat*>(bar->style_override("fill").get())) {
            if (fill->fill() != info.color) fill->set_fill(info.color);
        }
    }
    if (auto* copy = dialog->find<engine::Label>("RanchAnimalDetailCopy")) copy->set_text(info.details);
}

}  // namespace orvane
