#include "scripts/main/unlock_screens.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

UnlockScreens::UnlockScreens(Main& main) : main_(main) {}
void UnlockScreens::_on_third_scene_pressed() {}
void UnlockScreens::_show_third_scene_unlock() {}
void UnlockScreens::_unlock_third_scene() {}
void UnlockScreens::_show_fourth_scene_unlock() {}
void UnlockScreens::_add_fourth_unlock_resource_row(engine::Control&, const std::string&, const std::string&,
                                                    const std::string&, std::int64_t, std::int64_t) {}
void UnlockScreens::_unlock_fourth_scene() {}

}  // namespace orvane
