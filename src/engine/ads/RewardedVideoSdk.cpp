/*
 * Simulates a rewarded-video network in process: loads take time, a shown video counts down in an
 * overlay, and results reach listeners as queued reports. Public calls mostly change the shared
 * State or queue a Report. The Tick hook then advances loads and the video and delivers the queue,
 * so handlers run from the frame hook and not inside the call that caused the report. A placement
 * goes from loading to loaded, and Show uses it up. Configure has to come before a load can
 * succeed or a video can be shown.
 */
#include "engine/ads/RewardedVideoSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/ads/RewardedVideoListener.h"
#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
using Mode = RewardedVideoSdk::Mode;

// The outcome is settled when the load starts; Tick only counts `remaining` down and then reports
// it.
struct Load {
    float remaining = 0;
    bool succeeds = false;
    std::string reason;  // when it fails
};

struct Report {
    enum class Kind { Error, Loaded, Closed } kind;
    std::string placementId;
    std::string reason;
    bool rewarded = false;
};

// A placement sits in `loading` or in `loaded`, not in both, and `closeRequested` is set only
// while `showing` is true.
struct State {
    bool configured = false;
    std::string applicationId;
    Mode mode = Mode::Fill;
    float videoDuration = RewardedVideoSdk::DefaultVideoDuration;
    std::map<std::string, Load> loading;
    std::vector<std::string> loaded;
    std::vector<RewardedVideoListener*> listeners;
    std::vector<Report> reports;
    bool showing = false;
    std::string showingPlacement;
    float watched = 0;
    bool closeRequested = false;
    RewardedVideoOverlay overlay;
};

// Never destroyed: listeners living in statics may unregister during exit.
State& S() {
    static State* s = new State;
    return *s;
}

constexpr const char* Tag = "RewardedVideoSdk: ";

// Checks the 8-4-4-4-12 form without braces: 36 characters, dashes at 8, 13, 18 and 23, hex digits
// elsewhere.
bool IsGuid(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isxdigit is undefined for negative char values, which non-ASCII
        // bytes can give.
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

bool IsLoadedNow(const std::string& id) {
    auto& l = S().loaded;
    return std::find(l.begin(), l.end(), id) != l.end();
}

// Only queues the report; Deliver calls the handlers later, so callers here needn't expect their
// state to change under them.
void Raise(Report r) {
    if (r.kind == Report::Kind::Error)
        Log::Warning(Tag + ("error for placement '" + r.placementId + "': " + r.reason));
    S().reports.push_back(std::move(r));
}

void RaiseError(const std::string& placementId, std::string reason) {
    Raise({Report::Kind::Error, placementId, std::move(reason), false});
}

// Brings the overlay in line with the state: builds it if it is missing, raises it and refreshes
// the countdown. Show, Tick and AfterFrame all call it, and a rebuilt overlay carries on from
// `watched` instead of starting over.
void EnsureOverlay() {
    State& s = S();
    if (!s.showing) return;
    if (!s.overlay.IsBuilt()) {
        Canvas* canvas = Canvas::Main();
        if (!canvas || !canvas->GetGameObject() || canvas->IsDestroyed()) return;  // tried again next frame
        s.overlay.Build(canvas->GetGameObject(), [] { RewardedVideoSdk::CloseVideo(); });
    }
    s.overlay.KeepOnTop();
    float left = s.videoDuration - s.watched;
    // With a 5 s video and 1.25 s watched, 3.75 s are left, so the label shows 4 and a quarter of
    // the bar is filled.
    s.overlay.SetProgress(left, s.watched / s.videoDuration);
}

void EndVideo(bool rewarded) {
    State& s = S();
    if (!s.showing) return;
    s.showing = false;
    s.closeRequested = false;
    s.overlay.Destroy();
    Log::Info(Tag +
              std::string(rewarded ? "video watched to the end for placement '"
                                   : "video closed early for placement '") +
              s.showingPlacement + "'");
    // The report copies the placement id, so it has to be raised before the id is cleared.
    Raise({Report::Kind::Closed, s.showingPlacement, "", rewarded});
    s.showingPlacement.clear();
}

void Deliver() {
    State& s = S();
    // Reports raised by the handlers themselves wait for the next frame.
    auto batch = std::move(s.reports);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before handlers
    // add new reports.
    s.reports.clear();
    for (const Report& r : batch) {
        // Iterates over a copy, because a handler that adds or removes listeners would invalidate
        // iterators into the live list; a listener added during a report first hears the next one.
        auto listeners = s.listeners;
        for (RewardedVideoListener* l : listeners) {
            // A handler may have removed (or destroyed) a later listener.
            if (std::find(s.listeners.begin(), s.listeners.end(), l) == s.listeners.end()) continue;
            switch (r.kind) {
                case Report::Kind::Error:
                    l->onError.Invoke(l, RewardedVideoError{r.placementId, r.reason});
                    break;
                case Report::Kind::Loaded:
                    l->onRewardedVideoLoaded.Invoke(l, r.placementId);
                    break;
                case Report::Kind::Closed:
                    l->onRewardedVideoClosed.Invoke(l, RewardedVideoReward{r.placementId, r.rewarded});
                    break;
            }
        }
    }
}
}  // namespace

