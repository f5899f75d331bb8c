// Icons drawn from shapes in a unit square, four by four samples a pixel for soft edges.
#include "endings/SummaryIcons.h"

#include <cmath>
#include <functional>

#include "engine/Pictures.h"

namespace {

using Shape = std::function<bool(float x, float y)>;  // x right, y down, both 0..1

constexpr int kSize = 64;

void Register(const std::string& name, Shape inside) {
    eng::Pictures().Register(name, kSize, kSize, [inside](eng::PictureImage& img) {
        for (int py = 0; py < img.height; ++py)
            for (int px = 0; px < img.width; ++px) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside((px + (sx + 0.5f) / 4) / img.width,
                                       (py + (sy + 0.5f) / 4) / img.height);
                img.Set(px, py, {1, 1, 1, hits / 16.0f});
            }
    });
}

// Inside the triangle abc (either winding).
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [&](float px, float py, float qx, float qy) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    const float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// A ring open at the upper right, with an arrow head at the gap: "once more".
bool Again(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.52f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(-dy, dx);  // counter-clockwise from the right, y up
    const bool ring = r > 0.26f && r < 0.38f && !(angle > 0.1f && angle < 1.25f);
    return ring || InTriangle(x, y, 0.58f, 0.02f, 0.58f, 0.40f, 0.84f, 0.21f);
}

// Two triangles pointing back: to the checkpoint.
bool Rewind(float x, float y) {
    return InTriangle(x, y, 0.50f, 0.22f, 0.50f, 0.78f, 0.14f, 0.50f) ||
           InTriangle(x, y, 0.86f, 0.22f, 0.86f, 0.78f, 0.50f, 0.50f);
}

// An open book: the story once more.
bool Book(float x, float y) {
    const bool leftPage = InTriangle(x, y, 0.08f, 0.24f, 0.47f, 0.32f, 0.47f, 0.84f) ||
                          InTriangle(x, y, 0.08f, 0.24f, 0.08f, 0.76f, 0.47f, 0.84f);
    const bool rightPage = InTriangle(x, y, 0.92f, 0.24f, 0.53f, 0.32f, 0.53f, 0.84f) ||
                           InTriangle(x, y, 0.92f, 0.24f, 0.92f, 0.76f, 0.53f, 0.84f);
    return leftPage || rightPage;
}

// A house with a door.
bool Home(float x, float y) {
    const bool roof = InTriangle(x, y, 0.5f, 0.08f, 0.06f, 0.48f, 0.94f, 0.48f);
    const bool walls = InBox(x, y, 0.18f, 0.46f, 0.82f, 0.9f);
    const bool door = InBox(x, y, 0.42f, 0.62f, 0.58f, 0.9f);
    return (roof || walls) && !door;
}

}  // namespace

const SummaryIconNames& SummaryIcons() {
    static const SummaryIconNames names = [] {
        SummaryIconNames n{"summary-again", "summary-checkpoint", "summary-replay", "summary-home"};
        Register(n.playAgain, Again);
        Register(n.checkpoint, Rewind);
        Register(n.replay, Book);
        Register(n.home, Home);
        return n;
    }();
    return names;
}
