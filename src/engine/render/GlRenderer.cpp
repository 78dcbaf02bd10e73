/*
 * Draws a scene with OpenGL: sky, opaque meshes, transparent meshes, camera-facing sprites, then
 * the flat canvas on top. Init loads the GL functions and builds the programs and shared buffers;
 * until it succeeds, Render draws nothing. Each Render culls mesh renderers into two item lists,
 * which DrawItems turns into instanced draws, while meshes and textures are uploaded when first
 * met or changed. The state object owns these GPU copies and stamps them with a frame counter, by
 * which Evict later drops idle ones. The passes share GL depth, blend and cull state, so their
 * order matters.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlShaders.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// A linked program with its uniform locations. A location of -1 means the shader has no such
// uniform, and GL ignores writes to -1, so one SetGlobals can serve programs that use different
// subsets.
struct Program {
    GLuint id = 0;
    GLint viewProj = -1, cameraPos = -1, fogColor = -1, fog = -1, ambient = -1, sunDir = -1, sunColor = -1,
          time = -1, color = -1, lit = -1, wave = -1, deepColor = -1, invViewProj = -1, skyColor = -1,
          horizonColor = -1, tint = -1, screen = -1, texture = -1, mode = -1;
};

// GPU copy of one mesh, kept under the mesh id. It stays current as long as version equals the
// mesh's own version; lastFrame is the frame in which it was last drawn.
struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
    uint64_t version = 0;
    int lastFrame = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    // A picture freed and another made at the same address must not show the old pixels.
    const uint8_t* data = nullptr;
    int width = 0, height = 0, channels = 0;
    int lastFrame = 0;
    // False when the pixels could not be used. The entry stays in the cache anyway, so the same
    // bad texture is neither checked nor logged again until it changes.
    bool valid = false;
};

// Per-instance vertex data, copied byte for byte into the instance buffer. DrawItems reads it as
// attributes 3 to 6 (matrix columns) and 7 (tint), so a change of layout needs a change there too.
struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
};

// One visible mesh renderer for one pass. It holds raw pointers into the scene, so it is good only
// within the Render call that built it.
struct Item {
    MeshRenderer* renderer;
    uint64_t meshId;
    const Material* material;
    float depth;
    Instance instance;
};

struct SpriteVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

// One corner of a canvas quad. local is the position measured from the quad's centre, and shape
// carries width, height, corner radius and radial fill, repeated on all four corners so that they
// stay constant across the quad.
struct CanvasVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 shape;
};

// Counted in rendered frames, not in time.
constexpr int kEvictAfterFrames = 300;

}  // namespace

struct GlRenderer::State {
    GlFunctions gl;
    bool ready = false;
    bool desktop = false;
    Program lit, water, sky, sprite, canvas;
    GLuint emptyVao = 0;
    GLuint instanceVbo = 0;
    // The capacities are sizes in bytes of the storage now allocated; Ensure compares against them
    // and updates them.
    GLsizeiptr instanceCapacity = 0;
    GLuint spriteVao = 0, spriteVbo = 0;
    GLsizeiptr spriteCapacity = 0;
    GLuint canvasVao = 0, canvasVbo = 0, canvasIbo = 0;
    GLsizeiptr canvasCapacity = 0;
    // Number of quads the index buffer already covers. The index pattern never depends on the
    // quads' content, so it is rebuilt only when this grows.
    size_t canvasIndexQuads = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    // Keyed by address without owning the texture, so TextureFor also compares the pixel pointer,
    // size, channels and version before it trusts an entry.
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    GLuint whiteTexture = 0;
    int width = 0, height = 0;
    // Goes up once per Render that gets past its size check; the cache stamps are taken from it.
    int frame = 0;

    // Reused each frame so a steady scene allocates nothing.
    std::vector<Item> opaque, transparent;
    std::vector<Instance> instances;
    std::vector<SpriteVertex> sprites;
    std::vector<CanvasVertex> canvasVerts;

    GLuint Compile(GLenum type, const char* common, const char* body, const char* what);
    bool Build(Program& p, const char* vsCommon, const char* vs, const char* fsCommon, const char* fs, const char* what);
    GpuMesh* Upload(const Mesh& mesh);
    GLuint TextureFor(const Texture2D* tex, int& mode);
    void Ensure(GLuint buffer, GLenum target, GLsizeiptr& capacity, GLsizeiptr needed);
    void SetGlobals(const Program& p, const glm::mat4& viewProj, const glm::vec3& cameraPos, const RenderSettings* rs,
                    float time);
    int DrawItems(std::vector<Item>& items, bool transparentPass, const glm::mat4& viewProj, const glm::vec3& cameraPos,
                  const RenderSettings* rs, float time);
    int DrawSky(const Camera& cam, const RenderSettings& rs);
    int DrawSprites(Scene& scene, const Camera& cam, const glm::mat4& viewProj, const RenderSettings* rs, float time);
    int DrawCanvas(const DrawList2D& list);
    void Evict();
};

// Joins header, shared text and body into one shader. The header comes first because GLSL wants
// #version ahead of all else, and the ES variant adds a default float precision, which ES fragment
// shaders lack. Returns 0 on failure, a name GL never gives to a real shader.
GLuint GlRenderer::State::Compile(GLenum type, const char* common, const char* body, const char* what) {
    const char* header = desktop ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    const char* sources[3] = {header, common ? common : "", body};
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 3, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The zeroed buffer and the size less one keep the text terminated even if GL writes
        // nothing.
        char log[2048] = {0};
        gl.GetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Log::Error("GL: the %s %s shader does not compile: %s", what, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages before testing either, so one run logs the errors of both. On success it
// links them and looks up the uniforms by name; a name that the shader lacks simply yields -1.
bool GlRenderer::State::Build(Program& p, const char* vsCommon, const char* vs, const char* fsCommon, const char* fs,
                              const char* what) {
    GLuint v = Compile(GL_VERTEX_SHADER, vsCommon, vs, what);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fsCommon, fs, what);
    if (!v || !f) return false;
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, v);
    gl.AttachShader(p.id, f);
    gl.LinkProgram(p.id);
    // Deleting an attached shader only marks it; GL frees it together with the program, so this is
    // the last the code needs to know of the two names.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        gl.GetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
        Log::Error("GL: the %s shader does not link: %s", what, log);
        return false;
    }
    auto at = [&](const char* n) { return gl.GetUniformLocation(p.id, n); };
    p.viewProj = at("uViewProj");
    p.cameraPos = at("uCameraPos");
    p.fogColor = at("uFogColor");
    p.fog = at("uFog");
    p.ambient = at("uAmbient");
    p.sunDir = at("uSunDir");
    p.sunColor = at("uSunColor");
    p.time = at("uTime");
    p.color = at("uColor");
    p.lit = at("uLit");
    p.wave = at("uWave");
    p.deepColor = at("uDeepColor");
    p.invViewProj = at("uInvViewProj");
    p.skyColor = at("uSkyColor");
    p.horizonColor = at("uHorizonColor");
    p.tint = at("uTint");
    p.screen = at("uScreen");
    p.texture = at("uTexture");
    p.mode = at("uMode");
    return true;
}

GlRenderer::GlRenderer() : s(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
    // Without a finished Init the GL function pointers may not be loaded, so no GL call may be
    // made here.
    if (!s->ready) return;
    // The context may already be gone at exit; GL ignores names it no longer knows.
    auto& gl = s->gl;
    for (auto& [id, m] : s->meshes) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(1, &m.vbo);
    }
    for (auto& [ptr, t] : s->textures) gl.DeleteTextures(1, &t.id);
    for (Program* p : {&s->lit, &s->water, &s->sky, &s->sprite, &s->canvas})
        if (p->id) gl.DeleteProgram(p->id);
    GLuint buffers[] = {s->instanceVbo, s->spriteVbo, s->canvasVbo, s->canvasIbo};
    gl.DeleteBuffers(4, buffers);
    GLuint vaos[] = {s->emptyVao, s->spriteVao, s->canvasVao};
    gl.DeleteVertexArrays(3, vaos);
    gl.DeleteTextures(1, &s->whiteTexture);
}

bool GlRenderer::ready() const { return s->ready; }

// Needs the GL context to be current on this thread. May return false with ready still unset, in
// which case Render, ReadPixels and Finish do no GL work.
bool GlRenderer::Init(GlLoader loader, bool desktopGl) {
    s->ready = false;
    // Must be set before the first Build, since Compile picks the GLSL header from it.
    s->desktop = desktopGl;
    if (!s->gl.Load(loader)) return false;
    auto& gl = s->gl;
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    Log::Info("GL: %s on %s", version ? version : "?", device ? device : "?");
    using namespace GlShaders;
    // The chain stops at the first program that fails, so later ones are not even compiled.
    if (!s->Build(s->lit, kCommon, kMeshVertex, nullptr, kMeshFragment, "mesh") ||
        !s->Build(s->water, kCommon, kWaterVertex, kCommon, kWaterFragment, "water") ||
        !s->Build(s->sky, nullptr, kSkyVertex, nullptr, kSkyFragment, "sky") ||
        !s->Build(s->sprite, kCommon, kSpriteVertex, nullptr, kSpriteFragment, "sprite") ||
        !s->Build(s->canvas, nullptr, kCanvasVertex, nullptr, kCanvasFragment, "canvas"))
        return false;

    // Holds no attributes at all. A core profile refuses to draw without a vertex array bound, and
    // the sky pass needs no vertex data.
    gl.GenVertexArrays(1, &s->emptyVao);
    gl.GenBuffers(1, &s->instanceVbo);

    gl.GenVertexArrays(1, &s->spriteVao);
    gl.GenBuffers(1, &s->spriteVbo);
    gl.BindVertexArray(s->spriteVao);
    // VertexAttribPointer records the buffer bound at that moment into the vertex array. Ensure
    // may later give this buffer new storage under the same name, and the recorded pointers stay
    // good.
    gl.BindBuffer(GL_ARRAY_BUFFER, s->spriteVbo);
    const GLsizei ss = sizeof(SpriteVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ss, (void*)offsetof(SpriteVertex, position));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ss, (void*)offsetof(SpriteVertex, color));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ss, (void*)offsetof(SpriteVertex, uv));

    gl.GenVertexArrays(1, &s->canvasVao);
    gl.GenBuffers(1, &s->canvasVbo);
    gl.GenBuffers(1, &s->canvasIbo);
    gl.BindVertexArray(s->canvasVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, s->canvasVbo);
    // Unlike the array buffer, the index buffer binding is part of the vertex array. Binding
    // canvasVao in DrawCanvas therefore brings it back, with no separate bind.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->canvasIbo);
    const GLsizei cs = sizeof(CanvasVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, position));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, uv));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, color));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, local));
    gl.EnableVertexAttribArray(4);
    gl.VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, shape));
    gl.BindVertexArray(0);

    // Stands in for a missing or unusable picture, so that a quad always has a texture to bind.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &s->whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, s->whiteTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and a texture with one level would count as
    // incomplete under it.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const GLenum err = gl.GetError();
    // An error here is only logged; Init still succeeds.
    if (err != GL_NO_ERROR) Log::Warning("GL: error 0x%x while setting up the renderer", err);
    s->ready = true;
    return true;
}

// Leaves the buffer bound, which the BufferSubData call after it relies on. Growing throws the old
// content away, so callers must write everything again. Doubling keeps reallocations rare: with
// 1000 bytes held, a need of 1200 allocates 2000 and a need of 5000 allocates 5000.
void GlRenderer::State::Ensure(GLuint buffer, GLenum target, GLsizeiptr& capacity, GLsizeiptr needed) {
    gl.BindBuffer(target, buffer);
    if (needed > capacity) {
        capacity = std::max<GLsizeiptr>(needed, capacity * 2);
        gl.BufferData(target, capacity, nullptr, GL_DYNAMIC_DRAW);
    }
}

// Returns the GPU copy of a mesh, uploading it when it is new or its version has moved. The
// pointer stays valid while other meshes are added, as unordered_map does not move its elements;
// only Evict ends its life. An upload changes the bound array buffer, and a new mesh also the
// vertex array, so DrawItems binds both again afterwards.
GpuMesh* GlRenderer::State::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.id];
    g.lastFrame = frame;
    // The vao test matters for a fresh entry: its version starts at 0 and could match the mesh by
    // chance before anything was uploaded.
    if (g.vao && g.version == mesh.version) return &g;
    if (!g.vao) {
        gl.GenVertexArrays(1, &g.vao);
        gl.GenBuffers(1, &g.vbo);
        gl.BindVertexArray(g.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei st = sizeof(Vertex);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, (void*)offsetof(Vertex, position));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, st, (void*)offsetof(Vertex, normal));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, st, (void*)offsetof(Vertex, color));
        // Attributes 3 to 7 advance once per instance instead of once per vertex. Their pointers
        // are left out here because they depend on where a run starts in the instance buffer,
        // which DrawItems knows.
        for (GLuint i = 3; i <= 7; i++) {
            gl.EnableVertexAttribArray(i);
            gl.VertexAttribDivisor(i, 1);
        }
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                  GL_STATIC_DRAW);
    g.count = GLsizei(mesh.vertices.size());
    g.version = mesh.version;
    return &g;
}

// Returns the texture to bind and sets mode to match: 0 for solid colour, 1 for a single channel,
// 2 for RGBA. A changed texture is uploaded again under its old GL name.
GLuint GlRenderer::State::TextureFor(const Texture2D* tex, int& mode) {
    mode = 0;
    if (!tex) return whiteTexture;
    GpuTexture& g = textures[tex];
    g.lastFrame = frame;
    if (!g.id || g.version != tex->version || g.data != tex->pixels.data() || g.width != tex->width ||
        g.height != tex->height || g.channels != tex->channels) {
        if (!g.id) gl.GenTextures(1, &g.id);
        gl.BindTexture(GL_TEXTURE_2D, g.id);
        const bool okChannels = tex->channels == 1 || tex->channels == 4;
        // Bytes the upload will read: a 3x2 RGBA picture needs 3 * 2 * 4 = 24. A shorter pixel
        // array is refused, as GL would read past its end.
        const size_t expected = size_t(std::max(tex->width, 0)) * size_t(std::max(tex->height, 0)) * size_t(tex->channels);
        g.valid = okChannels && tex->width > 0 && tex->height > 0 && tex->pixels.size() >= expected;
        if (!g.valid) {
            Log::Warning("Canvas: a texture of %dx%d with %d channels and %zu bytes is unusable; drawing it solid",
                         tex->width, tex->height, tex->channels, tex->pixels.size());
        } else {
            // Rows are packed without padding. Under GL's default alignment of 4, a single-channel
            // picture 3 pixels wide would be read as 4 bytes per row and come out skewed.
            gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            if (tex->channels == 1)
                gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex->width, tex->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                              tex->pixels.data());
            else
                gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                              tex->pixels.data());
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // Recorded for unusable textures as well, so the warning above appears once per change and
        // not on every frame.
        g.version = tex->version;
        g.data = tex->pixels.data();
        g.width = tex->width;
        g.height = tex->height;
        g.channels = tex->channels;
    }
    if (!g.valid) return whiteTexture;
    mode = tex->channels == 1 ? 1 : 2;
    return g.id;
}

// Makes the program current and then sets its shared uniforms. Uniform calls act on the current
// program, so callers must do this before setting their own.
void GlRenderer::State::SetGlobals(const Program& p, const glm::mat4& viewProj, const glm::vec3& cameraPos,
                                   const RenderSettings* rs, float time) {
    gl.UseProgram(p.id);
    gl.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.Uniform3f(p.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    gl.Uniform1f(p.time, time);
    if (rs) {
        gl.Uniform4f(p.fogColor, rs->fogColor.r, rs->fogColor.g, rs->fogColor.b, 1.0f);
        gl.Uniform3f(p.fog, rs->fogStartDistance, rs->fogEndDistance, rs->fog ? 1.0f : 0.0f);
        gl.Uniform3f(p.ambient, rs->ambientLight.r, rs->ambientLight.g, rs->ambientLight.b);
        // The shaders get the direction towards the sun, the reverse of the setting: (0, -2, 0)
        // becomes (0, 1, 0). A near-zero vector cannot be normalized without producing NaN, so
        // straight up is used instead.
        glm::vec3 toSun = -rs->sunDirection;
        toSun = glm::length(toSun) > 1e-6f ? glm::normalize(toSun) : glm::vec3(0, 1, 0);
        gl.Uniform3f(p.sunDir, toSun.x, toSun.y, toSun.z);
        gl.Uniform3f(p.sunColor, rs->sunColor.r, rs->sunColor.g, rs->sunColor.b);
    } else {
        // Without settings the third value switches fog off, and a plain grey ambient with a fixed
        // sun keeps meshes lit.
        gl.Uniform3f(p.fog, 0, 1, 0);
        gl.Uniform3f(p.ambient, 0.5f, 0.5f, 0.5f);
        gl.Uniform3f(p.sunDir, 0.3f, 0.8f, -0.5f);
        gl.Uniform3f(p.sunColor, 0.8f, 0.8f, 0.8f);
    }
}

// Sorts the items, uploads all their instances in one go, then draws each run of neighbours that
// share mesh and material with one instanced call. Returns the number of calls. It sets culling
// itself but takes depth and blend state from Render.
int GlRenderer::State::DrawItems(std::vector<Item>& items, bool transparentPass, const glm::mat4& viewProj,
                                 const glm::vec3& cameraPos, const RenderSettings* rs, float time) {
    if (items.empty()) return 0;
    // Blending depends on order, so transparent items go by descending view-space z, and the
    // stable sort keeps equal depths from swapping between frames. Only neighbours in that order
    // can be merged.
    if (transparentPass)
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    else
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            // The order itself does not matter here, only that equal pairs end up side by side:
            // items A, B, A of one material become A, A, B and need two calls instead of three.
            if (a.material != b.material) return a.material < b.material;
            return a.meshId < b.meshId;
        });
    instances.clear();
    for (const Item& it : items) instances.push_back(it.instance);
    Ensure(instanceVbo, GL_ARRAY_BUFFER, instanceCapacity, GLsizeiptr(instances.size() * sizeof(Instance)));
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data());

    int calls = 0;
    const Program* current = nullptr;
    // Matches neither 0 nor 1, so the first run always sets culling, whatever the previous pass
    // left behind.
    int cullState = -1;
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        while (end < items.size() && items[end].meshId == items[start].meshId && items[end].material == items[start].material)
            end++;
        const Material& mat = *items[start].material;
        const Mesh& mesh = *items[start].renderer->mesh;
        const Program& prog = mat.shader == ShaderKind::Water ? water : lit;
        // Uniform values stay with their program, so the shared ones are sent only when the
        // program changes; the per-material ones below are sent for every run.
        if (&prog != current) {
            SetGlobals(prog, viewProj, cameraPos, rs, time);
            current = &prog;
        }
        // Water and sky-like cards are seen from both sides; solid meshes are closed.
        const int wantCull = mat.shader == ShaderKind::Water ? 0 : 1;
        if (wantCull != cullState) {
            if (wantCull)
                gl.Enable(GL_CULL_FACE);
            else
                gl.Disable(GL_CULL_FACE);
            cullState = wantCull;
        }
        const glm::vec4 c = mat.GetColor("_Color");
        gl.Uniform4f(prog.color, c.r, c.g, c.b, c.a);
        if (mat.shader == ShaderKind::Water) {
            const glm::vec4 deep = mat.GetColor("_DeepColor", c * 0.6f);
            gl.Uniform4f(prog.deepColor, deep.r, deep.g, deep.b, deep.a);
            gl.Uniform3f(prog.wave, mat.GetFloat("_WaveHeight", 0.15f), mat.GetFloat("_WaveSpeed", 1.2f),
                         0.35f * mat.GetTextureScale("_MainTex").x);
        } else {
            gl.Uniform1i(prog.lit, mat.shader == ShaderKind::Unlit ? 0 : 1);
        }
        GpuMesh* g = Upload(mesh);
        gl.BindVertexArray(g->vao);
        // Upload may have left the mesh's own buffer bound, and the pointers below would then read
        // vertices as instances.
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // The draw call has no first-instance argument, so the pointers are moved instead. An
        // Instance takes 80 bytes (64 for the matrix, 16 for the tint): a run starting at item 3
        // has base 240, columns at 240, 256, 272 and 288, and its tint at 304.
        const size_t base = start * sizeof(Instance);
        for (GLuint col = 0; col < 4; col++)
            gl.VertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                   (void*)(base + offsetof(Instance, model) + col * sizeof(glm::vec4)));
        gl.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + offsetof(Instance, tint)));
        gl.DrawArraysInstanced(GL_TRIANGLES, 0, g->count, GLsizei(end - start));
        calls++;
        start = end;
    }
    return calls;
}

// Without a skybox material nothing is drawn and the cleared background stays. Otherwise a single
// triangle is drawn with no vertex buffer, and the inverse view-projection gives the shader a way
// back from screen to world.
int GlRenderer::State::DrawSky(const Camera& cam, const RenderSettings& rs) {
    const Material* m = rs.skybox.get();
    if (!m) return 0;
    gl.UseProgram(sky.id);
    const glm::mat4 inv = glm::inverse(cam.ViewProjection());
    gl.UniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    const glm::vec4 top = m->GetColor("_SkyColor", {0.22f, 0.55f, 0.9f, 1});
    const glm::vec4 hor = m->GetColor("_HorizonColor", rs.fogColor);
    const glm::vec4 tint = m->GetColor("_Tint");
    gl.Uniform4f(sky.skyColor, top.r, top.g, top.b, 1);
    gl.Uniform4f(sky.horizonColor, hor.r, hor.g, hor.b, 1);
    gl.Uniform4f(sky.tint, tint.r, tint.g, tint.b, 1);
    gl.BindVertexArray(emptyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    return 1;
}

// Builds lines and particles as world-space triangles on the CPU and draws them in one call, lines
// first. They are not sorted by depth.
int GlRenderer::State::DrawSprites(Scene& scene, const Camera& cam, const glm::mat4& viewProj, const RenderSettings* rs,
                                   float time) {
    sprites.clear();
    const glm::vec3 camPos = cam.transform().position();
    const glm::quat camRot = cam.transform().rotation();
    const glm::vec3 camRight = camRot * glm::vec3(1, 0, 0), camUp = camRot * glm::vec3(0, 1, 0);
    // Every corner of a line gets the same uv, so whatever the shader derives from uv is constant
    // over the ribbon.
    const glm::vec2 centre(0.5f, 0.5f);
    for (LineRenderer* line : scene.FindComponents<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->points.size() < 2) continue;
        const std::vector<glm::vec3> pts = line->WorldPoints();
        const size_t n = pts.size();
        // Written as i + 1 < n so that an empty list gives no pass; n - 1 would wrap around for an
        // unsigned 0.
        for (size_t i = 0; i + 1 < n; i++) {
            // Half-width offset at point k, at right angles to both the line and the view ray,
            // which turns the ribbon to the camera. The direction runs from the previous to the
            // next point, clamped at the ends, so two segments share the same edge at their joint
            // and leave no gap. With three points and widths 2 to 4, the middle one has t = 0.5,
            // width 3 and offset 1.5.
            auto sideAt = [&](size_t k) {
                const glm::vec3 along = pts[std::min(k + 1, n - 1)] - pts[k > 0 ? k - 1 : 0];
                glm::vec3 side = glm::cross(along, pts[k] - camPos);
                const float len = glm::length(side);
                const float t = float(k) / float(n - 1);
                const float w = line->startWidth + (line->endWidth - line->startWidth) * t;
                // When the line points straight at the camera the cross product vanishes, and the
                // camera's right stands in for it.
                return len > 1e-6f ? side / len * (w * 0.5f) : camRight * (w * 0.5f);
            };
            const float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
            const glm::vec4 c0 = line->startColor + (line->endColor - line->startColor) * t0;
            const glm::vec4 c1 = line->startColor + (line->endColor - line->startColor) * t1;
            const glm::vec3 s0 = sideAt(i), s1 = sideAt(i + 1);
            const SpriteVertex a{pts[i] - s0, c0, centre}, b{pts[i] + s0, c0, centre};
            const SpriteVertex c{pts[i + 1] + s1, c1, centre}, d{pts[i + 1] - s1, c1, centre};
            sprites.insert(sprites.end(), {a, b, c, a, c, d});
        }
    }
    for (ParticleSystem* ps : scene.FindComponents<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        for (const Particle& p : ps->Particles()) {
            const float h = ps->SizeAt(p) * 0.5f;
            const glm::vec4 c = ps->ColorAt(p);
            // The quad is spanned by the camera's own axes, so it always faces the view. Size 2
            // gives h = 1, hence corners one unit to each side of the particle.
            const glm::vec3 r = camRight * h, u = camUp * h;
            const SpriteVertex a{p.position - r - u, c, {0, 0}}, b{p.position + r - u, c, {1, 0}};
            const SpriteVertex cc{p.position + r + u, c, {1, 1}}, d{p.position - r + u, c, {0, 1}};
            sprites.insert(sprites.end(), {a, b, cc, a, cc, d});
        }
    }
    if (sprites.empty()) return 0;
    SetGlobals(sprite, viewProj, camPos, rs, time);
    gl.BindVertexArray(spriteVao);
    Ensure(spriteVbo, GL_ARRAY_BUFFER, spriteCapacity, GLsizeiptr(sprites.size() * sizeof(SpriteVertex)));
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sprites.size() * sizeof(SpriteVertex)), sprites.data());
    gl.DrawArrays(GL_TRIANGLES, 0, GLsizei(sprites.size()));
    return 1;
}

// Expands each quad into four vertices and draws them in list order, so later quads cover earlier
// ones. Returns the number of draw calls.
int GlRenderer::State::DrawCanvas(const DrawList2D& list) {
    if (list.quads.empty()) return 0;
    canvasVerts.clear();
    canvasVerts.reserve(list.quads.size() * 4);
    for (const Quad2D& q : list.quads) {
        glm::vec2 size = q.size;
        // A quad without a given size takes it from its edges: corner 0 to 1 is the width, corner
        // 0 to 3 the height. This fixes the corner order that local follows as well.
        if (size.x <= 0 || size.y <= 0)
            size = {glm::length(q.corners[1] - q.corners[0]), glm::length(q.corners[3] - q.corners[0])};
        const glm::vec2 h = size * 0.5f;
        // A 100 by 40 quad gets local positions from (-50, -20) to (50, 20), even when its corners
        // are rotated on screen.
        const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        const glm::vec4 shape(size, std::max(0.0f, q.cornerRadius), q.radialFill);
        for (int k = 0; k < 4; k++) canvasVerts.push_back({q.corners[k], q.uv[k], q.color, local[k], shape});
    }
    gl.BindVertexArray(canvasVao);
    Ensure(canvasVbo, GL_ARRAY_BUFFER, canvasCapacity, GLsizeiptr(canvasVerts.size() * sizeof(CanvasVertex)));
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(canvasVerts.size() * sizeof(CanvasVertex)), canvasVerts.data());
    if (canvasIndexQuads < list.quads.size()) {
        // Covers more quads than needed so that a slowly growing list does not rebuild the indices
        // every frame.
        canvasIndexQuads = std::max(list.quads.size(), canvasIndexQuads * 2);
        std::vector<uint32_t> idx;
        idx.reserve(canvasIndexQuads * 6);
        for (uint32_t i = 0; i < canvasIndexQuads; i++) {
            // Two triangles per quad around its first corner: quad 2 has b = 8 and gives 8, 9, 10
            // and 8, 10, 11.
            const uint32_t b = i * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // Goes into canvasIbo only because canvasVao is bound at this point.
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    gl.UseProgram(canvas.id);
    gl.Uniform2f(canvas.screen, float(std::max(width, 1)), float(std::max(height, 1)));
    gl.Uniform1i(canvas.texture, 0);
    // Selected before the loop because TextureFor also binds textures while uploading.
    gl.ActiveTexture(GL_TEXTURE0);
    int calls = 0;
    GLuint boundTex = 0;
    int boundMode = -1;
    // Consecutive quads with the same picture go in one call; order between pictures is kept.
    for (size_t start = 0; start < list.quads.size();) {
        size_t end = start + 1;
        while (end < list.quads.size() && list.quads[end].texture == list.quads[start].texture) end++;
        int mode = 0;
        const GLuint tex = TextureFor(list.quads[start].texture, mode);
        if (tex != boundTex) {
            gl.BindTexture(GL_TEXTURE_2D, tex);
            boundTex = tex;
        }
        if (mode != boundMode) {
            gl.Uniform1i(canvas.mode, mode);
            boundMode = mode;
        }
        // The last argument is a byte offset into the index buffer: a run starting at quad 5 skips
        // 5 * 6 * 4 = 120 bytes.
        gl.DrawElements(GL_TRIANGLES, GLsizei((end - start) * 6), GL_UNSIGNED_INT,
                        (void*)(start * 6 * sizeof(uint32_t)));
        calls++;
        start = end;
    }
    return calls;
}

// Frees meshes and textures unused for more than kEvictAfterFrames frames. Render calls it every
// 60th frame: an entry last used in frame 100 survives frame 360 (260 idle) and goes in frame 420
// (320 idle). If it is needed again, it is simply uploaded anew.
void GlRenderer::State::Evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastFrame > kEvictAfterFrames) {
            gl.DeleteVertexArrays(1, &it->second.vao);
            gl.DeleteBuffers(1, &it->second.vbo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastFrame > kEvictAfterFrames) {
            gl.DeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Gribb–Hartmann planes of the view-projection; a box is out when it lies wholly behind one.
static bool BoxVisible(const glm::vec4 planes[6], const MeshBounds& b) {
    const glm::vec3 c = b.center(), e = b.extents();
    for (int i = 0; i < 6; i++) {
        const glm::vec3 n(planes[i]);
        // How far the box reaches along the plane normal. For normal (1, 0, 0), w = 5 and centre x
        // = -7 the distance is -2: a half-width of 1 puts the box outside, one of 3 still crosses
        // the plane. The planes need no normalizing, since both sides of the test scale alike.
        const float r = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
        if (glm::dot(n, c) + planes[i].w < -r) return false;
    }
    return true;
}

void GlRenderer::Render(Scene& scene, const DrawList2D* canvasList, int width, int height) {
    // Counters are updated before the early exits, so frames also counts calls that draw nothing.
    stats.frames++;
    stats.drawCalls = stats.meshesDrawn = stats.meshesCulled = 0;
    stats.quads = canvasList ? int(canvasList->quads.size()) : 0;
    if (!s->ready) return;
    if (width <= 0 || height <= 0) {
        Log::Warning("GlRenderer: nothing drawn at a size of %dx%d", width, height);
        return;
    }
    auto& gl = s->gl;
    s->frame++;
    s->width = width;
    s->height = height;
    gl.Viewport(0, 0, width, height);
    // The clear below obeys the depth mask, so depth would keep its old values if writing were
    // off.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);

    Camera* cam = Camera::Main(scene);
    RenderSettings* rs = scene.FindSystem<RenderSettings>();
    const glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0, 0, 0, 1);
    gl.ClearColor(bg.r, bg.g, bg.b, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int calls = 0;

    if (cam) {
        // Handed to the camera before its matrices are asked for, so they can follow this frame's
        // size.
        cam->pixelWidth = width;
        cam->pixelHeight = height;
        const glm::mat4 viewProj = cam->ViewProjection();
        const glm::mat4 view = cam->ViewMatrix();
        const glm::vec3 camPos = cam->transform().position();
        const float time = float(scene.engine ? scene.engine->time.time : 0.0);
        // With the depth test off GL writes no depth either, so the sky stays behind everything
        // drawn after it.
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        if (rs) calls += s->DrawSky(*cam, *rs);

        // Each pair comes from -w <= x <= w in clip space, rewritten as w + x >= 0 and w - x >= 0,
        // and the same for y and z. glm indexes by column first, so a row has to be gathered from
        // four columns.
        glm::vec4 planes[6];
        for (int i = 0; i < 3; i++) {
            const glm::vec4 row3(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
            const glm::vec4 row(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
            planes[i * 2] = row3 + row;
            planes[i * 2 + 1] = row3 - row;
        }
        s->opaque.clear();
        s->transparent.clear();
        for (MeshRenderer* r : scene.FindComponents<MeshRenderer>()) {
            // Renderers skipped here count neither as drawn nor as culled. Dropping empty meshes
            // also keeps zero-vertex draws out of DrawItems.
            if (!r->mesh || !r->material || r->mesh->vertices.empty() || !r->isActiveAndEnabled()) continue;
            const glm::mat4 model = r->transform().LocalToWorld();
            const MeshBounds world = r->mesh->bounds.Transformed(model);
            if (!BoxVisible(planes, world)) {
                stats.meshesCulled++;
                continue;
            }
            stats.meshesDrawn++;
            // Taken at the centre of the box, one value for the whole mesh; the transparent pass
            // sorts by it.
            const float depth = (view * glm::vec4(world.center(), 1.0f)).z;
            Item item{r, r->mesh->id, r->material.get(), depth, {model, r->color}};
            (r->material->transparent ? s->transparent : s->opaque).push_back(item);
        }
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        // Our faces wind counter-clockwise seen from outside in a left-handed world: clockwise on screen.
        gl.FrontFace(GL_CW);
        gl.CullFace(GL_BACK);
        calls += s->DrawItems(s->opaque, false, viewProj, camPos, rs, time);
        gl.Enable(GL_BLEND);
        // Alpha has its own factors so that the target stays opaque: 0.5 over 1 gives 0.5 + 1 *
        // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not
        // cut holes into each other or into the sprites.
        gl.DepthMask(GL_FALSE);
        calls += s->DrawItems(s->transparent, true, viewProj, camPos, rs, time);
        gl.Disable(GL_CULL_FACE);
        calls += s->DrawSprites(scene, *cam, viewProj, rs, time);
    }

    // Set in full again, because without a camera none of the state above was touched.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (canvasList) calls += s->DrawCanvas(*canvasList);
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
    stats.drawCalls = calls;
    // Runs after all drawing, so no mesh or texture can vanish in the middle of a frame.
    if (s->frame % 60 == 0) s->Evict();
}

// Copies the last rendered size from the framebuffer bound now, four bytes per pixel, with the
// bottom row first as GL delivers it. Before any frame was drawn it empties the output, sets both
// sizes to 0 and returns false.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!s->ready || s->width <= 0 || s->height <= 0) {
        Log::Warning("GlRenderer: no frame to read yet");
        rgba.clear();
        width = height = 0;
        return false;
    }
    width = s->width;
    height = s->height;
    // GL writes straight into this memory, so it must have its full size beforehand: 2 by 2 pixels
    // take 16 bytes.
    rgba.resize(size_t(width) * size_t(height) * 4);
    s->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    s->gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return s->gl.GetError() == GL_NO_ERROR;
}

// Blocks until the GPU has carried out all commands issued so far.
void GlRenderer::Finish() {
    if (s->ready) s->gl.Finish();
}
