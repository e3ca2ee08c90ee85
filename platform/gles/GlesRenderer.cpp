/*
 * Draws batches of textured quads through OpenGL ES 2 in two phases. Draw, clear, clip and target
 * calls append commands and vertices to a recording; execute() then collapses quads hidden under
 * opaque ones and replays the commands into GL. The recording_ stack follows the open targets
 * while recording, and targets_ does the same during replay, so begin and end calls have to pair
 * up. Textures go up at replay, when prepare() finds their revision changed, and GlTexture objects
 * are registered in textures_ so that texture and renderer may be destroyed in either order.
 * Cached GL state, such as batchTexture_, must match what is really bound.
 */
#include "platform/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "platform/gles/GlTexture.h"

namespace engine::gles {

namespace {

// The index buffer is built for this many quads and a chunk holds no more vertices than that.
// Indices of type GLushort end at 65535, so raising this above 16384 quads would make them wrap.
constexpr std::size_t kMaxQuads = 4096;                  // 16384 vertices: 16-bit indices
constexpr std::uint32_t kChunkVertices = kMaxQuads * 4;  // one ring buffer's worth
constexpr auto kStride = static_cast<GLsizei>(sizeof(RenderVertex));
// Each nesting level of stencil clipping owns one bit of the stencil buffer, so this is also the
// deepest nesting that can clip.
constexpr unsigned kStencilBits = 8;

// Positions arrive in points: u_projection scales them by xy and shifts them by zw. Texture
// coordinates arrive in texels, so texel 64 of a 256 wide texture becomes 64 / 256 = 0.25. The
// colour is multiplied by its alpha here, as the GL_ONE source factor of the blend modes expects.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
uniform vec2 u_texelSize;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord * u_texelSize;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

// The result is premultiplied only if the texture's pixels are too; v_color already is.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Colour alone (colour layers, panels): sampling the white texture would cost as much again.
const char* const kColourFragmentShader = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// For stencils with an alpha threshold: only what is more opaque than it marks the stencil.
const char* const kClipFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// Returns 0 on failure with the log in error, cut to what fits the buffer. On success the caller
// owns the shader and has to delete it.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Acts on the texture bound at the moment. GLES2 samples textures whose sides are not powers of
// two only with clamped edges and no mipmap filter, and the default minifying filter uses mipmaps,
// so a new texture needs this before it is drawn.
void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// An empty RGBA texture with a framebuffer and a stencil buffer, cleared to transparent.
void makeTarget(int width, int height, GLuint& texture, GLuint& framebuffer, GLuint& stencil) {
    // The new texture, renderbuffer and framebuffer are left bound when this returns, so callers
    // have to bind again what they were using.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers refuse a stencil-only attachment; the target then clips nothing.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &stencil);
        stencil = 0;
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT : 0));
}

// A quad drawn texel for pixel: upright, one texel a pixel along each side (mirrored or not),
// texel corners on pixel corners. Linear filtering then reads just the nearest texel. Corners in
// the order every quad uses (bottom-left, bottom-right, top-right, top-left of the node), texture
// coordinates in texels, positions in points of a target of `sx` × `sy` pixels a point.
bool drawnTexelForPixel(const RenderVertex* q, float sx, float sy) {
    // Scaled positions carry rounding errors, so values count as equal within a thousandth of a
    // pixel or texel.
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    auto whole = [&](float a) { return same(a, std::round(a)); };
    const float x[4] = {q[0].x * sx, q[1].x * sx, q[2].x * sx, q[3].x * sx};
    const float y[4] = {q[0].y * sy, q[1].y * sy, q[2].y * sy, q[3].y * sy};
    // The node's bottom edge runs across the screen, its left edge up or down it.
    if (!same(y[0], y[1]) || !same(x[1], x[2]) || !same(y[2], y[3]) || !same(x[3], x[0])) return false;
    // The picture must not be turned inside the quad either: v stays constant along the bottom and
    // top edges, u along the two sides.
    if (!same(q[0].v, q[1].v) || !same(q[1].u, q[2].u) || !same(q[2].v, q[3].v) || !same(q[3].u, q[0].u))
        return false;
    // Example: a picture 64 texels wide drawn 32 points wide at 2 pixels a point spans 64 pixels
    // and passes, if its corner lands on a whole pixel. At 1.5 pixels a point it spans 48 and
    // stays linearly filtered.
    return same(std::abs(q[1].u - q[0].u), std::abs(x[1] - x[0])) &&
           same(std::abs(q[3].v - q[0].v), std::abs(y[3] - y[0])) && whole(x[0]) && whole(y[0]) &&
           whole(q[0].u) && whole(q[0].v);
}

// The quad's bounding box, when the quad is that box (its corners are the box's four corners).
bool uprightRect(const RenderVertex* q, Rect& out) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].x);
        maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y);
        maxY = std::max(maxY, q[i].y);
    }
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        // Exact comparison works because the limits are copies of these same coordinates. A quad
        // turned even slightly fails here, which costs an optimisation but never changes the
        // picture.
        const bool left = q[i].x == minX, right = q[i].x == maxX, low = q[i].y == minY, high = q[i].y == maxY;
        if ((!left && !right) || (!low && !high)) return false;
        // One bit for each corner of the box: 1 bottom-left, 2 bottom-right, 4 top-left, 8
        // top-right. All four together give 15. If two vertices share the bottom-right corner and
        // top-left is missing, the sum is 1 + 2 + 8 = 11 and the quad is refused.
        corners |= 1 << ((right ? 1 : 0) + (high ? 2 : 0));
    }
    // This is written before the last check, so a caller may use the rectangle only when the
    // result is true.
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return corners == 15 && maxX > minX && maxY > minY;
}

