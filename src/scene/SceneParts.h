// The small builders the screens share: objects, pictures, text.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Pictures.h"
#include "engine/Scene.h"

namespace parts {

inline constexpr eng::Color kInk{0.1215686f, 0.1215686f, 0.1215686f, 1};
inline constexpr eng::Color kRed{0.6705883f, 0.2313726f, 0.2313726f, 1};
inline constexpr eng::Color kPaper{0.98f, 0.96f, 0.91f, 1};
inline constexpr eng::Color kMustard{0.97f, 0.78f, 0.33f, 1};
inline constexpr eng::Color kSoftInk{0.36f, 0.34f, 0.32f, 1};
inline constexpr eng::Color kShadow{0, 0, 0, 0.28f};

// The collection screens' frame, which the menu screens build and place: the Back button's
// plate and how far it stands inside the window's edges (the readout's card keeps as much from
// each side on an upright phone), and the readout card's width: down the right edge of a wide
// window or a tablet, and the short card of an upright phone, which is scaled up from these
// measures to span the window.
inline constexpr eng::Vec2 kBackButtonSize{2.6f, 0.8f};
inline constexpr float kBackButtonMargin = 0.25f;
inline constexpr float kReadoutCardWidth = 3.8f, kUprightReadoutCardWidth = 5.6f;
inline constexpr float kUprightReadoutCardHeight = 3.0f;

// A rounded plate drawn at the aspect it is shown at (the same picture the menus draw).
inline std::string Plate(eng::Vec2 size) {
    const int w = std::max(8, static_cast<int>(std::lround(size.x * 64)));
    const int h = std::max(8, static_cast<int>(std::lround(size.y * 64)));
    std::string name = "plate:" + std::to_string(w) + "x" + std::to_string(h);
    if (!eng::Pictures().Has(name))
        eng::Pictures().Register(name, w, h, [w, h](eng::PictureImage& img) {
            const float r = std::min(std::min(w, h) * 0.32f, 22.0f), cx = w / 2.0f, cy = h / 2.0f;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float qx = std::max(std::abs(x + 0.5f - cx) - (cx - r), 0.0f);
                    const float qy = std::max(std::abs(y + 0.5f - cy) - (cy - r), 0.0f);
                    img.Set(x, y, {1, 1, 1, eng::Clamp01(r + 0.5f - std::hypot(qx, qy))});
                }
        });
    return name;
}

inline eng::GameObject& Child(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
                              eng::Vec3 at) {
    eng::GameObject& o = scene.CreateObject(name, parent);
    o.transform().localPosition = at;
    return o;
}

inline eng::GameObject& Child(eng::Scene& scene, eng::GameObject& parent, const std::string& name,
                              eng::Vec3 at) {
    return Child(scene, &parent, name, at);
}

inline eng::SpriteRenderer& Sprite(eng::Scene& scene, eng::GameObject& parent,
                                   const std::string& name, eng::Vec3 at,
                                   const std::string& picture, eng::Vec2 size, eng::Color color,
                                   int order) {
    auto& s = Child(scene, &parent, name, at).AddComponent<eng::SpriteRenderer>();
    s.sprite = picture;
    s.size = size;
    s.color = color;
    s.sortingOrder = order;
    return s;
}

// Text hangs from the top of its box; a one-line box keeps a label centred on its point.
inline eng::TextDisplay& Text(eng::Scene& scene, eng::GameObject& parent, const std::string& name,
                              eng::Vec3 at, const std::string& text, float size, eng::Vec2 box,
                              eng::Color color, eng::TextAlign align, int order) {
    auto& t = Child(scene, &parent, name, at).AddComponent<eng::TextDisplay>();
    t.text = text;
    t.fontSize = size;
    t.rectSize = box;
    t.color = color;
    t.align = align;
    t.sortingOrder = order;
    return t;
}
inline eng::Vec2 OneLine(float width, float size) {
    return {width, size * 1.3f};
}

// The tag the touch dispatcher looks for and a flat box.
inline eng::BoxCollider& TouchArea(eng::GameObject& o, eng::Vec2 size) {
    o.tag = "Input";
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.size = {size.x, size.y, 0.2f};
    return box;
}

}  // namespace parts
