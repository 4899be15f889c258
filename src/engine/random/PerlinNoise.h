#pragma once

namespace engine {

// Two-dimensional gradient noise with values in [0, 1], used to shape generated maps. The generated
// map of a seed depends on every bit of it, so the formula below is fixed: changing it changes the
// maps of saved sandbox and survivor games. Golden values in the tests pin it.
//
// Ken Perlin's improved noise (2002) with his reference permutation P[0..255] (doubled: P[i + 256] =
// P[i]), evaluated in the plane z = 0, all arithmetic in IEEE single precision in the order written
// (no fused multiply-add):
//   xf = floor(x), yf = floor(y)
//   X = xf mod 256, Y = yf mod 256          (exact, taken into 0..255 for negative coordinates too)
//   fx = x - xf, fy = y - yf
//   u = fade(fx), v = fade(fy)              fade(t) = ((t * t) * t) * ((t * ((t * 6) - 15)) + 10)
//   A = P[X] + Y, AA = P[A], AB = P[A + 1]
//   B = P[X + 1] + Y, BA = P[B], BB = P[B + 1]
//   n = lerp(v, lerp(u, grad(P[AA], fx, fy), grad(P[BA], fx - 1, fy)),
//              lerp(u, grad(P[AB], fx, fy - 1), grad(P[BB], fx - 1, fy - 1)))
//   lerp(t, a, b) = a + t * (b - a)
//   grad(h, x, y): h = h & 15; g = h < 8 ? x : y; k = h < 4 ? y : (h == 12 || h == 14 ? x : 0);
//                  ((h & 1) ? -g : g) + ((h & 2) ? -k : k)
//   Noise = clamp((n + 1) / 2, 0, 1)
// Non-finite coordinates answer 0.5.
class PerlinNoise {
public:
    static float Noise(float x, float y);
};

}  // namespace engine
