/*
 * Files a scene's components into one list per exact type and answers searches for a type from the
 * lists that match it. Add stamps each component with a growing place, so each list stays in
 * creation order and results from several lists can be merged by comparing places. Which lists
 * match is remembered per searched type and worked out again only after an empty list has gained a
 * component.
 */
#include "platform/core/ComponentIndex.h"

#include "platform/core/ComponentType.h"

#include <algorithm>

namespace platform {

void ComponentIndex::Add(Component& component) {
    component.place_ = nextPlace_++;
    const ComponentType& type = *component.type_;
    // Type indices are shared by the whole process, so a scene holding 3 lists may meet index 7:
    // the table grows to 8 and the lists between stay empty.
    if (type.Index() >= byType_.size()) {
        byType_.resize(type.Index() + 1);
    }
    std::vector<Component*>& ofType = byType_[type.Index()];
    if (ofType.empty()) {
        ++typesVersion_;
    }
    ofType.push_back(&component);
    if (type.OverridesUpdate()) {
        updating_.push_back(&component);
    }
    if (type.OverridesFixedUpdate()) {
        fixedUpdating_.push_back(&component);
    }
}

void ComponentIndex::Prune() {
    const auto dead = [](const Component* component) { return component->IsDestroyed(); };
    for (std::vector<Component*>& ofType : byType_) {
        std::erase_if(ofType, dead);
    }
    std::erase_if(updating_, dead);
    std::erase_if(fixedUpdating_, dead);
}

const std::vector<std::uint32_t>& ComponentIndex::ExactTypes(TypeMatch& match) const {
    if (match.Index() >= matching_.size()) {
        matching_.resize(match.Index() + 1);
    }
    Matching& matching = matching_[match.Index()];
    // A new Matching starts at the highest version, which differs from the counter's starting 0,
    // so the first search always fills it.
    if (matching.typesVersion != typesVersion_) {
        // A type whose list is empty has nothing to find; when it gets a component the version moves on.
        matching.exactTypes.clear();
        for (std::uint32_t exact = 0; exact < byType_.size(); ++exact) {
            // One component can answer for its whole list, because all in it share the exact type.
            if (!byType_[exact].empty() && match.Matches(*byType_[exact].front())) {
                matching.exactTypes.push_back(exact);
            }
        }
        matching.typesVersion = typesVersion_;
    }
    return matching.exactTypes;
}

Component* ComponentIndex::First(TypeMatch& match, bool includeInactive) const {
    Component* first = nullptr;
    for (std::uint32_t exact : ExactTypes(match)) {
        for (Component* component : byType_[exact]) {
            // Places grow along a list, so nothing after this one can beat `first`. With `first`
            // at 5, a list of places 2 and 9 is left at 9.
            if (first != nullptr && component->place_ > first->place_) {
                break;
            }
            if (Counts(*component, includeInactive)) {
                first = component;
                break;
            }
        }
    }
    return first;
}

void ComponentIndex::CollectAll(TypeMatch& match, bool includeInactive) const {
    found_.clear();
    const std::vector<std::uint32_t>& exactTypes = ExactTypes(match);
    for (std::uint32_t exact : exactTypes) {
        for (Component* component : byType_[exact]) {
            if (Counts(*component, includeInactive)) {
                found_.push_back(component);
            }
        }
    }
    // A single list is already in order; places 1, 4 followed by 2, 3 are not.
    if (exactTypes.size() > 1) {
        std::sort(found_.begin(), found_.end(),
                  [](const Component* a, const Component* b) { return a->place_ < b->place_; });
    }
}

} // namespace platform
