#include "game/util/Test.h"

#include "platform/core/GameObject.h"

void Test::DeleteInActive() {
    platform::Transform& own = GetTransform();
    // The count is read afresh at every step, and the index stays put after a removal, so the child
    // that moves into the freed place is examined too and a run of inactive children goes in one call.
    std::size_t index = 0;
    while (index < own.Children().size()) {
        const platform::Transform* placement = own.Children()[index];
        platform::GameObject& child = placement->GetGameObject();
        if (!child.ActiveInHierarchy()) {
            child.DestroyImmediate();
        }
        // Kept when active, or when it could not go (already dying): either way, look at the next one.
        if (index < own.Children().size() && own.Children()[index] == placement) {
            ++index;
        }
    }
}

void Test::Describe(platform::TypeBuilder<Test>& type) {
    type.Method<&Test::DeleteInActive>("DeleteInActive");
}
