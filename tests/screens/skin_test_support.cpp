/*
 * Paints one small PNG per table entry into a temporary folder and gives the harness that folder
 * as its asset root, so tests can compute expected pixels from the table the images came from. The
 * folder is built on the first asset_root() call, which the fixture makes while preparing its
 * harness options, so the files exist before the harness starts. Tests take a known colour from
 * test_image(), pass it through tinted() and compare the result with a capture through pixel_is().
 * The other functions read margins, images and colours back from the styles a control holds.
 */
#include "skin_test_support.hpp"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/render/asset_paths.hpp"

namespace skin_test {

namespace {

namespace fs = std::filesystem;

// Bodies are distinct so a capture tells the images apart; frames are dark.
constexpr std::array<TestImage, 33> IMAGES = {{
    {"assets/ui/pixel/panel_nine.png", 96, 96, {200, 200, 200, 255}, {20, 20, 20, 255}},
    {"assets/ui/pixel/panel_nine_pressed.png", 96, 96, {100, 100, 100, 255}, {20, 20, 20, 255}},
    {"assets/ui/pixel/big_bar_fill.png", 128, 24, {220, 60, 60, 255}, {90, 20, 20, 255}},
    {"assets/ui/pixel/small_bar_base.png", 128, 16, {40, 40, 60, 255}, {10, 10, 20, 255}},
    {"assets/ui/pixel/small_bar_fill.png", 128, 16, {80, 200, 240, 255}, {20, 60, 90, 255}},
    {"assets/ui/pixel/monster_bar_round_fill.png", 96, 12, {230, 70, 70, 255}, {80, 20, 20, 255}},
    {"assets/ui/satchel/button_olive.png", 112, 72, {120, 140, 60, 255}, {30, 35, 15, 255}},
    {"assets/ui/satchel/button_brown.png", 112, 72, {140, 100, 60, 255}, {35, 25, 15, 255}},
    {"assets/ui/satchel/pocket.png", 96, 128, {110, 90, 60, 255}, {40, 30, 20, 255}},
    {"assets/ui/satchel/nameplate.png", 128, 48, {180, 150, 90, 255}, {50, 40, 25, 255}},
    {"assets/ui/satchel/background.png", 720, 1280, {90, 70, 45, 255}, {30, 20, 10, 255}},
    {"assets/ui/battle_console/frame.png", 96, 96, {60, 80, 90, 255}, {15, 20, 25, 255}},
    {"assets/ui/battle_console/room_stone.png", 232, 248, {90, 90, 100, 255}, {25, 25, 30, 255}},
    {"assets/ui/battle_console/header.png", 160, 112, {70, 60, 90, 255}, {20, 15, 25, 255}},
    {"assets/ui/battle_console/player_water.png", 160, 112, {50, 90, 140, 255}, {15, 25, 40, 255}},
    {"assets/ui/battle_console/console.png", 192, 160, {80, 70, 60, 255}, {20, 18, 15, 255}},
    {"assets/ui/battle_console/reel.png", 96, 96, {100, 90, 70, 255}, {25, 22, 18, 255}},
    {"assets/ui/battle_console/slot.png", 48, 48, {60, 50, 40, 255}, {15, 12, 10, 255}},
    {"assets/ui/battle_console/rune.png", 48, 48, {70, 120, 110, 255}, {18, 30, 28, 255}},
    {"assets/ui/battle_console/rune_selected.png", 48, 48, {140, 230, 200, 255}, {35, 58, 50, 255}},
    {"assets/ui/battle_console/button.png", 128, 80, {160, 120, 60, 255}, {40, 30, 15, 255}},
    {"assets/ui/battle_console/button_pressed.png", 128, 80, {120, 80, 40, 255}, {30, 20, 10, 255}},
    {"assets/ui/battle_console/vitals.png", 128, 96, {70, 100, 80, 255}, {18, 25, 20, 255}},
    {"assets/ui/battle_console/player_grass.png", 192, 128, {80, 140, 60, 255}, {20, 35, 15, 255}},
    {"assets/ui/dialogs/card.png", 112, 144, {150, 130, 100, 255}, {38, 32, 25, 255}},
    {"assets/ui/dialogs/card_selected.png", 112, 144, {220, 200, 120, 255}, {55, 50, 30, 255}},
    {"assets/ui/merchant/order_panel.png", 96, 96, {170, 140, 100, 255}, {42, 35, 25, 255}},
    {"assets/ui/river/parchment.png", 128, 128, {230, 210, 160, 255}, {58, 52, 40, 255}},
    {"assets/ui/river/guide_art.png", 320, 192, {60, 160, 90, 255}, {15, 40, 22, 255}},
    {"assets/ui/exploration_codex/title.png", 320, 80, {150, 110, 70, 255}, {38, 28, 18, 255}},
    {"assets/ui/exploration_codex/card.png", 160, 200, {130, 110, 80, 255}, {32, 28, 20, 255}},
    {"assets/ui/exploration_codex/summary.png", 256, 128, {110, 100, 80, 255}, {28, 25, 20, 255}},
    {"assets/ui/exploration_codex/return.png", 192, 72, {120, 90, 60, 255}, {30, 22, 15, 255}},
}};

// Deliberately absent from the folder: "tab", "tab_active", "background" and "reading_panel" of
// the codex, so the tests also see the fallback of a missing image.

engine::PixelImage paint(const TestImage& t) {
    engine::PixelImage image(t.width, t.height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // The frame is two pixels thick on each side: in a 96 x 96 image x and y of 0, 1, 94
            // and 95 are frame, and 2 to 93 are body.
            const bool edge = x < 2 || y < 2 || x >= t.width - 2 || y >= t.height - 2;
            image.set(x, y, edge ? t.frame : t.body);
        }
    return image;
}

// Ties the files on disk to an object's lifetime: the constructor writes them and the destructor
// removes them. The process id in the name keeps test processes that run side by side out of each
// other's folder.
struct Folder {
    std::string root;
    Folder() {
        root = (fs::temp_directory_path() / ("orvane_skin_assets_" + std::to_string(::getpid()))).string();
        fs::create_directories(fs::path(root) / "assets");
        for (const TestImage& t : IMAGES) {
            // Table paths must stay relative, because fs::path's operator/ drops the left side
            // when the right side is absolute and the image would then land outside the folder.
            const fs::path file = fs::path(root) / std::string(t.path);
            // The images lie in several subfolders, and save_png comes right after, so the parent
            // is made first. Calling this again for an existing folder does nothing.
            fs::create_directories(file.parent_path());
            paint(t).save_png(file.string());
        }
        const fs::path font = engine::resolve_asset_path(engine::find_asset_root(), engine::DEFAULT_FONT_PATH);
        const fs::path target = fs::path(root) / std::string(engine::DEFAULT_FONT_PATH);
        fs::create_directories(target.parent_path());
        // With the error_code overload a failed copy does not throw, so construction goes on and
        // the folder then has images but no font. Overwriting covers a folder left behind by an
        // earlier process with the same id.
        std::error_code ignored;
        fs::copy_file(font, target, fs::copy_options::overwrite_existing, ignored);
    }
    ~Folder() {
        // A destructor is noexcept by default, so a filesystem exception leaving it would end the
        // program; the error_code overload reports a failed removal without throwing.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

}  // namespace

// Matches the whole path exactly. The pointer leads into a constant table with static storage, so
// callers may keep it or a reference to its target for the whole run.
const TestImage* test_image(std::string_view path) {
    for (const TestImage& t : IMAGES)
        if (t.path == path) return &t;
    return nullptr;
}

const std::string& asset_root() {
    // A function-local static is built once, on the first call, and destroyed at normal program
    // exit. The returned reference therefore stays valid through all tests, and the images are
    // painted once per process instead of once per test.
    static const Folder folder;
    return folder.root;
}

engine::Button* SkinTest::place_button(engine::Rect2 rect, std::string text, std::string name) {
    auto* b = h.root().make_child<engine::Button>(std::move(text), std::move(name));
    b->set_rect(rect);
    return b;
}

// GoogleTest finds this operator through the namespace of Margins and uses it to print both sides
// when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& out, const Margins& m) {
    return out << "(" << m.left << ", " << m.top << ", " << m.right << ", " << m.bottom << ")";
}

// The order of the sides must match the fields of Margins. All four are floats, so swapped sides
// would still compile.
Margins content_margins(const engine::StyleBox& s) {
    return {s.content_margin(engine::SIDE_LEFT), s.content_margin(engine::SIDE_TOP),
            s.content_margin(engine::SIDE_RIGHT), s.content_margin(engine::SIDE_BOTTOM)};
}

Margins texture_margins(const engine::StyleBoxTexture& s) {
    return {s.texture_margin(engine::SIDE_LEFT), s.texture_margin(engine::SIDE_TOP),
            s.texture_margin(engine::SIDE_RIGHT), s.texture_margin(engine::SIDE_BOTTOM)};
}

// Null has two meanings here: the control has no override for the state, or it has one of another
// style type. Tests that go on to read the style assert on the pointer first.
std::shared_ptr<engine::StyleBoxTexture> texture_style(const engine::Control& control, std::string_view state) {
    return std::dynamic_pointer_cast<engine::StyleBoxTexture>(control.style_override(state));
}

std::shared_ptr<engine::StyleBoxFlat> flat_style(const engine::Control& control, std::string_view state) {
    return std::dynamic_pointer_cast<engine::StyleBoxFlat>(control.style_override(state));
}

// An empty string means that the style holds no texture at all, which differs from a missing file,
// whose texture exists and has a name.
std::string image_of(const engine::StyleBoxTexture& style) {
    return style.texture().texture ? style.texture().texture->name() : std::string();
}

::testing::AssertionResult color_is(engine::Color got, engine::Color want, float tolerance) {
    if (engine::colors_near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << "), wanted (" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ")";
}

// Multiplies channel by channel, alpha included. The byte becomes a float before the division,
// since integer division would turn all values below 255 into 0. For example 200 under a factor of
// 0.5 gives 200 / 255 * 0.5 = 0.392, which is byte 100.
engine::Rgba8 tinted(engine::Rgba8 c, engine::Color tint) {
    auto channel = [](std::uint8_t v, float k) {
        return engine::Color::to_byte(float(v) / 255.0f * k);
    };
    return {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), channel(c.a, tint.a)};
}

::testing::AssertionResult pixel_is(const engine::PixelImage& image, int x, int y, engine::Rgba8 want,
                                    int tolerance) {
    const engine::Rgba8 got = image.at(x, y);
    // Takes ints so that the difference can be negative before abs. With the default tolerance of
    // 2, a wanted 200 accepts 198 to 202, which leaves room for rounding while drawing.
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a))
        return ::testing::AssertionSuccess();
    // The int casts matter: a stream prints an 8-bit value as a character, not as a number.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g)
                                         << "," << int(got.b) << "," << int(got.a) << ", wanted " << int(want.r)
                                         << "," << int(want.g) << "," << int(want.b) << "," << int(want.a);
}

}  // namespace skin_test
