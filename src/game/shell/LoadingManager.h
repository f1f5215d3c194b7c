// The loading scene's start-up sequence: wait for the economy configuration, load the
// balances, then open the main scene. Shows how far it got; a failure shows a message and a
// retry button instead of a screen that never moves.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"

namespace game {

class LoadingManager : public engine::Behaviour {
public:
    static constexpr int MainSceneIndex = 1;
    static constexpr int LoadingSceneIndex = 0;
    static constexpr const char* ConfigStatus = "در حال دریافت تنظیمات…";
    static constexpr const char* BalancesStatus = "در حال بارگذاری سکه‌ها…";
    static constexpr const char* FailedMessage = "بارگذاری بازی انجام نشد.\nلطفاً دوباره تلاش کنید.";
    // Where the bar stands once each step is done; it creeps towards the next while waiting.
    static constexpr float ConfigDone = 0.7f;
    static constexpr float BalancesDone = 1.0f;
    // Fraction of the remaining distance the bar covers each second.
    static constexpr float CatchUpRate = 6;
    // Closer than this to its target the bar moves by less than a pixel: no frames for it.
    static constexpr float VisibleProgress = 0.001f;

    engine::Ref<engine::RtlText> statusText;
    engine::Ref<engine::Image> progressFill;  // a horizontally filled image
    engine::Ref<engine::GameObject> errorPanel;
    engine::Ref<engine::RtlText> errorText;

    float Progress() const { return shown; }
    bool HasFailed() const { return failed; }
    // The retry button's handler, given to the button where it is built.
    void Retry();

protected:
    void Start() override;
    void Update() override;
    // Frames while the bar still visibly eases towards its target.
    float UpdateDueIn() const override;

private:
    engine::Routine StartUp();
    void Fail(const std::string& why);
    void SetStatus(const char* text, float reached, float nextTarget);

    float shown = 0;
    float target = 0;
    bool failed = false;
};

}  // namespace game
