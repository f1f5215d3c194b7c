#include <iostream>

#include "app/App.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::Options::Parse(argc, argv, error);
    if (!options) {
        std::cerr << "wordgame: " << error << "\n" << app::Options::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::Options::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "wordgame " << engine::Platform::AppVersion() << "\n";
        return 0;
    }
    // On the heap: in the browser main returns while the frame loop goes on, and the App with it.
    auto* game = new app::App(std::move(*options));
    const int status = game->Run();
    if (game->KeepsRunning()) return status;
    delete game;
    return status;
}
