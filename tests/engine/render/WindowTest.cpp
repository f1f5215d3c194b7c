/*
 * Feeds hand-built SDL events to a Window and checks what reaches Input, then checks that drawing
 * through a window agrees with headless drawing. Events enter through HandleEvent or SDL's own
 * queue, and the input tests call Input::BeginFrame before they read the results. Input is static
 * state shared by the tests, so the fixture clears it both before and after each one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "RenderFixture.h"
#include "engine/core/Input.h"
#include "engine/render/Window.h"

namespace engine::test {
namespace {

// Runs on a real display when there is one, else on SDL's dummy video driver.
class WindowTest : public RenderFixture {
protected:
    std::unique_ptr<Window> window;
    void SetUp() override {
        RenderFixture::SetUp();
        // SDL reads this variable when its video subsystem starts, so it must be set before the
        // calls below. The final 0 keeps a driver that the environment already names.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Skipping here leaves `window` null. The test body does not run but TearDown still does,
        // and resetting a null pointer is harmless.
        if (!Window::DisplayAvailable()) GTEST_SKIP() << "no video driver";
        window = Window::Create("test", kWidth, kHeight);
        ASSERT_NE(window, nullptr);
        Input::Clear();
    }
    void TearDown() override {
        window.reset();
        Input::Clear();
        RenderFixture::TearDown();
    }
    static SDL_Event Key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    }
};

TEST_F(WindowTest, KeysAndTextBecomeTypedCharacters) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "سل");
    window->HandleEvent(text);
    window->HandleEvent(Key(SDLK_BACKSPACE));
    window->HandleEvent(Key(SDLK_RETURN));
    window->HandleEvent(Key(SDLK_KP_ENTER));
    window->HandleEvent(Key(SDLK_a));  // letters arrive as text, not as keys
    Input::BeginFrame();
    // Two letters, one backspace and a carriage return for each of the two Enter keys.
    EXPECT_EQ(Input::TypedCharacters(), u"سل\b\r\r");
}

TEST_F(WindowTest, MouseAndTouchBecomePointerPresses) {
    using Kind = Input::PointerEvent::Kind;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100, down.button.y = 200;
    window->HandleEvent(down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    window->HandleEvent(up);
    SDL_Event fromTouch = down;
    fromTouch.button.which = SDL_TOUCH_MOUSEID;  // the finger event below already reports it
    window->HandleEvent(fromTouch);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f, finger.tfinger.y = 0.25f;
    window->HandleEvent(finger);
    Input::BeginFrame();
    const auto& events = Input::PointerEvents();
    // Four events went in; the mouse press that SDL made up from a touch is dropped.
    ASSERT_EQ(events.size(), 3u);
    // Mouse positions are scaled to Width(): if that were twice kWidth, x = 100 would arrive as
    // 200. Finger positions are fractions of the window instead, so 0.5 lands at half its width.
    float sx = static_cast<float>(window->Width()) / kWidth;
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_FLOAT_EQ(events[0].screen.x, 100 * sx);
    EXPECT_EQ(events[1].kind, Kind::Up);
    EXPECT_EQ(events[2].kind, Kind::Down);
    EXPECT_FLOAT_EQ(events[2].screen.x, window->Width() * 0.5f);
    EXPECT_FLOAT_EQ(events[2].screen.y, window->Height() * 0.25f);
}

TEST_F(WindowTest, QuitClosesTheWindow) {
    // Polling once without a quit event shows that the later false comes from the pushed one.
    EXPECT_TRUE(window->PollEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PollEvents());
}

TEST_F(WindowTest, WindowFrameMatchesTheHeadlessOne) {
    WritePicture("t_white", 8, 8, Color::White());
    MakeImage("Tile", {300, 1400}, {300, 300}, Color::Rgb255(92, 201, 74), Sprite::Get("tile_white"))
        ->SetType(engine::Image::Type::Sliced);
    MakeImage("Flip", {750, 1400}, {300, 300}, Color::White(), Sprite::Get("t_white"))
        ->GetRectTransform()
        ->SetLocalEulerAngles({0, 60, 0});
    auto* ring = MakeImage("Ring", {540, 900}, {300, 300}, Color::White(), Sprite::Get("ring"));
    ring->SetType(engine::Image::Type::Filled);
    ring->SetFillAmount(0.6f);
    MakeLabel("سلام دنیا", {540, 400}, {900, 200}, 90)->SetColor(Color::White());

    auto windowed = Renderer::CreateForWindow(*window);
    ASSERT_NE(windowed, nullptr);
    windowed->SetBackground(Color::Black());
    int w = windowed->Width(), h = windowed->Height();
    EXPECT_EQ(w, window->Width());
    std::vector<uint8_t> a = windowed->Capture();
    // Made at the window renderer's size, so both captures line up pixel by pixel.
    auto headless = Renderer::CreateHeadless(w, h);
    headless->SetBackground(Color::Black());
    std::vector<uint8_t> b = headless->Capture();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        // Sums the red, green and blue differences and ignores alpha. Being 16 off in each channel
        // gives 48 and still passes; 17 off in each gives 51 and counts.
        if (d > 48) ++differing;
    }
    EXPECT_LT(static_cast<double>(differing) / static_cast<double>(a.size() / 4), 0.01)
        << differing << " pixels differ";
}

TEST_F(WindowTest, ResizeReachesTheCanvasAndTheRenderer) {
    auto windowed = Renderer::CreateForWindow(*window);
    ASSERT_NE(windowed, nullptr);
    SDL_SetWindowSize(window->Sdl(), 300, 600);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window->HandleEvent(e);
    windowed->DrawFrame();
    EXPECT_EQ(window->Width(), windowed->Width());
    EXPECT_EQ(Canvas::ScreenSize().x, static_cast<float>(window->Width()));
    // Equal widths alone would also pass if nothing had been resized.
    EXPECT_LT(window->Width(), kWidth);
}

}  // namespace
}  // namespace engine::test