// Drawn normally with every corner opaque from an opaque picture (or none): what it covers is
// replaced, whatever was drawn there before.
bool paintsOpaque(const Texture2D* texture, BlendMode blend, const RenderVertex* q) {
    // Normal blending keeps 1 - alpha of the old pixel, so nothing of it remains at alpha 255.
    // With all four corners at 255 the interpolated alpha is 255 everywhere between them. A render
    // target is never counted as opaque.
    if (blend != BlendMode::Normal) return false;
    if (texture && (texture->isRenderTarget() || !texture->isOpaque())) return false;
    return q[0].color.a == 255 && q[1].color.a == 255 && q[2].color.a == 255 && q[3].color.a == 255;
}

// Whether the rectangles cover `rect` whole: what is left of it once each is taken away, until
// nothing is (or the pieces become too many to follow: then it counts as not covered).
bool coveredBy(const Rect& rect, const std::vector<Rect>& cover) {
    // Example: take a 10 by 10 rectangle at the origin. A cover over x 0 to 6 at full height
    // leaves one piece, x 6 to 10. A second cover over x 5 to 10 removes that piece, the list is
    // empty and the answer is true, though neither cover was enough alone.
    std::vector<Rect> left{rect}, next;
    for (const Rect& c : cover) {
        next.clear();
        for (const Rect& r : left) {
            const float x0 = std::max(r.getMinX(), c.getMinX()), x1 = std::min(r.getMaxX(), c.getMaxX());
            const float y0 = std::max(r.getMinY(), c.getMinY()), y1 = std::min(r.getMaxY(), c.getMaxY());
            // Rectangles that merely touch count as apart, so no piece of zero width or height is
            // made.
            if (x0 >= x1 || y0 >= y1) {
                next.push_back(r);
                continue;
            }
            // Up to four pieces of r outside c: below, above, then left and right between them.
            if (r.getMinY() < y0) next.emplace_back(r.getMinX(), r.getMinY(), r.size.width, y0 - r.getMinY());
            if (y1 < r.getMaxY()) next.emplace_back(r.getMinX(), y1, r.size.width, r.getMaxY() - y1);
            if (r.getMinX() < x0) next.emplace_back(r.getMinX(), y0, x0 - r.getMinX(), y1 - y0);
            if (x1 < r.getMaxX()) next.emplace_back(x1, y0, r.getMaxX() - x1, y1 - y0);
        }
        left.swap(next);
        if (left.empty()) return true;
        // One cover can split a piece into four, so the limit keeps the work bounded. Answering
        // false is harmless: the quad is simply drawn.
        if (left.size() > 256) return false;
    }
    return false;
}

// A size of zero points gives 1 instead of a division by zero. 900 pixels over 450 points give 2.
float pixelsPerPoint(int pixels, float points) {
    return points > 0 ? static_cast<float>(pixels) / points : 1;
}

// Names that are 0 are skipped and all three end up 0, so a second call does nothing.
void deleteNames(GLuint& texture, GLuint& framebuffer, GLuint& stencil) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (stencil) glDeleteRenderbuffers(1, &stencil);
    if (texture) glDeleteTextures(1, &texture);
    texture = framebuffer = stencil = 0;
}

}  // namespace

// The owner is null once the renderer has been destroyed; its destructor has then deleted the
// names already. Otherwise forget() makes GL calls, so the context must be current when a texture
// is destroyed.
GlTexture::~GlTexture() {
    if (owner) owner->forget(this);
}

GlesRenderer::GlesRenderer() {
    createObjects();
}

GlesRenderer::~GlesRenderer() {
    // This has to come before the loop: releasing a recorded texture may destroy it, and its
    // GlTexture then calls forget(), which erases from textures_.
    dropRecording();
    for (GlTexture* t : textures_) {
        deleteNames(t->texture, t->framebuffer, t->stencil);
        // Textures may outlive the renderer; without this their destructors would call into a
        // renderer that is gone.
        t->owner = nullptr;
    }
    textures_.clear();
    endCapture();
    if (plain_.id) glDeleteProgram(plain_.id);
    if (clip_.id) glDeleteProgram(clip_.id);
    if (colour_.id) glDeleteProgram(colour_.id);
    for (unsigned& buffer : ring_)
        if (buffer) glDeleteBuffers(1, &buffer);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

// On failure this leaves out.id at 0, keeps the reason in error_ and logs it. On success the new
// program stays in use.
bool GlesRenderer::buildProgram(const char* fragmentShader, Program& out) {
    out = Program();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error_);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentShader, error_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        Log::error("renderer: %s", error_.c_str());
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The locations are the same for all three programs, so the pointers set by pointAttributes()
    // stay valid when the program changes. Binding takes effect at linking and must come before
    // it.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    // GL keeps attached shaders alive until their program is deleted, so the names can go now,
    // whether linking worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {0};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error_ = std::string("program: ") + log;
        Log::error("renderer: %s", error_.c_str());
        glDeleteProgram(program);
        return false;
    }
    out.id = program;
    glUseProgram(program);
    // A uniform that a program lacks, such as u_alphaThreshold in the plain one, gets location -1,
    // and GL ignores values set there. That lets useProgram() treat the programs alike.
    out.projection = glGetUniformLocation(program, "u_projection");
    out.texelSize = glGetUniformLocation(program, "u_texelSize");
    out.threshold = glGetUniformLocation(program, "u_alphaThreshold");
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return true;
}

