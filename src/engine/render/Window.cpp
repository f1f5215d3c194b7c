/*
 * Turns SDL's window and input events into queued engine input and keeps one drawable size that
 * the renderer, the canvas and pointer positions share. Create starts SDL video and makes the
 * window, then UpdateSize fills in the size before anything reads it. PollEvents empties SDL's
 * queue through HandleEvent, which queues presses and text, refreshes the size on a resize and
 * clears `open` on a close. The SDL window itself lives until the destructor, which also gives
 * back the video start made in Create.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Window::DisplayAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back to drivers that show nothing when there is no display server.
    const char* driver = SDL_GetCurrentVideoDriver();
    // Copied before the subsystem quits, as the driver's name belongs to it.
    std::string name = driver ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return name != "dummy" && name != "offscreen" && name != "evdev";
}

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height) {
    // Touch and mouse each report once: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // One bad side replaces both: 800 x 0 becomes 540 x 960, not 800 x 960.
    if (width <= 0 || height <= 0) width = kDefaultWidth, height = kDefaultHeight;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the destructor stops text input, destroys the window and quits video, so the
    // failure paths above must undo their own steps.
    std::unique_ptr<Window> win(new Window(w));
    win->UpdateSize();
    SDL_StartTextInput();
    return win;
}

Window::Window(SDL_Window* w) : window(w) {}

Window::~Window() {
    SDL_StopTextInput();
    // Clears the renderer's link back here, so a renderer that outlives this window holds no
    // dangling pointer.
    if (renderer) renderer->windowOwner = nullptr;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

void Window::UpdateSize() {
    int w = 0, h = 0;
    // The renderer's output is the exact drawable; before there is one, GL's answer or the window's.
    if (!renderer || SDL_GetRendererOutputSize(renderer->Sdl(), &w, &h) != 0 || w <= 0 || h <= 0) {
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    }
    drawableWidth = w, drawableHeight = h;
    if (renderer) renderer->Resize(w, h);
    Canvas::SetScreenSize(w, h);
}

// SDL reports the mouse in window units. With a 540 x 960 window and a 1080 x 1920 drawable both
// scales are 2, so (100, 50) becomes (200, 100). A zero window size gives scale 1 instead of
// dividing by zero.
Vector2 Window::ToDrawable(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(ww) : 1.f;
    float sy = wh > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(wh) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

bool Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return open;
}

void Window::WaitForEvent(int timeoutMs) {
    // A null event pointer makes SDL leave the event in its queue. A timeout of 0 returns at once.
    if (timeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else if (timeoutMs > 0)
        SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void Window::HandleEvent(const SDL_Event& e) {
    using Kind = Input::PointerEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            Redraw::Mark();  // shown, exposed or resized: what was on screen may be gone
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateSize();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::QueuePointer(
                {e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, ToDrawable(e.button.x, e.button.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            // Finger positions are fractions of the window, so they scale by the drawable size
            // directly: (0.5, 0.25) on 1080 x 1920 is (540, 480).
            Input::QueuePointer({e.type == SDL_FINGERDOWN ? Kind::Down : Kind::Up,
                                 {e.tfinger.x * static_cast<float>(drawableWidth),
                                  e.tfinger.y * static_cast<float>(drawableHeight)}});
            break;
        case SDL_TEXTINPUT:
            Input::QueueTyped(Utf8::ToUtf16(e.text.text));
            break;
        case SDL_KEYDOWN:
            // These keys send no SDL_TEXTINPUT, so they are queued here as control characters.
            if (e.key.keysym.sym == SDLK_BACKSPACE)
                Input::QueueTyped(u"\b");
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                Input::QueueTyped(u"\r");
            else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                Input::QueueBack();
            break;
        default:
            break;
    }
}

}  // namespace engine
