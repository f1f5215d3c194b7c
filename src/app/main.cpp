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
    app::App game(std::move(*options));
    return game.Run();
}
