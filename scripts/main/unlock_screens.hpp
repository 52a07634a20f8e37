// The two gates of the world: the ranch gate on the farm (coins and produce open the ranch)
// and the station gate on the ranch (coins and ranch goods open the purification station).
// Each shows its cost rows, what is missing, and a confirm that pays and opens the way.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/control.hpp"

namespace orvane {

class Main;

class UnlockScreens {
public:
    explicit UnlockScreens(Main& main);

    void _on_third_scene_pressed();
    void _show_third_scene_unlock();
    void _unlock_third_scene();
    void _show_fourth_scene_unlock();
    void _add_fourth_unlock_resource_row(engine::Control& parent, const std::string& resource_id,
                                         const std::string& icon_path, const std::string& display_name,
                                         std::int64_t have, std::int64_t need);
    void _unlock_fourth_scene();

private:
    Main& main_;
};

}  // namespace orvane
