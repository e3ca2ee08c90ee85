/*
 * Reads emitter settings from JSON, then simulates and draws the particles. create fills a Config
 * through parse and hands it to setConfig, which takes the texture and decides whether emission
 * starts. On each update new particles are added to particles_ and the live ones age and move;
 * visit then turns them into quads. Positions are stored in world space, so the node's transform
 * matters only at the moment of emission. active_ controls emission alone: particles already out
 * live on after it is cleared.
 */
#include "engine/nodes/ParticleSystem.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Bounds the particles alive at once: parse rejects a larger number, setConfig clamps to it.
constexpr int kParticleLimit = 10000;

// A missing key counts as success and leaves `out` untouched, which is how the defaults in Config
// survive. Only a value of the wrong type fails.
bool readNumber(const rapidjson::Value& object, const char* key, float& out, std::string& error) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsNumber()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = static_cast<float>(it->value.GetDouble());
    return true;
}

// The length must match `count` exactly. Elements are written as they are checked, so a failure
// part way leaves the earlier ones changed.
bool readArray(const rapidjson::Value& object, const char* key, float* out, unsigned count,
               std::string& error) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsArray() || it->value.Size() != count) {
        error = std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers";
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        if (!it->value[i].IsNumber()) {
            error = std::string("\"") + key + "\" must hold numbers only";
            return false;
        }
        out[i] = static_cast<float>(it->value[i].GetDouble());
    }
    return true;
}

bool readVec2(const rapidjson::Value& object, const char* key, Vec2& out, std::string& error) {
    // Starting from the current value means a missing key writes the same vector back.
    float xy[2] = {out.x, out.y};
    if (!readArray(object, key, xy, 2, error)) return false;
    out = Vec2(xy[0], xy[1]);
    return true;
}

}  // namespace

