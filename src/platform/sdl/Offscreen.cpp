// The software renderer on a surface in memory.
#include "platform/sdl/Offscreen.h"

#include <cstring>

#include "platform/sdl/PostLayer.h"

namespace eng::sdl {

// Draws a scene into a surface in memory and hands the pixels back as an image. Create builds the
// parts in order of need: fonts, surface, the SDL renderer on that surface, then the picture
// source and scene renderer that use them. Draw renders and then applies the post effects in
// place, so Snapshot copies whatever the last Draw left.
std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height,
                                                             std::string& error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "A screenshot needs a size between 1x1 and 16384x16384 pixels";
        return nullptr;
    }
    // Owned from the start, so an early return destroys the half-built object; the destructor
    // allows for a null renderer.
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    if (!r->fonts_.Load(error)) return nullptr;
    r->width_ = width, r->height_ = height;
    r->surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!r->surface_) {
        error = std::string("No memory for a frame: ") + SDL_GetError();
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_.get());
    if (!r->renderer_) {
        error = std::string("The software renderer would not start: ") + SDL_GetError();
        return nullptr;
    }
    r->pictures_ = std::make_unique<PictureSource>(r->fonts_);
    r->scene_ = std::make_unique<SceneRenderer>(r->renderer_, true, r->fonts_, *r->pictures_);
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    scene_.reset();  // its textures belong to the renderer
    // The surface it draws on is a member, freed only after this body ends.
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void OffscreenRenderer::Draw(const Scene& scene, const PostProcess& post) {
    scene_->Draw(scene, width_, height_);
    // SDL may batch drawing commands; the post pass edits the pixels directly and needs them drawn
    // first.
    SDL_RenderFlush(renderer_);
    SDL_Surface* s = surface_.get();
    SDL_LockSurface(s);
    // SDL's pitch is in bytes, the post pass counts 32-bit pixels.
    ApplyPostProcess(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, post);
    SDL_UnlockSurface(s);
}

Image OffscreenRenderer::Snapshot() const {
    SDL_Surface* s = surface_.get();
    Image img(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row because the surface's pitch may be wider than its pixels.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.px[static_cast<size_t>(y) * s->w],
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    for (uint32_t& p : img.px) p |= 0xFF000000u;  // a frame is opaque
    return img;
}

Image OffscreenRenderer::Render(const Scene& scene, const PostProcess& post) {
    Draw(scene, post);
    return Snapshot();
}

}  // namespace eng::sdl
