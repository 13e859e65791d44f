/*
 * Sets up a windowed run in dependency order: window, renderer, image and mesh assets, session,
 * then the tape. A failure on the way returns its exit status before a frame is played. WindowLoop
 * borrows these objects by reference and repeats one pass: poll the window, check the limits, let
 * the bot act, run the engine frame through the tape, sync audio, draw and wait. Once it ends, the
 * window's events are detached before the tape and the session are finished.
 */
#include "app/WindowedRun.h"

#include "app/Assets.h"
#include "app/ExitStatus.h"
#include "app/ImageAssets.h"
#include "app/ModelMeshes.h"
#include "app/Session.h"
#include "app/autoplay/Bot.h"
#include "app/replay/InputTape.h"
#include "device/render/Renderer.h"
#include "device/window/DesktopWindow.h"
#include "device/window/EngineWindowFeed.h"
#include "device/window/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/SceneFileError.h"

#include <iostream>
#include <optional>

namespace app {
namespace {

using device::window::DesktopWindow;

// Returns null with `status` set on failure and leaves `status` alone on success. A missing
// display counts as bad arguments, because the headless and screenshot options can still run
// there; other failures report no graphics.
std::unique_ptr<DesktopWindow> OpenWindow(const Options& options, int& status) {
    DesktopWindow::Failure failure = DesktopWindow::Failure::NoDisplay;
    std::string error;
    auto window = DesktopWindow::Open({.size = options.Size()}, failure, error);
    if (window) {
        return window;
    }
    if (failure == DesktopWindow::Failure::NoDisplay) {
        std::cerr << "hemline: " << error
                  << "; run `hemline --headless` to play without one, or `hemline --screenshot FILE --at "
                     "SECONDS` for a picture\n";
        status = kExitBadArguments;
    } else {
        std::cerr << "hemline: " << error << "\n";
        status = kExitNoGraphics;
    }
    return nullptr;
}

// The frames asked for, the game time asked for, or the bot's goal: the run ends; closing the window
// ends it too (and the frames' end closes it, as a player would).
class WindowLoop {
public:
    WindowLoop(const Options& options, DesktopWindow& window, device::render::Renderer& renderer,
               Session& session, const device::window::EngineWindowFeed& feed, InputTape& tape)
        : options_(options), window_(window), renderer_(renderer), engine_(session.Engine()),
          audio_(session.Audio()), feed_(feed), tape_(tape) {
        if (options.autoplay) {
            bot_.emplace(*options.autoplay, options.levels, options.orders);
        }
    }

    int Play() {
        // The first wait happens before the loop so that frame 0 already has a frame time to pass
        // on.
        float frameTime = pacer_.Wait(engine_.GetTime().TargetFrameRate());
        for (long frame = 0;; ++frame) {
            window_.PollEvents();
            // Checked before the frame is run, so a limit of 3 plays frames 0, 1 and 2, and the
            // fourth pass closes the window.
            if (options_.frames && frame >= *options_.frames) {
                window_.RequestClose();
            }
            // These limits come before the bot's check, so a run that reaches its time or frame
            // limit ends with the ok status even if the bot would have stalled in the same pass.
            if (window_.ShouldClose() || TimeIsUp()) {
                return kExitOk;
            }
            if (const std::optional<int> status = BotEnds()) {
                return *status;
            }
            // The bot has already queued its input by now, so this frame can act on it. The engine
            // is given what the tape returns, not the measured time directly.
            engine_.Frame(tape_.BeforeFrame(engine_, frameTime,
                                            {.focused = feed_.Focused(), .iconified = feed_.Iconified()}));
            tape_.AfterFrame(engine_);
            if (audio_ != nullptr) {
                audio_->Sync();
            }
            Draw();
            frameTime = pacer_.Wait(engine_.GetTime().TargetFrameRate());
        }
    }

private:
    bool TimeIsUp() const {
        // Game time is a sum of frame times and can land a hair under the target; the small
        // tolerance keeps that rounding from costing an extra frame.
        return options_.seconds && engine_.GetTime().GameTime() >= *options_.seconds - 1e-9;
    }

    // The bot's move before the frame; the exit status when it is done or stalls.
    std::optional<int> BotEnds() {
        if (!bot_) {
            return std::nullopt;
        }
        switch (bot_->BeforeFrame()) {
        case Bot::State::Done:
            return kExitOk;
        case Bot::State::Stalled:
            // The message goes to the log while the loop is still running, so it is out before the
            // tape and the session are finished.
            platform::Log::Error(bot_->StallMessage());
            return kExitStalled;
        case Bot::State::Playing:
            break;
        }
        return std::nullopt;
    }

    void Draw() {
        const glm::ivec2 size = window_.FramebufferSize();
        // Iconified, there is nothing to draw into.
        if (size.x > 0 && size.y > 0) {
            renderer_.Draw(engine_.ActiveScene(), {.framebuffer = 0, .size = size});
            window_.SwapBuffers();
        }
    }

    const Options& options_;
    DesktopWindow& window_;
    device::render::Renderer& renderer_;
    platform::Engine& engine_;
    device::audio::OpenAlOutput* audio_;
    std::optional<Bot> bot_;
    const device::window::EngineWindowFeed& feed_;
    InputTape& tape_;
    device::window::FramePacer pacer_;
};

} // namespace

int WindowedRun::Run(const Options& options, InputTape& tape) {
    int status = kExitOk;
    const std::unique_ptr<DesktopWindow> window = OpenWindow(options, status);
    if (!window) {
        return status;
    }
    std::string error;
    // Declared after the window and before the session, so on return the session goes first, then
    // the renderer, and the window it draws in goes last.
    const std::unique_ptr<device::render::Renderer> renderer = device::render::Renderer::Create(
        device::render::RendererOptions::ForWindow(Assets::UiFont(), Assets::UiAtlas()), error);
    if (!renderer) {
        std::cerr << "hemline: can not draw in the game window (" << window->VersionText() << "): " << error
                  << "\n";
        return kExitNoGraphics;
    }
    try {
        ImageAssets::Attach(*renderer);
        ModelMeshes::AddTo(renderer->Meshes(), Assets::Root());
    } catch (const platform::SceneFileError& e) {
        std::cerr << "hemline: " << e.what() << "\n";
        return kExitBadData;
    }
    // A tape that carries a screen size overrides the window's, so a replay is opened at the
    // recorded size whatever the window measures.
    const std::unique_ptr<Session> session =
        Session::Open(options, true, status, tape.Screen().value_or(window->FramebufferSize()));
    if (!session) {
        return status;
    }
    platform::Log::Info("The game window draws with " + window->VersionText() + ".");
    tape.Start(session->Engine(), options);
    {
        device::window::EngineWindowFeed feed(session->Engine());
        // A replay's screen, pointer and focus are the recorded ones.
        if (!tape.Replays()) {
            window->SetEvents(&feed);
            // Resize events report only later changes, so the starting sizes are handed over once
            // by hand.
            feed.OnResize(window->FramebufferSize(), window->WindowSize());
        }
        status = WindowLoop(options, *window, *renderer, *session, feed, tape).Play();
        // The feed dies at the end of this block while the window lives on; without this the
        // window would keep a pointer to a destroyed object.
        window->SetEvents(nullptr);
    }
    tape.Finish(session->Engine());
    session->Finish();
    return status;
}

} // namespace app
