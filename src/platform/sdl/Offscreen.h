// Frames of a scene drawn into memory through SDL's software renderer: no window and no X
// server, for screenshots, golden images and the frame benchmark.
#pragma once
#include <memory>
#include <string>

#include "engine/PostProcess.h"
#include "engine/Scene.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Image.h"
#include "platform/sdl/PictureSource.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Texture.h"

namespace eng::sdl {

class OffscreenRenderer {
  public:
    // Null with a one-line reason when the fonts are missing or the renderer will not start.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error);
    ~OffscreenRenderer();

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws the scene (and the layer over it) and returns the frame.
    Image Render(const Scene& scene, const PostProcess& post);
    // Draws without copying the frame out, as a window would each frame.
    void Draw(const Scene& scene, const PostProcess& post);
    Image Snapshot() const;
    SceneRenderer& sceneRenderer() { return *scene_; }
    FontLibrary& fonts() { return fonts_; }

  private:
    OffscreenRenderer() = default;

    int width_ = 0, height_ = 0;
    FontLibrary fonts_;
    std::unique_ptr<PictureSource> pictures_;
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace eng::sdl
