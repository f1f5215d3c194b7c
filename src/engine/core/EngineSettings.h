// What the engine takes from the program it runs: the backdrop colour, the font files, the
// canvas' reference area and the name it gives itself on the network. The app fills it once at
// start-up, before any renderer, font or request exists; the defaults belong to no game.
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

struct EngineSettings {
    // Fills the screen behind every canvas.
    Color background = Color::Black();
    // Asset names (looked up through Assets) of the regular and bold fonts; empty: that weight
    // draws no text (with one warning).
    std::string regularFont;
    std::string boldFont;
    // The area the canvas keeps whole on any window, in canvas units; zero: one unit per pixel.
    Vector2 referenceResolution{0, 0};
    // Sent with every HTTP request; empty sends none.
    std::string userAgent;
    // The simulated rewarded video's title and close button, in the game's language.
    std::string adTitle = "Advertisement";
    std::string adCloseLabel = "Close";

    static const EngineSettings& Get();
    static void Set(EngineSettings settings);
};

}  // namespace engine
