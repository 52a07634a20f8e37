// The host bridge of a browser build: each call runs a guarded snippet of the page's script,
// so a page without a hook, without `GameGlobal` or without `wx` simply does nothing. Built
// only under Emscripten; on the desktop this header declares nothing.
//
// The page grants the advert reward by calling the exported
// Module._grant_rewarded_ad_inverse_time_core(), which answers 1 when a reward was
// granted, 0 when refused (already claimed today) and -1 when the game has no handler yet.
#pragma once

#ifdef __EMSCRIPTEN__

#include "engine/platform/host_bridge.hpp"

namespace engine {

class WebHostBridge final : public HostBridge {
public:
    WebHostBridge();
    ~WebHostBridge() override;
    WebHostBridge(const WebHostBridge&) = delete;
    WebHostBridge& operator=(const WebHostBridge&) = delete;

    // "web" always; "wechat" too when built with ORVANE_WECHAT defined.
    bool has_tag(std::string_view tag) const override;
    void boot_mark(std::string_view tag) override;
    void resume_audio(std::string_view tag) override;
    void vibrate_ms(int milliseconds) override;  // navigator.vibrate, where the browser has it
    void vibrate_host(HostVibration strength) override;
    void persist_saves() override;  // Module.orvanePersistSaves() of web/pre.js
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
