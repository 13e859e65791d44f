#include "game/util/ObjectBrush.h"

#include "game/util/Helper.h"

namespace TARSEL {

platform::GameObject* ObjectBrush::GetRandomPrefab() const {
    if (_prefabs.empty()) {
        return nullptr;
    }
    const int index = Helper::RandomInt(0, static_cast<int>(_prefabs.size()));
    return _prefabs[static_cast<std::size_t>(index)].Get();
}

void ObjectBrush::Describe(platform::TypeBuilder<ObjectBrush>& type) {
    type.Field("MousePosition", &ObjectBrush::MousePosition)
        .Field("_parent", &ObjectBrush::_parent)
        .Field("_scale", &ObjectBrush::_scale)
        .Field("_brushColor", &ObjectBrush::_brushColor)
        .Field("_brushSize", &ObjectBrush::_brushSize)
        .Field("_prefabs", &ObjectBrush::_prefabs);
}

} // namespace TARSEL
