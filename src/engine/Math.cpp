// Matrix helpers for transforms.
#include "engine/Math.h"

namespace eng {

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    // Rz * Rx * Ry * S written out: the same products and sums, in the same order, as
    // multiplying the four matrices, without the multiplications by nought and one. Most objects
    // are not rotated, so the sines and cosines of nought are not worked out either.
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    auto cosSin = [](float degrees, float& c, float& sn) {
        if (degrees == 0) {
            c = 1;
            sn = 0;
        } else {
            c = std::cos(degrees * kDeg);
            sn = std::sin(degrees * kDeg);
        }
    };
    float cz, sz, cx, sx, cy, sy;
    cosSin(e.z, cz, sz);
    cosSin(e.x, cx, sx);
    cosSin(e.y, cy, sy);
    // The rows of Rz * Rx, by column.
    const float c0[3] = {cz, sz, 0};
    const float c1[3] = {-sz * cx, cz * cx, sx};
    const float c2[3] = {-sz * -sx, cz * -sx, cx};
    Mat4 r;
    for (int i = 0; i < 3; ++i) {
        r.At(i, 0) = (c0[i] * cy + c2[i] * -sy) * s.x;
        r.At(i, 1) = c1[i] * s.y;
        r.At(i, 2) = (c0[i] * sy + c2[i] * cy) * s.z;
    }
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
