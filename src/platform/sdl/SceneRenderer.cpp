// Scene drawing: gathering what is shown, ordering it, and drawing each kind of display.
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RichText.h"
#include "engine/Services.h"

namespace eng::sdl {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
uint32_t Pack(SDL_Color c) {
    return Argb(c.a, c.r, c.g, c.b);
}

float Length(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Drawn items in the order the camera sees them: sorting order first, then farther objects
// (greater z) before nearer ones, then the order the scene made them in.
struct Item {
    enum Kind { Sprite, Text, Line } kind;
    const Component* component;
    int order;
    float z;
    size_t seq;
};

// Past this many frames unseen, a cached texture is let go.
constexpr uint64_t kKeepFrames = 240;
// A slanted quad whose bounding box is larger than this is drawn in bands this many rows high.
constexpr float kBandedBox = 64 * 64;
constexpr float kBandRows = 24;
// Tints kept of one baked picture, most recently drawn first.
constexpr size_t kTintsPerBake = 4;
// Past this much held in baked pictures, all not drawn in the last frame are let go.
constexpr size_t kBakedBytes = size_t{256} << 20;

}  // namespace

size_t SceneRenderer::BakeHash::operator()(const BakeKey& k) const {
    size_t h = std::hash<std::string>{}(k.name);
    for (uint64_t v : {k.revision, static_cast<uint64_t>(k.w), static_cast<uint64_t>(k.h),
                       static_cast<uint64_t>(k.flipH * 2 + k.flipV)})
        h = h * 1000003u ^ std::hash<uint64_t>{}(v);
    return h;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, bool software, FontLibrary& fonts,
                             PictureSource& pictures)
    : renderer_(renderer), software_(software), pictures_(pictures), text_(fonts) {}

SceneRenderer::Quad SceneRenderer::Corners(const Mat4& m, const View& v, float x0, float y0,
                                           float x1, float y1) const {
    Quad q;
    q.tl = v.ToPixel(m.TransformPoint({x0, y1, 0}));
    q.tr = v.ToPixel(m.TransformPoint({x1, y1, 0}));
    q.br = v.ToPixel(m.TransformPoint({x1, y0, 0}));
    q.bl = v.ToPixel(m.TransformPoint({x0, y0, 0}));
    q.axisAligned = std::abs(q.tl.y - q.tr.y) < 0.01f && std::abs(q.tl.x - q.bl.x) < 0.01f;
    return q;
}

bool SceneRenderer::Visible(const Quad& q, const View& v) const {
    const float xs[4] = {q.tl.x, q.tr.x, q.br.x, q.bl.x}, ys[4] = {q.tl.y, q.tr.y, q.br.y, q.bl.y};
    const auto [xlo, xhi] = std::minmax_element(xs, xs + 4);
    const auto [ylo, yhi] = std::minmax_element(ys, ys + 4);
    return *xhi > 0 && *yhi > 0 && *xlo < v.w && *ylo < v.h &&
           std::isfinite(*xlo + *xhi + *ylo + *yhi);
}

void SceneRenderer::DrawQuad(SDL_Texture* tex, const Quad& q, SDL_Color c, bool flipH, bool flipV) {
    const float u0 = flipH ? 1.f : 0.f, u1 = 1 - u0, v0 = flipV ? 1.f : 0.f, v1 = 1 - v0;
    const SDL_Vertex vs[4] = {
        {q.tl, c, {u0, v0}}, {q.tr, c, {u1, v0}}, {q.br, c, {u1, v1}}, {q.bl, c, {u0, v1}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const float ys[4] = {q.tl.y, q.tr.y, q.br.y, q.bl.y};
    const auto [ylo, yhi] = std::minmax_element(ys, ys + 4);
    const float width =
        std::max({q.tl.x, q.tr.x, q.br.x, q.bl.x}) - std::min({q.tl.x, q.tr.x, q.br.x, q.bl.x});
    const float box = width * (*yhi - *ylo);
    const float area =
        std::abs((q.tr.x - q.tl.x) * (q.bl.y - q.tl.y) - (q.tr.y - q.tl.y) * (q.bl.x - q.tl.x));
    if (!software_ || tex || box < 4 * area || box < kBandedBox) {
        SDL_RenderGeometry(renderer_, tex, vs, 4, kIndices, 6);
        return;
    }
    // The software rasteriser walks every pixel of a triangle's bounding box, so a long thin
    // slanted quad (a stripe across the screen) costs as much as the box around it. Cut into
    // bands of whole rows, it walks only the small box of each band. Only plain colour is cut:
    // the rasteriser snaps the cut's new corners to its grid, which moves a slanted edge's
    // stair steps by a pixel here and there, too little to see on a stripe.
    std::vector<SDL_Vertex> band, next;
    std::vector<int> idx;
    for (float top = std::floor(*ylo); top < *yhi; top += kBandRows) {
        band.assign(vs, vs + 4);
        // Keep the part of the quad on the inner side of the line y = at.
        auto clip = [&](float at, bool below) {
            next.clear();
            for (size_t i = 0; i < band.size(); ++i) {
                const SDL_Vertex& a = band[i];
                const SDL_Vertex& b = band[(i + 1) % band.size()];
                const bool ina = below ? a.position.y >= at : a.position.y <= at;
                const bool inb = below ? b.position.y >= at : b.position.y <= at;
                if (ina) next.push_back(a);
                if (ina != inb) {
                    const float t = (at - a.position.y) / (b.position.y - a.position.y);
                    SDL_Vertex m = a;
                    m.position = {a.position.x + (b.position.x - a.position.x) * t, at};
                    m.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
                    next.push_back(m);
                }
            }
            band.swap(next);
        };
        clip(top, true);
        clip(top + kBandRows, false);
        if (band.size() < 3) continue;
        idx.clear();
        for (int i = 1; i + 1 < static_cast<int>(band.size()); ++i)
            idx.insert(idx.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer_, tex, band.data(), static_cast<int>(band.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }
}

SDL_Texture* SceneRenderer::SourceTexture(const std::string& name) {
    const uint64_t revision = pictures_.Revision(name);
    auto it = sources_.find(name);
    if (it != sources_.end() && it->second.revision == revision && it->second.texture)
        return it->second.texture.get();
    const Image* img = pictures_.Get(name);
    if (!img) return nullptr;
    Source& s = sources_[name];
    s.revision = revision;
    if (!Upload(renderer_, s.texture, *img)) return nullptr;
    SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);  // tints may add alpha
    SDL_SetTextureScaleMode(s.texture.get(), SDL_ScaleModeLinear);
    return s.texture.get();
}

void SceneRenderer::DrawSprite(const SpriteRenderer& s, const View& v) {
    const Mat4 m = s.transform().WorldMatrix();
    const Quad q = Corners(m, v, -s.size.x / 2, -s.size.y / 2, s.size.x / 2, s.size.y / 2);
    if (!Visible(q, v)) return;
    const SDL_Color c = ToSdl(s.color);
    if (c.a == 0) return;
    // Which way the picture faces on screen: mirrored by flipX or by a negative scale.
    const bool flipH = s.flipX != (q.tr.x < q.tl.x), flipV = q.bl.y < q.tl.y;
    const float x0 = std::min(q.tl.x, q.tr.x), x1 = std::max(q.tl.x, q.tr.x);
    const float y0 = std::min(q.tl.y, q.bl.y), y1 = std::max(q.tl.y, q.bl.y);
    ++stats_.items;

    if (s.sprite.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (q.axisAligned) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderFillRectF(renderer_, &r);
        } else {
            DrawQuad(nullptr, q, c, false, false);
        }
        return;
    }

    // Pixel size of the picture on screen.
    const int w = static_cast<int>(std::lround(q.axisAligned ? x1 - x0 : Length(q.tl, q.tr)));
    const int h = static_cast<int>(std::lround(q.axisAligned ? y1 - y0 : Length(q.tl, q.bl)));
    if (w <= 0 || h <= 0) return;
    const bool huge = w > 4 * v.w || h > 4 * v.h;  // baking it would cost more than it saves
    if (!software_ || huge) {
        SDL_Texture* tex = SourceTexture(s.sprite);
        if (!tex) return;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (q.axisAligned) {
            const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
            const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(renderer_, tex, nullptr, &r, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        } else {
            DrawQuad(tex, q, c, s.flipX, false);
        }
        return;
    }

    const bool geometryOnly = !q.axisAligned;  // the quad's corners carry the flips
    const BakeKey key{s.sprite, pictures_.Revision(s.sprite), w,
                      h,        geometryOnly ? false : flipH, geometryOnly ? false : flipV};
    Tinted& tinted = tinted_[key];
    tinted.lastFrame = frame_;
    auto found = tinted.byTint.find(Pack(c));
    if (found == tinted.byTint.end()) {
        // A picture fading in or out is a new tint every frame: keep only the last few.
        if (tinted.byTint.size() >= kTintsPerBake) {
            tinted.byTint.erase(std::min_element(tinted.byTint.begin(), tinted.byTint.end(),
                                                 [](const auto& a, const auto& b) {
                                                     return a.second.lastFrame < b.second.lastFrame;
                                                 }));
            bakedBytes_ -= 4u * w * h;
        }
        found = tinted.byTint.emplace(Pack(c), Tinted::Texture{}).first;
        bakedBytes_ += 4u * w * h;
    }
    found->second.lastFrame = frame_;
    TexturePtr& texture = found->second.texture;
    if (!texture) {
        Scaled& scaled = scaled_[key];
        scaled.lastFrame = frame_;
        if (scaled.image.empty()) {
            const Image* src = pictures_.Get(s.sprite);
            if (!src) return;
            scaled.image = Resample(*src, w, h);
            bakedBytes_ += 4u * w * h;
            if (key.flipH) FlipHorizontal(scaled.image);
            if (key.flipV) FlipVertical(scaled.image);
        }
        Image tint = scaled.image;
        Tint(tint, c.r, c.g, c.b, c.a);
        if (!Upload(renderer_, texture, tint)) {
            tinted.byTint.erase(found);
            bakedBytes_ -= 4u * w * h;
            return;
        }
    }
    if (q.axisAligned) {
        const SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), w,
                         h};
        SDL_RenderCopy(renderer_, texture.get(), nullptr, &r);
    } else {
        DrawQuad(texture.get(), q, {255, 255, 255, 255}, s.flipX, false);
    }
}

TextLayout SceneRenderer::Layout(const TextDisplay& t, float ppu, int boxW, int boxH) {
    const std::vector<TextRun> runs =
        t.richText ? ParseRichText(t.text) : std::vector<TextRun>{TextRun{t.text}};
    const TextLook& look = t.services().textLook;
    // `scale` is the size the text is laid out at, its own size times this.
    auto at = [&](float scale, bool wrap) {
        LayoutRequest req;
        req.runs = runs;
        for (auto& run : req.runs) {
            if (run.size) *run.size *= t.sizeTagScale * scale;
            if (run.color) run.color = t.ReadableColor(*run.color);  // coloured words read too
            if (!run.font.empty()) run.font = look.FontFor(run.font);
        }
        req.font = look.FontFor(t.font);
        req.size = t.fontSize * scale;
        req.pixelsPerUnit = ppu;
        const Color shown = t.ShownColor();
        req.color = {shown.r, shown.g, shown.b, 1};
        req.align = t.align;
        req.boxWidth = boxW;
        req.wrap = wrap;
        req.ellipsis = !wrap && t.fit == TextFit::Ellipsis;
        return LayoutText(req, text_);
    };
    constexpr float kStep = 0.94f;
    // The player's larger text grows each text as far as its box has room, and never makes it
    // smaller than it is drawn at the normal size, so every screen's layout still holds.
    const float larger = std::max(1.0f, look.scale);
    if (t.fit == TextFit::Overflow || boxW <= 0 || t.fontSize <= 0) {
        for (float s = larger;; s = std::max(1.0f, s * kStep)) {
            TextLayout l = at(s, true);
            if (s <= 1 || boxW <= 0 ||
                (l.contentWidth <= boxW && (boxH <= 0 || l.contentHeight <= boxH)))
                return l;
        }
    }
    // One line as large as fits, down to the floor ...
    const float floor =
        t.minFontSize > 0 ? std::clamp(t.minFontSize / t.fontSize, 0.05f, 1.0f) : 0.6f;
    for (float s = larger;; s = std::max(floor, s * kStep)) {
        TextLayout l = at(s, false);
        const bool fits = l.contentWidth <= boxW && (boxH <= 0 || l.contentHeight <= boxH);
        if (fits || (s <= floor && t.fit == TextFit::Ellipsis)) return l;
        if (s <= floor) break;
    }
    // ... then wrapped inside the box, as large as its lines fit in the box's height.
    for (float s = larger;; s = std::max(floor, s * kStep)) {
        TextLayout l = at(s, true);
        if (boxH <= 0 || l.contentHeight <= boxH || s <= floor) return l;
    }
}

TextLayout SceneRenderer::LayoutFor(const TextDisplay& t, float ppu) {
    return Layout(t, ppu, static_cast<int>(std::lround(t.rectSize.x * ppu)),
                  static_cast<int>(std::lround(t.rectSize.y * ppu)));
}

TextSize SceneRenderer::MeasureText(const TextDisplay& t, float ppu) {
    if (ppu <= 0) return {};
    const TextLayout l = LayoutFor(t, ppu);
    return {l.contentWidth / ppu, l.contentHeight / ppu, l.lineCount};
}

void SceneRenderer::DrawText(const TextDisplay& t, const View& v) {
    if (t.text.empty()) return;
    const Mat4 m = t.transform().WorldMatrix();
    const SDL_FPoint o = v.ToPixel(m.TransformPoint({0, 0, 0}));
    const SDL_FPoint ex = v.ToPixel(m.TransformPoint({1, 0, 0}));
    const SDL_FPoint ey = v.ToPixel(m.TransformPoint({0, 1, 0}));
    const float lenX = Length(o, ex), lenY = Length(o, ey);
    if (lenY < 1e-3f || lenX < 1e-3f || !std::isfinite(lenX + lenY)) return;
    // Pixels per local unit, rounded so that float noise in the matrices does not re-lay out.
    const float ppu = std::round(lenY * 64) / 64;
    const int boxW =
        std::clamp(static_cast<int>(std::lround(t.rectSize.x * lenX)), 0, kMaxBlockPixels);
    const int boxH =
        std::clamp(static_cast<int>(std::lround(t.rectSize.y * lenY)), 0, kMaxBlockPixels);
    const SDL_Color c = ToSdl(t.ShownColor());
    if (c.a == 0) return;
    const uint32_t rgb = Argb(0, c.r, c.g, c.b);
    // Coloured words follow the plate's colour too.
    const SpriteRenderer* plate = t.OpaquePlate();
    const SDL_Color pc = plate ? ToSdl(plate->color) : SDL_Color{0, 0, 0, 0};
    const uint32_t plateRgb = plate ? Argb(255, pc.r, pc.g, pc.b) : 0;

    TextSlot& slot = texts_[&t];
    slot.lastFrame = frame_;
    if (slot.text != t.text || slot.font != t.font || slot.ppu != ppu ||
        slot.fontSize != t.fontSize || slot.boxW != boxW || slot.align != t.align ||
        slot.rgb != rgb || slot.plateRgb != plateRgb || slot.version != t.layoutVersion ||
        slot.boxH != boxH || slot.fit != t.fit || slot.minFontSize != t.minFontSize ||
        slot.lookVersion != t.services().textLook.version) {
        const auto start = std::chrono::steady_clock::now();
        const TextLayout layout = Layout(t, ppu, boxW, boxH);
        slot.block = text_.Render(layout);
        slot.originX = layout.originX;
        slot.originY = layout.originY;
        slot.contentHeight = layout.contentHeight;
        stats_.textSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++stats_.textLayouts;
        slot.text = t.text, slot.font = t.font, slot.ppu = ppu, slot.fontSize = t.fontSize;
        slot.boxW = boxW, slot.align = t.align, slot.rgb = rgb, slot.version = t.layoutVersion;
        slot.plateRgb = plateRgb;
        slot.boxH = boxH, slot.fit = t.fit, slot.minFontSize = t.minFontSize;
        slot.lookVersion = t.services().textLook.version;
        slot.texture.reset();
    }
    if (slot.block.empty()) return;
    const uint8_t alpha = software_ ? c.a : 255;
    if (!slot.texture || slot.bakedAlpha != alpha) {
        Image faded = slot.block;
        Tint(faded, 255, 255, 255, alpha);
        if (!Upload(renderer_, slot.texture, faded)) return;
        SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
        slot.bakedAlpha = alpha;
    }
    if (!software_) SDL_SetTextureAlphaMod(slot.texture.get(), c.a);

    // The lines hang from the top left of the text's box (or sit in its middle), the block's
    // margins for overhanging ink left of and above the box; one block pixel is 1/ppu units.
    const float bw = slot.block.width / ppu, bh = slot.block.height / ppu;
    const float top = t.centerVertically ? slot.contentHeight / ppu / 2 : t.rectSize.y / 2;
    const SDL_FPoint tl = v.ToPixel(
        m.TransformPoint({-t.rectSize.x / 2 - slot.originX / ppu, top + slot.originY / ppu, 0}));
    Quad q;
    q.tl = tl;
    q.tr = {tl.x + (ex.x - o.x) * bw, tl.y + (ex.y - o.y) * bw};
    q.bl = {tl.x - (ey.x - o.x) * bh, tl.y - (ey.y - o.y) * bh};
    q.br = {q.tr.x + q.bl.x - tl.x, q.tr.y + q.bl.y - tl.y};
    if (!Visible(q, v)) return;
    ++stats_.items;
    const bool upright =
        std::abs(ex.y - o.y) < 0.01f && std::abs(ey.x - o.x) < 0.01f && ex.x > o.x && ey.y < o.y;
    if (upright) {
        const SDL_Rect r{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                         slot.block.width, slot.block.height};
        SDL_RenderCopy(renderer_, slot.texture.get(), nullptr, &r);
    } else {
        DrawQuad(slot.texture.get(), q, {255, 255, 255, 255}, false, false);
    }
}

void SceneRenderer::DrawLine(const LineRenderer& l, const View& v) {
    const std::vector<LineVertex> strip = l.BuildStrip();
    if (strip.size() < 4) return;
    SDL_Texture* tex = l.material.empty() ? nullptr : SourceTexture(l.material);
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    std::vector<SDL_Vertex> vs;
    vs.reserve(strip.size());
    for (const LineVertex& p : strip)
        vs.push_back({v.ToPixel(p.position), ToSdl(p.color), {p.u, p.v}});
    std::vector<int> idx;
    idx.reserve((strip.size() / 2 - 1) * 6);
    for (int i = 0; i + 3 < static_cast<int>(vs.size()); i += 2) {
        const int a[6] = {i, i + 1, i + 2, i + 1, i + 3, i + 2};
        idx.insert(idx.end(), a, a + 6);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++stats_.items;
    SDL_RenderGeometry(renderer_, tex, vs.data(), static_cast<int>(vs.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SceneRenderer::Draw(const Scene& scene, int width, int height) {
    ++frame_;
    stats_.items = 0;
    View view;
    view.w = width, view.h = height;
    view.ox = width * 0.5f, view.oy = height * 0.5f;
    Color background = Color::Black();
    SDL_Rect bars{0, 0, width, height};  // what is drawn in: all of it, or inside the bars
    if (const Camera* cam = scene.mainCamera()) {
        const Vec3 p = cam->transform().position();
        view.cx = p.x, view.cy = p.y;
        // The camera works on the screen the engine knows; the target may be another size
        // (a screenshot), so its view rectangle is scaled to the target.
        const Vec2 screen = cam->ScreenSize();
        const Camera::PixelRect r = cam->ViewRect();
        const float sx = screen.x > 0 ? width / screen.x : 1,
                    sy = screen.y > 0 ? height / screen.y : 1;
        const float vh = r.height > 0 ? r.height * sy : static_cast<float>(height);
        view.ppu = cam->orthographicSize > 0 ? vh / (2 * cam->orthographicSize) : 1;
        view.ox = (r.x + r.width * 0.5f) * sx;
        view.oy = height - (r.y + r.height * 0.5f) * sy;
        if (cam->letterboxAspect > 0)
            bars = {static_cast<int>(std::lround(r.x * sx)),
                    static_cast<int>(std::lround(height - (r.y + r.height) * sy)),
                    static_cast<int>(std::lround(r.width * sx)),
                    static_cast<int>(std::lround(r.height * sy))};
        background = cam->background;
    } else {
        view.ppu = height / 10.0f;
    }
    const SDL_Color bg = ToSdl(background);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool clipped = bars.w != width || bars.h != height;
    if (clipped) {  // black bars, the background inside
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &bars);
        SDL_RenderSetClipRect(renderer_, &bars);
    } else {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }

    std::vector<Item> items;
    size_t seq = 0;
    for (const auto& obj : scene.objects()) {
        if (obj->isDestroyed() || !obj->activeInHierarchy()) continue;
        for (const auto& comp : obj->components()) {
            if (!comp->enabled()) continue;
            const Component* c = comp.get();
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c))
                items.push_back(
                    {Item::Sprite, c, s->sortingOrder, obj->transform().position().z, seq++});
            else if (auto* t = dynamic_cast<const TextDisplay*>(c))
                items.push_back(
                    {Item::Text, c, t->sortingOrder, obj->transform().position().z, seq++});
            else if (auto* l = dynamic_cast<const LineRenderer*>(c)) {
                float z = obj->transform().position().z;
                if (l->useWorldSpace && !l->positions.empty()) {
                    z = 0;
                    for (const Vec3& p : l->positions) z += p.z;
                    z /= static_cast<float>(l->positions.size());
                }
                items.push_back({Item::Line, c, l->sortingOrder, z, seq++});
            }
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.seq < b.seq;
    });
    for (const Item& it : items) {
        switch (it.kind) {
            case Item::Sprite:
                DrawSprite(*static_cast<const SpriteRenderer*>(it.component), view);
                break;
            case Item::Text:
                DrawText(*static_cast<const TextDisplay*>(it.component), view);
                break;
            case Item::Line:
                DrawLine(*static_cast<const LineRenderer*>(it.component), view);
                break;
        }
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    if (bakedBytes_ > kBakedBytes)  // a picture growing or shrinking leaves a bake each frame
        Evict(frame_);
    else if (frame_ % 60 == 0)
        Evict(frame_ > kKeepFrames ? frame_ - kKeepFrames : 0);
}

void SceneRenderer::Evict(uint64_t cutoff) {
    std::erase_if(scaled_, [&](const auto& e) {
        if (e.second.lastFrame >= cutoff) return false;
        bakedBytes_ -= 4u * e.first.w * e.first.h;
        return true;
    });
    std::erase_if(tinted_, [&](const auto& e) {
        if (e.second.lastFrame >= cutoff) return false;
        bakedBytes_ -= 4u * e.first.w * e.first.h * e.second.byTint.size();
        return true;
    });
    std::erase_if(texts_, [&](const auto& e) { return e.second.lastFrame < cutoff; });
}

}  // namespace eng::sdl
