// Notification: one local notification text (title and message) of the settings asset.
#pragma once

#include "platform/data/TypeBuilder.h"

#include <string>

namespace TARSEL {

struct Notification {
    std::string title;
    std::string message;

    static void Describe(platform::TypeBuilder<Notification>& type) {
        type.Field<&Notification::title>("title").Field<&Notification::message>("message");
    }
};

} // namespace TARSEL
