/*
 * Picks a random template from the designer's list and registers the brush settings by name.
 */
#include "game/util/ObjectBrush.h"

#include "game/util/Helper.h"

namespace TARSEL {

platform::GameObject* ObjectBrush::GetRandomPrefab() const {
    if (_prefabs.empty()) {
        return nullptr;
    }
    // The upper bound is exclusive: three prefabs give 0, 1 or 2. An empty list has no valid
    // index, hence the early return.
    const int index = Helper::RandomInt(0, static_cast<int>(_prefabs.size()));
    return _prefabs[static_cast<std::size_t>(index)].Get();
}

void ObjectBrush::Describe(platform::TypeBuilder<ObjectBrush>& type) {
    type.Field<&ObjectBrush::MousePosition>("MousePosition")
        .Field<&ObjectBrush::_parent>("_parent")
        .Field<&ObjectBrush::_scale>("_scale")
        .Field<&ObjectBrush::_brushColor>("_brushColor")
        .Field<&ObjectBrush::_brushSize>("_brushSize")
        .Field<&ObjectBrush::_prefabs>("_prefabs");
}

} // namespace TARSEL
