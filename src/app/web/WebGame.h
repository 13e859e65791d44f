// WebGame: everything a page's game holds for as long as the page lives: the canvas and its context, the
// renderer, the session, and the listeners that carry input, haptics and pause between them.
#pragma once

#include "app/CommandLine.h"
#include "app/Session.h"
#include "app/autoplay/Bot.h"
#include "device/render/Renderer.h"
#include "device/web/WebCanvas.h"
#include "device/web/WebHaptics.h"
#include "device/window/EngineWindowFeed.h"
#include "platform/core/EventSubscription.h"

#include <memory>
#include <optional>

namespace app {

class WebGame {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null with `status` set (the page told why) when the game can not start.
    static std::unique_ptr<WebGame> Create(const Options& options, bool fast, int& status);
    WebGame(Token token, const Options& options, bool fast);

    // One display frame at `now` (milliseconds on the page's clock).
    void Frame(double now);
    // A touch or click was heard: the game steps now, and vibrates for what it caused.
    void Gesture();

    platform::Engine& Engine() { return session_->Engine(); }
    const device::web::WebCanvas& Canvas() const { return *canvas_; }
    // Frames drawn so far; whether the bot has met its goal.
    long FramesDrawn() const { return drawn_; }
    bool BotDone() const { return botDone_; }

private:
    bool Open(int& status);
    // Seconds since the last step (none before the first), at most a tenth of a second (a page that was away
    // plays none of the time it missed); `now` becomes the last.
    double TakeElapsed(double now);
    void StepBot(double elapsed);

    Options options_;
    bool fast_;
    std::unique_ptr<device::web::WebCanvas> canvas_;
    std::unique_ptr<device::render::Renderer> renderer_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<device::window::EngineWindowFeed> feed_;
    device::web::WebHaptics haptics_;
    platform::EventSubscription hapticsListening_;
    std::optional<Bot> bot_;
    bool botDone_ = false;
    double lastStep_ = -1;
    double owedSeconds_ = 0;
    long drawn_ = 0;
};

} // namespace app
