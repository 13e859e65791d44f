/*
 * Draws with plain GLES 3.0 calls into off-screen frames and checks the pixels that come back to
 * the CPU. The fixture brings up a context before each test body, because frames, shaders and
 * clears all need a current one. A test then makes a frame, clears it or draws a flat triangle,
 * and turns the frame into an image whose row 0 is the top. Most drawing follows a frame's
 * creation with no bind between, so these tests rely on a new frame being the current target.
 * Frames and programs are locals of the test body, so they are gone before the fixture lets the
 * context go.
 */
#include "device/gl/OffscreenFrame.h"
#include "device/gl/OffscreenGlContext.h"

#include <GLES3/gl3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using device::RgbaImage;
using device::gl::OffscreenFrame;
using device::gl::OffscreenGlContext;
using testing::HasSubstr;

namespace {

using Rgba = std::array<int, 4>;

// Channels are widened to int so that a difference may be negative and a value prints as a number.
// Nothing here checks the range: x and y must lie inside the image.
Rgba PixelAt(const RgbaImage& image, int x, int y) {
    const std::size_t i = image.IndexOf(x, y);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// Within one step of 255 per channel: drivers may round a half either way.
bool Near(const Rgba& actual, const Rgba& expected) {
    for (std::size_t c = 0; c < actual.size(); ++c) {
        // Against an expected 51, the values 50, 51 and 52 pass and 49 fails.
        if (std::abs(actual[c] - expected[c]) > 1) {
            return false;
        }
    }
    return true;
}

std::string Show(const Rgba& pixel) {
    return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]) + "," +
           std::to_string(pixel[3]);
}

// How many pixels of the image are not near `expected`; the first of them in `first`.
int CountOther(const RgbaImage& image, const Rgba& expected, std::string& first) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The increment stands behind the &&, so only a wrong pixel counts, and only the first
            // one writes `first`. With no wrong pixel `first` stays as the caller left it.
            if (!Near(PixelAt(image, x, y), expected) && count++ == 0) {
                first =
                    "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Show(PixelAt(image, x, y));
            }
        }
    }
    return count;
}

// Needs a current context, and the caller owns the returned shader. A compile error is recorded
// without stopping, since gtest's ASSERT macros cannot be used in a function that returns a value;
// the broken shader then makes the link check fail as well.
GLuint CompileShader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Zeroed first, so the log prints as an empty string if GL writes nothing into it.
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        ADD_FAILURE() << "shader did not compile: " << log.data();
    }
    return shader;
}

// A GLES 3.0 program that draws flat `colour` at 2D clip-space positions from attribute 0.
class FlatColourProgram {
public:
    // Members are initialised in the order of their declaration, so both shaders exist before the
    // body attaches them. A failed link is recorded and the test runs on, because ASSERT macros
    // cannot be used in a constructor either.
    FlatColourProgram()
        : vertex_(CompileShader(GL_VERTEX_SHADER,
                                "#version 300 es\n"
                                "layout(location = 0) in vec2 position;\n"
                                "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n")),
          fragment_(CompileShader(GL_FRAGMENT_SHADER, "#version 300 es\n"
                                                      "precision mediump float;\n"
                                                      "uniform vec4 colour;\n"
                                                      "out vec4 fragColour;\n"
                                                      "void main() { fragColour = colour; }\n")),
          program_(glCreateProgram()) {
        glAttachShader(program_, vertex_);
        glAttachShader(program_, fragment_);
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << "program did not link";
    }
    // The object owns three GL names; a copy would delete them a second time.
    FlatColourProgram(const FlatColourProgram&) = delete;
    FlatColourProgram& operator=(const FlatColourProgram&) = delete;
    FlatColourProgram(FlatColourProgram&&) = delete;
    FlatColourProgram& operator=(FlatColourProgram&&) = delete;
    // The context must still be current here. With the program gone first, nothing holds the
    // shaders any more and their deletion takes effect at once.
    ~FlatColourProgram() {
        glDeleteProgram(program_);
        glDeleteShader(fragment_);
        glDeleteShader(vertex_);
    }

