// The submit key's look: ready (blue), not ready (grey) or invalid (red); the round flow
// decides which.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class EnterKey : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Ref<engine::Image> buttonImage;
    const engine::Sprite* redImage = nullptr;
    const engine::Sprite* blueImage = nullptr;
    const engine::Sprite* grayImage = nullptr;

    void SetInvalid();
    void SetReady();
    void SetNotReady();

private:
    void Show(const engine::Sprite* sprite);
};

}  // namespace game
