// A label that shows the time left (the daily reward, the free coins, the win-streak button):
// written through RtlTextHelper so its digits keep their order in a right-to-left line. It
// rewrites itself only when the shown second changes and tells the loop when that is due, so an
// idle page sleeps between seconds instead of drawing every frame.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/TextStyle.h"

namespace game {

class CountdownLabel : public engine::Behaviour {
public:
    using Source = std::function<engine::TimeSpan()>;
    using Format = std::function<std::string(engine::TimeSpan)>;

    engine::Ref<engine::Text> label;
    // Text before the timer in the same line (right to left); empty: the timer alone.
    std::string prefix;
    // What the label shows once nothing is left; empty empties it.
    std::string doneText;

    // A label filling `parent` with a countdown on it.
    static CountdownLabel* Build(engine::GameObject* parent, const std::string& name, const TextStyle& style);
    // A countdown on a label already built.
    static CountdownLabel* On(engine::Text* label);

    // What is left, asked again every second; until set, nothing is shown.
    void Track(Source remaining, Format format = Hms);
    // Counts down to `moment` on the game's clock.
    void Until(engine::DateTime moment, Format format = Hms);
    void Stop();
    // Shows what is left now (after the source's state changed).
    void Refresh();
    // Runs once each time the count reaches zero.
    std::function<void()> onFinished;

    // "07:05:09": hours (0-23), minutes and seconds of the span, two digits each; whole days
    // are left out. A span of zero or less gives "00:00:00".
    static std::string Hms(engine::TimeSpan left);
    // The seconds shown for `left`: whole seconds, rounded down.
    static int64_t ShownSeconds(engine::TimeSpan left);

    float UpdateDueIn() const override;

protected:
    void Update() override;

private:
    void Write(engine::TimeSpan left);

    Source remaining;
    Format format;
    int64_t shown = -1;     // the whole seconds on the label; -1: nothing written yet
    int64_t leftTicks = 0;  // what was left at the last look
    bool finished = false;
};

}  // namespace game
