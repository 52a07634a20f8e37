// The root screen's moments of emphasis that reach the device: its vibrations.
#include "scripts/main/main.hpp"

namespace orvane {

void Main::_resonance_haptic(bool strong) {
    host_->vibrate_ms(strong ? HAPTIC_STRONG_MSEC : HAPTIC_LIGHT_MSEC);
    // A browser or WeChat host has its own vibration calls (wx); the bridge calls them only
    // where the host defines them.
    if (host_->has_tag(engine::HOST_TAG_WEB) || host_->has_tag(engine::HOST_TAG_WECHAT)) {
        host_->vibrate_host(strong ? engine::HostVibration::strong : engine::HostVibration::light);
    }
}

}  // namespace orvane
