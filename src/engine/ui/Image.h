// A sprite drawn in a rect: tinted, sliced, radially filled, or desaturated by the grey material.
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class Material { Normal, Grey };

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* s) { Redraw::Assign(sprite, s); }
    void SetSprite(const std::string& name) { Redraw::Assign(sprite, Sprite::Get(name)); }
    Type GetType() const { return type; }
    void SetType(Type t) { Redraw::Assign(type, t); }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod m) { Redraw::Assign(fillMethod, m); }
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { Redraw::Assign(fillAmount, f < 0 ? 0.f : (f > 1 ? 1.f : f)); }
    bool IsFillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool c) { Redraw::Assign(fillClockwise, c); }
    Material GetMaterial() const { return material; }
    void SetMaterial(Material m) { Redraw::Assign(material, m); }
    bool GetPreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool p) { Redraw::Assign(preserveAspect, p); }
    // Resizes the rect to the sprite's natural size.
    void SetNativeSize();

private:
    const Sprite* sprite = nullptr;  // none: a plain coloured rect
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    Material material = Material::Normal;
    bool preserveAspect = false;
};

}  // namespace engine
