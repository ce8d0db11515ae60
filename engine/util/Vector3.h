// Three-float vectors (x right, y up, z down the screen) and the functions on
// them. Results go to an output vector that may be one of the inputs.
#pragma once

struct Vector3 {
    float x;
    float y;
    float z;
};

void setVector3(Vector3& out, float x, float y, float z);
void zeroVector3(Vector3& out);
void addVector3(Vector3& out, const Vector3& a, const Vector3& b);
void subtractVector3(Vector3& out, const Vector3& a, const Vector3& b);
void scaleVector3(Vector3& out, const Vector3& v, float s);
// A two-float vector (out[0], out[1]) = (v[0], v[1]) x s.
void scaleVector2(float* out, const float* v, float s);
void negateVector3(Vector3& out, const Vector3& v);
// The length, written into all three components.
void lengthVector3(Vector3& out, const Vector3& v);
void lengthSquaredVector3(Vector3& out, const Vector3& v);
void sqrtVector3(Vector3& out, const Vector3& v);
// Unit vector; (0, 0, 0) for a zero vector, NaN throughout for an infinite one.
void normalizeVector3(Vector3& out, const Vector3& v);

// Unit vector of a compass yaw (0 up the screen, 90 right) and a pitch
// (positive points down): (sin yaw cos pitch, -sin pitch, -cos yaw cos pitch).
Vector3 directionFromAngles(float pitch, float yaw);
// Compass yaw of the vector, atan2(x, -z) in degrees wrapped into [0, 360);
// 0 for the zero vector.
float yawOfVector3(const Vector3& v);
// asin(-y / length) in degrees, wrapped into [0, 360); 0 for a zero vector.
float pitchOfVector3(const Vector3& v);
// Shortens the horizontal part (x, z) by amount along its own direction, not
// below zero length; y is untouched.
void applyFrictionVector3(Vector3& v, float amount);
