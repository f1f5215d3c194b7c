#include "game/shell/PageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/round/RoundShellHooks.h"
#include "game/ui/BackKey.h"
#include "game/ui/Popup.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;

void PageManager::Awake() {
    if (!ClaimInstance()) return;
    claimed = true;
    pageDict.clear();
    for (const PageEntry& entry : pages) pageDict[entry.type] = entry.pageObject;
    currentPage = defaultPage;
}

void PageManager::Start() {
    Show(defaultPage, true);
    ChangeBlurBG(false);
}

void PageManager::OnDestroy() {
    // A copy that lost to the first has no slide of its own; the first reads as gone already here.
    if (!claimed) return;
    // A stopped slide would leave its old page switched on under the next scene's pages.
    if (slide.IsActive()) slide.Kill();
}

GameObject* PageManager::PageObject(PageType type) const {
    auto it = pageDict.find(type);
    return it == pageDict.end() ? nullptr : it->second.Get();
}

bool PageManager::IsSliding() const {
    return slide.IsActive() && !slide.IsComplete();
}

void PageManager::Show(PageType type, bool instant) {
    if (!PageObject(type)) return;
    if (instant) {
        // Finished first, so its completion cannot switch off the page shown now.
        FinishSlide();
        for (auto& [t, page] : pageDict)
            if (GameObject* obj = page.Get()) obj->SetActive(false);
        PageObject(type)->SetActive(true);
        currentPage = type;
        return;
    }
    pageStack.push_back(currentPage);
    Slide(currentPage, type, true);
    currentPage = type;
    ChangeBlurBG(type != PageType::Main);
}

void PageManager::Back() {
    if (pageStack.empty()) return;
    const PageType page = pageStack.back();
    pageStack.pop_back();
    Slide(currentPage, page, false);
    currentPage = page;
    ChangeBlurBG(page != PageType::Main);
}

void PageManager::ChangeBlurBG(bool isBlur) {
    pageBlur = isBlur;
    DrawBackground();
}

// A popup closing puts back what its page had (the game page is blurred itself), and one of two
// open popups closing leaves the other's blur.
void PageManager::DrawBackground() {
    engine::Image* bg = BG.Get();
    if (!bg) return;
    const engine::Sprite* picture = pageBlur || Popup::AnyOpenBlurs() ? bluredImage : rawImage;
    if (picture) bg->SetSprite(picture);
}

// A slide still running is completed before the next starts: its old page goes off and every
// page sits at its end position, so the new slide never has a page switched off under it and
// no page is ever left on screen half-way.
void PageManager::FinishSlide() {
    if (slide.IsActive()) slide.Complete();
    slide = {};
}

void PageManager::Slide(PageType from, PageType to, bool forward) {
    FinishSlide();
    GameObject* oldPage = PageObject(from);
    GameObject* newPage = PageObject(to);
    for (auto& [t, page] : pageDict)
        if (GameObject* obj = page.Get()) obj->SetActive(false);
    if (oldPage) oldPage->SetActive(true);
    if (newPage) newPage->SetActive(true);
    if (!newPage) return;

    engine::EventSystem::UpdateLayout();
    const float w = RectTransform::Of(GetGameObject())->GetSize().x;
    const float x = forward ? -w : w;
    RectTransform* newRect = RectTransform::Of(newPage);
    newRect->SetAnchoredPosition({-x, 0});
    if (oldPage == newPage) {
        // Same page both ends (a stack entry of the current page): it simply comes back in.
        newRect->SetAnchoredPosition({0, 0});
        return;
    }

    engine::Ref<GameObject> old(oldPage);
    slide = engine::Tweens::Sequence();
    slide.Append(engine::Tweens::AnchorPos(newRect, {0, 0}, duration).SetEase(engine::Ease::OutCubic));
    if (oldPage)
        slide.Join(engine::Tweens::AnchorPos(RectTransform::Of(oldPage), {x, 0}, duration)
                       .SetEase(engine::Ease::OutCubic));
    slide.SetTarget(this, GetGameObject()->Handle());
    slide.OnComplete([old] {
        if (GameObject* obj = old.Get()) obj->SetActive(false);
    });
}

}  // namespace game
