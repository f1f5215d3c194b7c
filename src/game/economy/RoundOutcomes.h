// What the statistics need from the round flow: its two end-of-round notifications, the row a
// win happened on and the statistics service it was given. The round flow implements it from a
// higher layer; the main scene binds where the current one is found.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Hook.h"

namespace game {

class GameStatsManager;

class RoundOutcomes {
public:
    // Finds the live round flow; unset or returning null reads as "no round flow yet".
    static inline engine::Hook<RoundOutcomes*()> Source;
    static RoundOutcomes* Current() { return Source ? Source() : nullptr; }

    virtual engine::Event<>& GameWonEvent() = 0;
    virtual engine::Event<>& GameLostEvent() = 0;
    // The row being typed; on a win, the row of the winning guess (0 for the first).
    virtual int WinRow() const = 0;
    virtual GameStatsManager* Stats() const = 0;

protected:
    RoundOutcomes() = default;
    RoundOutcomes(const RoundOutcomes&) = default;
    RoundOutcomes& operator=(const RoundOutcomes&) = default;
    ~RoundOutcomes() = default;
};

}  // namespace game
