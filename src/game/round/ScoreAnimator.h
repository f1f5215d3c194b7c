// The game page's score and highest-score labels, and the show after a won round: a point
// indicator pops up on each row from the winning one down, each counting its coins onto the
// counters (once the winning row has turned), then they fly into the score while it counts up,
// and the win popup opens with what the round earned. A final loss refreshes the score and
// opens the loss popup.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class GameStats;
class RoundController;

class ScoreAnimator : public engine::Behaviour {
public:
    static constexpr float PauseBeforeFlight = 0.5f;
    static constexpr float PauseAfterCount = 0.2f;

    // Set in the scene: one transform per board row, in row order.
    std::vector<engine::Ref<engine::RectTransform>> gameRows;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::RectTransform> scoreTarget;
    engine::Ref<engine::Text> highestScoreText;
    engine::Prefab pointIndicatorTemplate;  // its root carries a CanvasGroup
    engine::Ref<engine::GameObject> indicatorsParent;
    engine::Ref<engine::GameObject> inputBlockerPanel;

    float spawnDelay = 0.3f;
    float appearDuration = 0.2f;
    float flyDuration = 0.8f;
    float scoreCountDuration = 1.0f;

    void HandleGameWon();
    void HandleGameLost();
    void PlayWinAnimation();
    engine::Routine AnimateScoreSequence(int winningRowIndex, std::u16string answer);

    bool IsPlaying() const { return playing; }
    // Steps of the running show not shown yet; their coins are stored already.
    int UnshownSteps() const { return unshownSteps; }
    // Moves a point marker the least that puts it wholly inside `area` (the markers' layer,
    // which keeps to the safe area), so a narrow margin beside the board never pushes it off.
    // With the point it will fly to, room is kept for the flight's curve, which first draws the
    // marker back away from it.
    static void KeepInside(engine::RectTransform* indicator, const engine::RectTransform* area,
                           std::optional<engine::Vector3> flightTarget = std::nullopt);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static const GameStats* Stats();
    static int CoinsPerStep();
    void ShowScore(int value);
    void ShowHighScore();
    // The whole win's coins go into the store at once, inside the win's save, and are kept off
    // the counters until their steps show: a kill mid-show loses nothing, a relaunch pays nothing.
    void PayWholeWin(int coins);
    // Hands the counters the coins the show still holds back (all of them, or one step's).
    void ReleaseCoins(int coins);
    // Whether the tiles of the winning row are still turning: the coins wait until they have.
    static bool RowFlipping(int row);
    engine::Routine ReleaseAfterFlip(int row);
    // A round started while the show runs: the show ends at once, its counters caught up, without popup.
    void HandleRoundStarted();
    void EndShowEarly();

    engine::Subscription wonSubscription;
    engine::Subscription lostSubscription;
    engine::Subscription roundStartedSubscription;
    std::vector<engine::Ref<engine::GameObject>> indicators;

    bool playing = false;
    int unshownSteps = 0;
    int heldCoins = 0;
    // Coins of steps shown while the winning row still turned, released when it has.
    int dueCoins = 0;
    bool rowTurned = true;
};

}  // namespace game
