#include "app/web/WebRun.h"

#include "app/ExitStatus.h"
#include "app/web/WebGame.h"
#include "app/web/WebInspector.h"

#include <emscripten/emscripten.h>
#include <memory>

namespace app {
namespace {

// The page's game lives as long as the page; the browser's frame callback reaches it here.
std::unique_ptr<WebGame> running;

void OnDisplayFrame() {
    if (running) {
        running->Frame(emscripten_get_now());
    }
}

} // namespace

int WebRun::Start(const Options& options, bool fast) {
    int status = kExitOk;
    running = WebGame::Create(options, fast, status);
    if (!running) {
        return status;
    }
    WebInspector::Attach(running.get());
    // 0: at the display's own rate (requestAnimationFrame); main returns and the page goes on.
    emscripten_set_main_loop(OnDisplayFrame, 0, false);
    return kExitOk;
}

} // namespace app
