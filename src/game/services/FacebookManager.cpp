/*
 * Both start-up and callbacks are handed to the shared FacebookStartUp, with this manager as the
 * owner whose lifetime decides whether the SDK's callbacks still act.
 */
#include "game/services/FacebookManager.h"

#include "game/services/FacebookStartUp.h"

void FacebookManager::Start() {
    FacebookInit();
}

void FacebookManager::FacebookInit() {
    FacebookStartUp::Start(*this);
}

void FacebookManager::InitCallback() {
    FacebookStartUp::OnInitComplete();
}

void FacebookManager::isGameShown(bool isShown) {
    FacebookStartUp::OnGameShown(isShown);
}

void FacebookManager::Describe(platform::TypeBuilder<FacebookManager>& type) {
    // The singleton base describes itself first, then this class adds its own methods.
    DescribeSingleton(type);
    type.Method<&FacebookManager::FacebookInit>("FacebookInit")
        .Method<&FacebookManager::InitCallback>("InitCallback")
        .Method<&FacebookManager::isGameShown>("isGameShown");
}
