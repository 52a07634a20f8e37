// The arrival guide's view: a full-view control showing the four-panel story, the guide that
// names the next goal, and the chapter pages for the ranch and the station. It reads the wallet
// and the station and only signals what the player chose; the root screen acts on it.
#pragma once

#include <string>

#include "engine/core/signal.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class CultivationState;
class PurificationState;

class ArrivalView : public engine::Control {
public:
    ArrivalView(engine::TextureCache& textures, std::string name = "ArrivalView");
    const char* type_name() const override { return "ArrivalView"; }

    // Builds the view for `mode` from the models.
    void setup(const CultivationState& state, const PurificationState& station, const std::string& mode);

private:
    engine::TextureCache& textures_;
};

}  // namespace orvane
