// A text label: UTF-8 text with colour, size, weight, alignment, rich-text colour tags, and its
// own right-to-left flag (off: lays out left to right).
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const std::string& GetText() const { return text; }
    virtual void SetText(const std::string& t) { Redraw::Assign(text, t); }
    float GetFontSize() const { return fontSize; }
    void SetFontSize(float s) { Redraw::Assign(fontSize, s); }
    bool IsBold() const { return bold; }
    void SetBold(bool b) { Redraw::Assign(bold, b); }
    TextAnchor GetAlignment() const { return alignment; }
    void SetAlignment(TextAnchor a) { Redraw::Assign(alignment, a); }
    bool IsRichText() const { return richText; }
    void SetRichText(bool r) { Redraw::Assign(richText, r); }
    bool IsRightToLeft() const { return rightToLeft; }
    void SetRightToLeft(bool r) { Redraw::Assign(rightToLeft, r); }
    // Shrinks the font down to `minFontSize` until the text fits its rect.
    bool GetBestFit() const { return bestFit; }
    void SetBestFit(bool b, float minSize = 10) {
        Redraw::Assign(bestFit, b);
        Redraw::Assign(minFontSize, minSize);
    }
    float GetMinFontSize() const { return minFontSize; }
    bool GetWrap() const { return wrap; }
    void SetWrap(bool w) { Redraw::Assign(wrap, w); }
    float GetLineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float s) { Redraw::Assign(lineSpacing, s); }
    // What is laid out: the text itself here; a right-to-left label converts digits.
    virtual std::string DisplayText() const { return text; }

protected:
    std::string text;
    float fontSize = 48;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool rightToLeft = false;
    bool bestFit = false;
    float minFontSize = 10;
    bool wrap = true;
    float lineSpacing = 1;
};

}  // namespace engine
