/*
 * Builds the text for number and timer labels and hands it over. Both setters test the label's
 * real type by dynamic cast, because digit preservation exists only on RtlText.
 */
#include "game/services/RtlTextHelper.h"

#include "engine/ui/RtlText.h"

namespace game {

std::string RtlTextHelper::Ltr(const std::string& text) {
    if (text.empty()) return text;
    return Lrm + text + Rlm;
}

std::string RtlTextHelper::CombineRtlWithLtrTimer(const std::string& rtlPrefix, const std::string& timer) {
    // With no prefix the framed timer stands alone, without a leading space; if both parts are
    // empty the result is empty too.
    if (rtlPrefix.empty()) return Ltr(timer);
    if (timer.empty()) return rtlPrefix;
    return rtlPrefix + " " + Ltr(timer);
}

void RtlTextHelper::SetLtrTimer(engine::Text* label, const std::string& timer) {
    if (!label) return;
    if (auto* rtl = dynamic_cast<engine::RtlText*>(label)) {
        rtl->SetPreserveNumbers(true);
        rtl->SetText(Ltr(timer));
        return;
    }
    label->SetRightToLeft(false);
    label->SetText(timer);
}

void RtlTextHelper::SetRtlWithLtrTimer(engine::Text* label, const std::string& rtlPrefix,
                                       const std::string& timer) {
    // Unlike SetLtrTimer, a plain label keeps its direction here and still gets the marks around
    // the timer.
    if (!label) return;
    const std::string text = CombineRtlWithLtrTimer(rtlPrefix, timer);
    if (auto* rtl = dynamic_cast<engine::RtlText*>(label)) rtl->SetPreserveNumbers(true);
    label->SetText(text);
}

}  // namespace game
