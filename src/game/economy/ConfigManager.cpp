/*
 * Chooses an economy record in two steps, local and then server, and tells whoever is waiting when
 * both are over. Initialize loads the cached or built-in record, then a coroutine starts the fetch
 * and watches fetchEnded; a fetched record takes over only if its version is higher. The fetch
 * ends through EndFetch and start-up through Finish, also after a failed request or a disable, so
 * waiting callbacks are still released. Version checks run alongside and may leave an update
 * request for a later prompt.
 */
#include "game/economy/ConfigManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/AppVersionNumber.h"

namespace game {

// A release names its server when it is built; without it, no player would ever fetch.
#ifndef WG_CONFIG_URL
#define WG_CONFIG_URL ""
#endif

namespace {
std::string& ServerUrlSetting() {
    // Created on first use, so the address can be read or set before a manager exists.
    static std::string url = ConfigManager::BuildDefaultUrl();
    return url;
}
}  // namespace

const char* ConfigManager::BuildDefaultUrl() {
    return WG_CONFIG_URL;
}

void ConfigManager::SetServerUrl(std::string url) {
    ServerUrlSetting() = url.empty() ? std::string(BuildDefaultUrl()) : std::move(url);
    if (Instance) Instance->configUrl = ServerUrlSetting();
}

const std::string& ConfigManager::ServerUrl() {
    return ServerUrlSetting();
}

ConfigManager::ConfigManager() = default;
ConfigManager::~ConfigManager() = default;

void ConfigManager::Awake() {
    ClaimInstance();
}

void ConfigManager::OnDisable() {
    // Only a start-up in progress has a fetch and callbacks to wind up.
    if (state != State::Running) return;
    engine::Log::Warning("ConfigManager was disabled during initialisation; the server fetch is abandoned");
    // The coroutines stop before EndFetch releases the request, which the fetch coroutine would
    // otherwise go on polling.
    StopAllCoroutines();
    if (!fetchEnded) EndFetch();
    Finish();
}

engine::Task<bool> ConfigManager::InitializeAsync() {
    // The flag is shared because the callback sits in the manager's waiting list and may outlive
    // this coroutine.
    auto finished = std::make_shared<bool>(false);
    const engine::ObjectHandle self = Handle();
    Initialize([finished] { *finished = true; });
    // Only the shared flag and the handle are touched after a wait: the manager may be gone.
    while (!*finished && self.IsAlive()) {
        co_await engine::NextFrame();
    }
    const bool ok = *finished;
    co_return ok;
}

void ConfigManager::Initialize(std::function<void()> onComplete) {
    if (state == State::Done) {
        if (onComplete) onComplete();
        return;
    }
    // Queued before the Running test, so a call made during start-up joins the run in progress
    // instead of starting another.
    if (onComplete) waiting.push_back(std::move(onComplete));
    if (state == State::Running) return;
    state = State::Running;
    if (!IsActiveAndEnabled()) {
        engine::Log::Warning(
            "ConfigManager is inactive; using the local configuration without a server fetch");
        // No fetch takes place on this path, so OnConfigFetchedFromServer is not raised, and the
        // callbacks run before Initialize returns.
        LoadLocalBestConfig();
        Finish();
        return;
    }
    StartCoroutine(InitializeRoutine());
}

engine::Routine ConfigManager::InitializeRoutine() {
    // The local record comes first: the fetched version is measured against it, and it stays in
    // force if the fetch fails.
    LoadLocalBestConfig();
    // Cleared before the fetch starts. Cleared afterwards, it could wipe out an end already
    // reached, as with an empty address, and the wait below would never finish.
    fetchEnded = false;
    StartCoroutine(CheckAndFetchRemoteConfig());
    while (!fetchEnded) co_await engine::NextFrame();
    Finish();
}

void ConfigManager::Finish() {
    // The state changes and the list is emptied before a callback runs, so one that calls
    // Initialize again is answered at once and does not alter the list being walked.
    state = State::Done;
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& callback : callbacks) callback();
}

void ConfigManager::LoadLocalBestConfig() {
    auto& prefs = engine::Preferences::Global();
    if (prefs.HasKey(CACHED_CONFIG_KEY)) {
        std::string error;
        auto cached = RemoteEconomyConfig::Parse(prefs.GetString(CACHED_CONFIG_KEY), error);
        if (!cached) {
            engine::Log::Error("Failed to parse cached config JSON: " + error);
        } else {
            // Before the version test, so an outdated cache can still ask for an app update.
            CheckAppVersion(cached->latestAppVersion);
            // A tie goes to the cache: cached 7 is used over built-in 7, but an app that ships
            // with 8 uses its built-in record.
            if (cached->version >= defaultConfig.version) {
                activeRemoteConfig = std::move(*cached);
                engine::Log::Info("Loaded Config from Cache. Version: " +
                                  std::to_string(activeRemoteConfig->version));
                return;
            }
        }
    }
    LoadDefaultConfigAsActive();
}

