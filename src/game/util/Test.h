// Test: a scene clean-up tool that removes the inactive children of its object.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class Test : public platform::Component {
public:
    // Destroys, at once, every direct child that is inactive in the hierarchy, runs of them included.
    void DeleteInActive();

    static void Describe(platform::TypeBuilder<Test>& type);
};
