// A timeline of nested tweens and callbacks played as one tween. Nested tweens belong to it:
// the manager stops driving them and the sequence advances each from its own clock.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceTweener : public TweenCore {
public:
    SequenceTweener() { ease = Ease::Linear; }

    // Each returns false (and logs) when the tween can't be nested: dead, already nested, already
    // running, this sequence or one holding it, or the sequence itself has started.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool InsertCallback(double atTime, std::function<void()> fn);
    bool AppendCallback(std::function<void()> fn) { return InsertCallback(duration, std::move(fn)); }

    void Lock() override;
    void Rewind() override;
    bool HasTarget(const void* key) const override;

protected:
    void Render(int loop, double position) override;
    void RenderStatic(int loop, double position) override;
    void KillNested(bool quietly) override;

private:
    struct Element {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool done = false;
    };
    bool CanEdit(const char* what) const;
    bool CanNest(const std::shared_ptr<TweenCore>& tween) const;
    bool Add(double at, const std::shared_ptr<TweenCore>& tween);
    // Advances every element to `position` on this pass; false when interrupted. `hold`: more of
    // this Update follows, so elements that don't finish keep their OnUpdate for later.
    bool DriveTo(double position, uint32_t since, bool hold);
    void RenderElementsAt(double position);
    void RewindElements(bool showStarts);

    std::vector<Element> elements;
    std::vector<double> boundaries;  // element starts and ends, sorted
    double lastStart = 0;            // where Join puts its tween
    int passLoop = -1;               // loop the elements are on
    double passPosition = 0;
    uint32_t renderEpoch = 0;
};

}  // namespace engine::detail
