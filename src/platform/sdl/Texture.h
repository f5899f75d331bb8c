// Owning handles for SDL objects, so every exit path frees them.
#pragma once
#include <SDL.h>

#include <memory>

#include "platform/sdl/Image.h"

namespace eng::sdl {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Puts an image into a texture, reusing the texture when the size matches. Opaque images draw
// without blending, which the software renderer does several times faster.
inline bool Upload(SDL_Renderer* r, TexturePtr& tex, const Image& img) {
    if (img.empty()) return false;
    int w = 0, h = 0;
    if (!tex || SDL_QueryTexture(tex.get(), nullptr, nullptr, &w, &h) != 0 || w != img.width ||
        h != img.height) {
        tex.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    img.width, img.height));
        if (!tex) return false;
    }
    if (SDL_UpdateTexture(tex.get(), nullptr, img.px.data(), img.width * 4) != 0) return false;
    SDL_SetTextureBlendMode(tex.get(), IsOpaque(img) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

}  // namespace eng::sdl
