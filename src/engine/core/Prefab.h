// A template object: a builder that makes a fresh object tree under the given parent and
// returns its root (the game's prefabs).
#pragma once
#include <functional>

namespace engine {

class GameObject;
using Prefab = std::function<GameObject*(GameObject* parent)>;

}  // namespace engine
