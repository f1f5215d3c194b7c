// One cell of the board: a typed letter, its colour after evaluation (with a flip), an optional
// column-hint letter, and a slight enlargement while it is the active cell.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/round/LetterState.h"
#include "game/ui/LetterPalette.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class Tile : public engine::Behaviour {
public:
    LetterState CurrentState = LetterState::Neutral;

    // Set in the template.
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Image> backgroundImage;  // the tile's own image when not set
    const engine::Sprite* whiteSprite = nullptr;
    const engine::Sprite* brownSprite = nullptr;
    float flipDuration = 0.25f;
    float activeScaleMultiplier = 1.12f;
    float scaleDuration = 0.15f;
    engine::Color absentColor, presentColor, correctColor, hintActiveColor, defaultColor;
    // The letter's colour on the plain (brown) face and on an evaluated (white, tinted) face:
    // no one colour stays legible on both.
    engine::Color letterColor, evaluatedLetterColor;

    void SetLetter(char16_t c);
    void ClearLetter();
    void SetHint(char16_t letter);
    bool HasHint() const { return hasHint; }
    void SetState(LetterState state);
    // Colours the tile with a flip about its vertical axis; the colour changes edge-on.
    void ApplyStateWithAnimation(LetterState state);
    engine::Routine FlipAnimation(LetterState state);
    void ResetState();
    // New verdict colours; a tile already showing a verdict is retinted at once.
    void ApplyPalette(const LetterPalette& palette);
    void SetActiveHighlight(bool active);

    bool IsFlipping() const;

protected:
    void Awake() override;

private:
    engine::Image* Background();
    void SetBackground(const engine::Sprite* sprite, const engine::Color* tint);
    void StopFlip();

    bool hasHint = false;
    engine::Tween scaleTween;  // kept per tile so that at most one highlight tween runs
    engine::Vector3 normalScale{1, 1, 1};
    engine::Vector3 activeScale{1.12f, 1.12f, 1.12f};
    engine::RoutineHandle flipRoutine;
    engine::Quaternion restRotation;  // where a flip started, and where a stopped flip returns
};

}  // namespace game