void ConfigManager::LoadDefaultConfigAsActive() {
    activeRemoteConfig = RemoteEconomyConfig::FromAsset(defaultConfig);
    engine::Log::Info("Loaded Default Config. Version: " + std::to_string(activeRemoteConfig->version));
}

engine::Routine ConfigManager::CheckAndFetchRemoteConfig() {
    if (configUrl.empty()) {
        engine::Log::Info("No config server address set; skipping the server fetch");
        EndFetch();
        co_return;
    }
    // The request's own deadline runs on the real clock: game time races ahead in a scripted
    // run and would give up on a server that is merely a few milliseconds away.
    request = engine::HttpRequest::Get(configUrl, kFetchTimeoutSeconds);
    request->Poll();
    while (!request->IsDone()) {
        co_await engine::NextFrame();
        request->Poll();
    }
    // The body or the error is read before EndFetch, which destroys the request that holds it.
    if (request->Success()) {
        ApplyFetchedBody(request->Body());
    } else {
        engine::Log::Warning("Failed to fetch config from server. Using local/cached. Error: " +
                             engine::Log::Escape(request->Error()));  // may quote the server's reason
    }
    EndFetch();
}

void ConfigManager::ApplyFetchedBody(const std::string& body) {
    std::string error;
    auto fetched = RemoteEconomyConfig::Parse(body, error);
    if (!fetched) {
        engine::Log::Error("Failed to parse remote config JSON: " + error);
        return;
    }
    // Equal versions are dropped too: with 7 active, a server record numbered 7 is ignored and 8
    // is taken, so changed values need a higher version to be picked up.
    if (activeRemoteConfig && activeRemoteConfig->version >= fetched->version) return;
    activeRemoteConfig = std::move(*fetched);
    auto& prefs = engine::Preferences::Global();
    // The text is stored as received, and only after it parsed, so the next start reads it through
    // the same Parse.
    prefs.SetString(CACHED_CONFIG_KEY, body);
    prefs.Save();
    CheckAppVersion(activeRemoteConfig->latestAppVersion);
    engine::Log::Info("New Config Downloaded and Applied! Version updated to: " +
                      std::to_string(activeRemoteConfig->version));
}

void ConfigManager::EndFetch() {
    request.reset();
    // Listeners run while the state is still Running; the waiting callbacks follow later, from
    // Finish.
    fetchEnded = true;
    OnConfigFetchedFromServer.Invoke();
}

void ConfigManager::CheckAppVersion(const std::string& latestVersionStr) {
    if (latestVersionStr.empty()) return;
    const std::string running = appVersion.empty() ? engine::Platform::AppVersion() : appVersion;
    const auto runningVersion = AppVersionNumber::Parse(running);
    const auto latestVersion = AppVersionNumber::Parse(latestVersionStr);
    if (!runningVersion || !latestVersion) {
        // The latest version is the server's text: escaped, so it cannot forge or flood log lines.
        engine::Log::Error("Exception in CheckAppVersion: cannot compare app version \"" + running +
                           "\" with \"" + engine::Log::Escape(latestVersionStr) + "\"");
        return;
    }
    // For example, running 1.2.0 against a latest 1.3.0 is mandatory, because the minor number
    // rose.
    const UpdateNeed need = AppVersionNumber::Classify(*runningVersion, *latestVersion);
    if (need == UpdateNeed::None) return;
    if (!IsActiveAndEnabled()) return;
    StartCoroutine(ShowPopupDelayed(need == UpdateNeed::Mandatory));
}

engine::Routine ConfigManager::ShowPopupDelayed(bool isMandatory) {
    // One frame later, so a prompt built in the same frame as start-up exists by then.
    co_await engine::NextFrame();
    if (ShowUpdatePopup && ShowUpdatePopup(isMandatory)) co_return;
    pendingUpdateMandatory = isMandatory;
    engine::Log::Info(std::string("No update prompt yet; the ") + (isMandatory ? "mandatory" : "optional") +
                      " update request waits for one");
}

std::optional<bool> ConfigManager::TakePendingUpdateRequest() {
    // An empty result means no request, while a present false means an optional update, so test
    // for presence before reading the value.
    return std::exchange(pendingUpdateMandatory, std::nullopt);
}

const GameEconomyConfigSO& ConfigManager::GetActiveConfig() {
    if (!activeRemoteConfig) return defaultConfig;
    // The conversion is repeated only when the version changes. The version is enough to tell
    // records apart here, because a fetched record replaces the active one only with a higher
    // number.
    if (!cachedRuntimeConfig || cachedRuntimeConfig->version != activeRemoteConfig->version)
        cachedRuntimeConfig = activeRemoteConfig->ToRuntimeConfig();
    return *cachedRuntimeConfig;
}

}  // namespace game
