/*
 * Returns a clip's name, or one lasting empty string when the handle has no data.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

const std::string& AudioClip::Name() const {
    static const std::string none;
    return data ? data->name : none;
}

}  // namespace engine
