#pragma once

namespace engine {

// What a renderer did for one frame, for benchmarks and budget tests. A batch is one draw call;
// the break counters say why a batch ended before the frame did.
struct RenderStats {
    unsigned drawCalls = 0;
    unsigned textureBinds = 0;
    unsigned vertices = 0;
    unsigned occludedQuads = 0;  // large quads not drawn: opaque pictures drawn later cover them
    unsigned textureBreaks = 0;  // the next draw used another texture
    unsigned blendBreaks = 0;    // ... another blend mode
    unsigned clipBreaks = 0;     // a stencil or scissor began or ended
    unsigned targetBreaks = 0;   // a render target began, ended or was cleared
    // Pixel memory the renderer holds at the frame's end (textures, targets and their stencils).
    unsigned long long textureBytes = 0;

    unsigned breaks() const { return textureBreaks + blendBreaks + clipBreaks + targetBreaks; }
};

}  // namespace engine
