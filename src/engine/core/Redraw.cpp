#include "engine/core/Redraw.h"

namespace engine {
namespace {
// Set at start-up: nothing has been drawn yet.
bool due = true;
}  // namespace

void Redraw::Mark() {
    due = true;
}

bool Redraw::Due() {
    return due;
}

void Redraw::Clear() {
    due = false;
}

}  // namespace engine
