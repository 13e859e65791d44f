// Probe: a component that writes every callback it gets into a shared event list, for lifecycle tests.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

using Events = std::vector<std::string>;

class Probe : public platform::Component {
public:
    Probe(std::shared_ptr<Events> events, std::string name)
        : events_(std::move(events)), name_(std::move(name)) {}

    // Run during Update, after recording it.
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
    // Run during Start, after recording it.
    std::function<void()> onStart;
    // Fixed steps fall between frames unevenly; only tests about them want them in the list.
    bool recordFixedUpdate = false;

protected:
    void Awake() override {
        Record("Awake");
        if (onAwake) {
            onAwake();
        }
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        if (onStart) {
            onStart();
        }
    }
    void Update() override {
        Record("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void FixedUpdate() override {
        if (recordFixedUpdate) {
            Record("FixedUpdate");
        }
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* callback) { events_->push_back(name_ + "." + callback); }

    std::shared_ptr<Events> events_;
    std::string name_;
};

} // namespace testing_support
