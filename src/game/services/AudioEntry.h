// One row of the sound table: which clip a named sound plays.
#pragma once
#include "engine/audio/AudioClip.h"
#include "game/services/GameAudioType.h"

namespace game {

struct AudioEntry {
    GameAudioType type = GameAudioType::Click;
    engine::AudioClip clip;
};

}  // namespace game
