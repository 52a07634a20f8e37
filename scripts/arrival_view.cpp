#include "scripts/arrival_view.hpp"

#include "scripts/cultivation_state.hpp"
#include "scripts/purification_state.hpp"

namespace orvane {

ArrivalView::ArrivalView(engine::TextureCache& textures, std::string name)
    : engine::Control(std::move(name)), textures_(textures) {}

void ArrivalView::setup(const CultivationState&, const PurificationState&, const std::string&) {}

}  // namespace orvane