    // Draws one triangle from three clip-space (x, y) corners through a vertex buffer, as WebGL 2 must.
    void DrawTriangle(const std::array<float, 6>& corners, const std::array<float, 4>& colour) const {
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &buffer);
        // The vertex array is bound before the attribute is set up, because it is what records the
        // attribute's layout and its buffer.
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Stride 0 means tightly packed: two floats, 8 bytes, a corner, 24 bytes in all. With a
        // buffer bound, the null pointer is an offset of 0 into it.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glUseProgram(program_);
        // glUniform4f writes to the program in use, so glUseProgram has to come first.
        glUniform4f(glGetUniformLocation(program_, "colour"), colour[0], colour[1], colour[2], colour[3]);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vertexArray);
    }

private:
    GLuint vertex_;
    GLuint fragment_;
    GLuint program_;
};

// Each test gets a fixture object of its own, and so a context of its own; no GL state passes from
// one test to the next.
class OffscreenFrameTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = OffscreenGlContext::Create(error);
        // A fatal failure in SetUp keeps gtest from running the test body, so no GL call is made
        // without a context.
        ASSERT_NE(context_, nullptr) << error;
    }

    // Returns null after recording the reason, so callers assert on the result before they use it.
    static std::unique_ptr<OffscreenFrame> MakeFrame(int width, int height) {
        std::string error;
        auto frame = OffscreenFrame::Create(width, height, error);
        EXPECT_NE(frame, nullptr) << error;
        return frame;
    }

private:
    std::unique_ptr<OffscreenGlContext> context_;
};

