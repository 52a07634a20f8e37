// The browser's host bridge: EM_JS snippets, each guarded so a missing hook is a no-op and a
// hook that throws never reaches the game.
#ifdef __EMSCRIPTEN__

#include "engine/platform/web_host_bridge.hpp"

#include <emscripten.h>

#include <atomic>
#include <string>

namespace {

// The page reaches the game through plain exported functions, which carry no object; they
// find the live bridge here.
std::atomic<engine::WebHostBridge*> active_bridge{nullptr};

}  // namespace

// clang-format off
EM_JS(void, orvane_call_game_global_hook, (const char* hook, const char* tag), {
    try {
        // Joins the game and the page in both directions. Outgoing calls run from a WebHostBridge
        // method into a script snippet that looks up its hook at call time and swallows
        // exceptions. The page's call enters through the exported C function, which finds its
        // object in active_bridge. The constructor registers the object there and the destructor
        // withdraws it, so the bridge built last receives the page's calls.
        var host = (typeof GameGlobal !== 'undefined') ? GameGlobal : null;
        var name = UTF8ToString(hook);
        if (host && typeof host[name] === 'function') host[name](UTF8ToString(tag));
    } catch (error) {}
});

EM_JS(void, orvane_vibrate_device, (int milliseconds), {
    try {
        if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
    } catch (error) {}
});

EM_JS(void, orvane_vibrate_host, (int strong), {
    try {
        if (typeof wx === 'undefined' || !wx) return;
        if (strong) {
            // A host without vibrateLong gets a heavy short pulse instead; with neither function
            // nothing happens.
            if (typeof wx.vibrateLong === 'function') wx.vibrateLong();
            else if (typeof wx.vibrateShort === 'function') wx.vibrateShort({type: 'heavy'});
        } else if (typeof wx.vibrateShort === 'function') {
            wx.vibrateShort({type: 'light'});
        }
    } catch (error) {}
});
EM_JS(void, orvane_persist_saves, (), {
    try {
        if (typeof Module.orvanePersistSaves === 'function') Module.orvanePersistSaves();
    } catch (error) {}
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE int grant_rewarded_ad_inverse_time_core() {
    engine::WebHostBridge* bridge = active_bridge.load();
    // Null before a bridge is built and after the registered one is destroyed; the page then gets
    // the same answer as for a missing handler.
    if (!bridge) return -1;
    const std::optional<bool> granted = bridge->deliver_rewarded_ad();
    // An empty optional becomes -1, true becomes 1 and false becomes 0.
    return granted ? int(*granted) : -1;
}

namespace engine {

WebHostBridge::WebHostBridge() { active_bridge.store(this); }

WebHostBridge::~WebHostBridge() {
    WebHostBridge* self = this;
    // Clears the pointer only while it still names this object: if B was built after A, destroying
    // A leaves B registered. The exchange needs a variable it can write to, hence the local copy
    // of this.
    active_bridge.compare_exchange_strong(self, nullptr);
}

bool WebHostBridge::has_tag(std::string_view tag) const {
#ifdef ORVANE_WECHAT
    if (tag == HOST_TAG_WECHAT) return true;
#endif
    return tag == HOST_TAG_WEB;
}

void WebHostBridge::boot_mark(std::string_view tag) {
    // A string_view need not end in a zero byte, which UTF8ToString relies on, so the tag is
    // copied. The temporary lives until the call returns.
    orvane_call_game_global_hook("__orvaneBootMark", std::string(tag).c_str());
}

void WebHostBridge::resume_audio(std::string_view tag) {
    orvane_call_game_global_hook("__orvaneResumeAudio", std::string(tag).c_str());
}

void WebHostBridge::vibrate_ms(int milliseconds) {
    // navigator.vibrate(0) would cancel a vibration in progress; here zero and negative lengths do
    // nothing.
    if (milliseconds > 0) orvane_vibrate_device(milliseconds);
}

void WebHostBridge::vibrate_host(HostVibration strength) {
    orvane_vibrate_host(strength == HostVibration::strong ? 1 : 0);
}

void WebHostBridge::persist_saves() { orvane_persist_saves(); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
