// Single-precision scalar trigonometry. Out of line on purpose: a call the
// compiler folds at build time could round differently from the library at
// run time, and a world must come out the same from every build.
#pragma once

namespace host {

float scalarSin(float radians);
float scalarCos(float radians);
void scalarSinCos(float radians, float& sine, float& cosine);
float scalarASin(float value);

} // namespace host
