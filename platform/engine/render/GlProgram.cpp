/*
 * Builds the shader program that turns a vertex in output pixels into a textured, optionally
 * tinted pixel. Both variants share one vertex shader and the head of the fragment shader, and
 * differ only in the tail appended before compiling. Building and destroying need the GL context
 * to be current, and a step that fails puts GL's log in `why` and deletes the shaders or program
 * it had made.
 */
#include "engine/render/GlProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

namespace {

// The scale of 2 / width and -2 / height, with the shift, maps pixels to clip space and flips y.
// For an 800 x 600 output, (0, 0) becomes (-1, 1), the top left, and (400, 300) becomes (0, 0).
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_textureCoordinate;
uniform vec2 u_outputScale;
varying vec4 v_color;
varying vec2 v_textureCoordinate;
void main() {
    gl_Position = vec4(a_position * u_outputScale + vec2(-1.0, 1.0), 0.0, 1.0);
    v_color = a_color;
    v_textureCoordinate = a_textureCoordinate;
}
)";

// Texture coordinates of large pictures need more than medium precision.
const char* const kFragmentShaderHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_textureCoordinate;
void main() {
    gl_FragColor = texture2D(u_texture, v_textureCoordinate))";
// The head stops in mid-expression, right after the texture2D call, so each tail must end the
// statement and close main.
const char* const kTinted = " * v_color;\n}\n";
const char* const kUntinted = ";\n}\n";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero. Without a log it is 0, and the single zeroed char
    // then reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, static_cast<GLsizei>(text.size()), nullptr,
                                                          text.data());
    return text.data();
}

// Returns 0 on failure, after deleting the shader, so a nonzero result is always a compiled shader
// that the caller has to delete.
GLuint compile(GLenum kind, const char* source, std::string& why) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        why = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader not compiled: " +
              infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool GlProgram::build(bool tinted, std::string& why) {
    const std::string fragmentSource = std::string(kFragmentShaderHead) + (tinted ? kTinted : kUntinted);
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, why);
    // Skipped when the vertex shader failed, so `why` keeps that first error.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), why) : 0;
    if (!fragment) {
        // GL ignores the name 0, so this serves both failures.
        glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations bound here take effect at the next link, so these calls must come before
    // glLinkProgram. Fixed numbers let both variants read the same vertex layout.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, COLOR, "a_color");
    glBindAttribLocation(program, TEXTURE_COORDINATE, "a_textureCoordinate");
    glLinkProgram(program);
    // Flagged now, deleted with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        why = "shader program not linked: " + infoLog(program, true);
        destroy();
        return false;
    }
    outputScale = glGetUniformLocation(program, "u_outputScale");
    texture = glGetUniformLocation(program, "u_texture");
    return true;
}

// Zeroing the name makes a second call harmless.
void GlProgram::destroy() {
    if (program) {
        glDeleteProgram(program);
        program = 0;
    }
}

} // namespace engine