void GlesRenderer::createObjects() {
    error_.clear();
    current_ = nullptr;
    // Images larger than the device's textures are refused before they are decoded; atlas pages
    // are no larger either.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest > 0) Image::setMaxSide(std::min<int>(largest, Image::kDefaultMaxSide));
    maxTextureSize_ = largest > 0 ? largest : 2048;
    if (!buildProgram(kFragmentShader, plain_) || !buildProgram(kColourFragmentShader, colour_) ||
        !buildProgram(kClipFragmentShader, clip_)) {
        // Either all programs exist or none does: the build stops at the first failure, and those
        // already made are deleted again. The buffers and the white texture are then not created.
        for (Program* p : {&plain_, &colour_, &clip_})
            if (p->id) glDeleteProgram(p->id);
        plain_ = colour_ = clip_ = Program();
        return;
    }

    std::vector<GLushort> indices(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // Each quad becomes two triangles, 0 1 2 and 0 2 3, over its four vertices. Quad 1 starts
        // at vertex 4 and gets 4 5 6 and 4 6 7; the last one starts at 16380.
        GLushort base = static_cast<GLushort>(q * 4);
        GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                            base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<long>(q * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    // Nothing here binds another index buffer, so this one stays bound and drawVertices() can pass
    // a null offset into it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    // Fixed sizes, allocated once: every frame writes into one of them and nothing more is made.
    for (unsigned& buffer : ring_) {
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kChunkVertices) * kStride, nullptr,
                     GL_STREAM_DRAW);
    }
    ringNext_ = 0;
    chunkFirst_ = chunkCount_ = 0;
    // No real offset has this value, so the next pointAttributes() sets the pointers again.
    pointedOffset_ = ~0u;
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    // One white texel: multiplied by the vertex colour it gives that colour, so untextured quads
    // can also go through the clip program, which has to sample something.
    const GLubyte white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    batchTexture_ = whiteTexture_;

    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    // The cached blend mode and the GL state are set together, because setBatch() skips the GL
    // call when the mode seems unchanged.
    batchBlend_ = BlendMode::Normal;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::contextRecreated() {
    dropRecording();
    for (GlTexture* t : textures_) {
        // The names died with the old context. They are zeroed and not deleted, since the new
        // context may give the same numbers to other objects.
        t->texture = t->framebuffer = t->stencil = 0;
        // This revision makes prepare() upload the texture again when it is next drawn. Render
        // targets are made anew because their framebuffer is 0, but what was drawn in them is
        // lost.
        t->revision = ~0u;
        t->pixelsWide = t->pixelsHigh = 0;
        t->nearest = false;
    }
    plain_ = colour_ = clip_ = Program();
    ring_.fill(0);
    indexBuffer_ = whiteTexture_ = 0;
    captureFramebuffer_ = captureTexture_ = captureStencil_ = 0;
    // The capture size is kept aside while the fields are reset, so that a capture in progress can
    // be made again once the new objects exist.
    int w = captureWide_, h = captureHigh_;
    captureWide_ = captureHigh_ = 0;
    targets_.clear();
    createObjects();
    if (w > 0) beginCapture(w, h);
}

void GlesRenderer::finish() {
    execute();
    glFinish();
}

// Called from the texture's destructor. The entry must leave textures_, or later walks over the
// set would reach a dead object.
void GlesRenderer::forget(GlTexture* texture) {
    deleteNames(texture->texture, texture->framebuffer, texture->stencil);
    textures_.erase(texture);
}

// The size is read by beginFrame(), so a change shows from the next frame. A size of 0 becomes 1,
// which keeps the viewport and the scale above zero.
void GlesRenderer::setDrawableSize(int width, int height) {
    drawableWide_ = std::max(width, 1);
    drawableHigh_ = std::max(height, 1);
}

// From the next beginFrame() on, frames go into this target instead of the window's framebuffer.
// Asking again for the same size keeps the existing target and its contents.
void GlesRenderer::beginCapture(int width, int height) {
    if (width == captureWide_ && height == captureHigh_ && captureFramebuffer_) return;
    endCapture();
    captureWide_ = std::max(width, 1);
    captureHigh_ = std::max(height, 1);
    makeTarget(captureWide_, captureHigh_, captureTexture_, captureFramebuffer_, captureStencil_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);  // making the target bound its texture
}

void GlesRenderer::endCapture() {
    if (captureFramebuffer_) deleteNames(captureTexture_, captureFramebuffer_, captureStencil_);
    captureWide_ = captureHigh_ = 0;
}

bool GlesRenderer::readCapture(Image& out) {
    if (!captureFramebuffer_) return false;
    // What has been recorded so far must reach GL first, or the picture would lack it.
    execute();
    out = Image(captureWide_, captureHigh_);
    // The replay may have left another target bound, so the capture is bound for reading and the
    // innermost open target is bound again afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, captureFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, captureWide_, captureHigh_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    if (!targets_.empty())
        bindTarget(targets_.back());
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL returns the bottom row first, while the image keeps its top row first. The loop after it
    // makes every pixel opaque, because blending can leave lower alpha values in the target.
    out.flipVertically();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.pixel(x, y)[3] = 255;
    return glGetError() == GL_NO_ERROR;
}

// --- recording ---

void GlesRenderer::record(Op op, Texture2D* texture) {
    // An open batch is one that later quads could still have joined. The statistics note what
    // ended it; changes of texture or blend mode are counted in drawQuads().
    const bool batchOpen = !commands_.empty() && commands_.back().op == Op::Draw;
    if (batchOpen) {
        if (op == Op::Clear || op == Op::BeginTarget || op == Op::EndTarget)
            ++stats_.targetBreaks;
        else if (op != Op::Draw)
            ++stats_.clipBreaks;
    }
    Command command;
    command.op = op;
    command.texture = texture;
    // Stored with the command because the clip count will have moved on by the time hideOccluded()
    // reads it.
    command.unclipped = !recording_.empty() && recording_.back().clips == 0;
    // The recording holds a reference, so a texture let go by its owner before the replay still
    // exists then. dropRecording() and dropCovered() give the reference back, and any other code
    // that removes commands must do so too.
    if (texture) texture->retain();
    commands_.push_back(command);
    // What comes before a change of target or clipping is never covered by what comes after.
    if (op != Op::Draw && op != Op::Clear) coverFloor_ = commands_.size();
}

void GlesRenderer::dropRecording() {
    for (Command& command : commands_)
        if (command.texture) command.texture->release();
    commands_.clear();
    vertices_.clear();
    quadFlags_.clear();
    coverFloor_ = 0;
}

// Needs an open target, since it reads recording_.back(); drawQuads() checks that first. On a
// target of 450 by 800 points, a background from x -5 to 455 and y 0 to 800 covers it.
bool GlesRenderer::coversTarget(Texture2D* texture, BlendMode blend, const RenderVertex* quad) const {
    Rect rect;
    if (recording_.back().clips > 0 || !paintsOpaque(texture, blend, quad) || !uprightRect(quad, rect))
        return false;
    const Size& points = recording_.back().points;
    return rect.getMinX() <= 0 && rect.getMinY() <= 0 && rect.getMaxX() >= points.width &&
           rect.getMaxY() >= points.height;
}

void GlesRenderer::dropCovered() {
    if (coverFloor_ >= commands_.size()) return;
    // Vertices are appended in command order, so the lowest start among the dropped draws is where
    // the vertex list is cut. Example: the floor is 3, command 3 is a clear and command 4 a draw
    // starting at vertex 400. Three commands, 400 vertices and 100 quad flags remain.
    std::uint32_t firstVertex = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = coverFloor_; i < commands_.size(); ++i) {
        Command& command = commands_[i];
        if (command.op == Op::Draw) firstVertex = std::min(firstVertex, command.first);
        if (command.texture) command.texture->release();
    }
    commands_.resize(coverFloor_);
    vertices_.resize(firstVertex);
    quadFlags_.resize(firstVertex / 4);
}

