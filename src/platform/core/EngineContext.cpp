/*
 * Tracks the running engine in one static pointer: construction saves the old value and installs
 * the new context, destruction puts the saved one back. Contexts must therefore end in the reverse
 * order of their making. Asking for the current context or a module that is not there logs and
 * aborts, while emitting events without an engine is allowed.
 */
#include "platform/core/EngineContext.h"

#include "platform/core/EngineEventListeners.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

#include <cstdlib>

namespace platform {

EngineContext::EngineContext()
    : events_(std::make_shared<EngineEventListeners>()),
      screenSize_(Screen::kDefaultWidth, Screen::kDefaultHeight), previous_(current_) {
    current_ = this;
}

EngineContext::~EngineContext() {
    // Cleared while this context is still current, so module destructors can still reach it
    // through Current().
    modules_.Clear();
    current_ = previous_;
}

EngineContext& EngineContext::Current() {
    if (current_ == nullptr) {
        Log::Error("No engine is running.");
        std::abort();
    }
    return *current_;
}

EventSubscription EngineContext::AddListener(EngineEvents& listener) {
    return events_->Add(listener);
}

EngineEvents& EngineContext::Events() {
    return *events_;
}

EngineEvents& EngineContext::CurrentEvents() {
    if (current_ == nullptr) {
        // Nobody listens where no engine runs; the defaults drop every event.
        struct Nobody final : EngineEvents {};
        static Nobody nobody;
        return nobody;
    }
    return *current_->events_;
}

void EngineContext::MissingModule(const char* type) {
    Log::Error(std::string("The engine runs without a module of type ") + type + ".");
    std::abort();
}

} // namespace platform
