// Tests of the shapes particles are drawn in: one large particle of each shape, alone in front of the
// camera, read back and measured as a player would see it (wider here, empty there, ink in its eyes).
#include "device/render/RenderFixture.h"
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::ParticleEffect;
using Shape = platform::ParticleEffect::Shape;
using testing_support::Bytes;
using testing_support::CountDifferent;
using testing_support::PixelAt;
using testing_support::Rgba;

namespace {

constexpr int kPictureWidth = 300;
constexpr int kPictureHeight = 200;
// A fixed step, so 60 frames are one second of particle time however fast the test runs.
constexpr float kFrame = 1.0f / 60.0f;
// A dark green none of the particles' colours is near.
constexpr glm::vec4 kBackground{0.2f, 0.45f, 0.3f, 1.0f};
constexpr glm::vec4 kRose{0.91f, 0.46f, 0.54f, 1.0f};
constexpr glm::vec4 kHoney{0.965f, 0.776f, 0.404f, 1.0f};
// In bytes, unlike the float colours above, as it is compared directly with pixels read back.
constexpr Rgba kInk{59, 48, 73, 255};

// Each of red, green and blue must be within the tolerance on its own; alpha is ignored.
bool Close(const Rgba& a, const Rgba& b, int tolerance) {
    for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > tolerance) {
            return false;
        }
    }
    return true;
}

// What one particle covers in a picture: its pixels (those well away from the background) and box.
class Blot {
public:
    // One pass over the whole picture finds the box and the area. With nothing covered the area is
    // 0 and the box stays inside out, so check Area before using any measure that depends on the
    // box.
    explicit Blot(const device::RgbaImage& image) : image_(image) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (Covered(x, y)) {
                    left_ = std::min(left_, x);
                    right_ = std::max(right_, x);
                    top_ = std::min(top_, y);
                    bottom_ = std::max(bottom_, y);
                    ++area_;
                }
            }
        }
    }

    // One channel more than 40 off the background is enough. Ink counts as covered through its
    // green: 48 against the background's 115 or so.
    bool Covered(int x, int y) const { return !Close(PixelAt(image_, x, y), Bytes(kBackground), 40); }
    int Area() const { return area_; }
    int Width() const { return right_ - left_ + 1; }
    int Height() const { return bottom_ - top_ + 1; }
    // Covered pixels in the row `down` of the way from the top of the box to its bottom.
    int RowWidth(float down) const {
        // Height() - 1 makes 0 the top row and 1 the bottom row, not one past it. In a box 101
        // rows high, 0.25 is row 25.
        const int y = top_ + static_cast<int>(std::lround(down * static_cast<float>(Height() - 1)));
        int count = 0;
        for (int x = left_; x <= right_; ++x) {
            // Gaps inside the row are not counted, so this is the covered total and not the
            // distance between the outer edges.
            count += Covered(x, y) ? 1 : 0;
        }
        return count;
    }
    // Pixels matching `test` within the part of the box from `from` to `to` (fractions across and down).
    int CountIn(glm::vec2 from, glm::vec2 to, const std::function<bool(int, int)>& test) const {
        int count = 0;
        // Both ends are included, so two parts that meet at 0.5 share a row or a column, and even
        // an empty range tests one pixel.
        for (int y = Y(from.y); y <= Y(to.y); ++y) {
            for (int x = X(from.x); x <= X(to.x); ++x) {
                count += test(x, y) ? 1 : 0;
            }
        }
        return count;
    }
    int CoveredIn(glm::vec2 from, glm::vec2 to) const {
        return CountIn(from, to, [this](int x, int y) { return Covered(x, y); });
    }
    int InkIn(glm::vec2 from, glm::vec2 to) const {
        return CountIn(from, to, [this](int x, int y) { return Close(PixelAt(image_, x, y), kInk, 24); });
    }
    // The lowest ink pixel's share of the way down the box in the columns about `across`.
    float LowestInk(float across) const {
        // Larger means lower: 0 is the top of the box and 1 the bottom. The result is also 0 when
        // the band holds no ink.
        float lowest = 0.0f;
        // A narrow band rather than one column, so a single stray pixel column does not decide. In
        // a box 101 wide, 0.5 reads columns 46 to 54.
        for (int x = X(across - 0.04f); x <= X(across + 0.04f); ++x) {
            for (int y = top_; y <= bottom_; ++y) {
                if (Close(PixelAt(image_, x, y), kInk, 24)) {
                    lowest =
                        std::max(lowest, static_cast<float>(y - top_) / static_cast<float>(Height() - 1));
                }
            }
        }
        return lowest;
    }
    // How far the furthest covered pixel lies from the middle of the box, in pixels.
    float Reach() const {
        // Kept in floats, as the middle falls between two pixels when the box has an even width or
        // height.
        const glm::vec2 middle{static_cast<float>(left_ + right_) / 2.0f,
                               static_cast<float>(top_ + bottom_) / 2.0f};
        float reach = 0.0f;
        for (int y = top_; y <= bottom_; ++y) {
            for (int x = left_; x <= right_; ++x) {
                if (Covered(x, y)) {
                    reach = std::max(reach, glm::length(glm::vec2(x, y) - middle));
                }
            }
        }
        return reach;
    }
    std::string Describe() const {
        return std::to_string(Width()) + "x" + std::to_string(Height()) + " px, " + std::to_string(area_) +
               " covered";
    }