void GlesRenderer::drawQuads(Texture2D* texture, BlendMode blend, const RenderVertex* vertices,
                             std::size_t quadCount) {
    // Outside a frame or render target there is nothing to draw into, so the call is ignored.
    if (recording_.empty() || !isReady() || quadCount == 0) return;
    // Regions draw from their page, in texels of the page; a texture without pixels draws colour.
    Texture2D* bound = texture && (texture->isRenderTarget() || texture->getPage() || texture->hasImage())
                           ? (texture->getPage() ? texture->getPage() : texture)
                           : nullptr;
    // Drawing a target into itself reads what it writes; skip it.
    if (bound && bound == recording_.back().target) return;
    // A clear picture or quad changes nothing in any blend mode (it still marks a stencil).
    const bool marking = recording_.back().marking;
    if (texture && texture->isFullyTransparent() && !marking) return;
    auto clear = [&](std::size_t quad) {
        const RenderVertex* v = vertices + quad * 4;
        return !marking && v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0 && v[3].color.a == 0;
    };
    std::size_t shown = 0;
    // Counted before anything is recorded, so that a call with nothing visible neither ends the
    // open batch nor starts an empty one.
    for (std::size_t quad = 0; quad < quadCount; ++quad) shown += !clear(quad);
    if (shown == 0) return;
    // The picture itself is tested, not the page it lies on, as other pictures on that page may be
    // transparent.
    if (quadCount == 1 && coversTarget(texture, blend, vertices)) dropCovered();

    // Looked up only now, because dropCovered() may have removed the command that was last.
    Command* last = commands_.empty() ? nullptr : &commands_.back();
    // Quads join the last command only if it draws with the same bound texture and blend mode.
    // Regions of one page share that page as their texture, so they fall into one batch.
    if (!last || last->op != Op::Draw || last->texture != bound || last->blend != blend) {
        if (last && last->op == Op::Draw)
            ++(last->texture != bound ? stats_.textureBreaks : stats_.blendBreaks);
        record(Op::Draw, bound);
        last = &commands_.back();
        last->blend = blend;
        last->first = static_cast<std::uint32_t>(vertices_.size());
    }
    const std::size_t count = shown * 4;
    const std::size_t at = vertices_.size();
    const bool unclipped = recording_.back().clips == 0;
    for (std::size_t quad = 0; quad < quadCount; ++quad) {
        if (clear(quad)) continue;
        const RenderVertex* q = vertices + quad * 4;
        vertices_.insert(vertices_.end(), q, q + 4);
        Rect rect;
        // There is one flag byte for each quad, found at its first vertex's index divided by 4.
        // Quads skipped as clear add neither vertices nor flags, which keeps the two lists in
        // step.
        std::uint8_t flags = uprightRect(q, rect) ? kUpright : 0;
        if (flags && unclipped && paintsOpaque(texture, blend, q)) flags |= kOccluder;
        quadFlags_.push_back(flags);
    }
    last->count += static_cast<std::uint32_t>(count);
    if (!bound) return;
    float left = 0, top = 0;
    if (texture->getPage()) {
        left = static_cast<float>(texture->getPageRect().x);
        top = static_cast<float>(texture->getPageRect().y);
    }
    // Coordinates come in as fractions of the picture and are stored in texels of the bound
    // texture. For a picture 64 wide at x 128 of its page, u = 0.5 becomes 128 + 0.5 * 64 = 160.
    const auto wide = static_cast<float>(texture->getPixelsWide());
    const auto high = static_cast<float>(texture->getPixelsHigh());
    for (std::size_t i = at; i < at + count; ++i) {
        vertices_[i].u = left + vertices_[i].u * wide;
        vertices_[i].v = top + vertices_[i].v * high;
    }
    const float* scale = recording_.back().pixelsPerPoint;
    // A new batch starts as exact, and an existing one keeps its earlier answer. The filter is set
    // once for a whole batch, so a single scaled or shifted quad makes all of it linear.
    bool exact = last->first == at || last->texelForPixel;
    for (std::size_t i = at; exact && i < at + count; i += 4)
        exact = drawnTexelForPixel(&vertices_[i], scale[0], scale[1]);
    last->texelForPixel = exact;
}

void GlesRenderer::fillRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) {
    RenderVertex quad[4];
    makeQuad(transform, rect, UvRect(), color, quad);
    drawQuads(nullptr, BlendMode::Normal, quad, 1);
}

