/*
 * Keeps one product name for the whole process, behind a mutex so that threads may read and set
 * it.
 */
#include "platform/services/Application.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

struct ProductState {
    std::mutex mutex;
    std::string name = "Hemline";
};

ProductState& State() {
    static ProductState state;
    return state;
}

} // namespace

std::string Application::ProductName() {
    ProductState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    // The copy is made while the lock is held, so a later SetProductName cannot change the
    // caller's text.
    return state.name;
}

void Application::SetProductName(std::string name) {
    ProductState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.name = std::move(name);
}

} // namespace platform
