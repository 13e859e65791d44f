#include "app/GameRunner.h"

#include "app/HeadlessRun.h"
#include "app/OffscreenRun.h"
#include "app/Session.h"
#include "app/WindowedRun.h"
#include "app/replay/InputTape.h"

#include <iostream>

namespace app {
namespace {

// Nothing drawn or heard: the fixed frame time, as fast as the processor allows.
int RunHeadless(const Options& options, InputTape& tape) {
    int status = kExitOk;
    const std::unique_ptr<Session> session = Session::Open(options, false, status, tape.Screen());
    if (!session) {
        return status;
    }
    tape.Start(session->Engine(), options);
    status = HeadlessRun::Play(options, session->Engine(), {}, &tape);
    tape.Finish(session->Engine());
    session->Finish();
    return status;
}

} // namespace

// A session to replay is read whole, and a recording checked, before anything plays.
int GameRunner::Run(const Options& options) {
    std::string error;
    const std::unique_ptr<InputTape> tape = InputTape::Open(options, error);
    if (!tape) {
        std::cerr << "hemline: " << error << "\n";
        return kExitBadArguments;
    }
    const Options played = tape->Played(options);
    switch (played.GetMode()) {
    case Options::Mode::Headless:
        return RunHeadless(played, *tape);
    case Options::Mode::Offscreen:
        return OffscreenRun::Run(played);
    case Options::Mode::Windowed:
        break;
    }
    return WindowedRun::Run(played, *tape);
}

} // namespace app