void GlesRenderer::beginFrame(const Size& visibleSize) {
    // Targets drawn into before the frame were sent when they ended; one left open is dropped.
    execute();
    dropRecording();
    stats_ = RenderStats();
    const int frameWide = captureFramebuffer_ ? captureWide_ : drawableWide_;
    const int frameHigh = captureFramebuffer_ ? captureHigh_ : drawableHigh_;
    // The frame's own entry has a null target, which is how endRenderTarget() knows not to pop it.
    recording_.assign(
        1, {nullptr,
            visibleSize,
            {pixelsPerPoint(frameWide, visibleSize.width), pixelsPerPoint(frameHigh, visibleSize.height)}});
    inFrame_ = true;
    targets_.clear();
    // Replay ignores draws while targets_ is empty, so the frame's entry must be there before
    // anything is executed.
    Target frame;
    frame.framebuffer = captureFramebuffer_;
    frame.pixelsWide = captureFramebuffer_ ? captureWide_ : drawableWide_;
    frame.pixelsHigh = captureFramebuffer_ ? captureHigh_ : drawableHigh_;
    frame.points = visibleSize;
    frame.isFrame = true;
    targets_.push_back(frame);
    // Someone else may have used GL between frames: the program, the texture and the blend are
    // set again by the first draw.
    current_ = nullptr;
    batchTexture_ = 0;
    batchBlend_ = BlendMode::Normal;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bindTarget(frame);
    // bindTarget() has just switched scissoring off for the new frame, so the whole stencil buffer
    // is cleared.
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The colour clear is recorded, so that an opaque picture covering the frame replaces it.
    record(Op::Clear);
    commands_.back().values[3] = 1;
}

void GlesRenderer::endFrame() {
    execute();
    ++frames_;
    // The check runs twice in each idle period, so an unused texture goes between one and one and
    // a half periods after its last draw.
    if (frames_ % (kIdleFrames / 2) == 0) dropIdleTextures();
    lastStats_ = stats_;
    lastStats_.textureBytes = textureBytes();
    recording_.clear();
    inFrame_ = false;
    targets_.clear();
}

void GlesRenderer::beginRenderTarget(Texture2D& target) {
    if (!isReady() || !target.isRenderTarget()) return;
    // Recorded before the push, so the command still belongs to the outer target. The new entry
    // starts without clips, whatever clips are open outside.
    record(Op::BeginTarget, &target);
    const Size points = target.getContentSize();
    recording_.push_back({&target,
                          points,
                          {pixelsPerPoint(target.getPixelsWide(), points.width),
                           pixelsPerPoint(target.getPixelsHigh(), points.height)}});
}

void GlesRenderer::clearRenderTarget(float r, float g, float b, float a) {
    if (recording_.empty()) return;
    record(Op::Clear);
    // The colour is kept as given; runClear() multiplies it by its alpha.
    float* values = commands_.back().values;
    values[0] = r;
    values[1] = g;
    values[2] = b;
    values[3] = a;
}

void GlesRenderer::endRenderTarget() {
    // The frame itself is not a target that can end.
    if (recording_.empty() || !recording_.back().target) return;
    record(Op::EndTarget);
    recording_.pop_back();
    // Outside a frame no endFrame() will follow, so the work is sent as soon as the outermost
    // target ends.
    if (recording_.empty() && !inFrame_) execute();
}

void GlesRenderer::beginStencil(float alphaThreshold) {
    if (recording_.empty()) return;
    record(Op::BeginStencil);
    commands_.back().values[0] = alphaThreshold;
    // Counted while recording so that quads under a clip are not taken as covering anything. While
    // marking is set, drawQuads() also keeps fully transparent quads. The calls go in order:
    // beginStencil, the mask's quads, beginStencilContent, the clipped quads, endStencil.
    ++recording_.back().clips;
    recording_.back().marking = true;
}

void GlesRenderer::beginStencilContent(bool inverted) {
    if (recording_.empty()) return;
    record(Op::StencilContent);
    commands_.back().inverted = inverted;
    recording_.back().marking = false;
}

void GlesRenderer::endStencil() {
    if (recording_.empty()) return;
    record(Op::EndStencil);
    if (recording_.back().clips > 0) --recording_.back().clips;
    recording_.back().marking = false;
}

void GlesRenderer::pushScissor(const Rect& worldRect) {
    if (recording_.empty()) return;
    record(Op::PushScissor);
    // The rectangle stays in points here; runPushScissor() turns it into pixels and cuts it to the
    // outer one.
    float* values = commands_.back().values;
    values[0] = worldRect.origin.x;
    values[1] = worldRect.origin.y;
    values[2] = worldRect.size.width;
    values[3] = worldRect.size.height;
    ++recording_.back().clips;
}

void GlesRenderer::popScissor() {
    if (recording_.empty()) return;
    record(Op::PopScissor);
    if (recording_.back().clips > 0) --recording_.back().clips;
}

// --- execution ---

void GlesRenderer::execute() {
    if (commands_.empty()) return;
    if (isReady()) {
        // This edits the vertices, so it must finish before the first chunk is uploaded.
        hideOccluded();
        chunkCount_ = 0;  // the vertices are new: nothing of them is in a buffer yet
        for (const Command& command : commands_) run(command);
    }
    dropRecording();
}

void GlesRenderer::hideOccluded() {
    // Pictures this large are worth looking for; smaller ones cost little where they are hidden.
    const auto worthIt = [](const Rect& r) { return r.size.width * r.size.height >= 240.0f * 240.0f; };
    std::vector<Rect> occluders;
    // Goes from the last quad drawn back to the first, collecting the opaque rectangles met on the
    // way. Whatever is in the list at a quad is therefore drawn after it.
    for (std::size_t i = commands_.size(); i-- > 0;) {
        Command& command = commands_[i];
        if (command.op != Op::Draw) {
            // Target and clipping changes end what later pictures can hide.
            if (command.op != Op::Clear) occluders.clear();
            continue;
        }
        if (!command.unclipped) {
            occluders.clear();
            continue;
        }
        for (std::uint32_t q = command.count / 4; q-- > 0;) {
            const std::uint32_t first = command.first + q * 4;
            const std::uint8_t flags = quadFlags_[first / 4];
            if (!(flags & kUpright)) continue;
            // The result needs no check: the flag was set from the same test when the quad was
            // recorded.
            Rect rect;
            uprightRect(&vertices_[first], rect);
            if (!occluders.empty() && worthIt(rect) && coveredBy(rect, occluders)) {
                // Fully under opaque pictures drawn after it: it draws nothing (four corners at one point).
                for (std::uint32_t v = first + 1; v < first + 4; ++v) vertices_[v] = vertices_[first];
                // Counted in vertices, so that run() can skip a batch whose quads are all hidden.
                // The vertices stay in the list, because the later batches refer to theirs by
                // position.
                command.hidden += 4;
                ++stats_.occludedQuads;
                continue;
            }
            // Small pictures are collected too, since several side by side can cover a large one.
            if (flags & kOccluder) occluders.push_back(rect);
        }
    }
}

