/*
 * Small value types for 2D maths and colour, with the angle constants that go with them. The
 * vector operators work per component and return new values, apart from the compound assignments,
 * and the helpers for length, direction and stepping are built on them.
 */
#pragma once

#include <cmath>

namespace eng {

// A point or direction in the 2D world (world units) or on the screen (pixels).
struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float xv, float yv) : x(xv), y(yv) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact float comparison per component, with no tolerance.
  constexpr bool operator==(const Vec2&) const = default;

  [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; compare it with a squared distance.
  [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
  [[nodiscard]] Vec2 normalized() const {
    const float l = length();
    // A vector of length 1e-6 or less gives (0, 0), which avoids dividing by zero; callers cannot
    // count on unit length.
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  [[nodiscard]] static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  [[nodiscard]] static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  // t is not clamped: from (0, 0) to (10, 0), 1.5 gives (15, 0).
  [[nodiscard]] static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Moves from a towards b by at most maxStep, never overshooting.
  [[nodiscard]] static Vec2 moveTowards(Vec2 a, Vec2 b, float maxStep) {
    const Vec2 d = b - a;
    const float l = d.length();
    // From (0, 0) to (10, 0) with step 3 the result is (3, 0); with step 12 it is exactly b. The
    // second test keeps a near-zero length out of the division.
    return (l <= maxStep || l < 1e-6f) ? b : a + d * (maxStep / l);
  }
};

constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

// An RGBA colour with 8-bit channels.
struct Color {
  // Opaque white unless set otherwise.
  unsigned char r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {255, 255, 255, 255}; }
  static constexpr Color black() { return {0, 0, 0, 255}; }
};

} // namespace eng
