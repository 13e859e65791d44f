/*
 * Turns a question string from JavaScript into a JSON text about the attached game. The exported C
 * function hands the question to Answer, which uses State for a snapshot, or TapPoint and then Css
 * for a place to tap. The game is held as a plain pointer that is not owned, so it must stay alive
 * while attached. Values are read afresh on each call, partly through GameManager and UIManager,
 * whose instances may be null.
 */
#include "app/web/WebInspector.h"

#include "app/autoplay/EntryDriver.h"
#include "app/autoplay/ScreenProbe.h"
#include "app/web/WebGame.h"
#include "device/web/WebLocalStore.h"
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "platform/core/Time.h"
#include "platform/data/KeyValueStore.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace app {
namespace {

WebGame* inspected = nullptr;

// Indexed by the integer value of _SewingState, so the order must follow that enum; the bound of 5
// in State must match the number of names.
constexpr const char* kStages[] = {"entry", "measurement", "cutting", "sewing", "complete"};

bool Shows(const platform::Handle<platform::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

nlohmann::json State(WebGame& game) {
    platform::Engine& engine = game.Engine();
    const GameManager* manager = GameManager::Instance();
    const UIManager* ui = UIManager::Instance();
    const auto* web = dynamic_cast<const device::web::WebLocalStore*>(&engine.GetStore());
    // With no manager, -1 fails the range check below and the stage reads "none"; a value of 2
    // reads "cutting".
    const int stage = manager == nullptr ? -1 : static_cast<int>(manager->_SewingState);
    return {{"frame", game.FramesDrawn()},
            {"time", engine.GetTime().GameTime()},
            {"level", GameManager::levelCounter},
            {"money", engine.GetStore().GetInt(std::string(GameKeys::kMoneyCounter.Name()), 0)},
            {"stage", stage >= 0 && stage < 5 ? kStages[stage] : "none"},
            {"storage", web != nullptr && web->Persistent() ? "local" : "memory"},
            {"levelComplete", ui != nullptr && Shows(ui->levelCompletePanel)},
            {"mainPage", ui != nullptr && Shows(ui->mainPagePanel)},
            {"done", game.BotDone()}};
}

// A screen pixel (from the bottom left, in device pixels) as CSS pixels from the canvas's top left.
nlohmann::json Css(WebGame& game, std::optional<glm::vec2> screen) {
    const glm::ivec2 framebuffer = game.Canvas().FramebufferSize();
    const glm::ivec2 css = game.Canvas().CssSize();
    if (!screen || framebuffer.x <= 0 || framebuffer.y <= 0) {
        return nullptr;
    }
    // Scales by CSS size over framebuffer size and flips y: with a 1600x1200 framebuffer shown at
    // 800x600, pixel (400, 300) becomes x 200, y (1200 - 300) * 600 / 1200 = 450.
    return {{"x", screen->x * static_cast<float>(css.x) / static_cast<float>(framebuffer.x)},
            {"y", (static_cast<float>(framebuffer.y) - screen->y) * static_cast<float>(css.y) /
                      static_cast<float>(framebuffer.y)}};
}

nlohmann::json TapPoint(WebGame& game, platform::GameObject* object, bool anySize) {
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return nullptr;
    }
    return Css(game, ScreenProbe::TapPointOf(game.Engine().ActiveScene(), *object, anySize));
}

} // namespace

void WebInspector::Attach(WebGame* game) {
    inspected = game;
}

std::string WebInspector::Answer(const std::string& question) {
    if (inspected == nullptr) {
        return "null";
    }
    WebGame& game = *inspected;
    const UIManager* ui = UIManager::Instance();
    if (question == "state") {
        return State(game).dump();
    }
    // The button is passed on only while the main page shows; otherwise TapPoint gets a null
    // object and the answer is JSON null.
    if (question == "tap start") {
        return TapPoint(game,
                        ui != nullptr && Shows(ui->mainPagePanel) ? ui->tapToStartButton.Get() : nullptr,
                        true)
            .dump();
    }
    if (question == "tap next") {
        return TapPoint(game, ui != nullptr ? ui->nextButton.Get() : nullptr, true).dump();
    }
    if (question == "tap outfit") {
        return TapPoint(game, EntryDriver::RightOutfitButton(game.Engine().ActiveScene()), false).dump();
    }
    return nlohmann::json{{"error", "unknown question: " + question}}.dump();
}

} // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* hemline_inspect(const char* question) {
    // Static so the returned pointer outlives the call; the next call replaces the text, so the
    // caller must copy it before asking again.
    static std::string answer;
    answer = app::WebInspector::Answer(question == nullptr ? "" : question);
    return answer.c_str();
}
