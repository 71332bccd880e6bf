// Where a cubic's coordinate takes a value, by bisection on the stretches
// where it runs one way: bounded work for any input. 2Geom 1.2's Bernstein
// root finder recurses without end on some curves (a Path::winding of the
// cubic (4,4) (4,4) (0,8) (-64,-64) at y 4.0365 overflows the stack), so
// fills and the result check count crossings with this. Internal to geometry/.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

namespace pathedit::geometry {

/// The value at t of the cubic Bernstein polynomial with coefficients c.
inline double BernsteinAt(const double (&c)[4], double t)
{
    const double s = 1 - t;
    return s * s * s * c[0] + 3 * s * s * t * c[1] + 3 * s * t * t * c[2] + t * t * t * c[3];
}

/// Splits [0, 1] where the polynomial turns: fills `ends` with 0, the turning
/// times in order, and 1; returns how many ends (2 to 4).
inline int MonotoneStretches(const double (&c)[4], double (&ends)[4])
{
    // The derivative over 3, in power form: a t^2 + b t + k.
    const double d0 = c[1] - c[0], d1 = c[2] - c[1], d2 = c[3] - c[2];
    const double a = d0 - 2 * d1 + d2, b = 2 * (d1 - d0), k = d0;
    double r[2];
    int n = 0;
    const double scale = std::abs(d0) + std::abs(d1) + std::abs(d2);
    if (std::abs(a) <= 1e-12 * scale) {
        if (b != 0) r[n++] = -k / b;
    } else {
        const double disc = b * b - 4 * a * k;
        if (disc >= 0) {
            const double q = -0.5 * (b + (b >= 0 ? std::sqrt(disc) : -std::sqrt(disc)));
            r[n++] = q / a;
            if (q != 0) r[n++] = k / q;
        }
    }
    // Two at most: a swap, which GCC's bounds check also follows (std::sort it does not).
    if (n == 2 && r[1] < r[0]) std::swap(r[0], r[1]);
    int m = 0;
    ends[m++] = 0;
    for (int i = 0; i < n; ++i) {
        if (r[i] > ends[m - 1] && r[i] < 1) ends[m++] = r[i];
    }
    ends[m++] = 1;
    return m;
}

/// The time in [lo, hi] where the polynomial, running one way there, takes
/// `value` (which lies between its values at lo and hi).
inline double SolveMonotone(const double (&c)[4], double lo, double hi, double value)
{
    // Newton's method kept inside the bracket, halving where it would leave it.
    double flo = BernsteinAt(c, lo) - value, fhi = BernsteinAt(c, hi) - value;
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    const double scale = std::abs(c[0]) + std::abs(c[1]) + std::abs(c[2]) + std::abs(c[3]) + std::abs(value);
    double t = lo + flo / (flo - fhi) * (hi - lo);
    for (int i = 0; i < 100 && hi - lo > 1e-16; ++i) {
        const double f = BernsteinAt(c, t) - value;
        if (std::abs(f) <= 1e-15 * scale) return t;
        if ((f < 0) == (flo < 0)) {
            lo = t;
            flo = f;
        } else {
            hi = t;
        }
        const double s = 1 - t;
        const double slope = 3 * (s * s * (c[1] - c[0]) + 2 * s * t * (c[2] - c[1]) + t * t * (c[3] - c[2]));
        double next = slope != 0 ? t - f / slope : lo;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        t = next;
    }
    return t;
}

}  // namespace pathedit::geometry