void GlesRenderer::run(const Command& command) {
    switch (command.op) {
        case Op::Clear:
            runClear(command.values);
            break;
        case Op::Draw: {
            if (targets_.empty() || command.hidden == command.count) break;
            GlTexture* gl = nullptr;
            // This comes before setBatch() because it may upload the texture, which binds others
            // on the way and then restores batchTexture_.
            const unsigned name = textureName(command.texture, texelSize_, &gl);
            setBatch(name, command.blend);
            // Filter settings belong to the texture bound now, which setBatch() has made this one.
            // Comparing the names leaves out the white texture that stands in for one without
            // pixels.
            if (gl && gl->texture == name && gl->nearest != command.texelForPixel) {
                const GLint filter = command.texelForPixel ? GL_NEAREST : GL_LINEAR;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                gl->nearest = command.texelForPixel;
            }
            // The choice of program depends on batchTexture_, so it follows setBatch().
            useProgram();
            drawVertices(command.first, command.count);
            break;
        }
        case Op::BeginTarget:
            runBeginTarget(*command.texture);
            break;
        case Op::EndTarget:
            runEndTarget();
            break;
        case Op::BeginStencil:
            runBeginStencil(command.values[0]);
            break;
        case Op::StencilContent:
            runStencilContent(command.inverted);
            break;
        case Op::EndStencil:
            runEndStencil();
            break;
        case Op::PushScissor:
            runPushScissor(Rect(command.values[0], command.values[1], command.values[2], command.values[3]));
            break;
        case Op::PopScissor:
            runPopScissor();
            break;
    }
}

// --- textures ---

GlTexture* GlesRenderer::prepare(Texture2D& texture) {
    // The cast gives null when the texture has no backend data or data of another type; either way
    // fresh data is made. The texture owns it, while textures_ holds plain pointers.
    auto* gl = dynamic_cast<GlTexture*>(texture.getBackendData());
    if (!gl || gl->owner != this) {
        auto fresh = std::make_unique<GlTexture>(this);
        gl = fresh.get();
        texture.setBackendData(std::move(fresh));  // drops the other renderer's names
        textures_.insert(gl);
        gl->revision = ~0u;
    }
    if (texture.isRenderTarget()) {
        if (!gl->framebuffer) {
            // This can run while another target is being drawn, so its framebuffer is remembered
            // and bound again below.
            GLint previous = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            makeTarget(texture.getPixelsWide(), texture.getPixelsHigh(), gl->texture, gl->framebuffer,
                       gl->stencil);
            gl->pixelsWide = texture.getPixelsWide();
            gl->pixelsHigh = texture.getPixelsHigh();
            gl->nearest = false;
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            // Making the target bound its texture: the batch's texture must be bound again.
            glBindTexture(GL_TEXTURE_2D, batchTexture_);
            // Making the target changed the scissor and stencil settings, so those of the open
            // target are put back.
            if (!targets_.empty()) applyClipState(targets_.back());
        }
        return gl;
    }
    if (gl->revision != texture.getRevision()) {
        const int wide = texture.getPixelsWide(), high = texture.getPixelsHigh();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A partial upload needs a GL texture of the same size and a list of the writes made since
        // the uploaded revision. Otherwise the whole image goes up.
        if (gl->texture && gl->pixelsWide == wide && gl->pixelsHigh == high &&
            texture.writesSince(gl->revision, writes_)) {
            // Images packed into a page since it was uploaded: only they go up.
            glBindTexture(GL_TEXTURE_2D, gl->texture);
            for (const Texture2D::PixelWrite* write : writes_) {
                const PixelRect& r = write->rect;
                // A write either carries its own pixels or points into the texture's. In the
                // second case, a rectangle at y 10 with height 20 in a page 1024 wide sends rows
                // 10 to 29, starting at byte 10 * 1024 * 4 = 40960.
                if (!write->pixels.empty()) {
                    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                    write->pixels.data());
                } else {
                    // Written into the pixels held: their whole rows go up (GLES2 has no row length).
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, r.y, wide, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                    texture.getPixels().data() + static_cast<std::size_t>(r.y) * wide * 4);
                }
            }
        } else {
            const std::vector<std::uint8_t>& pixels = texture.getPixels();
            if (pixels.empty()) return gl;  // an image that cannot be decoded: drawn as colour
            if (!gl->texture) glGenTextures(1, &gl->texture);
            glBindTexture(GL_TEXTURE_2D, gl->texture);
            setTextureParameters();
            gl->nearest = false;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            gl->pixelsWide = wide;
            gl->pixelsHigh = high;
            // Remembered for dropIdleTextures(), which may delete only what can be decoded again.
            gl->decodable = texture.keepsEncodedImage();
        }
        gl->revision = texture.getRevision();
        // The upload bound its own texture, and setBatch() relies on batchTexture_ being the one
        // bound.
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        // GL holds them now; pixels that can be made again (from their file) may go.
        texture.releaseDecodedPixels();
    }
    return gl;
}

// A null texture, or one without pixels in GL, gives the white texture and a texel size of 1. The
// owner's data goes to out in the second case but stays untouched for a null texture.
unsigned GlesRenderer::textureName(Texture2D* texture, float texelSize[2], GlTexture** out) {
    texelSize[0] = texelSize[1] = 1;
    if (!texture) return whiteTexture_;
    GlTexture* gl = prepare(*texture);
    gl->lastDrawn = frames_;
    if (out) *out = gl;
    if (!gl->texture || gl->pixelsWide <= 0 || gl->pixelsHigh <= 0) return whiteTexture_;
    texelSize[0] = 1.0f / static_cast<float>(gl->pixelsWide);
    texelSize[1] = 1.0f / static_cast<float>(gl->pixelsHigh);
    return gl->texture;
}

