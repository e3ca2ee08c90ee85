#pragma once

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A small particle emitter described by a JSON file (format in docs/formats/particles.md, kept
// under the file names the game uses, ".plist" included). Particles are textured quads that move,
// fall, grow or shrink and change colour over their life. They are emitted at the node's position
// and, once out, move in world space (the emitter may move away from them). It runs on the frame's
// update with a random source of its own, so it is deterministic and leaves the game's randomness
// alone. A file that cannot be read or parsed gives an emitter that emits nothing (logged).
class ParticleSystem : public Node {
public:
    struct Config {
        std::string texture;
        int maxParticles = 50;
        float duration = -1;  // seconds of emission; below 0 forever
        float emissionRate = 20;
        float life = 1, lifeVariance = 0;
        float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
        float speed = 50, speedVariance = 0;
        Vec2 gravity;
        Vec2 positionVariance;
        float startSize = 16, startSizeVariance = 0;
        float endSize = 16, endSizeVariance = 0;
        float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees
        float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
        float endColor[4] = {1, 1, 1, 0}, endColorVariance[4] = {0, 0, 0, 0};
        bool additive = false;
    };

    static ParticleSystem* create(const std::string& filename);
    static ParticleSystem* create(const Config& config);
    // Parses a file's text; false with the reason in `error`.
    static bool parse(const std::string& text, Config& config, std::string& error);

    // When set, the emitter removes itself once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();
    std::size_t getParticleCount() const { return particles_.size(); }
    const Config& getConfig() const { return config_; }
    Texture2D* getTexture() const { return texture_; }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ParticleSystem() = default;
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float size, sizeDelta;
        float spin, spinDelta;
        float color[4], colorDelta[4];
        float timeLeft;
    };

    void setConfig(const Config& config);
    void emit(const AffineTransform& toWorld);
    float vary(float value, float variance);

    Config config_;
    Texture2D* texture_ = nullptr;
    std::vector<Particle> particles_;
    std::vector<RenderVertex> vertices_;
    Random random_{0x5eed};
    float elapsed_ = 0;
    float emitCredit_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
