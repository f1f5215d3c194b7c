// Builders for pages and popups: each makes one named element under a parent in a theme style
// and returns its main component, so a page reads as a list of what is on it. Elements fill
// their parent until placed (see Place). Builders, not a node-tree description: pages wire the
// components they build (tiles, keys, handlers), which a tree would hand back only by name.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RtlText.h"
#include "game/ui/Counter.h"

namespace game {

struct ButtonStyle;
struct PanelStyle;
struct TextStyle;

class Ui {
public:
    // A root with the canvas that scales to the window, over a full-screen "Background".
    static engine::GameObject* Canvas(const char* name, const PanelStyle& background);
    // An empty container.
    static engine::GameObject* Node(engine::GameObject* parent, const std::string& name);
    // A right-to-left label; it never catches presses.
    static engine::RtlText* Label(engine::GameObject* parent, const std::string& name,
                                  const std::string& text, const TextStyle& style);
    // A picture at its natural size, centred; it never catches presses.
    static engine::Image* Icon(engine::GameObject* parent, const std::string& name, const char* sprite,
                               engine::Color tint = engine::Color::White());
    static engine::Image* Panel(engine::GameObject* parent, const std::string& name, const PanelStyle& style);
    // A button at the style's size with its text in a child "Label" (none when the text is
    // empty); `onClick` is wired as the scene's own handler, apart from those code adds later.
    static engine::Button* Button(engine::GameObject* parent, const std::string& name,
                                  const std::string& text, const ButtonStyle& style,
                                  std::function<void()> onClick = {});
    // A click handler that calls `method` on `target` while it lives: what a page builder gives
    // Button, so each button is wired once, where it is built.
    template <class T>
    static std::function<void()> Call(T* target, void (T::*method)()) {
        return [ref = engine::Ref<T>(target), method] {
            if (T* t = ref.Get()) (t->*method)();
        };
    }
    // An icon at the right and a number beside it ("Icon", "Value"); digits stay in order.
    static game::Counter* Counter(engine::GameObject* parent, const std::string& name, const char* iconSprite,
                                  const TextStyle& style);
    // Children side by side, the first at the right as Persian reads (stacked: Column).
    static engine::HorizontalLayoutGroup* Row(engine::GameObject* parent, const std::string& name,
                                              float spacing);
    // Cells of one size in rows of `columns` from the top down, the first cell at the top right.
    static engine::GridLayoutGroup* Grid(engine::GameObject* parent, const std::string& name,
                                         engine::Vector2 cell, engine::Vector2 spacing, int columns);
};

}  // namespace game
