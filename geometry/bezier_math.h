// Small exact operations on lines and cubics held as 2Geom points, shared by
// the crossing finder, the sweep and the union. Internal to geometry/.
#pragma once

#include <2geom/point.h>

#include <algorithm>
#include <cmath>

namespace pathedit::geometry {

/// A line (p[0], p[1]) or a cubic (p[0] .. p[3]).
struct Bez {
    Geom::Point p[4];
    bool cubic = false;

    Geom::Point start() const { return p[0]; }
    Geom::Point end() const { return cubic ? p[3] : p[1]; }
};

/// `p` with coordinates that rounding left below any real size set to zero:
/// 2Geom's root finders do not end on subnormal numbers.
inline Geom::Point Flushed(Geom::Point p)
{
    constexpr double kNegligible = 1e-280;
    if (std::abs(p[Geom::X]) < kNegligible) p[Geom::X] = 0;
    if (std::abs(p[Geom::Y]) < kNegligible) p[Geom::Y] = 0;
    return p;
}

inline Geom::Point Lerp(Geom::Point a, Geom::Point b, double t) { return a + (b - a) * t; }

inline double Cross(Geom::Point a, Geom::Point b) { return a[Geom::X] * b[Geom::Y] - a[Geom::Y] * b[Geom::X]; }

inline Geom::Point PointAt(const Bez& b, double t)
{
    if (!b.cubic) return Lerp(b.p[0], b.p[1], t);
    const Geom::Point a = Lerp(b.p[0], b.p[1], t), m = Lerp(b.p[1], b.p[2], t), c = Lerp(b.p[2], b.p[3], t);
    return Lerp(Lerp(a, m, t), Lerp(m, c, t), t);
}

inline Geom::Point DerivativeAt(const Bez& b, double t)
{
    if (!b.cubic) return b.p[1] - b.p[0];
    const double s = 1 - t;
    return 3 * (s * s * (b.p[1] - b.p[0]) + 2 * s * t * (b.p[2] - b.p[1]) + t * t * (b.p[3] - b.p[2]));
}

/// The cubic form of `b`: a line gets control points at a third and two thirds,
/// so that its time is unchanged.
inline Bez AsCubic(const Bez& b)
{
    if (b.cubic) return b;
    Bez c;
    c.cubic = true;
    c.p[0] = b.p[0];
    c.p[1] = Lerp(b.p[0], b.p[1], 1.0 / 3);
    c.p[2] = Lerp(b.p[0], b.p[1], 2.0 / 3);
    c.p[3] = b.p[1];
    return c;
}

/// The part of `b` from time t0 to t1 (t0 > t1 reverses it), by de Casteljau.
inline Bez Portion(const Bez& b, double t0, double t1)
{
    if (t0 == 0 && t1 == 1) return b;
    Bez r;
    r.cubic = b.cubic;
    if (!b.cubic) {
        r.p[0] = Lerp(b.p[0], b.p[1], t0);
        r.p[1] = Lerp(b.p[0], b.p[1], t1);
        return r;
    }
    auto splitRight = [](const Geom::Point* q, double t, Geom::Point* out) {  // the part after t
        const Geom::Point a = Lerp(q[0], q[1], t), m = Lerp(q[1], q[2], t), c = Lerp(q[2], q[3], t);
        const Geom::Point am = Lerp(a, m, t), mc = Lerp(m, c, t);
        out[0] = Lerp(am, mc, t);
        out[1] = mc;
        out[2] = c;
        out[3] = q[3];
    };
    auto splitLeft = [](const Geom::Point* q, double t, Geom::Point* out) {  // the part before t
        const Geom::Point a = Lerp(q[0], q[1], t), m = Lerp(q[1], q[2], t), c = Lerp(q[2], q[3], t);
        const Geom::Point am = Lerp(a, m, t), mc = Lerp(m, c, t);
        out[0] = q[0];
        out[1] = a;
        out[2] = am;
        out[3] = Lerp(am, mc, t);
    };
    const bool reversed = t0 > t1;
    if (reversed) std::swap(t0, t1);
    Geom::Point tail[4];
    if (t0 > 0) {
        splitRight(b.p, t0, tail);
    } else {
        std::copy(b.p, b.p + 4, tail);
    }
    if (t1 < 1) {
        const double u = t0 < 1 ? (t1 - t0) / (1 - t0) : 0;
        splitLeft(tail, u, r.p);
    } else {
        std::copy(tail, tail + 4, r.p);
    }
    r.p[0] = PointAt(b, t0);  // the same points the other parts of the curve end on
    r.p[3] = PointAt(b, t1);
    if (reversed) {
        std::swap(r.p[0], r.p[3]);
        std::swap(r.p[1], r.p[2]);
    }
    return r;
}

/// `b` run the other way.
inline Bez Reversed(const Bez& b)
{
    Bez r = b;
    if (b.cubic) {
        std::swap(r.p[0], r.p[3]);
        std::swap(r.p[1], r.p[2]);
    } else {
        std::swap(r.p[0], r.p[1]);
    }
    return r;
}

struct Box {
    double left, top, right, bottom;
    bool meets(const Box& o, double by) const
    {
        return left <= o.right + by && o.left <= right + by && top <= o.bottom + by && o.top <= bottom + by;
    }
    double size() const { return std::max(right - left, bottom - top); }
};

/// The box of the control points, which holds the curve.
inline Box ControlBox(const Bez& b)
{
    const int n = b.cubic ? 4 : 2;
    Box box{b.p[0][Geom::X], b.p[0][Geom::Y], b.p[0][Geom::X], b.p[0][Geom::Y]};
    for (int i = 1; i < n; ++i) {
        box.left = std::min(box.left, b.p[i][Geom::X]);
        box.right = std::max(box.right, b.p[i][Geom::X]);
        box.top = std::min(box.top, b.p[i][Geom::Y]);
        box.bottom = std::max(box.bottom, b.p[i][Geom::Y]);
    }
    return box;
}

/// The direction `b` leaves its start in: the first control point apart from it.
inline Geom::Point StartDirection(const Bez& b)
{
    const int n = b.cubic ? 4 : 2;
    for (int i = 1; i < n; ++i) {
        if (b.p[i] != b.p[0]) return b.p[i] - b.p[0];
    }
    return {0, 0};
}

}  // namespace pathedit::geometry
