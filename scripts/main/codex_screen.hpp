// The exploration codex screens: four tabs of cards, each entry's page, the sets' progress.
// Both pages live on the root screen's overlay layer, are rebuilt from scratch whenever they
// open and only read the codex progress and the tables; `_clear_overlay` closes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/exploration_codex_theme.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace orvane {

class Main;

class CodexScreen {
public:
    // The silhouette tint of an undiscovered card's picture.
    static constexpr std::string_view SILHOUETTE = "#302c21";
    static constexpr std::string_view COMPLETE_COLOR = "#ffe18a";
    static constexpr std::string_view NO_SETS_LINE = "本页收集用于补完世界档案。";

    explicit CodexScreen(Main& main);

    // The tab last shown; not saved, so every start opens the monsters tab first.
    std::string codex_active_tab = "monsters";

    void _show_records();
    void _show_codex(std::string category, bool play_sound = true);
    void _switch_codex_tab(std::string category);
    engine::Button* _make_codex_card(engine::Node& parent, const std::string& category, const std::string& entry_id);
    void _show_codex_detail(std::string category, std::string entry_id);
    void _return_to_codex();
    engine::Label* _codex_copy(engine::Node& parent, std::string text, engine::Rect2 rect, int font_size,
                               std::string node_name, engine::Color color = exploration_codex_theme::INK);
    engine::VBox* _codex_detail_section(engine::Node& parent, const std::string& heading, const std::string& body_text,
                                        engine::Color color, std::string node_name);
    // The entry's art (its frame for a character sheet); empty when the image does not load.
    engine::TextureRegion _codex_entry_texture(const CodexEntry& entry);

    // A set's title line: name, progress, members, state.
    std::string _set_title_line(const CodexSet& set) const;
    // A set's ability line, broken after "周期加费" so the long line wraps where it reads well.
    static std::string _set_description_line(const CodexSet& set);

    exploration_codex_theme::SpriteCache& sprite_cache() { return sprite_cache_; }

private:
    Main& main_;
    // Trimmed sprites of the codex art, kept for the life of the game.
    exploration_codex_theme::SpriteCache sprite_cache_;
};

}  // namespace orvane
