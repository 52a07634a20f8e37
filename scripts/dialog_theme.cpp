/*
 * Builds dialogs and skins their buttons by taking style boxes from the console and satchel themes
 * and adjusting margins, tint or glow. create() assembles the shell, its column and the title
 * plate, using panel() for both backgrounds, and returns the column so that the caller can add its
 * rows. choice() and confirm() work on buttons that already exist and need nothing from create().
 */
#include "scripts/dialog_theme.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "scripts/battle_console_theme.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane::dialog_theme {

namespace {

void set_content_margins(engine::StyleBox& s, float side, float top_bottom) {
    s.set_content_margin(engine::SIDE_LEFT, side);
    s.set_content_margin(engine::SIDE_RIGHT, side);
    s.set_content_margin(engine::SIDE_TOP, top_bottom);
    s.set_content_margin(engine::SIDE_BOTTOM, top_bottom);
}

struct CardLook {
    const char* state;
    engine::Color tint;
};

constexpr std::array<CardLook, 5> CARD_LOOKS = {{
    {"normal", engine::Color::white()},
    {"hover", engine::Color::rgb(1.08f, 1.08f, 1.08f)},
    {"pressed", engine::Color::rgb(0.87f, 0.87f, 0.87f)},
    {"hover_pressed", engine::Color::rgb(0.87f, 0.87f, 0.87f)},
    {"disabled", engine::Color::rgb(0.55f, 0.55f, 0.55f)},
}};

}  // namespace

std::shared_ptr<engine::StyleBoxTexture> panel(engine::TextureCache& textures, std::string_view kind) {
    if (kind == "shell") {
        auto s = battle_console_theme::style(textures, "header");
        set_content_margins(*s, 32, 32);
        return s;
    }
    // Unknown kinds also end up here, so a misspelt name gives a plain panel with 24 px margins
    // instead of a failure.
    auto s = battle_console_theme::style(textures, "vitals");
    if (kind == "title") {
        set_content_margins(*s, 24, 14);
    } else {
        set_content_margins(*s, 24, 24);
        if (kind == "details") s->set_axis_stretch(engine::AxisStretch::Stretch, engine::AxisStretch::Tile);
    }
    return s;
}

void choice(engine::TextureCache& textures, engine::Button& button, bool selected) {
    const engine::TextureRef image = textures.load(selected ? CARD_SELECTED : CARD);
    // The tint belongs to the style box, so each state needs a box of its own; one shared box
    // would leave the last tint on all of them.
    for (const CardLook& look : CARD_LOOKS) {
        auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(image));
        s->set_texture_margin_all(16);
        s->set_content_margin_all(16);
        s->set_tint(look.tint);
        button.set_style(look.state, s);
    }
    auto glow = satchel_theme::focus();
    glow->set_shadow_color(engine::Color::rgb(0.2f, 0.9f, 0.9f, 0.3f));
    button.set_style("focus", glow);
}

void confirm(engine::TextureCache& textures, engine::Button& button, int font_size) {
    battle_console_theme::button(textures, button, font_size, "button");
    button.set_custom_minimum_size({340, 72});
}

engine::VBox* create(engine::TextureCache& textures, engine::Control& parent, std::unique_ptr<engine::Control> title,
                     std::string_view dialog_name) {
    auto* shell = parent.make_child<engine::PanelContainer>(std::string(dialog_name));
    shell->set_panel_style(panel(textures, "shell"));
    shell->set_custom_minimum_size({SHELL_WIDTH, 0});

    engine::Control* host = &parent;
    auto centre = [shell, host] {
        // With the shell at 636, a parent 1281 wide gives (1281 - 636) / 2 = 322.5, floored to
        // 322. A shell larger than its parent gets a negative position and overhangs both sides
        // equally, to within a pixel.
        const engine::Vec2 free = (host->size() - shell->size()) / 2.0f;
        shell->set_position({std::floor(free.x), std::floor(free.y)});
    };
    // Both signals matter: rows added to the returned column later can make the shell taller, and
    // the parent can change size on its own.
    shell->resized.connect(*shell, centre);
    parent.resized.connect(*shell, centre);

    auto* column = shell->make_child<engine::VBox>("DialogContent");
    column->set_separation(14);

    auto* plate = column->make_child<engine::PanelContainer>("DialogTitle");
    plate->set_panel_style(panel(textures, "title"));
    plate->set_custom_minimum_size({360, 72});
    plate->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // A null title leaves the plate in place but empty. The fill flags hand a label the whole
    // plate, so its own alignment is what centres the text.
    if (title) {
        if (auto* label = dynamic_cast<engine::Label*>(title.get())) {
            label->set_h_align(engine::HAlign::Center);
            label->set_v_align(engine::VAlign::Center);
        }
        title->set_h_size_flags(engine::SIZE_FILL);
        title->set_v_size_flags(engine::SIZE_FILL);
        plate->add_child(std::move(title));
    }
    // The layout has to run first, so that centre() works from the shell's size with its title
    // already in it.
    shell->layout_now();
    centre();
    return column;
}

}  // namespace orvane::dialog_theme
