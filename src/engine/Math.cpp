// Matrix helpers for transforms.
#include "engine/Math.h"

namespace eng {

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    auto rot = [](int a, int b, float angle) {
        Mat4 r;
        float c = std::cos(angle), sn = std::sin(angle);
        r.At(a, a) = c;
        r.At(a, b) = -sn;
        r.At(b, a) = sn;
        r.At(b, b) = c;
        return r;
    };
    Mat4 rz = rot(0, 1, e.z * kDeg), rx = rot(1, 2, e.x * kDeg), ry = rot(2, 0, e.y * kDeg);
    Mat4 sc;
    sc.At(0, 0) = s.x;
    sc.At(1, 1) = s.y;
    sc.At(2, 2) = s.z;
    Mat4 r = rz * rx * ry * sc;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Mat4 r;
    if (std::fabs(det) < 1e-12f) return r;
    const float inv = 1.0f / det;
    r.At(0, 0) = A * inv;
    r.At(0, 1) = -(b * i - c * h) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = B * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = -(a * f - c * d) * inv;
    r.At(2, 0) = C * inv;
    r.At(2, 1) = -(a * h - b * g) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    const Vec3 t{At(0, 3), At(1, 3), At(2, 3)};
    const Vec3 it = r.TransformPoint(t);
    r.At(0, 3) = -it.x;
    r.At(1, 3) = -it.y;
    r.At(2, 3) = -it.z;
    return r;
}

}  // namespace eng
