// The arrival guide's side of the root screen: the hub button's choice between the guide and
// the daily board, opening the guide view in its modes, the once-a-second check for a due
// story, chapter or guide message, and carrying out the routes the view asks for.
#pragma once

#include <string>

#include "engine/render/color.hpp"

namespace orvane {

class Main;

class ArrivalHub {
public:
    // The least time between two reward toasts of the guide.
    static constexpr double NOTICE_COOLDOWN_SECONDS = 3.0;
    static inline const engine::Color NOTICE_COLOR = engine::Color::hex("#d9ebbd");

    explicit ArrivalHub(Main& main);

    void _open_arrival_hub();
    void _maybe_show_arrival();
    void _show_arrival(const std::string& mode = "guide");
    void _arrival_route(const std::string& route);

private:
    // Something modal is on screen (overlay, tutorial card, codex reveal card, town modal).
    bool _screen_taken() const;

    Main& main_;
};

}  // namespace orvane
