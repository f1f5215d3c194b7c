// The game's SDL window: resizable, portrait, high-DPI aware. Each frame it turns SDL events into
// engine::Input (presses in drawable pixels, typed UTF-16 characters) and follows resizes.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Vector2.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;

class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Null (and a logged error) when there is no display or SDL cannot make the window.
    static std::unique_ptr<Window> Create(const std::string& title, int width = kDefaultWidth,
                                          int height = kDefaultHeight);
    // True when SDL's video subsystem starts (a display, or SDL_VIDEODRIVER=dummy).
    static bool DisplayAvailable();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pumps this frame's events into Input; false once the window was closed.
    bool PollEvents();
    // Sleeps until an event arrives or `timeoutMs` pass (negative: until an event), leaving the
    // event for PollEvents.
    void WaitForEvent(int timeoutMs);
    // Handles one event as PollEvents would (tests feed events through this).
    void HandleEvent(const SDL_Event& event);
    bool IsOpen() const { return open; }

    void SetTitle(const std::string& title);
    // Size in drawable pixels (larger than the window's size on high-DPI screens).
    int Width() const { return drawableWidth; }
    int Height() const { return drawableHeight; }
    SDL_Window* Sdl() const { return window; }

private:
    friend class Renderer;  // attaches itself so that resizes reach it and the drawable size is exact
    explicit Window(SDL_Window* window);
    void UpdateSize();
    Vector2 ToDrawable(int x, int y) const;

    SDL_Window* window = nullptr;
    Renderer* renderer = nullptr;  // the renderer drawing here, if any (not owned)
    int drawableWidth = 0, drawableHeight = 0;
    bool open = true;
};

}  // namespace engine