void GlesRenderer::dropIdleTextures() {
    for (GlTexture* t : textures_) {
        // Render targets stay, because their contents exist nowhere else, and so do textures that
        // keep no encoded file.
        if (!t->texture || t->framebuffer || !t->decodable || frames_ - t->lastDrawn < kIdleFrames) continue;
        // GL unbinds a texture when it is deleted, so the cached name must go too. Otherwise a new
        // texture given the same number would seem to be bound already.
        if (batchTexture_ == t->texture) batchTexture_ = 0;
        glDeleteTextures(1, &t->texture);
        t->texture = 0;
        t->revision = ~0u;
        t->pixelsWide = t->pixelsHigh = 0;
        t->nearest = false;
    }
}

unsigned long long GlesRenderer::textureBytes() const {
    unsigned long long bytes = 0;
    // Widened before multiplying, so that large sizes do not overflow an int. Counted at 4 bytes a
    // pixel, plus 1 with a stencil buffer: 450 by 800 with stencil gives 1,800,000.
    const auto pixels = [](int wide, int high) { return static_cast<unsigned long long>(wide) * high; };
    for (const GlTexture* t : textures_)
        if (t->texture) bytes += pixels(t->pixelsWide, t->pixelsHigh) * (t->stencil ? 5 : 4);
    if (captureFramebuffer_) bytes += pixels(captureWide_, captureHigh_) * (captureStencil_ ? 5 : 4);
    return bytes;
}

// --- batches ---

void GlesRenderer::setBatch(unsigned texture, BlendMode blend) {
    if (texture != batchTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        batchTexture_ = texture;
        ++stats_.textureBinds;
    }
    // Sources are premultiplied. Normal adds the source to 1 - alpha of the target, Additive adds
    // it to the whole target, and Erase adds nothing: a source alpha of 0.25 leaves 0.75 of what
    // was there.
    if (blend != batchBlend_) {
        switch (blend) {
            case BlendMode::Normal:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glBlendFunc(GL_ONE, GL_ONE);
                break;
            case BlendMode::Erase:
                glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
                break;
        }
        batchBlend_ = blend;
    }
}

void GlesRenderer::useProgram() {
    // Untextured batches keep the white texture bound, so the clip program may sample it.
    Program& p = threshold_ >= 0 ? clip_ : batchTexture_ == whiteTexture_ ? colour_ : plain_;
    if (&p != current_) {
        glUseProgram(p.id);
        current_ = &p;
    }
    // Uniform values belong to a program and survive switching away from it. Each program
    // therefore remembers what it was last given, and only differences are sent.
    if (!std::equal(projection_, projection_ + 4, p.appliedProjection)) {
        glUniform4f(p.projection, projection_[0], projection_[1], projection_[2], projection_[3]);
        std::copy(projection_, projection_ + 4, p.appliedProjection);
    }
    if (!std::equal(texelSize_, texelSize_ + 2, p.appliedTexelSize)) {
        glUniform2f(p.texelSize, texelSize_[0], texelSize_[1]);
        std::copy(texelSize_, texelSize_ + 2, p.appliedTexelSize);
    }
    if (&p == &clip_ && p.appliedThreshold != threshold_) {
        glUniform1f(p.threshold, threshold_);
        p.appliedThreshold = threshold_;
    }
}

void GlesRenderer::uploadChunk(std::uint32_t first) {
    chunkFirst_ = first;
    chunkCount_ =
        std::min<std::uint32_t>(kChunkVertices, static_cast<std::uint32_t>(vertices_.size()) - first);
    // Taking the buffers in turn avoids writing into one that the GPU may still be reading for an
    // earlier draw.
    glBindBuffer(GL_ARRAY_BUFFER, ring_[ringNext_]);
    ringNext_ = (ringNext_ + 1) % kRing;
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(chunkCount_) * kStride,
                    vertices_.data() + first);
    // Attribute pointers refer to the buffer bound when they were set, so after changing buffers
    // they must be set again even at the same offset.
    pointedOffset_ = ~0u;
}

