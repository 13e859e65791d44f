/*
 * Runs the game in a browser page. Create builds the object and Open sets up canvas, renderer,
 * assets and session in that order, putting a message on the page if a stage fails. After that
 * Frame plays and draws one display frame, and Gesture plays an extra engine frame between two of
 * them. Both take their time from TakeElapsed, so no stretch of time is played twice.
 */
#include "app/web/WebGame.h"

#include "app/Assets.h"
#include "app/ExitStatus.h"
#include "app/ImageAssets.h"
#include "app/ModelMeshes.h"
#include "app/web/WebPage.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/SceneFileError.h"

#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <string>

namespace app {
namespace {

// A page that was away (another tab, a locked phone) does not play the time it missed.
constexpr double kLongestStep = 0.1;

} // namespace

// A game whose Open fails is destroyed here with whatever it had already set up, and the caller
// gets null.
std::unique_ptr<WebGame> WebGame::Create(const Options& options, bool fast, int& status) {
    auto game = std::make_unique<WebGame>(Token{}, options, fast);
    if (!game->Open(status)) {
        return nullptr;
    }
    return game;
}

WebGame::WebGame(Token /*token*/, const Options& options, bool fast) : options_(options), fast_(fast) {}

bool WebGame::Open(int& status) {
    const double begun = emscripten_get_now();
    std::string error;
    canvas_ = device::web::WebCanvas::Open("#canvas", error);
    if (!canvas_) {
        WebPage::ShowFailure("This game needs WebGL 2, which this browser does not give: " + error + ".");
        status = kExitNoGraphics;
        return false;
    }
    const std::string rendererName = canvas_->RendererName();
    renderer_ = device::render::Renderer::Create(
        device::render::RendererOptions::ForRenderer(Assets::UiFont(), Assets::UiAtlas(), rendererName),
        error);
    if (!renderer_) {
        WebPage::ShowFailure("The game can not draw in this browser: " + error + ".");
        status = kExitNoGraphics;
        return false;
    }
    const double drawing = emscripten_get_now();
    // Only SceneFileError is turned into a message and a status; other exceptions leave Open.
    try {
        ImageAssets::Attach(*renderer_);
        ModelMeshes::AddTo(renderer_->Meshes(), Assets::Root());
    } catch (const platform::SceneFileError& e) {
        WebPage::ShowFailure(e.what());
        status = kExitBadData;
        return false;
    }
    const double built = emscripten_get_now();
    // `status` goes into Session::Open, so this failure path sets no code of its own.
    session_ = Session::Open(options_, true, status, canvas_->FramebufferSize());
    if (!session_) {
        WebPage::ShowFailure("The game's data could not be loaded; the browser's console says why.");
        return false;
    }
    feed_ = std::make_unique<device::window::EngineWindowFeed>(Engine());
    canvas_->SetEvents(feed_.get());
    // Gives the feed the canvas's present sizes at once instead of waiting for a resize.
    feed_->OnResize(canvas_->FramebufferSize(), canvas_->CssSize());
    // The callback keeps `this`; the game lives behind a unique_ptr, so its address holds when the
    // pointer is moved.
    canvas_->SetOnGesture([this] { Gesture(); });
    hapticsListening_ = Engine().AddListener(haptics_);
    if (options_.autoplay) {
        bot_.emplace(*options_.autoplay, options_.levels, options_.orders);
    }
    const double ready = emscripten_get_now();
    const auto ms = [](double from, double to) { return std::to_string(std::lround(to - from)); };
    platform::Log::Info("The game draws with " + rendererName + ".");
    platform::Log::Info("The game started in " + ms(begun, ready) + " ms: context and font " +
                        ms(begun, drawing) + " ms, pictures and models " + ms(drawing, built) +
                        " ms, scene " + ms(built, ready) + " ms.");
    return true;
}

// `now` is in milliseconds and must be on the clock of emscripten_get_now, because Gesture sets
// the same lastStep_ from it.
void WebGame::Frame(double now) {
    canvas_->FollowPageSize();
    const double elapsed = TakeElapsed(now);
    if (bot_) {
        StepBot(elapsed);
    } else {
        Engine().Frame(static_cast<float>(elapsed));
    }
    if (auto* audio = session_->Audio()) {
        audio->Sync();
    }
    const glm::ivec2 size = canvas_->FramebufferSize();
    // A canvas without area is not drawn, though the engine has already played its frame. The page
    // hears of the first frame only once one was really drawn.
    if (size.x > 0 && size.y > 0) {
        renderer_->Draw(Engine().ActiveScene(), {.framebuffer = 0, .size = size});
        if (++drawn_ == 1) {
            WebPage::FirstFrameDrawn();
        }
    }
    haptics_.Flush();
}

void WebGame::Gesture() {
    // The bot plays alone; a player's gesture between display frames is played now.
    if (!bot_) {
        // Taking the time here shortens the next display frame's share: with display frames at
        // 1000 and 1016 ms and a gesture at 1006, the engine plays 6 ms and then 10 ms.
        Engine().Frame(static_cast<float>(TakeElapsed(emscripten_get_now())));
    }
    haptics_.Flush();
}

// A negative lastStep_ means nothing was played yet, which gives 0. After five seconds away the
// result is 0.1, and the rest is dropped because lastStep_ moves to `now` regardless.
double WebGame::TakeElapsed(double now) {
    const double elapsed = lastStep_ < 0 ? 0.0 : std::min((now - lastStep_) / 1000.0, kLongestStep);
    lastStep_ = now;
    return elapsed;
}

// The bot's frames are the headless run's fixed ones: at the game's frame rate, or as many as fit in a
// display frame when fast.
void WebGame::StepBot(double elapsed) {
    // Once the bot has stopped, the engine plays no more frames, while Frame goes on drawing.
    if (botDone_) {
        return;
    }
    const double start = emscripten_get_now();
    // At least 1, so the divisions below never divide by zero.
    const int rate = std::max(Engine().GetTime().TargetFrameRate(), 1);
    // Time too short for a whole frame is carried over: at 60 frames a second, 0.040 s plays two
    // frames and leaves about 0.007 s. The cap keeps a slow page from building up an ever longer
    // backlog.
    owedSeconds_ = std::min(owedSeconds_ + elapsed, kLongestStep);
    // In fast mode the loop runs until 12 ms of real time have passed. owedSeconds_ may then fall
    // below zero, which does not matter because that condition does not read it.
    while (fast_ ? emscripten_get_now() - start < 12.0 : owedSeconds_ >= 1.0 / rate) {
        owedSeconds_ -= 1.0 / rate;
        const Bot::State state = bot_->BeforeFrame();
        if (state == Bot::State::Stalled) {
            platform::Log::Error(bot_->StallMessage());
        }
        // Any state but Playing ends the run before another engine frame; a stall differs only in
        // its logged message.
        if (state != Bot::State::Playing) {
            botDone_ = true;
            return;
        }
        Engine().Frame();
    }
}

} // namespace app
