/*
 * Keeps a list of rows made by a caller's function, replacing all of them on each Rebuild.
 */
#include "game/ui/TemplateList.h"

#include "engine/core/Log.h"

namespace game {

TemplateList* TemplateList::Build(engine::GameObject* container, RowTemplate rowTemplate) {
    auto* list = container->AddComponent<TemplateList>();
    list->rowTemplate = std::move(rowTemplate);
    return list;
}

void TemplateList::Rebuild(int count) {
    // A row already destroyed elsewhere leaves an empty Ref, which is passed over.
    for (const auto& ref : rows)
        if (engine::GameObject* row = ref.Get()) engine::GameObject::Destroy(row);
    rows.clear();
    if (!rowTemplate) {
        if (count > 0) engine::Log::Warning("TemplateList: no row template; the list stays empty");
        return;
    }
    // Skipped rows leave no gap: if item 1 of 3 gives null, Count is 2 and Row(1) is item 2.
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* row = rowTemplate(GetGameObject(), i)) rows.emplace_back(row);
}

engine::GameObject* TemplateList::Row(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return rows[static_cast<size_t>(index)].Get();
}

}  // namespace game
