/*
 * Polls a source of remaining time and turns it into label text. Refresh does the work for both
 * Track and the frame update: it stores what is left, writes on a change of second and raises
 * onFinished on reaching zero. UpdateDueIn works from that stored value to say when the next look
 * is needed.
 */
#include "game/ui/CountdownLabel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Clock.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/Place.h"
#include "game/ui/Ui.h"

namespace game {

CountdownLabel* CountdownLabel::Build(engine::GameObject* parent, const std::string& name,
                                      const TextStyle& style) {
    return On(Ui::Label(parent, name, "", style));
}

CountdownLabel* CountdownLabel::On(engine::Text* text) {
    auto* countdown = text->GetGameObject()->AddComponent<CountdownLabel>();
    countdown->label = text;
    return countdown;
}

void CountdownLabel::Track(Source source, Format textForm) {
    remaining = std::move(source);
    format = textForm ? std::move(textForm) : Format(Hms);
    // Matches neither a second count nor the done mark, so the Refresh below must write. If the
    // time is already up, that Refresh also calls onFinished, so set the callback, prefix and
    // doneText before Track.
    shown = -1;
    finished = false;
    Refresh();
}

void CountdownLabel::Until(engine::DateTime moment, Format textForm) {
    Track([moment] { return moment - engine::Clock::Now(); }, std::move(textForm));
}

void CountdownLabel::Stop() {
    // Without a source Refresh returns at once, so stopping does not raise onFinished.
    remaining = nullptr;
    shown = -1;
    leftTicks = 0;
    if (engine::Text* text = label.Get()) text->SetText("");
}

std::string CountdownLabel::Hms(engine::TimeSpan left) {
    if (left.ticks <= 0) return "00:00:00";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return text;
}

int64_t CountdownLabel::ShownSeconds(engine::TimeSpan left) {
    return left.ticks <= 0 ? 0 : left.ticks / engine::TimeSpan::TicksPerSecond;
}

void CountdownLabel::Refresh() {
    if (!remaining) return;
    const engine::TimeSpan left = remaining();
    leftTicks = left.ticks;
    // Done needs a value apart from 0: with 0.4 seconds left the label shows second 0, and
    // doneText must still replace it at zero.
    const int64_t seconds = left.ticks <= 0 ? -2 : ShownSeconds(left);  // -2: done
    if (seconds != shown) {
        shown = seconds;
        Write(left);
    }
    if (left.ticks > 0) {
        finished = false;
    } else if (!finished) {
        // Set before the call, so a callback that starts a new count with Track keeps the reset
        // flag.
        finished = true;
        if (onFinished) onFinished();
    }
}

void CountdownLabel::Write(engine::TimeSpan left) {
    engine::Text* text = label.Get();
    if (!text) return;
    if (left.ticks <= 0) {
        text->SetText(doneText);
        return;
    }
    if (prefix.empty())
        RtlTextHelper::SetLtrTimer(text, format(left));
    else
        RtlTextHelper::SetRtlWithLtrTimer(text, prefix, format(left));
}

void CountdownLabel::Update() {
    Refresh();
}

float CountdownLabel::UpdateDueIn() const {
    if (!remaining) return NoFramesNeeded;
    // Done: whatever restarts the count (a claim, a new state) comes with input or a Refresh.
    if (leftTicks <= 0) return NoFramesNeeded;
    // The shown second drops as soon as what is left falls below it: after the part of the
    // current second still left, and at once (one tick) on a whole second.
    const int64_t intoSecond = leftTicks % engine::TimeSpan::TicksPerSecond;
    // With 12.25 seconds left the next look is due in 0.25 seconds.
    return static_cast<float>(std::max<int64_t>(intoSecond, 1)) / engine::TimeSpan::TicksPerSecond;
}

}  // namespace game
