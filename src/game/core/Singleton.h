// Singleton: the base of the managers that live on scene objects, one registered instance per type.
//
// A component registers itself when it wakes; a later component of the same type, while the first is
// alive, takes its whole object with it and never runs its own set-up. Managers set themselves up in
// OnAwake, which runs right after registration.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"

template <class T>
class Singleton : public platform::Component {
public:
    // The registered T, or nullptr (also once its object is destroyed, as a reload does).
    static T* Instance() { return instance_.Get(); }
    // The registered T; throws MissingReferenceError (logged by the engine) when the scene has none.
    static T& Require() { return *instance_; }

    // Declares the base's designer field on a derived type's registration.
    static void DescribeSingleton(platform::TypeBuilder<T>& type) {
        type.template Field<&Singleton::_dontDestroyOnLoad>("_dontDestroyOnLoad");
    }

protected:
    // The derived type's own set-up, run right after registration.
    virtual void OnAwake() {}

    // A derived type that overrides Awake replaces registration and is never registered.
    void Awake() override {
        if (instance_) {
            GetGameObject().Destroy();
            return;
        }
        instance_ = platform::Handle<T>(static_cast<T*>(this));
        if (_dontDestroyOnLoad) {
            GetGameObject().KeepAcrossReload();
        }
        OnAwake();
    }

private:
    bool _dontDestroyOnLoad = false;
    static inline platform::Handle<T> instance_;
};
