#include "app/GameRunner.h"

#include "app/HeadlessRun.h"
#include "app/OffscreenRun.h"
#include "app/Session.h"
#include "app/WindowedRun.h"

namespace app {
namespace {

// Nothing drawn or heard: the fixed frame time, as fast as the processor allows.
int RunHeadless(const Options& options) {
    int status = kExitOk;
    const std::unique_ptr<Session> session = Session::Open(options, false, status);
    if (!session) {
        return status;
    }
    status = HeadlessRun::Play(options, session->Engine());
    session->Finish();
    return status;
}

} // namespace

int GameRunner::Run(const Options& options) {
    switch (options.GetMode()) {
    case Options::Mode::Headless:
        return RunHeadless(options);
    case Options::Mode::Offscreen:
        return OffscreenRun::Run(options);
    case Options::Mode::Windowed:
        break;
    }
    return WindowedRun::Run(options);
}

} // namespace app
