// The red-hat beaver on the farm page while she waters the farm: a pressable character that
// walks from plot to plot, waters planted crops and idles in between; pressed, a dialogue bar
// to give her coins, a vegetable or a ranch product, or send her home to rest.
//
// The walking is a picture of the work only: the growth bonus comes from the world clock.
// Nothing here changes a model but the gift (`reward`) and the rest (`set_watering_active`).
// Every random choice draws from the root screen's `farm_redhat_rng`.
#pragma once

#include <string>

#include "engine/scene/node_ref.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class Main;
class FarmPage;
class BeaverIdleSprite;

class FarmRedhat {
public:
    FarmRedhat(Main& main, FarmPage& page);

    // Builds the button "FarmRedhatHelper" with its sprite, hat and status on the page, last
    // (above everything else of the page).
    void build(engine::Control& page);
    // The button's visibility from the beaver model (called by the farm page's refresh).
    void refresh();

    void _process_farm_redhat(double delta);

    engine::NodeRef<engine::Button> farm_redhat_button;

private:
    Main& main_;
    FarmPage& page_;
};

}  // namespace orvane
