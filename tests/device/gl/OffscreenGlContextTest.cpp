#include "device/gl/OffscreenGlContext.h"

#include <GLES3/gl3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using device::gl::OffscreenGlContext;
using testing::StartsWith;

namespace {

TEST(OffscreenGlContextTest, ComesUpWithOpenGlEs3AndNoDisplay) {
    std::string error;
    const auto context = OffscreenGlContext::Create(error);
    ASSERT_NE(context, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(context->MajorVersion(), 3);
    EXPECT_GE(context->MinorVersion(), 0);
    EXPECT_THAT(context->VersionText(), StartsWith("OpenGL ES 3."));
    EXPECT_NE(context->Renderer(), "none");
    // The context is current: GL answers calls without an error.
    GLint maxRenderbufferSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GE(maxRenderbufferSize, 2048);
}

TEST(OffscreenGlContextTest, ComesUpAgainAfterTheLastOneWent) {
    std::string error;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto first = OffscreenGlContext::Create(error);
        ASSERT_NE(first, nullptr) << error;
        {
            // A second context shares the display; letting it go must leave the display to the first.
            const auto second = OffscreenGlContext::Create(error);
            ASSERT_NE(second, nullptr) << error;
        }
        const auto third = OffscreenGlContext::Create(error);
        ASSERT_NE(third, nullptr) << error;
        EXPECT_THAT(third->VersionText(), StartsWith("OpenGL ES 3."));
    }
}

TEST(OffscreenGlContextTest, NoSurfacelessPlatformIsAClearErrorNotACrash) {
    // glvnd reads its vendor list once per process, so the run without Mesa's EGL is a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/hemline-no-egl-vendor.json", 1);
            std::string error;
            const auto context = OffscreenGlContext::Create(error);
            std::fprintf(stderr, "%s\n", context == nullptr ? error.c_str() : "made a context");
            std::exit(context == nullptr ? 5 : 0);
        },
        testing::ExitedWithCode(5),
        "EGL has no surfaceless platform: asked for EGL_MESA_platform_surfaceless");
}

} // namespace
