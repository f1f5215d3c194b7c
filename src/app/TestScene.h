// A small scene of the engine's own (no game): a Persian title, a button that counts its
// presses and a tile that flips. `wordgame --scene test` opens it; e2e tests and the
// window-versus-headless comparison use it.
#pragma once

namespace app {

class TestScene {
public:
    // Registers the scene as build index 0.
    static void Register();
};

}  // namespace app