private:
    // Width() - 1 maps 0 to the first covered column and 1 to the last, so the fractions in the
    // checks hold at whatever size the particle is drawn.
    int X(float across) const {
        return left_ + static_cast<int>(std::lround(across * static_cast<float>(Width() - 1)));
    }
    int Y(float down) const {
        return top_ + static_cast<int>(std::lround(down * static_cast<float>(Height() - 1)));
    }

    // A reference, not a copy: the image must outlive each call that looks at pixels, such as
    // Covered, RowWidth, CountIn or Reach. Area, Width and Height use only the numbers stored
    // below.
    const device::RgbaImage& image_;
    // The box starts inside out, beyond any picture's edge on each side, so the first covered
    // pixel sets all four limits.
    int left_ = 1 << 20;
    int right_ = -1;
    int top_ = 1 << 20;
    int bottom_ = -1;
    int area_ = 0;
};

// A level face's eyes sit either side of the middle, above it: mostly ink there.
void ExpectInkEyes(const Blot& blot) {
    // The two boxes mirror each other about the middle: 0.28 to 0.39 on the left, 0.61 to 0.72 on
    // the right.
    for (const float across : {0.28f, 0.61f}) {
        const glm::vec2 from{across, 0.32f};
        const glm::vec2 to = from + glm::vec2(0.11f, 0.14f);
        // A test that accepts every pixel gives the size of the box itself. Doubling the ink then
        // asks for more than half without losing a remainder to integer division.
        const int pixels = blot.CountIn(from, to, [](int, int) { return true; });
        EXPECT_GT(blot.InkIn(from, to) * 2, pixels) << "an ink eye at " << across;
    }
}

class ParticleShapesTest : public testing_support::RenderFixture {
protected:
    ParticleShapesTest() : RenderFixture({kPictureWidth, kPictureHeight}) {}

    void SetUp() override {
        RenderFixture::SetUp();
        // The clear colour must be the kBackground that Blot compares with, or the whole picture
        // would count as covered.
        AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kBackground);
    }

    // One particle of `shape` three metres in front of the camera, grown to its full size (70 to 120
    // pixels across); only the sway of its shape moves it.
    ParticleEffect& OneParticle(Shape shape, glm::vec4 colour) {
        platform::GameObject& emitter = Scene().CreateObject("Particle");
        emitter.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        // Kept inactive while the fields are set, so the effect comes on with all of them in
        // place.
        emitter.SetActive(false);
        ParticleEffect& effect = emitter.AddComponent<ParticleEffect>();
        // No looping, no steady emission and a burst of one give exactly one particle.
        effect.looping = false;
        effect.duration = 0.1f;
        effect.emissionRate = 0.0f;
        effect.burstCount = 1;
        // Must outlast the longest test. The particle is already a second old on return, and the
        // tumbling test watches it for two more.
        effect.startLifetime = 10.0f;
        // Without speed or gravity it stays in front of the camera.
        effect.startSpeed = 0.0f;
        effect.gravity = 0.0f;
        effect.startSize = 1.0f;
        effect.shape = shape;
        effect.colors = {colour};
        emitter.SetActive(true);
        // One second, in which the burst goes off and the particle grows.
        Frames(60);
        return effect;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }
};

