// The sound popups make when they open and close; silent when no audio service exists.
#pragma once

namespace game {

class PopupUIAudio {
public:
    static void PlayOpen();
    static void PlayClose();
};

}  // namespace game