// Fills `c` in place over what it already holds. On false it may contain some of the file's
// values, so the caller must not use it as a complete configuration.
bool ParticleSystem::parse(const std::string& text, Config& c, std::string& error) {
    rapidjson::Document doc;
    JsonText::Error syntax;
    if (!JsonText::parse(text, doc, JsonText::Syntax::Strict, syntax)) {
        error = syntax.where + ": " + syntax.message;
        return false;
    }
    if (!doc.IsObject()) {
        error = "the top level must be an object";
        return false;
    }
    auto texture = doc.FindMember("texture");
    if (texture != doc.MemberEnd()) {
        if (!texture->value.IsString()) {
            error = "\"texture\" must be a string";
            return false;
        }
        c.texture = texture->value.GetString();
        std::string why;
        if (!FileUtils::isDataPath(c.texture, why)) {
            error = "\"texture\": \"" + c.texture + "\" is " + why;
            return false;
        }
    }
    // Read as a float to share readNumber, and range-checked before the cast back, since
    // converting an out-of-range float to int is undefined. A fraction is cut off: 12.7 becomes
    // 12.
    float maxParticles = static_cast<float>(c.maxParticles);
    // The chain stops at the first failure, so `error` names the first bad key in this order.
    bool ok =
        readNumber(doc, "maxParticles", maxParticles, error) &&
        readNumber(doc, "duration", c.duration, error) &&
        readNumber(doc, "emissionRate", c.emissionRate, error) && readNumber(doc, "life", c.life, error) &&
        readNumber(doc, "lifeVariance", c.lifeVariance, error) && readNumber(doc, "angle", c.angle, error) &&
        readNumber(doc, "angleVariance", c.angleVariance, error) &&
        readNumber(doc, "speed", c.speed, error) &&
        readNumber(doc, "speedVariance", c.speedVariance, error) &&
        readVec2(doc, "gravity", c.gravity, error) &&
        readVec2(doc, "positionVariance", c.positionVariance, error) &&
        readNumber(doc, "startSize", c.startSize, error) &&
        readNumber(doc, "startSizeVariance", c.startSizeVariance, error) &&
        readNumber(doc, "endSize", c.endSize, error) &&
        readNumber(doc, "endSizeVariance", c.endSizeVariance, error) &&
        readNumber(doc, "startSpin", c.startSpin, error) &&
        readNumber(doc, "startSpinVariance", c.startSpinVariance, error) &&
        readNumber(doc, "endSpin", c.endSpin, error) &&
        readNumber(doc, "endSpinVariance", c.endSpinVariance, error) &&
        readArray(doc, "startColor", c.startColor, 4, error) &&
        readArray(doc, "startColorVariance", c.startColorVariance, 4, error) &&
        readArray(doc, "endColor", c.endColor, 4, error) &&
        readArray(doc, "endColorVariance", c.endColorVariance, 4, error);
    if (!ok) return false;
    auto additive = doc.FindMember("additive");
    if (additive != doc.MemberEnd()) {
        if (!additive->value.IsBool()) {
            error = "\"additive\" must be true or false";
            return false;
        }
        c.additive = additive->value.GetBool();
    }
    // The negated form also rejects NaN, for which both comparisons are false.
    if (!(maxParticles >= 0 && maxParticles <= kParticleLimit)) {
        error = "\"maxParticles\" must lie in 0-" + std::to_string(kParticleLimit);
        return false;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    if (!(c.life > 0) || !(c.emissionRate >= 0) || !std::isfinite(c.emissionRate)) {
        error = "\"life\" must be above 0 and \"emissionRate\" not below 0";
        return false;
    }
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& filename) {
    Config config;
    std::string text, error;
    if (!FileUtils::getInstance().getContents(filename, text)) {
        error = "file not found or unreadable";
    } else if (parse(text, config, error)) {
        if (config.texture.empty()) {
            // The image beside the file, of the same name.
            std::string::size_type dot = filename.rfind('.');
            // "fx/spark.plist" gives "fx/spark.png"; a name without a dot just gets the extension
            // added.
            config.texture = (dot == std::string::npos ? filename : filename.substr(0, dot)) + ".png";
        }
        return create(config);
    }
    Log::warning("particles \"%s\": %s; emitting nothing", filename.c_str(), error.c_str());
    // parse may have stored some values before it failed. A limit of 0 keeps active_ false here
    // and also after a later resetSystem.
    config.maxParticles = 0;
    config.duration = 0;
    return create(config);
}

ParticleSystem* ParticleSystem::create(const Config& config) {
    auto* system = autoreleased(new ParticleSystem);
    system->setConfig(config);
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::setConfig(const Config& config) {
    config_ = config;
    // A Config built in code has not been through parse, so the limit is enforced again here.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, kParticleLimit);
    Texture2D* texture =
        config_.texture.empty() ? nullptr : TextureCache::getInstance().addImage(config_.texture);
    // Retaining the new texture before releasing the old one keeps it alive when both are the same
    // object.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    // Emission stops at maxParticles, so with this capacity adding a particle does not reallocate.
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
    // A duration of 0 never emits, while a negative one emits until stopSystem.
    active_ = config_.maxParticles > 0 && config_.duration != 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Ends emission only; update goes on moving the live particles until they die.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCredit_ = 0;
}

// Drops the live particles at once and restarts the emission time. random_ is not reseeded, so a
// second run continues the random sequence.
void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCredit_ = 0;
    active_ = config_.maxParticles > 0 && config_.duration != 0;
}

// With 10, a variance of 4 and a draw of 0.75 the result is 10 + 4 × 0.5 = 12. A number is drawn
// even when the variance is 0, so the sequence does not depend on which variances are set; adding
// or reordering calls in emit changes the particles that follow.
float ParticleSystem::vary(float value, float variance) {
    return value + variance * static_cast<float>(random_.uniform() * 2 - 1);
}

void ParticleSystem::emit(const AffineTransform& toWorld) {
    const Config& c = config_;
    Particle p;
    // The anchor point is the spot in local space that lies at the node's position, so particles
    // spread around it.
    Vec2 local(getAnchorPointInPoints().x + vary(0, c.positionVariance.x),
               getAnchorPointInPoints().y + vary(0, c.positionVariance.y));
    p.position = toWorld.apply(local);
    const float angle = vary(c.angle, c.angleVariance) * kPi / 180;
    const float speed = vary(c.speed, c.speedVariance);
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    // The floor of 0.01 s keeps a large variance from giving a zero or negative life, by which the
    // rates below are divided.
    p.timeLeft = std::max(vary(c.life, c.lifeVariance), 0.01f);
    p.size = std::max(vary(c.startSize, c.startSizeVariance), 0.0f);
    // Changes are stored per second: from size 16 to 4 over 2 seconds is -6.
    p.sizeDelta = (std::max(vary(c.endSize, c.endSizeVariance), 0.0f) - p.size) / p.timeLeft;
    p.spin = vary(c.startSpin, c.startSpinVariance);
    p.spinDelta = (vary(c.endSpin, c.endSpinVariance) - p.spin) / p.timeLeft;
    for (int i = 0; i < 4; ++i) {
        p.color[i] = std::clamp(vary(c.startColor[i], c.startColorVariance[i]), 0.0f, 1.0f);
        float end = std::clamp(vary(c.endColor[i], c.endColorVariance[i]), 0.0f, 1.0f);
        p.colorDelta[i] = (end - p.color[i]) / p.timeLeft;
    }
    particles_.push_back(p);
}

// Emission comes before movement, so a new particle is already advanced by a full `dt` in the call
// that created it.
void ParticleSystem::update(float dt) {
    if (active_) {
        const AffineTransform toWorld = nodeToWorldTransform();
        // The fraction of a particle is carried between updates: a rate of 20 at 1/60 s adds a
        // third each time, about one particle every three updates.
        emitCredit_ += dt * config_.emissionRate;
        while (emitCredit_ >= 1 && static_cast<int>(particles_.size()) < config_.maxParticles) {
            emit(toWorld);
            emitCredit_ -= 1;
        }
        // While the particle limit blocks emission the credit would pile up; the cap prevents a
        // burst once places come free.
        emitCredit_ = std::min(emitCredit_, 1.0f);
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. `i` stays put so that the moved particle is still updated in this pass.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity is changed first, so the position step already uses this update's gravity.
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(p.size + p.sizeDelta * dt, 0.0f);
        p.spin += p.spinDelta * dt;
        for (int k = 0; k < 4; ++k) p.color[k] = std::clamp(p.color[k] + p.colorDelta[k] * dt, 0.0f, 1.0f);
        ++i;
    }
    // Kept last, so that no member is touched after the parent has let go of the node.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

// Particles are drawn after Node::visit, hence over the children, and without parentTransform
// because their positions are already in world space.
void ParticleSystem::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    Node::visit(renderer, parentTransform);
    if (particles_.empty() || !texture_) return;
    const float opacity = getDisplayedOpacity() / 255.0f;
    vertices_.resize(particles_.size() * 4);
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        // The minus sign makes a positive spin turn clockwise. Scaling sine and cosine by half the
        // size lets the corners below be plain sums.
        const float half = p.size / 2, radians = -p.spin * kPi / 180;
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        // emit and update keep the components within 0-1, so the rounded result fits a byte. The
        // node's opacity scales alpha only.
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
        const Color4B color(byte(p.color[0]), byte(p.color[1]), byte(p.color[2]), byte(p.color[3] * opacity));
        // Corners bottom-left, bottom-right, top-right, top-left, turned by the spin.
        const Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
        for (int k = 0; k < 4; ++k)
            vertices_[i * 4 + k] = {p.position.x + corners[k].x, p.position.y + corners[k].y, us[k], vs[k],
                                    color};
    }
    renderer.drawQuads(texture_, config_.additive ? BlendMode::Additive : BlendMode::Normal, vertices_.data(),
                       particles_.size());
}

}  // namespace engine
