#pragma once
// Vector types and the rotation conventions of the engine: Y up, Z forward, X right;
// Euler angles in degrees applied Z, then X, then Y (yaw about Y, pitch about X, roll about Z).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

Quat Euler(const Vec3& degrees);
// Angles in degrees, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
Quat AngleAxis(float degrees, const Vec3& axis);
float Angle(const Quat& a, const Quat& b);            // degrees
float Angle(const Vec3& from, const Vec3& to);        // degrees, 0..180
Quat Slerp(const Quat& a, const Quat& b, float t);     // t clamped to 0..1
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
float MoveTowards(float from, float to, float maxDelta);
float Lerp(float a, float b, float t);                 // t clamped to 0..1
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);      // t clamped to 0..1
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);        // shortest signed difference, degrees
float LerpAngle(float a, float b, float t);
float ClampAngle(float angle, float lo, float hi);     // angle taken in -180..180 first
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float Distance(const Vec3& a, const Vec3& b);
}  // namespace math

}  // namespace engine
