#include "platform/Engine.h"
#include "platform/Log.h"

#include <iostream>

int main() {
    platform::Engine engine;
    platform::Log::Info("Hemline");
    return 0;
}
