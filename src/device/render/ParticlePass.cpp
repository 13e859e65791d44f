/*
 * Draws a frame's particles as instanced quads whose outlines are worked out in the fragment
 * shader, so no mesh or texture is needed. Prepare copies the sprites into one vertex buffer and
 * keeps the layer runs. Draw then walks those runs, joins neighbours the camera sees and hands
 * each joined range to DrawSprites, which moves the attribute pointers with PointAt and issues the
 * call. These steps share the vertex array, the buffer and the run list, so a Draw shows what the
 * last Prepare left there. A current GL context is needed from construction on.
 */
#include "device/render/ParticlePass.h"

#include "device/gl/BufferOffset.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace device::render {
namespace {

// The shape numbers follow platform::ParticleEffect::Shape.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 placeAndSize;
layout(location = 1) in vec4 colour;
// Spin, shape, tumble, drift.
layout(location = 2) in vec4 turn;
uniform mat4 view;
uniform mat4 projection;
out vec2 corner;
out vec4 tint;
flat out int shape;
// 1 on a confetti strip's front, darker on its back.
flat out float side;
vec3 Decode(vec3 display) {
    vec3 low = display / 12.92;
    vec3 high = pow((display + 0.055) / 1.055, vec3(2.4));
    return mix(high, low, vec3(lessThanEqual(display, vec3(0.04045))));
}
void main() {
    vec2 unit = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    corner = unit;
    shape = int(turn.y + 0.5);
    // A card a little longer than wide, like a scrap of paper; a confetti strip narrows as it turns
    // edge-on; every other shape sits on a square card.
    vec2 extent = vec2(0.5);
    side = 1.0;
    if (shape == 0) {
        extent = vec2(0.5, 0.8);
    } else if (shape == 1) {
        float flip = cos(turn.z);
        extent = vec2(0.36 * max(abs(flip), 0.06), 0.7);
        side = flip >= 0.0 ? 1.0 : 0.8;
    }
    float s = sin(turn.x);
    float c = cos(turn.x);
    vec2 offset = mat2(c, s, -s, c) * (unit * extent * placeAndSize.w);
    vec4 eye = view * vec4(placeAndSize.xyz, 1.0);
    eye.xy += offset + vec2(turn.w, 0.0);
    tint = vec4(Decode(colour.rgb), colour.a);
    gl_Position = projection * eye;
}
)";

