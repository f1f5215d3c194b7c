// The rewarded-video ad network as the game's ad service sees it: configure, register a
// listener, prepare a placement's video, ask whether it is loaded, show it. The network is
// simulated on the device; its mode (fill, no fill, errors, slow) is a setting.
//
// Every report reaches the listeners during a frame (the SDK's World hook, after the
// behaviours' Update), never from inside the call that caused it. Timings use unscaled time.
// A video shown is drawn by RewardedVideoOverlay (paths listed there) as the last child of
// Canvas::Main(). A scene load that takes the canvas with it does not end the video: the overlay
// is rebuilt under the new scene's canvas before the frame ends. (DontDestroyOnLoad would keep
// the whole canvas of the old scene alive, since it only works on roots.)
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class RewardedVideoListener;

class RewardedVideoSdk {
public:
    enum class Mode {
        Fill,    // loads after FillDelay
        NoFill,  // the load fails with "no fill" after FailDelay
        Error,   // loads and shows fail with an error
        Slow,    // loads after SlowDelay
    };
    static constexpr float FillDelay = 1.f;
    static constexpr float SlowDelay = 8.f;
    // Also the answer time for a load refused locally (not configured), so a service that
    // retries on every error asks about once a second rather than every frame.
    static constexpr float FailDelay = 1.f;
    static constexpr float DefaultVideoDuration = 5.f;

    // The command line's names: "fill", "nofill", "error", "slow".
    static std::optional<Mode> ParseMode(std::string_view text);
    static const char* ModeName(Mode mode);
    // Applies to loads requested from now on; a load already under way keeps its outcome.
    static void SetMode(Mode mode);
    static Mode GetMode();
    // Seconds of unscaled time a video must play to earn its reward; bad values keep the default.
    static void SetVideoDuration(float seconds);
    static float GetVideoDuration();

    // The game's application id at the network (a GUID). Empty leaves the SDK unconfigured.
    static void Configure(const std::string& applicationId);
    static bool IsConfigured();
    // Listeners are not owned; a listener removes itself when destroyed.
    static void AddListener(RewardedVideoListener* listener);
    static void RemoveListener(RewardedVideoListener* listener);

    // Requests a video for the placement; answered by a loaded or an error report. A second
    // request while one is under way is folded into it; one for a loaded video reports loaded.
    static void PrepareRewardedAd(const std::string& placementId);
    static bool IsLoaded(const std::string& placementId);
    // Plays the loaded video full screen, which uses it up (prepare again for the next). Ends
    // with a closed report; failures (not loaded, already showing, no canvas) with an error.
    static void Show(const std::string& placementId);
    static bool IsShowing();
    // The overlay root while a video is shown, else null.
    static GameObject* Overlay();
    // What Close does: the video ends without the reward at this frame's update.
    static void CloseVideo();

    // Registers the frame hooks; idempotent. Every call above does it, so there is no set-up.
    static void Install();
    // Forgets configuration, listeners, loads, reports and any video shown; mode back to fill.
    static void Reset();

private:
    static void Tick();
    static void AfterFrame();
};

}  // namespace engine
