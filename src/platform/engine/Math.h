#pragma once

#include <cmath>
#include <limits>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 Scaled(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr explicit operator Vector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// An RGBA colour, each channel nominally 0..1. Its 8-bit form is Color32.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // Equal when the squared differences of the four channels add up to
    // less than kEqualityThreshold, so that a colour worked out along
    // another road (a byte turned back into a channel, a blend that ended)
    // still counts as the same colour.
    static constexpr float kEqualityThreshold = 9.99999944e-11f;
    constexpr bool operator==(const Color& o) const {
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < kEqualityThreshold;
    }
    // Tinting: channel by channel.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // t is limited to 0..1.
    static constexpr Color Lerp(Color from, Color to, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
};

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The edges count as inside.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// An axis-aligned box in world units, given by its centre and half size.
// Touching boxes intersect.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr Vector3 size() const { return extents * 2.0f; }

    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && olo.x <= hi.x && lo.y <= ohi.y && olo.y <= hi.y && lo.z <= ohi.z && olo.z <= hi.z;
    }
    // Grows this box to hold the other one as well.
    constexpr void Encapsulate(const Bounds& o) {
        auto lo = [](float a, float b) { return a < b ? a : b; };
        auto hi = [](float a, float b) { return a > b ? a : b; };
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        *this = FromMinMax({lo(a.x, c.x), lo(a.y, c.y), lo(a.z, c.z)}, {hi(b.x, d.x), hi(b.y, d.y), hi(b.z, d.z)});
    }
};

// Critically damped following over one step of deltaTime seconds: current
// moves towards target as a spring that neither oscillates nor overshoots,
// arriving in roughly smoothTime. velocity carries the motion from step to
// step. maxSpeed (kNoSpeedLimit for none) limits the pull: a target farther
// than maxSpeed x smoothTime is taken as that far. The spring's decay is a
// rational approximation of the exponential, close for steps well below
// smoothTime.
inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
// The same in three dimensions; maxSpeed caps the length of the motion.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

// Divides component-wise; a zero divisor gives zero rather than infinity, so a
// collapsed parent scale does not poison the child's placement.
inline Vector3 DivideSafe(Vector3 a, Vector3 b) {
    auto d = [](float n, float m) { return m == 0 ? 0.0f : n / m; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Vector3 Rotate(Vector3 v) const {
        // v' = q v q*, expanded.
        Vector3 u{x, y, z};
        auto cross = [](Vector3 a, Vector3 b) {
            return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        Vector3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }

    // Euler angles in degrees, applied about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    Vector3 EulerAngles() const;
};

}  // namespace engine
