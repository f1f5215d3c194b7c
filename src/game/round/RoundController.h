// Owns what belongs to a round as a whole: its answer, the column hints revealed by the word
// hint, and starting (or resuming) a round.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/round/RoundRecord.h"
#include "game/round/WordRules.h"
#include "game/services/Service.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class WordLoader;

class RoundController : public engine::Behaviour,
                        public Service<RoundController, SecondCopy::ReplacesFirst, ServiceLifetime::Scene> {
public:
    // Shown when the round cannot start for want of answers.
    static constexpr const char* NoWordsMessage =
        "فهرست واژه‌ها پیدا نشد؛ بازی نمی‌تواند شروع شود";

    engine::Ref<WordLoader> wordLoader;  // set in the scene
    // Optional: a hidden label (and the panel behind it) that shows NoWordsMessage when no
    // round can start.
    engine::Ref<engine::Text> unavailableMessage;
    engine::Ref<engine::GameObject> unavailablePanel;

    engine::Event<> OnRoundStarted;
    engine::Event<int> OnHintRegistered;  // argument: GameManager's current row

    std::array<bool, kWordSize> columnHasHint{};
    std::array<char16_t, kWordSize> columnHintLetter{};  // code 0 where none

    const std::u16string& CurrentAnswer() const { return currentAnswer; }

    // Clears the hints, raises OnRoundStarted, takes the current answer, resets the board and
    // rebuilds a stored session. Without any answer the round is refused: logged, the
    // unavailable message shows and the round flow stays over, so no key does anything.
    // StartNewRound is the endless round; StartRound takes any kind (the word of the day).
    void StartNewRound();
    void StartRound(std::shared_ptr<RoundRecord> kind);
    // The kind of the round in play: the endless one until another round is started.
    RoundRecord& Record();
    bool RoundPays() { return Record().Pays(); }
    void RegisterColumnHint(int index, char16_t letter);
    bool IsValidWord(const std::u16string& word) const;

protected:
    void Awake() override;

private:
    void ClearHints();
    void RefuseRound();
    void ShowUnavailable(bool show);

    std::u16string currentAnswer;
    std::shared_ptr<RoundRecord> record;
};

}  // namespace game
