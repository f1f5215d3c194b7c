/*
 * Turns an output into lower-case text, with a question mark for values outside the enum.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

const char* AudioOutputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Effects:
            return "effects";
        case AudioOutput::Music:
            return "music";
    }
    return "?";
}

}  // namespace engine
