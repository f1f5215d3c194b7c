// Shows one page of the main scene at a time, slides between them and keeps the back stack;
// draws the full-screen background, plain or blurred, from the page and the open popups.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/services/Service.h"
#include "game/shell/PageType.h"

namespace game {

class PageManager : public engine::Behaviour,
                    public Service<PageManager, SecondCopy::DestroysItself, ServiceLifetime::Scene> {
public:
    struct PageEntry {
        PageType type = PageType::Main;
        engine::Ref<engine::GameObject> pageObject;
    };

    engine::Ref<engine::Image> BG;
    const engine::Sprite* rawImage = nullptr;
    const engine::Sprite* bluredImage = nullptr;
    std::vector<PageEntry> pages;
    PageType defaultPage = PageType::Main;
    float duration = 0.35f;

    // Non-instant: slide forward, remembering the current page. Instant: switch at once, the
    // back stack and the background untouched. A type with no page is ignored.
    void Show(PageType type, bool instant = false);
    // Slides back to the page on top of the back stack; nothing when it is empty.
    void Back();
    // The pages' own background: blurred on every page but the main one. Open popups that blur
    // it keep it blurred over a plain page until they close.
    void ChangeBlurBG(bool isBlur);
    PageType GetCurrentPage() const { return currentPage; }

    const std::vector<PageType>& BackStack() const { return pageStack; }
    bool IsSliding() const;
    engine::GameObject* PageObject(PageType type) const;
    // Blurred while the current page asks for it or any open popup blurs it, plain otherwise.
    void DrawBackground();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Slide(PageType from, PageType to, bool forward);
    void FinishSlide();

    std::map<PageType, engine::Ref<engine::GameObject>> pageDict;
    std::vector<PageType> pageStack;
    PageType currentPage = PageType::Main;
    engine::TweenSequence slide;
    bool claimed = false;
    bool pageBlur = false;
};

}  // namespace game
