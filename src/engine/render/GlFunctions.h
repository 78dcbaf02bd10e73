/*
 * Keeps one list of GL calls and expands it twice: here into the function pointers of GlFunctions,
 * and in Load into the lookups that fill them. A caller makes a GlFunctions, runs Load with the
 * platform's loader, and then calls GL through the members. The prototypes are switched off before
 * the GL header is included, so the header gives types and constants while the functions come from
 * the loader. GlRenderer.h declares the same GlLoader alias; repeating it is legal only while both
 * name the same type, so change them together.
 */
#pragma once
// The GL ES 3.0 calls the renderer uses, loaded through the platform's loader (render never
// includes the windowing library). Everything here is also in WebGL2.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

using GlLoader = void* (*)(const char* name);

// Each row holds the return type, the name without its "gl" prefix, and the parameter list in its
// own parentheses, which keep its commas from splitting the macro's arguments. To add a call, add
// one row: the member and its lookup both follow from it. The row for Clear becomes a pointer
// member Clear taking a GLbitfield, filled from the name "glClear". The types must match the real
// GL signature exactly, because Load casts the address and the compiler cannot notice a mismatch.
// Each row but the last needs its trailing backslash.
#define ENGINE_GL_FUNCTIONS(X)                                                                      \
    X(const GLubyte*, GetString, (GLenum name))                                                    \
    X(GLenum, GetError, (void))                                                                    \
    X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))                                    \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                              \
    X(void, Clear, (GLbitfield mask))                                                              \
    X(void, Enable, (GLenum cap))                                                                  \
    X(void, Disable, (GLenum cap))                                                                 \
    X(void, BlendFuncSeparate, (GLenum sc, GLenum dc, GLenum sa, GLenum da))                       \
    X(void, DepthMask, (GLboolean flag))                                                           \
    X(void, DepthFunc, (GLenum func))                                                              \
    X(void, CullFace, (GLenum mode))                                                               \
    X(void, FrontFace, (GLenum mode))                                                              \
    X(GLuint, CreateShader, (GLenum type))                                                         \
    X(void, ShaderSource, (GLuint s, GLsizei n, const GLchar* const* src, const GLint* len))       \
    X(void, CompileShader, (GLuint s))                                                             \
    X(void, GetShaderiv, (GLuint s, GLenum p, GLint* v))                                           \
    X(void, GetShaderInfoLog, (GLuint s, GLsizei n, GLsizei* len, GLchar* log))                    \
    X(void, DeleteShader, (GLuint s))                                                              \
    X(GLuint, CreateProgram, (void))                                                               \
    X(void, AttachShader, (GLuint p, GLuint s))                                                    \
    X(void, BindAttribLocation, (GLuint p, GLuint index, const GLchar* name))                      \
    X(void, LinkProgram, (GLuint p))                                                               \
    X(void, GetProgramiv, (GLuint p, GLenum e, GLint* v))                                          \
    X(void, GetProgramInfoLog, (GLuint p, GLsizei n, GLsizei* len, GLchar* log))                   \
    X(void, DeleteProgram, (GLuint p))                                                             \
    X(void, UseProgram, (GLuint p))                                                                \
    X(GLint, GetUniformLocation, (GLuint p, const GLchar* name))                                   \
    X(void, Uniform1f, (GLint l, GLfloat v))                                                       \
    X(void, Uniform1i, (GLint l, GLint v))                                                         \
    X(void, Uniform2f, (GLint l, GLfloat x, GLfloat y))                                            \
    X(void, Uniform3f, (GLint l, GLfloat x, GLfloat y, GLfloat z))                                 \
    X(void, Uniform4f, (GLint l, GLfloat x, GLfloat y, GLfloat z, GLfloat w))                      \
    X(void, UniformMatrix4fv, (GLint l, GLsizei n, GLboolean t, const GLfloat* v))                 \
    X(void, GenBuffers, (GLsizei n, GLuint* b))                                                    \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* b))                                           \
    X(void, BindBuffer, (GLenum target, GLuint b))                                                 \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))          \
    X(void, BufferSubData, (GLenum target, GLintptr off, GLsizeiptr size, const void* data))       \
    X(void, GenVertexArrays, (GLsizei n, GLuint* a))                                               \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* a))                                      \
    X(void, BindVertexArray, (GLuint a))                                                           \
    X(void, EnableVertexAttribArray, (GLuint i))                                                   \
    X(void, DisableVertexAttribArray, (GLuint i))                                                  \
    X(void, VertexAttrib4f, (GLuint i, GLfloat x, GLfloat y, GLfloat z, GLfloat w))                \
    X(void, VertexAttribPointer, (GLuint i, GLint n, GLenum t, GLboolean norm, GLsizei stride, const void* p)) \
    X(void, VertexAttribDivisor, (GLuint i, GLuint d))                                             \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                 \
    X(void, DrawArraysInstanced, (GLenum mode, GLint first, GLsizei count, GLsizei instances))     \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* offset))           \
    X(void, GenTextures, (GLsizei n, GLuint* t))                                                   \
    X(void, DeleteTextures, (GLsizei n, const GLuint* t))                                          \
    X(void, BindTexture, (GLenum target, GLuint t))                                                \
    X(void, ActiveTexture, (GLenum unit))                                                          \
    X(void, TexImage2D, (GLenum t, GLint l, GLint f, GLsizei w, GLsizei h, GLint b, GLenum fmt, GLenum type, const void* p)) \
    X(void, TexParameteri, (GLenum t, GLenum p, GLint v))                                          \
    X(void, PixelStorei, (GLenum p, GLint v))                                                      \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum fmt, GLenum type, void* p)) \
    X(void, Finish, (void))

// A table of plain pointers, so a copy carries the addresses loaded so far and nothing has to be
// released. Every member is null until Load has run, and calling a null one is undefined
// behaviour, so check the result of Load before drawing. A null loader leaves the table as it was,
// while a second Load with a real one overwrites every entry.
struct GlFunctions {
// GL_APIENTRY puts the platform's GL calling convention into the pointer type; the cast in Load
// has to use the same one.
#define ENGINE_GL_MEMBER(ret, name, args) ret(GL_APIENTRY* name) args = nullptr;
    // After a failed Load the calls that were found are set and the absent ones are null, so a
    // false result does not mean an empty table.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_MEMBER)
#undef ENGINE_GL_MEMBER
    // False (with a log line naming the missing call) when any function is absent.
    bool Load(GlLoader loader);
};
