/*
 * Serves sprites from one process-wide table, filled from the art manifest by whichever of Get or
 * Define is called first. Both add an entry for a name the table lacks, so neither returns null.
 * Entries live on the heap and are not erased, so a pointer handed out stays good while the table
 * grows.
 */
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"

namespace engine {
namespace {
struct Library {
    bool loaded = false;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
};
Library& Lib() {
    static Library l;
    return l;
}

// The manifest maps each name to {"width", "height"} (or "size": [w, h]) and optional
// "border" as {left, top, right, bottom} or [left, top, right, bottom].
void LoadManifest(Library& lib) {
    // Set before reading, so a missing or malformed manifest is tried once and not again at each
    // lookup.
    lib.loaded = true;
    auto text = Assets::ReadText("art/sprites.json");
    if (!text) return;
    auto doc = Json::Parse(*text);
    if (!doc.ok) {
        Log::Warning("art/sprites.json: " + doc.error);
        return;
    }
    const nlohmann::json* table = &doc.value;
    // The entries may sit under a "sprites" object or directly at the top level.
    if (doc.value.contains("sprites") && doc.value["sprites"].is_object()) table = &doc.value["sprites"];
    for (auto& [name, v] : table->items()) {
        if (!v.is_object()) continue;
        auto s = std::make_unique<Sprite>();
        s->name = name;
        float w = s->size.x, h = s->size.y;
        Json::Get(v, "width", w);
        Json::Get(v, "height", h);
        std::array<float, 2> size{};
        // Read last, so a "size" pair overrides separate width and height values.
        if (Json::Get(v, "size", size)) w = size[0], h = size[1];
        s->size = {w, h};
        if (v.contains("border")) {
            const auto& b = v["border"];
            float l = 0, t = 0, r = 0, bo = 0;
            std::array<float, 4> arr{};
            if (Json::Read(b, arr)) {
                l = arr[0], t = arr[1], r = arr[2], bo = arr[3];
            } else {
                Json::Get(b, "left", l);
                Json::Get(b, "top", t);
                Json::Get(b, "right", r);
                Json::Get(b, "bottom", bo);
            }
            // The manifest lists left, top, right, bottom but the field holds left, bottom, right,
            // top: [1, 2, 3, 4] is stored as {1, 4, 3, 2}.
            s->border[0] = l, s->border[1] = bo, s->border[2] = r, s->border[3] = t;
        }
        lib.sprites[name] = std::move(s);
    }
}
}  // namespace

const Sprite* Sprite::Get(const std::string& name) {
    auto& lib = Lib();
    if (!lib.loaded) LoadManifest(lib);
    auto it = lib.sprites.find(name);
    if (it != lib.sprites.end()) return it->second.get();
    auto s = std::make_unique<Sprite>();
    s->name = name;
    const Sprite* raw = s.get();
    lib.sprites[name] = std::move(s);
    return raw;
}

const Sprite* Sprite::Define(const std::string& name, Vector2 size) {
    auto& lib = Lib();
    if (!lib.loaded) LoadManifest(lib);
    auto& slot = lib.sprites[name];
    if (!slot) {
        slot = std::make_unique<Sprite>();
        slot->name = name;
    }
    // An existing entry is changed in place: its address and border stay the same.
    slot->size = size;
    Redraw::Mark();  // a picture made by code may replace what was drawn under that name
    return slot.get();
}

}  // namespace engine