// Accepts the exact lower-case names that ModeName returns; other text gives nullopt.
std::optional<Mode> RewardedVideoSdk::ParseMode(std::string_view text) {
    if (text == "fill") return Mode::Fill;
    if (text == "nofill") return Mode::NoFill;
    if (text == "error") return Mode::Error;
    if (text == "slow") return Mode::Slow;
    return std::nullopt;
}

const char* RewardedVideoSdk::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Fill:
            return "fill";
        case Mode::NoFill:
            return "nofill";
        case Mode::Error:
            return "error";
        case Mode::Slow:
            return "slow";
    }
    return "fill";
}

void RewardedVideoSdk::SetMode(Mode mode) {
    Install();
    S().mode = mode;
    Log::Info(Tag + std::string("network mode ") + ModeName(mode));
}

RewardedVideoSdk::Mode RewardedVideoSdk::GetMode() {
    return S().mode;
}

void RewardedVideoSdk::SetVideoDuration(float seconds) {
    // The duration must stay finite and positive: EnsureOverlay divides by it, and Tick ends the
    // video by comparing against it. A new value also applies to a video already playing.
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Warning(Tag + std::string("ignoring video duration ") + std::to_string(seconds) + ", keeping " +
                     std::to_string(S().videoDuration));
        return;
    }
    S().videoDuration = seconds;
}

float RewardedVideoSdk::GetVideoDuration() {
    return S().videoDuration;
}

void RewardedVideoSdk::Configure(const std::string& applicationId) {
    Install();
    State& s = S();
    if (applicationId.empty()) {
        Log::Error(Tag + std::string("cannot configure with an empty application id"));
        return;
    }
    // A malformed id is only warned about and still accepted; an empty one is refused above.
    if (!IsGuid(applicationId)) Log::Warning(Tag + ("application id is not a GUID: '" + applicationId + "'"));
    if (s.configured && s.applicationId != applicationId)
        Log::Warning(Tag + ("configured again, application id now " + applicationId));
    s.configured = true;
    s.applicationId = applicationId;
    Log::Info(Tag + ("configured with application id " + applicationId));
}

bool RewardedVideoSdk::IsConfigured() {
    return S().configured;
}

void RewardedVideoSdk::AddListener(RewardedVideoListener* listener) {
    Install();
    auto& l = S().listeners;
    // A null or already registered listener is ignored, so no listener gets the same report twice.
    if (!listener || std::find(l.begin(), l.end(), listener) != l.end()) return;
    l.push_back(listener);
}

