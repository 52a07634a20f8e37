// The game's line to whatever hosts it. On the desktop nothing does, and every call is a
// no-op; in a browser build the calls go to the page's script (web_host_bridge.hpp); tests use
// the recorder below. The page's side is optional throughout: a hook it does not define makes
// the call do nothing.
//
// Outgoing: boot marks (the page hides its loading screen), an audio resume before effects
// (browsers start audio suspended until a gesture), vibration, and the notice that the save
// folder was written (a browser keeps it in IndexedDB only once it is synced). Incoming: the advert reward,
// which the page calls after the player watched a rewarded advert; the game installs the
// handler that grants it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The build tags. "web": a browser build; "wechat": the WeChat mini-game host (also a web build).
inline constexpr std::string_view HOST_TAG_WEB = "web";
inline constexpr std::string_view HOST_TAG_WECHAT = "wechat";

// The texts the page's hooks receive; its script expects these exact values.
inline constexpr std::string_view BOOT_MARK_ENGINE_READY = "engine_ready";  // start-up finished
inline constexpr std::string_view BOOT_MARK_FIRST_FRAME = "first_frame";    // first frame drawn after it
inline constexpr std::string_view AUDIO_RESUME_SFX = "sfx";                 // resumed for an effect

enum class HostVibration { light, strong };

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Whether the build carries a tag (HOST_TAG_WEB, HOST_TAG_WECHAT).
    virtual bool has_tag(std::string_view tag) const = 0;
    bool is_web() const { return has_tag(HOST_TAG_WEB); }

    // GameGlobal.__orvaneBootMark(tag) on the page, when both exist.
    virtual void boot_mark(std::string_view tag) = 0;
    // GameGlobal.__orvaneResumeAudio(tag) on the page, when both exist.
    virtual void resume_audio(std::string_view tag) = 0;
    // The device's own vibrator for a length in milliseconds; ignored without one.
    virtual void vibrate_ms(int milliseconds) = 0;
    // The host's vibration: light -> wx.vibrateShort({type: "light"}); strong -> wx.vibrateLong,
    // or wx.vibrateShort({type: "heavy"}) without it. Nothing when the host has no `wx`.
    virtual void vibrate_host(HostVibration strength) = 0;
    // The save folder changed on disk: a browser build copies it to lasting storage now.
    virtual void persist_saves() = 0;

    // --- Incoming -------------------------------------------------------------------------
    // The game's handler for the advert reward; it answers whether a reward was granted.
    void set_rewarded_ad_handler(std::function<bool()> handler) { rewarded_ad_handler_ = std::move(handler); }
    // What the host calls after a rewarded advert: runs the handler; nullopt without one.
    std::optional<bool> deliver_rewarded_ad();

private:
    std::function<bool()> rewarded_ad_handler_;
};

// The desktop: no host, no tags; every call does nothing. The advert reward never arrives.
class DesktopHostBridge final : public HostBridge {
public:
    bool has_tag(std::string_view) const override { return false; }
    void boot_mark(std::string_view) override {}
    void resume_audio(std::string_view) override {}
    void vibrate_ms(int) override {}
    void vibrate_host(HostVibration) override {}
    void persist_saves() override {}
};

// For tests: records every call in order and carries whichever tags the test gives it, so the
// web-only paths of the game can run on the desktop. deliver_rewarded_ad() plays the host.
struct HostCall {
    enum class Kind { boot_mark, resume_audio, vibrate_ms, vibrate_host, rewarded_ad, persist_saves };
    Kind kind;
    std::string tag;     // boot_mark, resume_audio: the tag; vibrate_host: "light" or "strong"
    int value = 0;       // vibrate_ms: milliseconds; rewarded_ad: 1 granted, 0 refused, -1 no handler
};

class RecordingHostBridge final : public HostBridge {
public:
    explicit RecordingHostBridge(std::vector<std::string> tags = {}) : tags_(std::move(tags)) {}

    bool has_tag(std::string_view tag) const override;
    void boot_mark(std::string_view tag) override;
    void resume_audio(std::string_view tag) override;
    void vibrate_ms(int milliseconds) override;
    void vibrate_host(HostVibration strength) override;
    void persist_saves() override;
    // Records the delivery and its answer, then returns it.
    std::optional<bool> host_grants_rewarded_ad();

    const std::vector<HostCall>& calls() const { return calls_; }
    std::size_t count(HostCall::Kind kind) const;
    void clear() { calls_.clear(); }

private:
    std::vector<std::string> tags_;
    std::vector<HostCall> calls_;
};

// The bridge of this build: the web one under Emscripten, the desktop one elsewhere.
std::unique_ptr<HostBridge> make_platform_host_bridge();

}  // namespace engine