// Each shape is a signed distance in the card's square (-1..1, y up), negative inside, edged over one
// pixel so it stays smooth at any size.
constexpr const char* kFragmentShader = R"(
in vec2 corner;
in vec4 tint;
flat in int shape;
flat in float side;
out vec4 fragment;
// The palette's ink (decoded) for the faces' eyes and mouths, and rose for a laughing tongue.
const vec3 kInk = vec3(0.0432, 0.0296, 0.0685);
const vec3 kRose = vec3(0.807, 0.178, 0.254);
float Fill(float d) {
    return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
}
float Box(vec2 p, vec2 extent, float radius) {
    vec2 q = abs(p) - extent + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Dot2(vec2 v) {
    return dot(v, v);
}
// A heart with its point at the origin, about 1.2 wide and 1.1 tall.
float Heart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) {
        return sqrt(Dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    }
    return sqrt(min(Dot2(p - vec2(0.0, 1.0)), Dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
// A round end of radius `r1` at the origin narrowing to one of `r2` at height `h`.
float Tapered(vec2 p, float r1, float r2, float h) {
    p.x = abs(p.x);
    float b = (r1 - r2) / h;
    float a = sqrt(1.0 - b * b);
    float k = dot(p, vec2(-b, a));
    if (k < 0.0) {
        return length(p) - r1;
    }
    if (k > a * h) {
        return length(p - vec2(0.0, h)) - r2;
    }
    return dot(p, vec2(a, b)) - r1;
}
// An arc of radius `ra` and extent-thickness `rb` about +y, reaching `sc` (sine, cosine) either side.
float Arc(vec2 p, vec2 sc, float ra, float rb) {
    p.x = abs(p.x);
    return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a;
    vec2 ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float SmoothUnion(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}
// A flat face: `features` is the distance to its ink (eyes, mouth, brows).
vec4 Face(vec2 p, float features) {
    float face = length(p) - 0.9;
    vec3 colour = mix(tint.rgb * 0.78, tint.rgb, Fill(face + 0.08));
    colour = mix(colour, kInk, Fill(features));
    return vec4(colour, Fill(face));
}
vec2 Eyes(vec2 p) {
    return vec2(abs(p.x) - 0.3, p.y - 0.2) / vec2(0.11, 0.16);
}
vec4 Shade(vec2 p) {
    if (shape == 1) {
        return vec4(tint.rgb * side, Fill(Box(p, vec2(0.92), 0.12)));
    }
    if (shape == 2) {
        float d = Heart(vec2(p.x, p.y + 0.86) * 0.64);
        vec3 colour = mix(tint.rgb * 0.8, tint.rgb, Fill(d + 0.04));
        float glint = length((p - vec2(-0.5, 0.45)) / vec2(0.12, 0.18)) - 1.0;
        colour = mix(colour, vec3(1.0), 0.7 * Fill(glint * 0.1));
        return vec4(colour, Fill(d));
    }
    if (shape == 3) {
        float d = Tapered(vec2(p.x, p.y + 0.37), 0.55, 0.04, 1.25);
        vec3 colour = mix(tint.rgb * 0.6, tint.rgb, Fill(d + 0.08));
        float glint = length((p - vec2(-0.22, -0.25)) / vec2(0.1, 0.16)) - 1.0;
        colour = mix(colour, vec3(1.0), 0.75 * Fill(glint * 0.1));
        return vec4(colour, Fill(d));
    }
    if (shape == 4) {
        float d = length(p) - 0.52;
        d = SmoothUnion(d, length(p - vec2(-0.5, -0.12)) - 0.36, 0.15);
        d = SmoothUnion(d, length(p - vec2(0.5, -0.08)) - 0.38, 0.15);
        d = SmoothUnion(d, length(p - vec2(-0.22, 0.4)) - 0.36, 0.15);
        d = SmoothUnion(d, length(p - vec2(0.26, 0.36)) - 0.38, 0.15);
        // Lit from above: lighter at the top, a shade darker underneath.
        vec3 colour = tint.rgb * mix(0.86, 1.08, smoothstep(-0.6, 0.5, p.y));
        return vec4(colour, 1.0 - smoothstep(-0.16, 0.05, d));
    }
    if (shape == 5) {
        // Four points with curved sides between them: |x|^0.5 + |y|^0.5 = 1, measured along the radius.
        float r = length(p);
        vec2 direction = abs(p) / max(r, 1e-4);
        float edge = 0.96 / pow(sqrt(direction.x) + sqrt(direction.y), 2.0);
        vec3 colour = mix(tint.rgb, vec3(1.0), 0.8 * (1.0 - smoothstep(0.0, 0.35, r)));
        return vec4(colour, Fill(r - edge));
    }
    if (shape == 6) {
        float eyes = length(Eyes(p)) - 1.0;
        float mouth = Arc(vec2(p.x, 0.12 - p.y), vec2(0.82, 0.57), 0.5, 0.075);
        return Face(p, min(eyes * 0.11, mouth));
    }
    if (shape == 7) {
        float eyes = length(Eyes(p)) - 1.0;
        float mouth = Arc(vec2(p.x, p.y + 0.66), vec2(0.77, 0.64), 0.42, 0.075);
        vec2 q = vec2(abs(p.x), p.y);
        float brows = Segment(q, vec2(0.16, 0.52), vec2(0.44, 0.42), 0.055);
        return Face(p, min(min(eyes * 0.11, mouth), brows));
    }
    if (shape == 8) {
        float eyes = Arc(vec2(abs(p.x) - 0.32, p.y - 0.14), vec2(0.87, 0.5), 0.16, 0.06);
        float open = max(length(p - vec2(0.0, -0.08)) - 0.5, p.y + 0.08);
        vec4 face = Face(p, min(eyes, open));
        float tongue = max(length(p - vec2(0.0, -0.62)) - 0.24, open);
        face.rgb = mix(face.rgb, kRose, Fill(tongue));
        return face;
    }
    if (shape == 9) {
        // Four bulging strokes facing the middle, one per quarter.
        vec2 v = abs(p) - vec2(0.72);
        vec2 w = -0.7071 * vec2(v.x - v.y, v.x + v.y);
        float d = Arc(w, vec2(0.7071), 0.5, 0.11);
        return vec4(tint.rgb, Fill(d));
    }
    if (shape == 10) {
        return vec4(tint.rgb, 1.0 - smoothstep(0.15, 0.95, length(p)));
    }
    // Rounded corners with a soft rim.
    vec2 d = max(abs(p) - 0.55, 0.0);
    return vec4(tint.rgb, 1.0 - smoothstep(0.3, 0.45, length(d)));
}
void main() {
    vec4 shaded = Shade(corner);
    fragment = vec4(shaded.rgb, tint.a * shaded.a);
}
)";

} // namespace

std::unique_ptr<ParticlePass> ParticlePass::Create(std::string& error) {
    auto program = gl::GlProgram::Create("particle", kVertexShader, kFragmentShader, error);
    if (!program) {
        return nullptr;
    }
    // make_unique constructs from outside the class, so the constructor has to be public. It takes
    // a program that is already built and so needs no error path of its own.
    return std::make_unique<ParticlePass>(std::move(program));
}

// Records in the vertex array what stays the same from frame to frame: three enabled attributes
// that advance per instance. The buffer has no storage yet, which GL allows because a pointer call
// records only the buffer, the format and an offset; Prepare allocates the storage before anything
// is drawn.
ParticlePass::ParticlePass(std::unique_ptr<gl::GlProgram> program)
    : program_(std::move(program)), vertexArray_(gl::GlKind::VertexArray), buffer_(gl::GlKind::Buffer) {
    glBindVertexArray(vertexArray_.Name());
    // glVertexAttribPointer takes its buffer from this binding, so it must be in place before
    // PointAt runs.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    for (GLuint location = 0; location < 3; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex. The
        // four corners of a card therefore read the same sprite, and the vertex shader tells them
        // apart by gl_VertexID: 0 to 3 give (-1,-1), (1,-1), (-1,1) and (1,1).
        glVertexAttribDivisor(location, 1);
    }
    PointAt(0);
    // Unbound so that attribute calls made elsewhere do not alter this vertex array.
    glBindVertexArray(0);
}

// Needs this pass's vertex array and buffer bound: it rewrites the pointers held by the first and
// takes the second from the current binding. The change stays in the vertex array, so each draw
// has to set its own start.
void ParticlePass::PointAt(int first) {
    const GLsizei stride = sizeof(ParticleSprite);
    // A sprite is 12 floats, so with 48 bytes each, sprite 15 starts at byte 720.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(ParticleSprite);
    // Four floats starting at `position` run on into `size`, which the shader reads as
    // placeAndSize.w. The two members must stay adjacent and in this order.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(base + offsetof(ParticleSprite, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(base + offsetof(ParticleSprite, colour)));
    // Reads spin, shape, tumble and drift as one vec4, so reordering those members would swap
    // their meaning in the shader. The shape number travels as a float and is rounded back to an
    // integer there.
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(base + offsetof(ParticleSprite, spin)));
}

