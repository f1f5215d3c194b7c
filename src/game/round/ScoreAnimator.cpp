#include "game/round/ScoreAnimator.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameStatsManager.h"
#include "game/round/GameManager.h"
#include "game/round/GridManager.h"
#include "game/round/PopupController.h"
#include "game/round/RoundController.h"
#include "game/round/Tile.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/PopupRegistry.h"

namespace game {

namespace {
void Play(GameAudioType type) {
    if (AudioManager::Instance) AudioManager::Instance->Play(type);
}
std::u16string Answer() {
    return RoundController::Instance ? RoundController::Instance->CurrentAnswer() : std::u16string();
}
}  // namespace

const GameStats* ScoreAnimator::Stats() {
    GameManager* gm = GameManager::Instance.Get();
    GameStatsManager* stats = gm ? gm->statsManager.Get() : nullptr;
    return stats ? &stats->GetStats() : nullptr;
}

int ScoreAnimator::CoinsPerStep() {
    return ConfigManager::Instance ? ConfigManager::Instance->GetActiveConfig().winCoinEachStep : 0;
}

void ScoreAnimator::Start() {
    const GameStats* stats = Stats();
    ShowScore(stats ? stats->currentScore : 0);
    ShowHighScore();
    // After the statistics, which subscribe when enabled: they have counted the round when these run.
    if (GameManager* gm = GameManager::Instance.Get()) {
        wonSubscription = gm->OnGameWon.Subscribe(this, &ScoreAnimator::HandleGameWon);
        lostSubscription = gm->OnGameLost.Subscribe(this, &ScoreAnimator::HandleGameLost);
    }
    if (RoundController* round = RoundController::Instance.Get())
        roundStartedSubscription = round->OnRoundStarted.Subscribe(this, &ScoreAnimator::HandleRoundStarted);
}

void ScoreAnimator::HandleRoundStarted() {
    if (!playing) return;
    // Stopped before settling, so the routine cannot resume afterwards to pay another step or open
    // the win popup.
    StopAllCoroutines();
    EndShowEarly();
    // Indicators that finished their flight have already been destroyed; their Refs give null and
    // are skipped.
    for (auto& ref : indicators)
        if (engine::GameObject* obj = ref.Get()) engine::GameObject::Destroy(obj);
    indicators.clear();
    const GameStats* stats = Stats();
    ShowScore(stats ? stats->currentScore : 0);
}

void ScoreAnimator::EndShowEarly() {
    ReleaseCoins(heldCoins);
    dueCoins = 0;
    rowTurned = true;
    unshownSteps = 0;
    playing = false;
    if (engine::GameObject* blocker = inputBlockerPanel.Get()) blocker->SetActive(false);
    PopupRegistry::Closed(this);
}

void ScoreAnimator::OnDestroy() {
    ReleaseCoins(heldCoins);
    wonSubscription.Reset();
    lostSubscription.Reset();
    roundStartedSubscription.Reset();
}

void ScoreAnimator::OnDisable() {
    // The show's routine stops with the object.
    if (playing) EndShowEarly();
}

void ScoreAnimator::PayWholeWin(int coins) {
    ReleaseCoins(heldCoins);  // a show restarted over a running one
    CurrencyManager* currency = CurrencyManager::Instance.Get();
    if (!currency || coins <= 0) return;
    const int before = currency->Coins();
    currency->Add(CurrencyType::Coin, coins);
    // A balance at the int limit takes less than the whole amount; only what it took is held.
    heldCoins = currency->Coins() - before;
    currency->HoldFromCounters(CurrencyType::Coin, heldCoins);
}

void ScoreAnimator::ReleaseCoins(int coins) {
    if (coins > heldCoins) coins = heldCoins;
    if (coins <= 0) return;
    heldCoins -= coins;
    if (CurrencyManager* currency = CurrencyManager::Instance.Get())
        currency->ReleaseToCounters(CurrencyType::Coin, coins);
}

bool ScoreAnimator::RowFlipping(int row) {
    GameManager* gm = GameManager::Instance.Get();
    GridManager* grid = gm ? gm->gridManager.Get() : nullptr;
    auto tiles = grid ? grid->GetRow(row) : std::nullopt;
    if (!tiles) return false;
    for (Tile* tile : *tiles)
        if (tile && tile->IsFlipping()) return true;
    return false;
}

engine::Routine ScoreAnimator::ReleaseAfterFlip(int row) {
    auto turning = engine::WaitWhile([row] { return RowFlipping(row); });
    co_await turning;
    rowTurned = true;
    ReleaseCoins(dueCoins);
    dueCoins = 0;
}

void ScoreAnimator::ShowScore(int value) {
    if (engine::Text* text = scoreText.Get()) text->SetText(std::to_string(value));
}

void ScoreAnimator::ShowHighScore() {
    const GameStats* stats = Stats();
    if (engine::Text* text = highestScoreText.Get())
        text->SetText(std::to_string(stats ? stats->highScore : 0));
}

void ScoreAnimator::HandleGameLost() {
    const GameStats* stats = Stats();
    ShowScore(stats ? stats->currentScore : 0);
    if (PopupController::Instance) PopupController::Instance->ShowLose(Answer());
    Play(GameAudioType::Lose);
}

void ScoreAnimator::HandleGameWon() {
    ShowHighScore();
    PlayWinAnimation();
}

void ScoreAnimator::PlayWinAnimation() {
    const int row = GameManager::Instance ? GameManager::Instance->CurrentRow() : 0;
    // The routine takes the answer by value, so its frame owns a copy across the waits. A
    // reference to this temporary would dangle.
    StartCoroutine(AnimateScoreSequence(row, Answer()));
}

namespace {
// How far back the flight's curve draws a marker before it flies, as a share of the way.
float FlightPullBack() {
    static const float pullBack = [] {
        float lowest = 0;
        for (int i = 0; i <= 200; ++i)
            lowest =
                std::min(lowest, engine::Easing::Evaluate(engine::Ease::InBack, static_cast<float>(i) / 200));
        return -lowest;
    }();
    return pullBack;
}
}  // namespace

void ScoreAnimator::KeepInside(engine::RectTransform* indicator, const engine::RectTransform* area,
                               std::optional<engine::Vector3> flightTarget) {
    if (!indicator || !area) return;
    engine::Vector2 box[4], inner[4];
    indicator->GetWorldCorners(box);
    area->GetWorldCorners(inner);
    const float k = flightTarget ? FlightPullBack() : 0;
    // Corners 0 and 2 are the lower left and upper right. `way` is the flight's length on the axis
    // from where the marker stands; a shift s shortens it by s, and so the pull-back with it.
    auto shift = [k](float lo, float hi, float innerLo, float innerHi, float way) {
        const float least = way > 0 ? (innerLo - lo + k * way) / (1 + k) : innerLo - lo;
        const float most = way < 0 ? (innerHi - hi + k * way) / (1 + k) : innerHi - hi;
        if (least > most) return (least + most) / 2;  // no room either way: centred
        return std::clamp(0.f, least, most);
    };
    const engine::Vector2 centre{(box[0].x + box[2].x) / 2, (box[0].y + box[2].y) / 2};
    const float wayX = flightTarget ? flightTarget->x - centre.x : 0;
    const float wayY = flightTarget ? flightTarget->y - centre.y : 0;
    const float dx = shift(box[0].x, box[2].x, inner[0].x, inner[2].x, wayX);
    const float dy = shift(box[0].y, box[2].y, inner[0].y, inner[2].y, wayY);
    if (dx == 0 && dy == 0) return;
    const engine::Vector3 p = indicator->GetPosition();
    indicator->SetPosition({p.x + dx, p.y + dy, p.z});
}

engine::Routine ScoreAnimator::AnimateScoreSequence(int winningRowIndex, std::u16string answer) {
    playing = true;
    if (engine::GameObject* blocker = inputBlockerPanel.Get()) blocker->SetActive(true);
    // The show leads to the win popup: the back key stops at it, as at the popup.
    PopupRegistry::Opened(this, nullptr, true);

    std::vector<engine::RectTransform*> rows;
    for (size_t i = winningRowIndex < 0 ? 0 : static_cast<size_t>(winningRowIndex); i < gameRows.size(); ++i)
        rows.push_back(gameRows[i].Get());
    const int pointsToAdd = static_cast<int>(rows.size());
    // Started from the win's handler, this runs inside the win's save: the coins join it.
    const int coinsPerStep = CoinsPerStep();
    PayWholeWin(pointsToAdd * coinsPerStep);
    const int paid = heldCoins;
    unshownSteps = pointsToAdd;
    // The counters start paying once the winning row has turned to its colours.
    dueCoins = 0;
    rowTurned = !RowFlipping(winningRowIndex);
    if (!rowTurned) StartCoroutine(ReleaseAfterFlip(winningRowIndex));

    indicators.clear();
    for (engine::RectTransform* row : rows) {
        engine::GameObject* indicator =
            pointIndicatorTemplate
                ? engine::World::Instantiate(pointIndicatorTemplate, indicatorsParent.Get())
                : nullptr;
        auto* rt = indicator ? engine::RectTransform::Of(indicator) : nullptr;
        if (rt) {
            if (row) rt->SetPosition(row->GetPosition());
            KeepInside(
                rt, indicatorsParent ? engine::RectTransform::Of(indicatorsParent.Get()) : nullptr,
                scoreTarget ? std::optional<engine::Vector3>(scoreTarget->GetPosition()) : std::nullopt);
            rt->SetLocalRotation(engine::Quaternion::Identity());
            indicators.emplace_back(indicator);
        }
        Play(GameAudioType::Score);
        if (rowTurned)
            ReleaseCoins(coinsPerStep);
        else
            dueCoins += coinsPerStep;
        --unshownSteps;
        if (rt) {
            auto* group = indicator->GetComponent<engine::CanvasGroup>();
            rt->SetLocalScale(engine::Vector3::Zero());
            engine::Tweens::Scale(rt, engine::Vector3::One(), appearDuration).SetEase(engine::Ease::OutBack);
            if (group) {
                group->SetAlpha(0);
                engine::Tweens::Fade(group, 1, appearDuration);
            }
        }
        co_await engine::WaitForSeconds(spawnDelay);
    }

    co_await engine::WaitForSeconds(PauseBeforeFlight);

    const engine::Vector3 target = scoreTarget ? scoreTarget->GetPosition() : engine::Vector3::Zero();
    for (auto& ref : indicators) {
        engine::GameObject* indicator = ref.Get();
        if (!indicator) continue;
        engine::Tweens::Move(engine::RectTransform::Of(indicator), target, flyDuration)
            .SetEase(engine::Ease::InBack)
            .OnComplete([ref] {
                if (engine::GameObject* obj = ref.Get()) engine::GameObject::Destroy(obj);
            });
    }
    const GameStats* stats = Stats();
    const int end = stats ? stats->currentScore : pointsToAdd;
    const int start = end - pointsToAdd;
    ShowScore(start);
    engine::Ref<ScoreAnimator> self(this);
    engine::Tweens::Int(start, end, scoreCountDuration, [self](int value) {
        if (ScoreAnimator* s = self.Get()) s->ShowScore(value);
    });

    co_await engine::WaitForSeconds(scoreCountDuration + PauseAfterCount);

    if (engine::GameObject* blocker = inputBlockerPanel.Get()) blocker->SetActive(false);
    playing = false;
    PopupRegistry::Closed(this);
    if (PopupController::Instance) {
        PopupController::Instance->SetEarned(pointsToAdd, paid);
        PopupController::Instance->ShowWin(answer);
    }
    Play(GameAudioType::Win);
}

}  // namespace game
