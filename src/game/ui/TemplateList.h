// Rows made from one template, one per item of the data, under a container that lays them out
// (a Column, a row, a grid): Rebuild(n) replaces every row, so the list always matches its data.
// The daily reward's days are such a list.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class TemplateList : public engine::Behaviour {
public:
    // Makes row `index` (from 0) under `parent` and returns its root; null skips the row.
    using RowTemplate = std::function<engine::GameObject*(engine::GameObject* parent, int index)>;

    // On `container`, whose children the rows become.
    static TemplateList* Build(engine::GameObject* container, RowTemplate rowTemplate);

    // Destroys the rows made before and makes `count` new ones, in order.
    void Rebuild(int count);
    int Count() const { return static_cast<int>(rows.size()); }
    // Row `index`, or null when out of range or destroyed since.
    engine::GameObject* Row(int index) const;

private:
    RowTemplate rowTemplate;
    std::vector<engine::Ref<engine::GameObject>> rows;
};

}  // namespace game
