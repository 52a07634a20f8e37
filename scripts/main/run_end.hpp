// The end of a normal run and the start of the next: the end-of-run overlay, the restart
// confirmation with its debt level picker, and the restart itself.
//
// Both overlays are decision overlays: no close button, each waits for its choice. The
// confirmation holds no state of its own; a level pick stores `selected_debt_level`, saves and
// rebuilds the dialog from scratch.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/box_container.hpp"

namespace orvane {

class Main;

class RunEnd {
public:
    // The debt seal drawn on every debt button above level 0.
    static constexpr std::string_view DEBT_ICON_PATH = "assets/ui/meta/time_debt_seal.png";

    explicit RunEnd(Main& main);

    // The summary of a won (true) or lost (false) run; refused while an overlay is open.
    void _show_end(bool won);
    // The end overlay's button: closes it, then opens the confirmation after the input event.
    void _show_restart_after_end();
    // The confirmation with the debt picker; refused while busy or over an overlay, and the
    // weekly action's leave dialog instead during an action.
    void _show_restart_confirmation();
    // A debt button: selects the level (clamped to what is unlocked), saves, rebuilds the dialog.
    void _select_debt_level(std::int64_t level);
    // The confirm button: throws the run away and starts a new one at the selected level.
    void _restart();

private:
    // Calls `_show_restart_confirmation` once the current input event has been handled.
    void _confirmation_deferred();

    Main& main_;
};

}  // namespace orvane
