// A headless renderer over a fresh canvas, with helpers to build images and labels at canvas
// points (lower-left anchored) and to read pixels back at the same points.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
protected:
    // At that scale the canvas measures 1080 x 1920 units, so a 200-unit image covers 100 pixels
    // and {540, 960} is the centre of the screen.
    static constexpr int kWidth = 540, kHeight = 960;  // canvas scale 0.5

    std::unique_ptr<Renderer> renderer;
    GameObject* canvas = nullptr;
    std::filesystem::path artRoot;

    void SetUp() override {
        World::Reset();
        renderer = Renderer::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        renderer->SetBackground(Color::Black());
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The process id too: the window tests also run a second time, inside their own Xvfb.
        artRoot =
            std::filesystem::temp_directory_path() /
            ("wg_render_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(artRoot / "art");
        Assets::AddSearchRoot(artRoot);
    }
    void TearDown() override {
        World::Reset();
        renderer.reset();
        Assets::ClearExtraRoots();
        std::error_code ec;
        std::filesystem::remove_all(artRoot, ec);
    }

    // Writes art/<name>.png of one colour, with an optional frame `border` pixels wide in `frame`.
    void WritePicture(const std::string& name, int w, int h, Color fill, int border = 0, Color frame = {}) {
        PngImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A border of 0 makes this false for every pixel. In a 30 x 30 picture with a
                // border of 10, columns and rows 0-9 and 20-29 are frame, leaving a 10 x 10
                // middle.
                bool edge = x < border || y < border || x >= w - border || y >= h - border;
                uint32_t c = (edge ? frame : fill).ToRgba8();
                uint8_t* p = &img.rgba[static_cast<size_t>((y * w + x) * 4)];
                // The packed colour has red in its top byte and alpha in its lowest, while the
                // image wants the bytes in R, G, B, A order.
                p[0] = static_cast<uint8_t>(c >> 24), p[1] = static_cast<uint8_t>(c >> 16);
                p[2] = static_cast<uint8_t>(c >> 8), p[3] = static_cast<uint8_t>(c);
            }
        // A fatal assertion in a helper returns only from the helper: the calling test carries on
        // without its picture.
        ASSERT_EQ(PngFile::Write(artRoot / "art" / (name + ".png"), img), "");
    }

    GameObject* Node(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        // Children of another node sit relative to its centre; canvas children to its lower left.
        RectTransform::Of(g)->Place(parent ? Vector2{0.5f, 0.5f} : Vector2{0, 0}, size, center);
        return g;
    }
    Image* MakeImage(const std::string& name, Vector2 center, Vector2 size, Color color,
                     const Sprite* sprite = nullptr, GameObject* parent = nullptr) {
        auto* img = Node(name, parent, center, size)->AddComponent<Image>();
        img->SetColor(color);
        img->SetSprite(sprite);
        return img;
    }
    template <class T = RtlText>
    T* MakeLabel(const std::string& text, Vector2 center, Vector2 size, float fontSize) {
        auto* t = Node("Label", nullptr, center, size)->AddComponent<T>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(Color::Black());
        return t;
    }

    // The pixel at a canvas point of the last frame.
    Renderer::Pixel At(Vector2 canvasPoint) const {
        // Reads what was last drawn, so a change to the scene shows here only after another frame.
        // The casts drop the fraction of a pixel.
        Vector2 s = Canvas::CanvasToScreen(canvasPoint);
        return renderer->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

// Alpha is not compared. The tolerance is inclusive and absorbs rounding: half of 255 may come out
// as 127 or 128.
inline bool Near(Renderer::Pixel p, int r, int g, int b, int tolerance = 3) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline std::string Show(Renderer::Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace engine::test
