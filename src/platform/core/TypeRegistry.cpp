/*
 * Holds the program's type descriptions and uses them to act on components whose type is known
 * only at run time. Registration fills the tables through Add and AddEnum. Invoke and RemapFields
 * then go from a component's exact type to its entry, turn the component into an instance pointer
 * with asInstance, and hand that to the registered functions. An unknown type or name is an
 * ordinary outcome, reported as nullptr or false.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <unordered_map>

namespace platform {
namespace {

// byType owns the entries and byName only points at them. Each entry sits in its own allocation,
// so those pointers and the references Add returns survive a rehash. The std::less<> lets a
// string_view be looked up without building a string.
struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, EnumInfo> enums;
};

Registry& Types() {
    // Built on first use, so registration may run during static initialisation in whatever order
    // that happens.
    static Registry registry;
    return registry;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    auto it =
        std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    // Points into the vector, so adding another field may invalidate it.
    return it == fields.end() ? nullptr : &*it;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    auto it = std::find_if(methods.begin(), methods.end(),
                           [&](const MethodInfo& m) { return m.name == methodName; });
    return it == methods.end() ? nullptr : &*it;
}

std::string TypeInfo::FieldNames() const {
    std::string names;
    for (const FieldInfo& field : fields) {
        names += (names.empty() ? "" : ", ") + field.name;
    }
    return names.empty() ? "no fields" : names;
}

void TypeInfo::AddField(const char* fieldName, FieldInfo::Reader read, FieldInfo::Remapper remap) {
    fields.push_back({fieldName, read, remap, nullptr, 0});
}

// Must follow an AddField, since back() needs a non-empty list.
void TypeInfo::RequireLastField(FieldInfo::Counter held, std::size_t least) {
    fields.back().held = held;
    fields.back().least = least;
}

void TypeInfo::AddMethod(const char* methodName, bool takesArgument, MethodInfo::Caller call) {
    methods.push_back({methodName, takesArgument, call});
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& byName = Types().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& byType = Types().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    auto& enums = Types().enums;
    auto it = enums.find(type);
    return it == enums.end() ? nullptr : &it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    if (const TypeInfo* info = Find(type)) {
        return info->name;
    }
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

const TypeInfo* TypeRegistry::Of(const Component& component) {
    // typeid sees the exact type, so a class derived from a registered one is not found unless
    // registered itself.
    return Find(typeid(component));
}

bool TypeRegistry::Invoke(Component& component, std::string_view method, std::optional<double> argument) {
    const TypeInfo* info = Of(component);
    const MethodInfo* found = info != nullptr ? info->FindMethod(method) : nullptr;
    if (found == nullptr) {
        return false;
    }
    // The caller functions expect a pointer to the registered type, which asInstance provides. A
    // missing argument arrives as 0.
    found->call(info->asInstance(component), argument.value_or(0.0));
    return true;
}

bool TypeRegistry::Invoke(GameObject& object, std::string_view method, std::optional<double> argument) {
    bool any = false;
    // A called method may add or remove components; the calls go to the ones there now.
    const auto components = object.Components(); // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& component : components) {
        // Checked at each turn, because an earlier call in this loop may have destroyed a later
        // component.
        if (!component->IsDestroyed() && Invoke(*component, method, argument)) {
            any = true;
        }
    }
    return any;
}

void TypeRegistry::RemapFields(Component& component, const CloneMap& map) {
    const TypeInfo* info = Of(component);
    if (info == nullptr) {
        return;
    }
    void* instance = info->asInstance(component);
    for (const FieldInfo& field : info->fields) {
        if (field.remap) {
            field.remap(instance, map);
        }
    }
}

// For a known type the given name is ignored and isNew is false, which tells the caller that the
// entry exists already.
TypeInfo& TypeRegistry::Add(std::type_index type, std::string name, bool& isNew) {
    Registry& registry = Types();
    auto it = registry.byType.find(type);
    if (it != registry.byType.end()) {
        isNew = false;
        return *it->second;
    }
    isNew = true;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    // Taken before the move below, which leaves info null.
    TypeInfo& ref = *info;
    registry.byName[ref.name] = &ref;
    registry.byType.emplace(type, std::move(info));
    return ref;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    // Replaces an earlier entry for the same type, where Add keeps the first.
    Types().enums[type] = std::move(info);
}

} // namespace platform
