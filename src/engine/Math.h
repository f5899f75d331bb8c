// Small vector, colour and matrix types shared by the engine and the game.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// RGBA with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// The approach step used by nearly every moving or fading element: each frame a value moves
// toward its target by the fraction clamp(rate * frameTime, 0, 1).
inline float Approach(float p, float target, float rate, float dt) {
    return p + (target - p) * Clamp01(rate * dt);
}
inline Vec3 Approach(Vec3 p, Vec3 target, float rate, float dt) {
    return p + (target - p) * Clamp01(rate * dt);
}

// Where an approach came to rest. A step that left its value where it was, from that value,
// toward the same target by the same fraction or a smaller one (and from the same frame of
// reference), would leave it there again, since rounding keeps what is nearer: such steps may
// be skipped without changing anything. Whatever moves, or is moved by someone else, is stepped
// as before.
class ApproachRest {
  public:
    // exactFraction: the step is not a plain one in these units (a world-unit step of a
    // child, say), so only the very same fraction is known to leave it.
    bool Same(Vec3 at, Vec3 target, float fraction, bool exactFraction = false) const {
        return still_ && (exactFraction ? fraction == fraction_ : fraction <= fraction_) &&
               at == at_ && target == target_;
    }
    void Note(bool still, Vec3 at, Vec3 target, float fraction) {
        still_ = still;
        at_ = at;
        target_ = target;
        fraction_ = fraction;
    }
    // One approach step in local units, skipped when at rest.
    Vec3 Step(Vec3 p, Vec3 target, float rate, float dt) {
        const float fraction = Clamp01(rate * dt);
        if (Same(p, target, fraction)) return p;
        const Vec3 next = p + (target - p) * fraction;
        Note(next == p, next, target, fraction);
        return next;
    }

  private:
    bool still_ = false;
    Vec3 at_{}, target_{};
    float fraction_ = 0;
};

// Column-major 4x4 affine transform.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(i, k) * o.At(k, j);
                r.At(i, j) = s;
            }
        return r;
    }
    Vec3 TransformPoint(Vec3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    // Translation * RotationZ * RotationX * RotationY * Scale (Euler angles in degrees).
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    Mat4 InverseAffine() const;
};

}  // namespace eng
