// Writes numbers and timers into right-to-left labels so their digits keep left-to-right order,
// by framing them with direction marks.
#pragma once
#include <string>

#include "engine/ui/Text.h"

namespace game {

class RtlTextHelper {
public:
    static inline const std::string Lrm = "\xE2\x80\x8E";  // U+200E left-to-right mark
    static inline const std::string Rlm = "\xE2\x80\x8F";  // U+200F right-to-left mark

    // Empty text stays empty; anything else becomes Lrm + text + Rlm.
    static std::string Ltr(const std::string& text);
    // "prefix timer" with the timer framed; either part may be empty (no stray space).
    static std::string CombineRtlWithLtrTimer(const std::string& rtlPrefix, const std::string& timer);

    // A right-to-left label keeps ASCII digits and gets the framed timer; a plain label is
    // switched to left-to-right and gets the timer as it is. A null label is ignored.
    static void SetLtrTimer(engine::Text* label, const std::string& timer);
    static void SetRtlWithLtrTimer(engine::Text* label, const std::string& rtlPrefix,
                                   const std::string& timer);
};

}  // namespace game
