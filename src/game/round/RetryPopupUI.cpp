#include "game/round/RetryPopupUI.h"

#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/RoundShellHooks.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"

namespace game {

void RetryPopupUI::Start() {
    if (ConfigManager::Instance) retryCoin = ConfigManager::Instance->GetActiveConfig().retryPrice;
    ShowPrice();
    if (GameManager* gm = GameManager::Instance.Get()) {
        outOfGuesses = gm->OnOutOfGuesses.Subscribe(this, &RetryPopupUI::ShowPopup);
        revived = gm->OnRevived.Subscribe(this, &RetryPopupUI::HandleRevived);
    }
}

// Back from the shop (or any page) to a round still waiting for its answer: the offer again,
// without the lose sound of the loss itself. Otherwise the board would show and take nothing.
void RetryPopupUI::OnEnable() {
    if (OfferDue() && !IsShowing()) {
        ShowPrice();
        if (Popup* p = popup.Get()) p->Open();
    }
}

bool RetryPopupUI::OfferDue() const {
    const GameManager* gm = GameManager::Instance.Get();
    return offered && gm && gm->IsGameOver() && gm->CurrentRow() >= kMaxGuesses;
}

// Revived by something other than this popup: the offer is void at once, so the next press
// already reaches the board.
void RetryPopupUI::HandleRevived() {
    offered = false;
    if (!ownRevive && IsShowing()) popup->CloseNow();
}

// Moved on by something other than this popup (a new round, say): the offer is void.
void RetryPopupUI::Update() {
    if (!offered) return;
    const GameManager* gm = GameManager::Instance.Get();
    if (gm && gm->IsGameOver() && gm->CurrentRow() >= kMaxGuesses) return;
    offered = false;
    if (IsShowing()) popup->CloseNow();
}

void RetryPopupUI::ShowPrice() {
    PriceTag* tag = price.Get();
    if (!tag) return;
    const int coins = CurrencyManager::Instance ? CurrencyManager::Instance->Get(CurrencyType::Coin) : 0;
    tag->Show(retryCoin, coins);
}

void RetryPopupUI::ShowPopup() {
    offered = true;
    ShowPrice();
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Lose);
    // Already up (brought back with the page, then the round restored): it stays as it is.
    if (Popup* p = popup.Get(); p && !p->IsOpen()) p->Open();
}

void RetryPopupUI::HidePopup() {
    if (Popup* p = popup.Get()) p->Close();
}

bool RetryPopupUI::IsShowing() const {
    const Popup* p = popup.Get();
    return p && p->IsOpen();
}

void RetryPopupUI::OnRetryCoinsClicked() {
    // Paid once: a tap while the popup shrinks, or after the round moved on, buys nothing.
    if (!IsShowing() || !OfferDue()) return;
    // The spend and the emptied session are one save.
    ownRevive = true;
    const bool revived = GameManager::Instance && GameManager::Instance->ReviveFor(retryCoin);
    ownRevive = false;
    if (!revived) {
        HPopupPool::Refuse(NotEnoughCoinsMessage);
        RoundShellHooks::OpenShop();
    }
    HidePopup();
}

void RetryPopupUI::OnRetryAdClicked() {
    if (!IsShowing() || !OfferDue()) return;
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads || !ads->IsAdAvailable()) {
        HPopupPool::Refuse(NoVideoMessage);
        return;
    }
    engine::Ref<RetryPopupUI> self(this);
    ads->ShowAdForReward([self] {
        if (RetryPopupUI* ui = self.Get()) ui->ReviveByVideo();
    });
}

void RetryPopupUI::ReviveByVideo() {
    // A reward that arrives after the round moved on (a relaunch, a confirmed loss) revives nothing.
    if (GameManager* gm = GameManager::Instance.Get(); gm && OfferDue()) {
        ownRevive = true;
        gm->RevivePlayer();
        ownRevive = false;
    }
    HidePopup();
}

void RetryPopupUI::OnNoThanksClicked() {
    if (!IsShowing() || !OfferDue()) return;
    offered = false;
    HidePopup();
    if (GameManager::Instance) GameManager::Instance->ConfirmLoss();
}

float RetryPopupUI::UpdateDueIn() const {
    return NoFramesNeeded;
}

}  // namespace game
