// The desktop window on an X server of the test's own (Xvfb), so it runs on machines with no display.
#include "device/window/DesktopWindow.h"

#include "support/ScopedEnvironment.h"
#include "support/VirtualDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using device::window::DesktopWindow;
using testing::HasSubstr;

namespace {

TEST(DesktopWindowTest, OpensAPortraitWindowWithAnOpenGlEs3ContextAndClosesWhenAsked) {
    // Locals are destroyed in reverse order: the window goes first, then DISPLAY is put back, and
    // the server stops last. Declared later, the server would be gone while the window still used
    // it.
    const testing_support::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const testing_support::ScopedEnvironment onDisplay("DISPLAY", display.Name());
    // Starts as some value only because Open takes it by reference; a success is judged by the
    // window alone.
    DesktopWindow::Failure failure = DesktopWindow::Failure::NoDisplay;
    std::string error;
    const auto window = DesktopWindow::Open({.size = {270, 480}}, failure, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->FramebufferSize(), glm::ivec2(270, 480));
    EXPECT_EQ(window->WindowSize(), glm::ivec2(270, 480));
    EXPECT_THAT(window->VersionText(), HasSubstr("OpenGL ES 3"));
    window->PollEvents();
    window->SwapBuffers();
    EXPECT_FALSE(window->ShouldClose());
    window->RequestClose();
    EXPECT_TRUE(window->ShouldClose());
}

TEST(DesktopWindowTest, NoDisplayIsReportedAsSuch) {
    const testing_support::ScopedEnvironment noX("DISPLAY", std::nullopt);
    // Both variables are cleared, since a desktop session may offer either kind of display.
    const testing_support::ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    // Starts as the other failure, so the check below passes only if Open wrote NoDisplay itself.
    DesktopWindow::Failure failure = DesktopWindow::Failure::NoContext;
    std::string error;
    EXPECT_FALSE(DesktopWindow::Open({}, failure, error));
    EXPECT_EQ(failure, DesktopWindow::Failure::NoDisplay);
    EXPECT_THAT(error, HasSubstr("no display"));
}

} // namespace
