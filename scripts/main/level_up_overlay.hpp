// The level-up overlay: each pending level-up of the hero raises one reel icon by one level,
// with a preview of that icon's damage before and after.
//
// The overlay waits for its confirmation (no close button). The icon it opens on is the root
// screen's `pending_upgrade_icon`, so the next level-up opens on the icon chosen last.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node_ref.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"

namespace orvane {

class Main;

class LevelUpOverlay {
public:
    explicit LevelUpOverlay(Main& main);

    // Opens the overlay; nothing while no level-up is pending or another overlay is open.
    void _show_level_up();
    // An icon button: selects the icon (an unknown or maxed icon is ignored).
    void _select_upgrade_icon(std::string_view icon);
    // Rebuilds the preview table and the confirm text for the selected icon; nothing once the
    // overlay is closed.
    void _refresh_upgrade_preview();
    // One row of the preview table: three centred cells sharing the width. In a body row the
    // third text is split at " → " and its next value is green.
    static std::unique_ptr<engine::HBox> _upgrade_table_row(std::string_view first, std::string_view second,
                                                            std::string_view third, bool header);
    // The confirm button: spends one level-up on the selected icon, closes the overlay and
    // refreshes the page after the current input event.
    void _confirm_icon_upgrade();

    // The five icon buttons of the open overlay, by icon id; emptied at each opening.
    std::map<std::string, engine::NodeRef<engine::Button>, std::less<>> upgrade_icon_buttons;
    // The preview area of the open overlay; stale once it is closed.
    engine::NodeRef<engine::VBox> upgrade_preview_box;
    engine::NodeRef<engine::Button> upgrade_confirm_button;

private:
    Main& main_;
};

}  // namespace orvane
