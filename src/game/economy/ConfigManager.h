// The economy configuration service: picks the cached or built-in record at start-up, fetches a
// newer one from the server once (5 s on the real clock, polled each frame) and hands the record
// in force to every reader. Start-up awaits InitializeAsync before the balances and the main scene load.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/routine/Task.h"
#include "game/economy/GameEconomyConfigSO.h"
#include "game/economy/RemoteEconomyConfig.h"
#include "game/services/Service.h"

namespace engine {
class HttpRequest;
}

namespace game {

class ConfigManager : public engine::Behaviour,
                      public Service<ConfigManager, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    static constexpr const char* CACHED_CONFIG_KEY = "CachedEconomyConfig";
    // Real seconds, whatever the frames say.
    static constexpr float kFetchTimeoutSeconds = 5.f;
    // Never resolves (.invalid), so an unset address fails fast instead of reaching a stranger.
    static constexpr const char* kPlaceholderUrl = "https://config.invalid/game/config.json";

    // The address the app was given (--config-url); empty gives the build's default address,
    // and when that is empty too, start-up does not fetch. Also applied to the live manager, if any.
    static void SetServerUrl(std::string url);
    static const std::string& ServerUrl();
    // Set when the game is built (the WG_CONFIG_URL cache variable); empty unless a publisher set it.
    static const char* BuildDefaultUrl();

    // Bound by the main scene; called one frame after a version check found a newer app, true when
    // a prompt showed it. Unbound or false (start-up runs before the main scene builds the prompt):
    // the request is kept until a prompt takes it with TakePendingUpdateRequest.
    static inline engine::Hook<bool(bool isMandatory)> ShowUpdatePopup;

    // The built-in asset and the server address, set by the scene that creates the manager.
    GameEconomyConfigSO defaultConfig;
    std::string configUrl = kPlaceholderUrl;
    // The running app's version for the update check; empty: the platform's.
    std::string appVersion;

    // Completes with true once the local record is chosen and the server fetch has ended in
    // any way (false only if the manager is destroyed first). A second call joins the first.
    engine::Task<bool> InitializeAsync();
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return state == State::Done; }

    // The record in force as the asset type; the built-in asset itself before initialisation.
    // Read values when needed rather than keeping the reference: a newer record replaces it.
    const GameEconomyConfigSO& GetActiveConfig();
    const std::optional<RemoteEconomyConfig>& ActiveRemoteConfig() const { return activeRemoteConfig; }

    // The update request no prompt was there to show, if any (the later request replaces an
    // earlier one, as a second Show would); taking it clears it.
    std::optional<bool> TakePendingUpdateRequest();
    bool HasPendingUpdateRequest() const { return pendingUpdateMandatory.has_value(); }

    // Raised once at the end of every server fetch, whatever its outcome.
    engine::Event<> OnConfigFetchedFromServer;

    ConfigManager();
    ~ConfigManager() override;

protected:
    void Awake() override;
    // Start-up must not wait for ever on a manager that was switched off mid-fetch.
    void OnDisable() override;

private:
    enum class State { NotStarted, Running, Done };

    engine::Routine InitializeRoutine();
    void LoadLocalBestConfig();
    engine::Routine CheckAndFetchRemoteConfig();
    void ApplyFetchedBody(const std::string& body);
    void LoadDefaultConfigAsActive();
    void CheckAppVersion(const std::string& latestVersionStr);
    engine::Routine ShowPopupDelayed(bool isMandatory);
    void EndFetch();
    void Finish();

    std::optional<RemoteEconomyConfig> activeRemoteConfig;
    std::optional<GameEconomyConfigSO> cachedRuntimeConfig;
    std::unique_ptr<engine::HttpRequest> request;
    std::optional<bool> pendingUpdateMandatory;
    State state = State::NotStarted;
    bool fetchEnded = false;
    std::vector<std::function<void()>> waiting;
};

}  // namespace game
