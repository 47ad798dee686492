// Gradient noise over the plane, as terrain details, trees and scripts use it.
#pragma once

// Improved gradient noise on the plane z = 0 at (|x|, |y|): about -0.9 ... 0.95, 0 at whole
// coordinates, repeating every 256 units.
float PerlinNoise(float x, float y);
// (PerlinNoise + 0.69) / 1.483: mostly within 0 ... 1 (about -0.14 ... 1.11), not clamped.
float PerlinNoiseNormalized(float x, float y);
