// SceneFixture: a test over one engine and the scene it has loaded, whose objects and components are
// looked up by scene path. A path that names nothing, or an object without the component asked for,
// stops the test with the path and the type in the message, instead of handing back a null to crash on.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace testing_support {

class SceneFixture : public ::testing::Test {
protected:
    explicit SceneFixture(std::uint32_t randomSeed = 0) : engine(randomSeed) {}

    platform::Engine engine;

    platform::GameObject& At(const std::string& path) {
        platform::GameObject* object = engine.ActiveScene().FindPath(path);
        if (object == nullptr) {
            throw std::logic_error("the scene '" + engine.ActiveScene().Name() + "' has no object at " +
                                   path);
        }
        return *object;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = At(path).GetComponent<T>();
        if (component == nullptr) {
            throw std::logic_error("the object at " + path + " has no " +
                                   platform::TypeRegistry::NameOf(std::type_index(typeid(T))));
        }
        return *component;
    }
};

} // namespace testing_support