void GlesRenderer::pointAttributes(std::uint32_t vertexOffset) {
    if (vertexOffset == pointedOffset_) return;
    // The indices start at 0 for every draw, so a batch further into the buffer is reached by
    // moving the attribute pointers. Colour bytes are normalised from 0 to 255 into 0 to 1.
    const auto base = static_cast<std::uintptr_t>(vertexOffset) * kStride;
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(base + offsetof(RenderVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<void*>(base + offsetof(RenderVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<void*>(base + offsetof(RenderVertex, color)));
    pointedOffset_ = vertexOffset;
}

void GlesRenderer::drawVertices(std::uint32_t first, std::uint32_t count) {
    while (count > 0) {
        if (chunkCount_ == 0 || first < chunkFirst_ || first >= chunkFirst_ + chunkCount_) uploadChunk(first);
        // A batch may run past the end of the chunk. With a chunk of 16384 vertices from 0, a
        // batch of 1000 from 16000 draws 384 first (576 indices), then uploads from 16384 and
        // draws the other 616.
        const std::uint32_t here = std::min(count, chunkFirst_ + chunkCount_ - first);
        pointAttributes(first - chunkFirst_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(here / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
        stats_.vertices += here;
        first += here;
        count -= here;
    }
}

// --- targets and clipping ---

void GlesRenderer::bindTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.pixelsWide, target.pixelsHigh);
    // Applied to the program of the next draw.
    if (target.points.width > 0 && target.points.height > 0) {
        // The target's width in points spans the 2 units of clip space: at 450 points, each is 2 /
        // 450. A target of no size leaves the previous scale.
        projection_[0] = 2 / target.points.width;
        projection_[1] = 2 / target.points.height;
    }
    // Scissors and stencil levels belong to each target, so changing target has to change them as
    // well.
    applyClipState(target);
}

void GlesRenderer::applyClipState(const Target& target) {
    if (target.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        const ScissorBox& box = target.scissors.back();
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.w, box.h);
    }
    if (target.stencilBits.empty()) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        threshold_ = -1;
        return;
    }
    glEnable(GL_STENCIL_TEST);
    if (target.writingStencil) {
        unsigned bit = target.stencilBits.back();
        // The mask holds just the outer levels' bits here, so the test ignores the new bit and
        // passes where the outer clips allow drawing. GL_REPLACE then writes the reference value,
        // and the write mask lets only the new bit through. Colour is off: the mask's shape is not
        // seen.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(target.stencilRef | bit), target.stencilMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(bit);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    } else {
        // Content passes where every masked bit equals the reference. With an ordinary outer level
        // (bit 1) and an inverted inner one (bit 2) the mask is 3 and the reference 1, so the
        // inner bit has to be 0.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(target.stencilRef), target.stencilMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilMask(0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        threshold_ = -1;
    }
}

void GlesRenderer::runBeginTarget(Texture2D& target) {
    GlTexture* gl = prepare(target);
    Target t;
    t.framebuffer = gl->framebuffer;
    t.pixelsWide = target.getPixelsWide();
    t.pixelsHigh = target.getPixelsHigh();
    t.points = target.getContentSize();
    targets_.push_back(t);
    bindTarget(t);
}

void GlesRenderer::runClear(const float rgba[4]) {
    if (targets_.empty()) return;
    // glClear obeys the scissor box and the colour mask, so both are lifted to clear the whole
    // target and applied again afterwards.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Targets hold premultiplied colour, so the clear colour is multiplied as well.
    glClearColor(rgba[0] * rgba[3], rgba[1] * rgba[3], rgba[2] * rgba[3], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClipState(targets_.back());
}

void GlesRenderer::runEndTarget() {
    // The frame's entry stays until endFrame() clears the list.
    if (targets_.empty() || targets_.back().isFrame) return;
    targets_.pop_back();
    if (!targets_.empty()) {
        bindTarget(targets_.back());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlesRenderer::runBeginStencil(float alphaThreshold) {
    if (targets_.empty()) return;
    Target& t = targets_.back();
    if (t.stencilBits.size() >= kStencilBits || t.writingStencil) {
        // A level that cannot clip is counted, so that its end is matched with it and does not
        // close an outer level that does. A mask begun while another is still being marked is
        // treated the same way.
        ++t.stencilOverflow;
        if (!warnedOverflow_) {
            warnedOverflow_ = true;
            Log::warning("renderer: clipping nested deeper than %u levels is not clipped", kStencilBits);
        }
        return;
    }
    // The depth picks the bit: the first level gets 1, the eighth 128.
    unsigned bit = 1u << t.stencilBits.size();
    t.stencilBits.push_back(bit);
    t.writingStencil = true;
    // Clear this level's bit, then mark it where the stencil draws (and the outer levels pass).
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    applyClipState(t);
    // Below 1, the clip program discards what is not more opaque: at 0.5, a pixel of alpha 0.3
    // leaves no mark. From 1 up there is no alpha test, and the quads mark their whole area.
    threshold_ = alphaThreshold < 1 ? alphaThreshold : -1;
}

void GlesRenderer::runStencilContent(bool inverted) {
    if (targets_.empty()) return;
    Target& t = targets_.back();
    if (t.stencilOverflow > 0 || !t.writingStencil) return;
    unsigned bit = t.stencilBits.back();
    t.writingStencil = false;
    // An inverted level adds its bit to the mask but not to the reference, so content shows where
    // the bit was left at 0.
    if (!inverted) t.stencilRef |= bit;
    t.stencilMask |= bit;
    applyClipState(t);
}

void GlesRenderer::runEndStencil() {
    if (targets_.empty()) return;
    Target& t = targets_.back();
    // The levels beyond the limit are the innermost, so they end first.
    if (t.stencilOverflow > 0) {
        --t.stencilOverflow;
        return;
    }
    if (t.stencilBits.empty()) return;
    unsigned bit = t.stencilBits.back();
    t.stencilBits.pop_back();
    t.writingStencil = false;
    // With the bit gone from reference and mask, only the outer levels are tested. Marks left in
    // the buffer do no harm, as the next level to use this bit clears it.
    t.stencilRef &= ~bit;
    t.stencilMask &= ~bit;
    applyClipState(t);
}

void GlesRenderer::runPushScissor(const Rect& worldRect) {
    if (targets_.empty()) return;
    Target& t = targets_.back();
    float sx = t.points.width > 0 ? static_cast<float>(t.pixelsWide) / t.points.width : 1;
    float sy = t.points.height > 0 ? static_cast<float>(t.pixelsHigh) / t.points.height : 1;
    // Edges are rounded outwards, so partly covered pixels stay visible. At 1.5 pixels a point, x
    // from 1 to 5 is 1.5 to 7.5 in pixels and becomes 1 to 8.
    int x0 = static_cast<int>(std::floor(worldRect.getMinX() * sx));
    int y0 = static_cast<int>(std::floor(worldRect.getMinY() * sy));
    int x1 = static_cast<int>(std::ceil(worldRect.getMaxX() * sx));
    int y1 = static_cast<int>(std::ceil(worldRect.getMaxY() * sy));
    // Only the innermost box is applied to GL, so it is cut to the outer one here; a nested clip
    // can never show more than its parent.
    if (!t.scissors.empty()) {
        const ScissorBox& outer = t.scissors.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // Boxes that do not overlap would give a negative size, which glScissor rejects as an error. A
    // size of 0 clips everything away.
    t.scissors.push_back({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    applyClipState(t);
}

void GlesRenderer::runPopScissor() {
    if (targets_.empty() || targets_.back().scissors.empty()) return;
    // The box below was already cut to its own outer boxes when pushed, so it can be applied as it
    // is.
    targets_.back().scissors.pop_back();
    applyClipState(targets_.back());
}

}  // namespace engine::gles
