#include "platform/core/EngineContext.h"

#include "platform/core/Log.h"

#include <cstdlib>

namespace platform {

EngineContext::EngineContext() : previous_(current_) {
    current_ = this;
}

EngineContext::~EngineContext() {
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

void EngineContext::MissingModule(const char* type) {
    Log::Error(std::string("The engine runs without a module of type ") + type + ".");
    std::abort();
}

} // namespace platform
