/*
 * Runs the last-chance offer, which GameManager's OnOutOfGuesses opens. Coins and the rewarded
 * video both revive through GameManager, while declining ends in ConfirmLoss. A revival or round
 * change that comes from elsewhere closes the popup at once, through HandleRevived or the check in
 * Update, and ownRevive tells the popup's own revivals apart from those. Opening, closing and the
 * visibility test go through the Popup on the root when there is one and fall back to the bare
 * object otherwise.
 */
#include "game/round/RetryPopupUI.h"

#include <string>

#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/RoundShellHooks.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"
#include "game/services/TweenEffects.h"

namespace game {

void RetryPopupUI::Start() {
    // Without a ConfigManager the price keeps the value it already had, 0 by default.
    if (ConfigManager::Instance) retryCoin = ConfigManager::Instance->GetActiveConfig().retryPrice;
    // Only a root that is not showing is switched off, so an offer opened before this Start stays
    // up.
    if (engine::GameObject* root = popupRoot.Get())
        if (!IsShowing()) root->SetActive(false);
    if (engine::Button* b = retryCoinsButton.Get())
        b->onClick.AddListener(this, &RetryPopupUI::OnRetryCoinsClicked);
    if (engine::Button* b = retryAdButton.Get())
        b->onClick.AddListener(this, &RetryPopupUI::OnRetryAdClicked);
    if (engine::Button* b = noThanksButton.Get())
        b->onClick.AddListener(this, &RetryPopupUI::OnNoThanksClicked);
    if (engine::Text* text = coinText.Get()) text->SetText(std::to_string(retryCoin));
    updateCoinTextColor();
    if (GameManager::Instance) {
        GameManager::Instance->OnOutOfGuesses.Add(this, &RetryPopupUI::ShowPopup);
        GameManager::Instance->OnRevived.Add(this, &RetryPopupUI::HandleRevived);
        subscribed = true;
    }
}

// Revived by something other than this popup: the offer is void at once, so the next press
// already reaches the board.
void RetryPopupUI::HandleRevived() {
    if (!ownRevive && IsShowing()) CloseRootNow();
}

// Moved on by something other than this popup (a new round, say): the offer is void.
void RetryPopupUI::Update() {
    if (!IsShowing()) return;
    const GameManager* gm = GameManager::Instance.Get();
    // The offer stands only while the game is over with the guesses used up. If kMaxGuesses is 6,
    // row 6 keeps it open and a reset to row 0 closes it the next time Update runs.
    if (!gm || !gm->IsGameOver() || gm->CurrentRow() < kMaxGuesses) CloseRootNow();
}

void RetryPopupUI::OnDestroy() {
    if (subscribed && GameManager::Instance)
        GameManager::Instance->OnOutOfGuesses.Remove(this, &RetryPopupUI::ShowPopup);
}

void RetryPopupUI::updateCoinTextColor() {
    engine::Text* text = coinText.Get();
    if (!text) return;
    // A missing CurrencyManager counts as zero coins. A balance equal to the price is enough: at a
    // price of 50, 50 coins give white and 49 give red.
    const int coins = CurrencyManager::Instance ? CurrencyManager::Instance->Get(CurrencyType::Coin) : 0;
    text->SetColor(coins >= retryCoin ? AffordableColor : ShortColor);
}

void RetryPopupUI::ShowPopup() {
    // The balance can have changed since Start, so the colour is worked out again at each opening.
    updateCoinTextColor();
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Lose);
    OpenRoot();
}

void RetryPopupUI::HidePopup() {
    CloseRoot();
}

bool RetryPopupUI::IsShowing() const {
    // With a Popup present its open state decides, not the object's active flag. An unset root
    // counts as not showing.
    if (const Popup* p = RootPopup()) return p->IsOpen();
    const engine::GameObject* root = popupRoot.Get();
    return root && root->IsActiveSelf();
}

Popup* RetryPopupUI::RootPopup() const {
    engine::GameObject* root = popupRoot.Get();
    return root ? root->GetComponent<Popup>() : nullptr;
}

// The shared effects either way; a Popup adds its backdrop and registry entry.
void RetryPopupUI::OpenRoot() {
    if (Popup* p = RootPopup())
        p->Open();
    else
        TweenEffects::ShowPopup(popupRect.Get(), popupRoot.Get(), TweenEffects::ShowDuration);
}

void RetryPopupUI::CloseRoot() {
    if (Popup* p = RootPopup())
        p->Close();
    else
        TweenEffects::HidePopup(popupRect.Get(), popupRoot.Get(), TweenEffects::HideDuration);
}

// Skips the hide effect, for an offer that has become void rather than been answered.
void RetryPopupUI::CloseRootNow() {
    if (Popup* p = RootPopup())
        p->CloseNow();
    else if (engine::GameObject* root = popupRoot.Get())
        root->SetActive(false);
}

void RetryPopupUI::OnRetryCoinsClicked() {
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
    AdsManager* ads = AdsManager::Instance.Get();
    // Checked before asking for the video, so that a refusal leaves the popup open and the other
    // two buttons still usable.
    if (!ads || !ads->IsAdAvailable()) {
        HPopupPool::Refuse(NoVideoMessage);
        return;
    }
    // The reward may arrive after this object is gone, so the callback holds a Ref and looks it up
    // when it runs instead of capturing the raw pointer.
    engine::Ref<RetryPopupUI> self(this);
    ads->ShowAdForReward([self] {
        if (RetryPopupUI* ui = self.Get()) ui->ReviveByVideo();
    });
}

void RetryPopupUI::ReviveByVideo() {
    // A reward that arrives after the round moved on (a relaunch, a confirmed loss) revives nothing.
    if (GameManager* gm = GameManager::Instance.Get())
        if (gm->IsGameOver() && gm->CurrentRow() >= kMaxGuesses) {
            ownRevive = true;
            gm->RevivePlayer();
            ownRevive = false;
        }
    // Outside the condition on purpose of the flow: a reward that revives nothing still closes the
    // offer.
    HidePopup();
}

void RetryPopupUI::OnNoThanksClicked() {
    // Closing starts before the loss is confirmed, so whatever listens for the loss begins with
    // this popup already on its way out.
    HidePopup();
    if (GameManager::Instance) GameManager::Instance->ConfirmLoss();
}

float RetryPopupUI::UpdateDueIn() const {
    return NoFramesNeeded;
}

}  // namespace game
