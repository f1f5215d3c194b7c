// Which mixer output a sound goes to: short overlapping effects, or the single music loop.
#pragma once

namespace engine {

enum class AudioOutput { Effects, Music };

const char* AudioOutputName(AudioOutput output);

}  // namespace engine
