#include <iostream>

#include "app/App.h"
#include "engine/platform/Platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

int Start(int argc, char** argv, bool& keepsRunning) {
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
    keepsRunning = game->KeepsRunning();
    if (!keepsRunning) delete game;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    bool keepsRunning = false;
    const int status = Start(argc, argv, keepsRunning);
#ifdef __EMSCRIPTEN__
    // The browser keeps a finished program's runtime alive, and the page would never hear its
    // exit status (Module.onExit) without a real exit.
    if (!keepsRunning) emscripten_force_exit(status);
#endif
    (void)keepsRunning;
    return status;
}
