// The single-instance rule every service follows: a static Instance claimed in Awake, a stated
// answer to a second copy, and whether the instance outlives scene loads.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

enum class SecondCopy {
    DestroysItself,  // the first instance stays; a later copy removes its whole object at once
    ReplacesFirst,   // the newest copy becomes Instance; the older one is left alone
};

enum class ServiceLifetime {
    Scene,    // goes with its scene
    Process,  // kept across scene loads
};

// Mixed into a Behaviour T: `class AudioManager : public engine::Behaviour,
// public Service<AudioManager, SecondCopy::DestroysItself, ServiceLifetime::Process>`.
template <class T, SecondCopy policy, ServiceLifetime lifetime>
class Service {
public:
    static inline engine::Ref<T> Instance;

    // Raised whenever a copy becomes Instance, from inside its Awake (before the rest of it
    // runs): a view that came first subscribes to the service's events here instead of
    // checking every frame. Handlers should subscribe, not rely on state the Awake loads.
    static inline engine::Event<> OnInstanceClaimed;

protected:
    // Call first in Awake. False when this copy lost to the first one: it is already destroyed
    // and its Awake should stop. `handOver` lets a losing copy pass scene references to the
    // first before it goes.
    bool ClaimInstance(const std::function<void(T& first)>& handOver = {}) {
        T* self = static_cast<T*>(this);
        if constexpr (policy == SecondCopy::DestroysItself) {
            T* first = Instance.Get();
            if (first && first != self) {
                if (handOver) handOver(*first);
                engine::GameObject::Destroy(self->GetGameObject());
                return false;
            }
        }
        Instance = self;
        if constexpr (lifetime == ServiceLifetime::Process)
            engine::GameObject::DontDestroyOnLoad(self->GetGameObject());
        OnInstanceClaimed.Invoke();
        return true;
    }
};

}  // namespace game