void ParticlePass::DrawSprites(int first, int count, FrameStats& stats) {
    // Draw relies on this: two unseen runs in a row, or an unseen last run, ask for an empty
    // range, which must not count as a draw call.
    if (count == 0) {
        return;
    }
    // GLES 3.0 has no base instance: the attributes start at the run instead.
    PointAt(first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    // A strip of four vertices is two triangles, so 20 sprites add 40.
    stats.triangles += 2L * count;
}

void ParticlePass::Prepare(const RenderList& list) {
    count_ = static_cast<int>(list.particles.size());
    // Copied because Draw is not given the list; assign reuses the vector's storage where it can.
    runs_.assign(list.particleRuns.begin(), list.particleRuns.end());
    // With no sprites the buffer keeps its old contents, and the zero in count_ makes Draw return
    // before it reads them.
    if (count_ == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    // capacity_ counts sprites, not bytes, and does not shrink. Growing to at least double keeps
    // reallocations rare while the number climbs: from 100, a frame of 120 allocates 200, while a
    // frame of 500 allocates exactly 500.
    if (list.particles.size() > capacity_) {
        capacity_ = std::max(list.particles.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(ParticleSprite)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // Overwrites from the start of the buffer. Anything beyond this frame's sprites is stale, and
    // the runs do not reach it.
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.particles.size() * sizeof(ParticleSprite)),
                    list.particles.data());
}

void ParticlePass::Draw(const CameraView& camera, FrameStats& stats) {
    if (count_ == 0) {
        return;
    }
    // glUniform calls act on the program in use, so this comes before the matrices are set.
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("view"), 1, GL_FALSE, glm::value_ptr(camera.view));
    glUniformMatrix4fv(program_->Uniform("projection"), 1, GL_FALSE, glm::value_ptr(camera.projection));
    glEnable(GL_DEPTH_TEST);
    // Cards still test against the scene's depth, but writing their own would cut out the
    // transparent parts of cards drawn behind them later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is mixed by the sprite's alpha, while alpha itself accumulates as coverage. A sprite
    // of alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1; with the colour factors it would
    // give 0.25 + 0.5 = 0.75 and leave the target partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_.Name());
    // Binding the vertex array does not restore the array buffer binding, and PointAt reads it for
    // each range.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    // Neighbouring runs the camera sees go out as one call.
    int first = 0;
    int count = 0;
    // `first` and `count` describe the pending range. With runs of 10, 5 and 20 sprites and a
    // camera that sees the first and the third, the second run flushes sprites 0 to 9 and moves
    // `first` to 15, and the call after the loop draws the last 20.
    for (const ParticleRun& run : runs_) {
        if (!camera.Sees(run.layer)) {
            DrawSprites(first, count, stats);
            first = run.first + run.count;
            count = 0;
            continue;
        }
        // Growing the count alone is enough because the runs lie back to back in the buffer, in
        // order and without gaps, as RenderListBuilder::AddParticles writes them.
        count += run.count;
    }
    // The loop flushes only at an unseen run, so a range that reaches the end is still pending
    // here.
    DrawSprites(first, count, stats);
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
    // working. Blending stays on and face culling off after this call.
    glDepthMask(GL_TRUE);
}

} // namespace device::render
