// The root screen's side of the purification station: it builds the station page and the shared
// return button, opens the station on a tab, sends the player from the station to the other
// world pages and back, runs the station's requests against the models, and owns the station's
// dialogs (the supply info, the worker picker) and the weekly action's start, result and leave.
//
// Files: station_wiring.cpp (the page, the return button, the routes, the handlers, the
// dialogs), station_action.cpp (the weekly purification action).
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Label;
class VBox;
}  // namespace engine

namespace orvane {

class Main;

class StationWiring {
public:
    explicit StationWiring(Main& main);

    // --- The page and the shared return button (station_wiring.cpp) -------------------------
    void _build_purification_scene();
    void _refresh_purification_scene();
    void _update_purification_return();
    void _return_to_purification();
    void _open_purification(const std::string& tab);
    void _purification_route(const std::string& route);
    void _refresh_purification_ui();

    // --- The station's requests ---------------------------------------------------------------
    void _submit_purification_material(const std::string& material_id);
    void _start_purification_build();
    void _craft_purification_supply();
    void _pack_purification_supply();
    void _on_purification_stage_completed(std::int64_t stage);
    void _show_supply_info();
    void _show_purification_workers(const std::string& job);
    void _assign_purification_worker(const std::string& job, const std::string& beaver_id);

    // --- The weekly action (station_action.cpp) -----------------------------------------------
    void _start_purification_action();
    void _show_purification_end();
    void _show_leave_purification_confirmation();
    void _leave_purification_action();

private:
    // A centred, click-through block of text in a station dialog, in the workshop's light ink.
    static engine::Label* _add_dialog_text(engine::VBox& content, const std::string& text, int font_size,
                                           int line_spacing, const char* name);

    Main& main_;
};

}  // namespace orvane
