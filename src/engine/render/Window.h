// The game's SDL window: resizable, portrait, high-DPI aware, with its renderer. Each frame it
// turns SDL events into engine::Input (presses in drawable pixels, typed UTF-16 characters).
#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Null (and a logged error) when there is no display or SDL cannot make the window.
    static std::unique_ptr<Window> Create(int width = kDefaultWidth, int height = kDefaultHeight,
                                          const std::string& title = "Word Game");
    // True when SDL's video subsystem starts (a display, or SDL_VIDEODRIVER=dummy).
    static bool DisplayAvailable();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pumps this frame's events into Input; false once the window was closed.
    bool PollEvents();
    // Handles one event as PollEvents would (tests feed events through this).
    void HandleEvent(const SDL_Event& event);
    bool IsOpen() const { return open; }

    void SetTitle(const std::string& title);
    // Size in drawable pixels (larger than the window's size on high-DPI screens).
    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    Renderer& GetRenderer() { return *renderer; }
    SDL_Window* Sdl() const { return window; }

private:
    Window(SDL_Window* window);
    void UpdateSize();
    Vector2 ToDrawable(int x, int y) const;

    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    int drawableWidth = 0, drawableHeight = 0;
    bool open = true;
};

}  // namespace engine
