// The level-up overlay: each pending level-up of the hero raises one reel icon by one level,
// with a preview of that icon's damage before and after.
#pragma once

#include <string>

namespace orvane {

class Main;

class LevelUpOverlay {
public:
    explicit LevelUpOverlay(Main& main);

    void _show_level_up();

private:
    Main& main_;
};

}  // namespace orvane