void RewardedVideoSdk::RemoveListener(RewardedVideoListener* listener) {
    auto& l = S().listeners;
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

void RewardedVideoSdk::PrepareRewardedAd(const std::string& placementId) {
    Install();
    State& s = S();
    if (s.loading.count(placementId)) {
        Log::Info(Tag + ("already loading placement '" + placementId + "'"));
        return;
    }
    // A video already waiting is reported as loaded again with no new delay; the report still goes
    // through the queue.
    if (s.configured && IsLoadedNow(placementId)) {
        Raise({Report::Kind::Loaded, placementId, "", false});
        return;
    }
    // Delay and result are fixed here, so a later SetMode or Configure doesn't alter a load
    // already under way.
    Load load;
    if (!s.configured) {
        load = {FailDelay, false, "SDK not configured"};
    } else if (placementId.empty()) {
        load = {FailDelay, false, "empty placement id"};
    } else {
        switch (s.mode) {
            case Mode::Fill:
                load = {FillDelay, true, ""};
                break;
            case Mode::Slow:
                load = {SlowDelay, true, ""};
                break;
            case Mode::NoFill:
                load = {FailDelay, false, "no fill"};
                break;
            case Mode::Error:
                load = {FailDelay, false, "network error"};
                break;
        }
    }
    Log::Info(Tag + ("loading placement '" + placementId + "'"));
    s.loading[placementId] = std::move(load);
}

bool RewardedVideoSdk::IsLoaded(const std::string& placementId) {
    return S().configured && IsLoadedNow(placementId);
}

void RewardedVideoSdk::Show(const std::string& placementId) {
    Install();
    State& s = S();
    if (!s.configured) return RaiseError(placementId, "SDK not configured");
    if (s.showing) return RaiseError(placementId, "a video is already showing");
    if (!IsLoadedNow(placementId)) return RaiseError(placementId, "no video loaded");
    // Checked before the video is taken from `loaded`, so a missing canvas doesn't cost the player
    // a loaded video.
    Canvas* canvas = Canvas::Main();
    if (!canvas) return RaiseError(placementId, "no canvas to show the video on");
    // From here the video is used up, whatever happens next.
    auto& l = s.loaded;
    l.erase(std::remove(l.begin(), l.end(), placementId), l.end());
    // The placement has already been removed, so after this failure it must be prepared again.
    if (s.mode == Mode::Error) return RaiseError(placementId, "video playback failed");
    s.showing = true;
    s.showingPlacement = placementId;
    s.watched = 0;
    Log::Info(Tag +
              ("showing placement '" + placementId + "' for " + std::to_string(s.videoDuration) + " s"));
    EnsureOverlay();
}

bool RewardedVideoSdk::IsShowing() {
    return S().showing;
}

GameObject* RewardedVideoSdk::Overlay() {
    return S().showing ? S().overlay.Root() : nullptr;
}

void RewardedVideoSdk::CloseVideo() {
    // Ended by the frame hook: the overlay is not destroyed under the button that is still
    // running its click (outside a frame, destruction frees it at once).
    if (S().showing) S().closeRequested = true;
}

void RewardedVideoSdk::Install() {
    // Asks World instead of keeping a flag, so repeated calls add nothing while the hook is there.
    if (World::HasHook("ads.sdk")) return;
    World::AddHook(World::Phase::LateUpdate, "ads.sdk", [] { Tick(); });
    World::AddHook(World::Phase::EndOfFrame, "ads.overlay", [] { AfterFrame(); });
    // The video counts down on every frame; a load lands when its delay runs out.
    World::AddScheduleSource("ads.sdk", [] {
        const State& s = S();
        if (s.showing) return 0.f;
        float soonest = std::numeric_limits<float>::infinity();
        // The nearest load decides: with 0.5 s and 2 s remaining the answer is 0.5, and with no
        // loads it stays infinite.
        for (const auto& [id, load] : s.loading) soonest = std::min(soonest, std::max(0.f, load.remaining));
        return soonest;
    });
}

void RewardedVideoSdk::Tick() {
    State& s = S();
    // Unscaled time keeps loads and the countdown independent of the game's time scale.
    float dt = Time::UnscaledDeltaTime();
    for (auto it = s.loading.begin(); it != s.loading.end();) {
        Load& load = it->second;
        load.remaining -= dt;
        if (load.remaining > 0) {
            ++it;
            continue;
        }
        // The id and reason are taken out first, because erase destroys the map entry they live
        // in.
        std::string id = it->first;
        bool ok = load.succeeds;
        std::string reason = std::move(load.reason);
        it = s.loading.erase(it);
        if (ok) {
            if (!IsLoadedNow(id)) s.loaded.push_back(id);
            Log::Info(Tag + ("loaded placement '" + id + "'"));
            Raise({Report::Kind::Loaded, id, "", false});
        } else {
            RaiseError(id, std::move(reason));
        }
    }
    if (s.showing) {
        s.watched += dt;
        // The close request is tested first, so a video closed in the very frame its time runs out
        // counts as unrewarded.
        if (s.closeRequested)
            EndVideo(false);
        else if (s.watched >= s.videoDuration)
            EndVideo(true);
        else
            EnsureOverlay();
    }
    // Comes last, so loads and videos that finished in this tick are reported in the same frame.
    Deliver();
}

void RewardedVideoSdk::AfterFrame() {
    // A scene load has just replaced the canvas: bring the video back before anything is drawn.
    EnsureOverlay();
}

// Returns to the unconfigured state and drops queued reports without delivering them; a video on
// screen ends with no Closed report. Listeners are forgotten too and must be added again, while
// the World hooks stay in place.
void RewardedVideoSdk::Reset() {
    State& s = S();
    s.overlay.Destroy();
    s.configured = false;
    s.applicationId.clear();
    s.mode = Mode::Fill;
    s.videoDuration = DefaultVideoDuration;
    s.loading.clear();
    s.loaded.clear();
    s.listeners.clear();
    s.reports.clear();
    s.showing = false;
    s.showingPlacement.clear();
    s.watched = 0;
    s.closeRequested = false;
}

}  // namespace engine
