/*
 * Keeps one shared list of registered popups, oldest first with those that stay on top at the end,
 * and answers the back key from that end. The queries and CloseTop prune before they look, so a
 * destroyed or inactive popup is dropped when the list is next used. CloseTop runs a popup's close
 * action but leaves the entry itself to Closed or a later prune.
 */
#include "game/services/PopupRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void PopupRegistry::Prune() {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) {
                                     engine::Behaviour* p = e.popup.Get();
                                     return !p || !p->GetGameObject()->IsActiveInHierarchy();
                                 }),
                  entries.end());
}

void PopupRegistry::Opened(engine::Behaviour* popup, std::function<void()> close, bool holdsBack,
                           bool staysOnTop) {
    if (!popup) return;
    // Dropping an earlier entry first keeps one entry per popup and lets a reopened one count as
    // new.
    Closed(popup);
    // A later popup goes under one that stays on top (a mandatory prompt), as it is drawn.
    auto at = entries.end();
    // With [A, P] where P stays on top, opening B gives [A, B, P].
    if (!staysOnTop)
        at = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.staysOnTop; });
    entries.insert(at, Entry{popup, std::move(close), holdsBack, staysOnTop});
}

void PopupRegistry::Closed(engine::Behaviour* popup) {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [popup](const Entry& e) { return e.popup == popup; }),
        entries.end());
    Prune();
}

std::vector<engine::Behaviour*> PopupRegistry::Open() {
    Prune();
    std::vector<engine::Behaviour*> out;
    for (const Entry& e : entries) out.push_back(e.popup.Get());
    return out;
}

bool PopupRegistry::IsOpen(const engine::Behaviour* popup) {
    const auto open = Open();
    return std::find(open.begin(), open.end(), popup) != open.end();
}

std::vector<std::string> PopupRegistry::Paths() {
    std::vector<std::string> out;
    for (engine::Behaviour* p : Open()) out.push_back(p->GetGameObject()->GetPath());
    return out;
}

bool PopupRegistry::CloseTop() {
    Prune();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->holdsBack) return true;
        // A popup without a close action is passed over, so the press reaches the next one below.
        if (!it->close) continue;
        // Copied out: closing may reopen or close popups and so change the list.
        std::function<void()> close = it->close;
        close();
        return true;
    }
    return false;
}

}  // namespace game
