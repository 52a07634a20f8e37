// The host bridge's shared part, and the recorder.
#include "engine/platform/host_bridge.hpp"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web_host_bridge.hpp"
#endif

namespace engine {

// Chooses the bridge for the build, hands an advert reward to the game's handler, and implements
// the test recorder. The recorder reaches no page or device: outgoing calls append an entry to
// calls_, so the list keeps call order and count() tallies it by kind. An advert delivery runs
// through the base class first, then leaves its own entry.
std::unique_ptr<HostBridge> make_platform_host_bridge() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<WebHostBridge>();
#else
    return std::make_unique<DesktopHostBridge>();
#endif
}

std::optional<bool> HostBridge::deliver_rewarded_ad() {
    // Calling an empty std::function would throw, so a missing handler becomes nullopt, distinct
    // from a handler's false.
    if (!rewarded_ad_handler_) return std::nullopt;
    return rewarded_ad_handler_();
}

bool RecordingHostBridge::has_tag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void RecordingHostBridge::boot_mark(std::string_view tag) {
    calls_.push_back({HostCall::Kind::boot_mark, std::string(tag)});
}

void RecordingHostBridge::resume_audio(std::string_view tag) {
    calls_.push_back({HostCall::Kind::resume_audio, std::string(tag)});
}

void RecordingHostBridge::vibrate_ms(int milliseconds) {
    calls_.push_back({HostCall::Kind::vibrate_ms, {}, milliseconds});
}

void RecordingHostBridge::vibrate_host(HostVibration strength) {
    calls_.push_back({HostCall::Kind::vibrate_host, strength == HostVibration::strong ? "strong" : "light"});
}

void RecordingHostBridge::persist_saves() { calls_.push_back({HostCall::Kind::persist_saves, {}}); }

std::optional<bool> RecordingHostBridge::host_grants_rewarded_ad() {
    const std::optional<bool> granted = deliver_rewarded_ad();
    // Added after the handler has run, so bridge calls the handler makes here are listed ahead of
    // rewarded_ad.
    calls_.push_back({HostCall::Kind::rewarded_ad, {}, granted ? int(*granted) : -1});
    return granted;
}

std::size_t RecordingHostBridge::count(HostCall::Kind kind) const {
    return std::size_t(std::count_if(calls_.begin(), calls_.end(), [kind](const HostCall& call) { return call.kind == kind; }));
}

}  // namespace engine
