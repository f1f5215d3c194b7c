#include "engine/render/Window.h"

#include <SDL.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

std::u16string Utf8ToUtf16(const char* s) {
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t cp;
        int extra;
        if (*p < 0x80)
            cp = *p, extra = 0;
        else if ((*p & 0xE0) == 0xC0)
            cp = *p & 0x1F, extra = 1;
        else if ((*p & 0xF0) == 0xE0)
            cp = *p & 0x0F, extra = 2;
        else if ((*p & 0xF8) == 0xF0)
            cp = *p & 0x07, extra = 3;
        else {
            ++p;  // a stray continuation byte: skip it
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (*p & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) continue;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

}  // namespace

bool Window::DisplayAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back to drivers that show nothing when there is no display server.
    const char* driver = SDL_GetCurrentVideoDriver();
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
    if (width <= 0 || height <= 0) width = kDefaultWidth, height = kDefaultHeight;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        Log::Error(std::string("Cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window(w));
    win->UpdateSize();
    SDL_StartTextInput();
    return win;
}

Window::Window(SDL_Window* w) : window(w) {}

Window::~Window() {
    SDL_StopTextInput();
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

void Window::HandleEvent(const SDL_Event& e) {
    using Kind = Input::PointerEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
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
            Input::QueuePointer({e.type == SDL_FINGERDOWN ? Kind::Down : Kind::Up,
                                 {e.tfinger.x * static_cast<float>(drawableWidth),
                                  e.tfinger.y * static_cast<float>(drawableHeight)}});
            break;
        case SDL_TEXTINPUT:
            Input::QueueTyped(Utf8ToUtf16(e.text.text));
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE)
                Input::QueueTyped(u"\b");
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                Input::QueueTyped(u"\r");
            break;
        default:
            break;
    }
}

}  // namespace engine
