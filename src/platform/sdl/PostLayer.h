// The full-screen post-processing layer drawn over a finished frame: exposure, saturation and
// vignette. On pixels in memory (the software renderer, screenshots) it is exact; on an
// accelerated renderer it is built from blend passes.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/PostProcess.h"
#include "platform/sdl/Texture.h"

namespace eng::sdl {

// Applies the layer to ARGB8888 pixels in place (pitch in pixels). Does nothing when neutral.
void ApplyPostProcess(uint32_t* pixels, int width, int height, int pitch, const PostProcess& post);

// The layer on an accelerated renderer. The frame is drawn into a target texture, then copied
// to the screen: exposure as additive copies of the frame (exact up to 8-bit steps), the
// vignette as a soft overlay picture drawn at a quarter of the screen's resolution and
// stretched. Saturation cannot mix channels with blend modes: small changes (the game's own
// looks stay within 15 %) are left out, larger ones read the frame back and run the exact pass.
class GpuPostLayer {
  public:
    explicit GpuPostLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Copies `frame` to the current render target (the window) with the layer applied.
    void Present(SDL_Texture* frame, int width, int height, const PostProcess& post);

  private:
    void UpdateVignette(int width, int height, const PostProcess& post);

    SDL_Renderer* renderer_;
    TexturePtr vignette_;
    TexturePtr readBack_;
    int vigW_ = 0, vigH_ = 0;
    float vigIntensity_ = -1, vigSmooth_ = -1;
    float vigAspect_ = 0;
    SDL_Color vigColor_{};
};

}  // namespace eng::sdl