TEST_F(ParticleShapesTest, EachShapeDrawsItsOwnOutline) {
    struct Case {
        const char* name;
        Shape shape;
        glm::vec4 colour;
        std::function<void(const Blot&)> check;
    };
    // The checks use fractions of the particle's own box and ratios between its rows, not fixed
    // pixel positions, so they describe the outline and not its size on screen.
    const std::vector<Case> cases = {
        {.name = "heart",
         .shape = Shape::Heart,
         .colour = kRose,
         .check =
             [](const Blot& blot) {
                 // Multiplied before dividing, since 3 / 2 alone would be 1 in integers. A lower
                 // row of 40 pixels needs more than 60 here.
                 EXPECT_GT(blot.RowWidth(0.25f), blot.RowWidth(0.8f) * 3 / 2) << "wider at the top";
                 EXPECT_EQ(blot.CoveredIn({0.0f, 0.85f}, {0.2f, 1.0f}), 0) << "empty bottom left";
                 EXPECT_EQ(blot.CoveredIn({0.8f, 0.85f}, {1.0f, 1.0f}), 0) << "empty bottom right";
                 // The row near the tip must be less than a quarter of the wide one.
                 EXPECT_LT(blot.RowWidth(0.97f) * 4, blot.RowWidth(0.25f)) << "a point at the bottom";
             }},
        {.name = "drop",
         .shape = Shape::Drop,
         .colour = kRose,
         .check =
             [](const Blot& blot) {
                 // Less than two fifths of the lower row: 20 pixels near the top need more than 50
                 // below.
                 EXPECT_LT(blot.RowWidth(0.15f) * 5 / 2, blot.RowWidth(0.7f)) << "narrow at the top";
                 EXPECT_GT(blot.Height(), blot.Width() * 3 / 2) << "taller than wide";
                 // Round at the bottom: its widest row in the lower half, and its bottom corners clear.
                 EXPECT_GT(blot.RowWidth(0.7f), blot.RowWidth(0.4f));
                 EXPECT_EQ(blot.CoveredIn({0.0f, 0.94f}, {0.12f, 1.0f}), 0) << "round bottom left";
                 EXPECT_EQ(blot.CoveredIn({0.88f, 0.94f}, {1.0f, 1.0f}), 0) << "round bottom right";
             }},
        {.name = "smiley",
         .shape = Shape::Smiley,
         .colour = kHoney,
         .check =
             [](const Blot& blot) {
                 ExpectInkEyes(blot);
                 // Dark eyes alone could also be one bar across the face; this strip between them
                 // must hold no ink.
                 EXPECT_EQ(blot.InkIn({0.45f, 0.25f}, {0.55f, 0.55f}), 0) << "honey between the eyes";
                 // The middle of the mouth must be lower than both its sides by more than 0.04 of
                 // the box height.
                 EXPECT_GT(blot.LowestInk(0.5f), std::max(blot.LowestInk(0.3f), blot.LowestInk(0.7f)) + 0.04f)
                     << "a mouth that dips: a smile";
             }},
        {.name = "frown",
         .shape = Shape::Frown,
         .colour = kHoney,
         .check =
             [](const Blot& blot) {
                 ExpectInkEyes(blot);
                 // The reverse of the smile: the middle of the mouth ends higher than both sides,
                 // by more than 0.02 of the height.
                 EXPECT_LT(blot.LowestInk(0.5f) + 0.02f,
                           std::min(blot.LowestInk(0.36f), blot.LowestInk(0.64f)))
                     << "a mouth that rises: a frown";
             }},
        {.name = "laugh",
         .shape = Shape::Laugh,
         .colour = kHoney,
         .check =
             [](const Blot& blot) {
                 // Both parts are equally wide and the eyes' part is the taller, 0.25 against 0.2,
                 // so more ink below comes from the mouth and not from a larger area.
                 EXPECT_GT(blot.InkIn({0.25f, 0.55f}, {0.75f, 0.75f}),
                           blot.InkIn({0.25f, 0.2f}, {0.75f, 0.45f}))
                     << "a mouth open wider than the eyes";
                 EXPECT_GT(blot.InkIn({0.2f, 0.2f}, {0.45f, 0.45f}), 4) << "a left eye";
             }},
        {.name = "star",
         .shape = Shape::Star,
         .colour = kHoney,
         .check =
             [](const Blot& blot) {
                 // Four thin points: far less than the disc they reach across.
                 const float disc = 3.14159f * blot.Reach() * blot.Reach();
                 // With a reach of 50 pixels the disc is about 7854, so the star must cover
                 // between about 785 and 2749.
                 EXPECT_LT(static_cast<float>(blot.Area()), 0.35f * disc);
                 EXPECT_GT(static_cast<float>(blot.Area()), 0.1f * disc);
             }},
        {.name = "anger mark",
         .shape = Shape::Anger,
         .colour = kRose,
         .check =
             [](const Blot& blot) {
                 // Together with the quarters below, this tells separate strokes around a gap from
                 // one solid blot.
                 EXPECT_EQ(blot.CoveredIn({0.42f, 0.42f}, {0.58f, 0.58f}), 0) << "the middle stays clear";
                 for (const glm::vec2& quarter : {glm::vec2(0.0f, 0.0f), glm::vec2(0.5f, 0.0f),
                                                  glm::vec2(0.0f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
                     EXPECT_GT(blot.CoveredIn(quarter, quarter + glm::vec2(0.5f)), 40)
                         << "a stroke in every quarter";
                 }
             }},
        {.name = "puff",
         .shape = Shape::Puff,
         .colour = kRose,
         .check =
             [](const Blot& blot) {
                 EXPECT_GT(blot.CoveredIn({0.4f, 0.4f}, {0.6f, 0.6f}), 0) << "a solid middle";
                 EXPECT_GT(blot.Width(), blot.Height()) << "a cloud, wider than tall";
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEffect& effect = OneParticle(c.shape, c.colour);
        const device::RgbaImage image = Render();
        Keep(image, std::string("particle-") + c.name);
        const Blot blot(image);
        // Adds the measured size to the message of any failure below.
        SCOPED_TRACE(blot.Describe());
        // An assert, not an expect: the shape checks divide up the box, which means nothing when
        // little or nothing was drawn.
        ASSERT_GT(blot.Area(), 500) << "a particle a player can see";
        c.check(blot);
        // Removed at once, so the next shape is alone in its picture.
        effect.GetGameObject().DestroyImmediate();
    }
}

TEST_F(ParticleShapesTest, AConfettiStripShowsItsEdgeAsItTumblesWhereACardDoesNot) {
    struct Case {
        const char* name;
        Shape shape;
        bool tumbles;
    };
    const std::vector<Case> cases = {
        {.name = "confetti", .shape = Shape::Confetti, .tumbles = true},
        {.name = "card", .shape = Shape::Square, .tumbles = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEffect& effect = OneParticle(c.shape, kRose);
        // Starts at the whole picture, 60000 pixels, which no blot can exceed, so the first
        // picture sets it.
        int least = kPictureWidth * kPictureHeight;
        int most = 0;
        // Two seconds at ten pictures a second, more than a whole flip at the slowest tumble.
        for (int i = 0; i < 20; ++i) {
            // Six frames of a sixtieth are a tenth of a second.
            Frames(6);
            const Blot blot(Render());
            least = std::min(least, blot.Area());
            most = std::max(most, blot.Area());
        }
        // Also gives the ratio below its meaning: with a least of 0, any visible strip would pass.
        EXPECT_GT(least, 0);
        if (c.tumbles) {
            // If the smallest view covers 1000 pixels, the largest must cover more than 3000.
            EXPECT_GT(most, least * 3) << "full face and nearly edge-on";
        } else {
            // Turning in its own plane barely changes the area: from 1000 pixels at least, it must
            // stay under 1250 at most.
            EXPECT_LT(most, least * 5 / 4) << "the same card, only turned";
        }
        effect.GetGameObject().DestroyImmediate();
    }
}

TEST_F(ParticleShapesTest, EveryShapeDrawsAPictureOfItsOwn) {
    const std::vector<Shape> shapes = {Shape::Square, Shape::Confetti, Shape::Heart,  Shape::Drop,
                                       Shape::Puff,   Shape::Star,     Shape::Smiley, Shape::Frown,
                                       Shape::Laugh,  Shape::Anger,    Shape::Speck};
    // A picture without particles gives the number of calls the scene needs by itself.
    Render();
    const int bare = stats.drawCalls;
    std::vector<device::RgbaImage> pictures;
    for (const Shape shape : shapes) {
        ParticleEffect& effect = OneParticle(shape, kHoney);
        // The same colour for each shape, so pictures can differ only through the shape. The
        // render must come before the count is read, as the count belongs to the latest picture.
        pictures.push_back(Render());
        EXPECT_EQ(stats.drawCalls, bare + 1) << "one call for the particle";
        effect.GetGameObject().DestroyImmediate();
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself: 55 pairs for 11
        // shapes.
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_GT(CountDifferent(pictures[a], pictures[b], 24), 300) << "shapes " << a << " and " << b;
        }
    }
}

TEST_F(ParticleShapesTest, ManyShapesOnOneLayerGoOutInOneCall) {
    Render();
    const int bare = stats.drawCalls;
    const std::vector<Shape> shapes = {Shape::Confetti, Shape::Heart, Shape::Smiley, Shape::Puff};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // These effects are not destroyed, as all four must be alive in one picture. Each call
        // runs another second, so the first particle is about four seconds old at the end, well
        // within its ten.
        ParticleEffect& effect = OneParticle(shapes[i], kRose);
        // Spread along x from -1.5 to 1.5, one apart, and set further back than OneParticle puts
        // them.
        effect.GetTransform().SetPosition({static_cast<float>(i) - 1.5f, 0.0f, 6.0f});
    }
    Render();
    // One call more than the empty scene for four effects of different shapes; a call for each
    // would give bare + 4.
    EXPECT_EQ(stats.drawCalls, bare + 1);
}

} // namespace
