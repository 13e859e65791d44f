// Extentions: stateless shortcuts the game calls on engine things: show and hide objects, sound and
// particle shortcuts, direction and distance between placements, and copy-on-write array operations.
//
// The thing worked on always comes first and is called `original`. Nothing checks its arguments for
// presence: a handle that reads as none, or a null pointer in an array, throws
// platform::MissingReferenceError, which the engine logs around the callback that made the call.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

namespace TARSEL {

class Extentions {
public:
    Extentions() = delete;

    // Show activates, Hide deactivates: the object itself, or the object that carries a component.
    static void Show(platform::GameObject& original);
    static void Hide(platform::GameObject& original);
    static void Show(platform::Component& original);
    static void Hide(platform::Component& original);
    static void Show(platform::Transform& original);
    static void Hide(platform::Transform& original);

    // Each element in index order. Elements are GameObject*, component or Transform pointers, or
    // handles to any of them.
    template <class Element>
    static void Show(const std::vector<Element>& original) {
        for (const Element& element : original) {
            Show(platform::Require(element));
        }
    }
    template <class Element>
    static void Hide(const std::vector<Element>& original) {
        for (const Element& element : original) {
            Hide(platform::Require(element));
        }
    }

    // Starts the source unless it is playing already; a playing source is not restarted.
    static void PlayIfNotPlaying(platform::AudioSource& original);
    // Stops the effect and removes its live particles at once.
    static void StopAndClear(platform::ParticleEffect& original, bool withChildren);
    // Stops emitting and lets the live particles finish their lives.
    static void StopEmmision(platform::ParticleEffect& original, bool withChildren);
    // Turns the world rotation towards looking along `lookDir` (world up as up) by the factor `dampTime`:
    // 0 keeps it, 1 takes the look rotation. Called every frame it turns the object smoothly.
    static void RotateToDir(platform::Transform& original, glm::vec3 lookDir, float dampTime);
    // Unit vector from the source position to the destination; zero when they (nearly) coincide.
    static glm::vec3 DirectionTo(const platform::Transform& source, const platform::Transform& destination);
    static glm::vec3 DirectionTo(const platform::Transform& source, glm::vec3 destination);
    static float DistanceTo(const platform::Transform& source, const platform::Transform& destination);
    static float DistanceTo(const platform::Transform& source, glm::vec3 destination);

    // Array operations: each returns a new array and leaves `original` as it was. A broken index or item
    // precondition throws std::out_of_range and returns nothing.

    // `original`, then `item`.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& original, const std::type_identity_t<T>& item) {
        std::vector<T> result(original);
        result.push_back(item);
        return result;
    }

    // One longer, with `item` at `index` (0..length; length appends).
    template <class T>
    static std::vector<T> AddAt(const std::vector<T>& original, const std::type_identity_t<T>& item,
                                int index) {
        CheckIndex("AddAt", index, original.size() + 1);
        std::vector<T> result;
        result.reserve(original.size() + 1);
        auto next = original.begin();
        for (std::size_t position = 0; position <= original.size(); ++position) {
            result.push_back(position == static_cast<std::size_t>(index) ? item : *next++);
        }
        return result;
    }

    // Same length, with `item` replacing the element at `index` (0..length - 1); AddAt is the growing form.
    template <class T>
    static std::vector<T> Insert(const std::vector<T>& original, const std::type_identity_t<T>& item,
                                 int index) {
        CheckIndex("Insert", index, original.size());
        std::vector<T> result(original);
        result[static_cast<std::size_t>(index)] = item;
        return result;
    }

    // One shorter: every element not equal to `item`, in order. When `item` occurs more than once the
    // positions left over at the end hold T{}. `item` must occur at least once.
    template <class T>
    static std::vector<T> Remove(const std::vector<T>& original, const std::type_identity_t<T>& item) {
        if (!Contains(original, item)) {
            throw std::out_of_range("Remove: the item is not in the array");
        }
        std::vector<T> result(original.size() - 1);
        std::size_t next = 0;
        for (const T& element : original) {
            if (!(element == item)) {
                result[next++] = element;
            }
        }
        return result;
    }

    // One shorter, without the element at `index` (0..length - 1).
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& original, int index) {
        CheckIndex("RemoveAt", index, original.size());
        std::vector<T> result;
        result.reserve(original.size() - 1);
        for (std::size_t position = 0; position < original.size(); ++position) {
            if (position != static_cast<std::size_t>(index)) {
                result.push_back(original[position]);
            }
        }
        return result;
    }

    // A new empty array; `original` is not looked at.
    template <class T>
    static std::vector<T> Clear(const std::vector<T>& original) {
        (void)original;
        return {};
    }

    // Whether some element equals `item`, by the element's own equality with `item` as its argument.
    template <class T>
    static bool Contains(const std::vector<T>& original, const std::type_identity_t<T>& item) {
        for (const T& element : original) {
            if (element == item) {
                return true;
            }
        }
        return false;
    }

    // Array form, `ClearAndDestroy(std::span{coins})`: destroys the object of each element (at the end of
    // the frame), last to first; the array is left as it is. Elements are component or Transform
    // pointers or handles.
    template <class Element, std::size_t Extent>
    static void ClearAndDestroy(std::span<Element, Extent> original) {
        for (auto element = original.rbegin(); element != original.rend(); ++element) {
            ObjectOf(platform::Require(*element)).Destroy();
        }
    }

    // List form, `ClearAndDestroy(coinList)`: destroys as the array form does on a snapshot of the list,
    // then empties the list.
    template <class Element>
    static void ClearAndDestroy(std::vector<Element>& original) {
        const std::vector<Element> snapshot(original);
        ClearAndDestroy(std::span{snapshot});
        original.clear();
    }

private:
    static platform::GameObject& ObjectOf(platform::Component& component) {
        return component.GetGameObject();
    }
    static platform::GameObject& ObjectOf(platform::Transform& placement) {
        return placement.GetGameObject();
    }

    // Throws unless 0 <= index < count.
    static void CheckIndex(const char* operation, int index, std::size_t count);
    // Divides by the length when it is above 0.00001; the zero vector otherwise.
    static glm::vec3 Normalized(glm::vec3 vector);
};

} // namespace TARSEL
