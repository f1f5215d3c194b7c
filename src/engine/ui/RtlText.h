// The Persian label: always right to left; ASCII digits show as Persian digits unless
// preserve-numbers is on.
#pragma once
#include "engine/ui/Text.h"

namespace engine {

class RtlText : public Text {
public:
    RtlText() { rightToLeft = true; }
    bool GetPreserveNumbers() const { return preserveNumbers; }
    void SetPreserveNumbers(bool p) { Redraw::Assign(preserveNumbers, p); }
    std::string DisplayText() const override;
    // ASCII 0-9 to U+06F0-U+06F9 and a "%" right after one to U+066A, the sign that goes with
    // Persian digits; everything else unchanged.
    static std::string ToPersianDigits(const std::string& utf8);

private:
    bool preserveNumbers = false;
};

}  // namespace engine
