// The word-hint power-up: spends a word hint to reveal the answer's letter in one empty column
// of the current row, as a column hint for the rest of the round. Pulses when the player idles.
#pragma once
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

namespace game {

class HintShowWord : public engine::Behaviour {
public:
    static constexpr const char* NoCandidateMessage = "هیچ حرفی برای نمایش وجود ندارد";
    static constexpr const char* ShortBalanceMessage = "راهنمای حرف کافی نیست";
    static constexpr int IdleLoops = -1;
    static constexpr float IdleScale = 1.1f;
    static constexpr float IdleBeatDuration = 2;

    std::set<int> usedHintIndexes;
    float idleTimeThreshold = 30;
    bool isIdleAnimPlaying = false;

    void Use();
    // With previewOnly nothing is revealed: only whether a column could be.
    bool Activate(bool previewOnly);
    // The columns of the current row a hint could reveal, in increasing order.
    std::vector<int> CandidateColumns() const;
    void ClearUsedHints();
    void StopIdleAnimation();

protected:
    void Start() override;
    void Update() override;
    // Wakes when the keyboard has been idle long enough for the heartbeat.
    float UpdateDueIn() const override;
    void OnDestroy() override;

private:
    engine::Subscription roundStarted;
};

}  // namespace game
