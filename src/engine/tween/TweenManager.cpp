#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {
struct State {
    std::vector<std::shared_ptr<detail::TweenCore>> active;
    // Created since the last Update began; joins `active` when the next one starts.
    std::vector<std::shared_ptr<detail::TweenCore>> pending;
    bool updating = false;
    std::mt19937 random{0x5eedu};
};
State& S() {
    static State s;
    return s;
}

bool Gone(const std::shared_ptr<detail::TweenCore>& t) {
    return t->killed || t->parent;
}

float Sanitize(float d) {
    return (d > 0 && std::isfinite(d)) ? d : 0.f;
}

template <class Pred>
std::vector<std::shared_ptr<detail::TweenCore>> Collect(Pred pred) {
    std::vector<std::shared_ptr<detail::TweenCore>> out;
    auto& s = S();
    for (auto* list : {&s.active, &s.pending})
        for (auto& t : *list)
            if (!Gone(t) && pred(*t)) out.push_back(t);
    return out;
}

int KillEach(const std::vector<std::shared_ptr<detail::TweenCore>>& victims, bool complete) {
    int n = 0;
    for (auto& t : victims) {
        // An earlier victim's callback may have killed or completed this one already.
        if (Gone(t)) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}
void AddTreeKeys(const GameObject* g, std::vector<const void*>& keys) {
    keys.push_back(g);
    for (auto& c : g->Components()) {
        // Tweens are keyed on whichever type the caller had; cover the base and the full object.
        keys.push_back(c.get());
        keys.push_back(dynamic_cast<const void*>(c.get()));
    }
    for (auto& child : g->Children()) AddTreeKeys(child.get(), keys);
}

std::vector<std::shared_ptr<detail::TweenCore>> CollectTree(const GameObject* root) {
    if (!root) return {};
    std::vector<const void*> keys;
    AddTreeKeys(root, keys);
    const std::unordered_set<const void*> unique(keys.begin(), keys.end());
    return Collect([&unique](const detail::TweenCore& t) {
        // A sequence answers for its nested tweens' keys too, so ask it per key.
        if (unique.count(t.targetKey) && t.HasTarget(t.targetKey)) return true;
        for (const void* k : unique)
            if (t.HasTarget(k)) return true;
        return false;
    });
}
}  // namespace

void TweenManager::Install() {
    if (World::HasHook("tween.update")) return;
    World::AddHook(World::Phase::LateUpdate, "tween.update",
                   [] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    // Any live tween (delays and paused ones too, which are rare and short) wants every frame.
    World::AddScheduleSource("tween.update",
                             [] { return Count() > 0 ? 0.f : std::numeric_limits<float>::infinity(); });
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    auto& s = S();
    if (s.updating) {
        Log::Warning("TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    const double scaled = Sanitize(scaledDelta), unscaled = Sanitize(unscaledDelta);

    for (auto& t : s.pending)
        if (!Gone(t)) s.active.push_back(std::move(t));
    s.pending.clear();

    struct Guard {
        State& s;
        ~Guard() {
            s.updating = false;
            std::erase_if(s.active, Gone);
        }
    } guard{s};
    s.updating = true;
    // New tweens go to `pending` and removal waits for the guard, so indices stay valid.
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = s.active[i].get();
        if (Gone(s.active[i])) continue;
        if (t->TargetDead()) {
            t->KillQuietly();
            continue;
        }
        if (!t->playing) continue;
        const double dt = t->unscaled ? unscaled : scaled;
        // Stopped time (time scale 0) moves nothing, so a started tween has nothing to show or report.
        if (dt <= 0 && t->initialized) continue;
        t->Advance(dt);
        if (t->complete && !t->killed) t->Kill(false);
    }
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillEach(Collect([target](const detail::TweenCore& t) { return t.HasTarget(target); }), complete);
}

int TweenManager::KillAll(bool complete) {
    return KillEach(Collect([](const detail::TweenCore&) { return true; }), complete);
}

int TweenManager::KillTree(GameObject* root, bool complete) {
    return KillEach(CollectTree(root), complete);
}

int TweenManager::PauseTree(GameObject* root) {
    auto tweens = CollectTree(root);
    for (auto& t : tweens) t->playing = false;
    return static_cast<int>(tweens.size());
}

int TweenManager::ResumeTree(GameObject* root) {
    auto tweens = CollectTree(root);
    for (auto& t : tweens) t->playing = true;
    return static_cast<int>(tweens.size());
}

void TweenManager::Clear() {
    auto& s = S();
    for (auto* list : {&s.active, &s.pending})
        for (auto& t : *list) t->KillQuietly();
    s.pending.clear();
    if (!s.updating) s.active.clear();
}

int TweenManager::Count() {
    return static_cast<int>(Collect([](const detail::TweenCore&) { return true; }).size());
}

int TweenManager::Count(const void* target) {
    if (!target) return 0;
    return static_cast<int>(
        Collect([target](const detail::TweenCore& t) { return t.HasTarget(target); }).size());
}

void TweenManager::SetRandomSeed(uint32_t seed) {
    S().random.seed(seed);
}

std::mt19937& TweenManager::Random() {
    return S().random;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) S().pending.push_back(std::move(tween));
}

}  // namespace engine
