#include "app/GameData.h"
#include "game/GameTypes.h"
#include "platform/engine/Engine.h"
#include "device/render/Renderer.h"
int main() {
    RegisterGameTypes();
    platform::Engine engine(7);
    app::GameData::Load(engine, "/assets/scenes/shop.json");
    std::string error;
    auto r = device::render::Renderer::Create({}, error);
    for (int i = 0; i < 100; ++i) { engine.Frame(1.0f / 60); if (r) r->Draw(engine.ActiveScene(), {.framebuffer = 0, .size = {540, 960}}); }
    return 0;
}