TEST_F(OffscreenFrameTest, AClearReadsBackAsItsColour) {
    struct Case {
        const char* name;
        std::array<float, 4> clear;
        Rgba expected;
    };
    // Colour is stored as written, with no sRGB encoding: 0.2 and 0.8 come back as 51 and 204.
    const std::vector<Case> cases = {
        {.name = "opaque red", .clear = {1.0F, 0.0F, 0.0F, 1.0F}, .expected = {255, 0, 0, 255}},
        {.name = "transparent black", .clear = {0.0F, 0.0F, 0.0F, 0.0F}, .expected = {0, 0, 0, 0}},
        {.name = "mid tones as written", .clear = {0.2F, 0.8F, 1.0F, 0.6F}, .expected = {51, 204, 255, 153}},
    };
    // One frame serves all the cases, as each clear covers it wholly. Its sides differ, so a
    // swapped width and height would show.
    const auto frame = MakeFrame(16, 8);
    ASSERT_NE(frame, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glClearColor(c.clear[0], c.clear[1], c.clear[2], c.clear[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        const RgbaImage image = frame->ReadPixels();
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 8);
        // Four bytes a pixel with no padding between rows: 512 bytes.
        ASSERT_EQ(image.pixels.size(), 16U * 8U * 4U);
        std::string first;
        EXPECT_EQ(CountOther(image, c.expected, first), 0)
            << "expected " << Show(c.expected) << "; " << first;
    }
}

TEST_F(OffscreenFrameTest, ATriangleChangesOnlyThePixelsInsideIt) {
    constexpr int kSize = 64;
    const auto frame = MakeFrame(kSize, kSize);
    ASSERT_NE(frame, nullptr);
    glClearColor(0.0F, 0.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The top-left half of the top-left quarter: its right angle sits in the image's top-left corner.
    const FlatColourProgram program;
    // In image pixels the corners are (0, 0), (32, 0) and (0, 32): clip-space -1 to 1 spans the 64
    // pixels, and y = 1 is the top.
    program.DrawTriangle({-1.0F, 1.0F, 0.0F, 1.0F, -1.0F, 0.0F}, {1.0F, 0.0F, 0.0F, 1.0F});
    // GL keeps an error until it is asked for, so this one check covers the clear, the program's
    // set-up and the draw.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const RgbaImage image = frame->ReadPixels();

    EXPECT_EQ(PixelAt(image, 4, 4), (Rgba{255, 0, 0, 255})) << "inside, near the top-left corner";
    // An image read back upside down would have the triangle here, and both of these checks would
    // fail.
    EXPECT_EQ(PixelAt(image, 4, kSize - 5), (Rgba{0, 0, 255, 255})) << "outside, near the bottom-left corner";
    // Every pixel whose centre is clearly on one side of the edges is the triangle's or the clear colour;
    // pixels the edges cross are left to the rasteriser.
    int wrong = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double along = x + 0.5 + y + 0.5; // the hypotenuse is x + y = kSize / 2, in pixels
            // Pixel (4, 4) has along = 9 and inside = 23, clearly in. Pixel (15, 16) has along =
            // 32 and inside = 0, on the edge, and is skipped.
            const double inside = kSize / 2.0 - along;
            const bool clearlyIn = inside > 1.5;
            // The tests on x and y settle pixels beside the sharp corners: (32, 0) has inside =
            // -1, within the margin, yet lies past the triangle's end.
            const bool clearlyOut = inside < -1.5 || x >= kSize / 2 || y >= kSize / 2;
            if (!clearlyIn && !clearlyOut) {
                continue;
            }
            const Rgba expected = clearlyIn ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
            // The comparison is exact, since every channel is 0 or 1 and leaves nothing to round.
            // All wrong pixels are counted, but only the first five are printed.
            if (PixelAt(image, x, y) != expected && wrong++ < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Show(PixelAt(image, x, y))
                              << ", expected " << Show(expected);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(OffscreenFrameTest, FramesOfOtherSizesReadBackTopRowFirst) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        {.name = "wide and odd", .width = 37, .height = 19},
        {.name = "one pixel", .width = 1, .height = 1},
        {.name = "tall", .width = 3, .height = 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = MakeFrame(c.width, c.height);
        ASSERT_NE(frame, nullptr);
        glClearColor(0.0F, 1.0F, 0.0F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        // GL's rows run bottom up: its last row is the top of the image.
        glEnable(GL_SCISSOR_TEST);
        // For the one-pixel frame this strip is the whole image, so the magenta replaces all the
        // green.
        glScissor(0, c.height - 1, c.width, 1);
        glClearColor(1.0F, 0.0F, 1.0F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        // The scissor belongs to the context, not the frame; left on, it would confine the next
        // case's green clear to a strip.
        glDisable(GL_SCISSOR_TEST);
        const RgbaImage image = frame->ReadPixels();
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width) * c.height * 4U);
        EXPECT_EQ(PixelAt(image, c.width - 1, 0), (Rgba{255, 0, 255, 255})) << "top row";
        // A frame of one row has no row 1 to index.
        if (c.height > 1) {
            EXPECT_EQ(PixelAt(image, 0, 1), (Rgba{0, 255, 0, 255})) << "second row";
            EXPECT_EQ(PixelAt(image, c.width - 1, c.height - 1), (Rgba{0, 255, 0, 255})) << "bottom row";
        }
    }
}

TEST_F(OffscreenFrameTest, AFrameBindsAgainAfterAnother) {
    const auto small = MakeFrame(4, 4);
    const auto large = MakeFrame(40, 30);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // The large frame was made last, so this white clear is meant for it; the black one follows
    // the explicit bind of the small frame.
    glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    small->Bind();
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    std::string first;
    // The small frame was the one bound last, so reading the large one must find its own pixels
    // whatever is bound.
    EXPECT_EQ(CountOther(large->ReadPixels(), {255, 255, 255, 255}, first), 0) << first;
    EXPECT_EQ(CountOther(small->ReadPixels(), {0, 0, 0, 255}, first), 0) << first;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Entries 2 and 3 are the viewport's width and height. They must be the small frame's, not 40
    // by 30, even though the large one was read in between.
    EXPECT_EQ(viewport[2], 4);
    EXPECT_EQ(viewport[3], 4);
}

TEST_F(OffscreenFrameTest, ASizeOutOfRangeIsAnError) {
    struct Case {
        const char* name;
        int width;
        int height;
        const char* named;
    };
    // One side is wrong in each case, and the message must repeat both sides as given; 1 << 20 is
    // the 1048576 in the last one.
    const std::vector<Case> cases = {
        {.name = "no width", .width = 0, .height = 10, .named = "0 x 10"},
        {.name = "negative height", .width = 10, .height = -3, .named = "10 x -3"},
        {.name = "beyond the limit", .width = 1 << 20, .height = 4, .named = "1048576 x 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Calls Create directly, because MakeFrame would record the expected null as a failure.
        EXPECT_EQ(OffscreenFrame::Create(c.width, c.height, error), nullptr);
        EXPECT_THAT(error, HasSubstr(c.named));
        EXPECT_THAT(error, HasSubstr("pixels a side"));
    }
}

} // namespace
