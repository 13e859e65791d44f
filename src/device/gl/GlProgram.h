// GlProgram: a linked OpenGL ES 3 shader program made from vertex and fragment sources.
//
// Sources are GLSL ES 3.00 without the version line, which Create adds, so the same text compiles for
// desktop GLES 3 and WebGL 2. Uniform locations are looked up once and cached by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace device::gl {

class GlProgram {
    // Lets Create build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // A linked program; null with `error` naming `name` and holding the driver's log when a stage does
    // not compile or the program does not link. Needs a current context.
    static std::unique_ptr<GlProgram> Create(std::string_view name, std::string_view vertexSource,
                                             std::string_view fragmentSource, std::string& error);

    GlProgram(Token token, unsigned program);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&&) = delete;
    GlProgram& operator=(GlProgram&&) = delete;
    ~GlProgram();

    void Use() const;
    // The uniform's location; -1 (which GL ignores) for a name the program does not use.
    int Uniform(const std::string& name);
    unsigned Name() const { return program_; }

private:
    unsigned program_;
    std::map<std::string, int, std::less<>> uniforms_;
};

} // namespace device::gl
