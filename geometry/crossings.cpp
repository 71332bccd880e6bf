#include "geometry/crossings.h"

#include <algorithm>
#include <cmath>

namespace pathedit::geometry {
namespace {

using Geom::X;
using Geom::Y;

// Meetings of two distinct cubics number nine at most; far more leaves of the
// subdivision mean the two run along each other.
constexpr int kMaxLeaves = 48;
constexpr int kMaxDepth = 60;
// How flat, relative to the larger curve, pieces are before their chords are met.
constexpr double kFlatness = 1e-6;

double dist(Geom::Point a, Geom::Point b) { return std::hypot(a[X] - b[X], a[Y] - b[Y]); }

double distanceToLine(Geom::Point p, Geom::Point a, Geom::Point b)
{
    const Geom::Point d = b - a;
    const double len = std::hypot(d[X], d[Y]);
    if (len == 0) return dist(p, a);
    return std::abs(Cross(d, p - a)) / len;
}

/// How far the control points stray from the chord.
double flatness(const Bez& c)
{
    return std::max(distanceToLine(c.p[1], c.p[0], c.p[3]), distanceToLine(c.p[2], c.p[0], c.p[3]));
}

void addLineLine(Geom::Point a0, Geom::Point a1, Geom::Point b0, Geom::Point b1, double tol, std::vector<Meeting>& out)
{
    const Geom::Point da = a1 - a0, db = b1 - b0;
    const double la = std::hypot(da[X], da[Y]), lb = std::hypot(db[X], db[Y]);
    if (la == 0 || lb == 0) return;
    const bool collinear = distanceToLine(b0, a0, a1) <= tol && distanceToLine(b1, a0, a1) <= tol;
    const bool collinearToo = distanceToLine(a0, b0, b1) <= tol && distanceToLine(a1, b0, b1) <= tol;
    if (collinear || collinearToo) {
        // The shared stretch, if any, by its ends: each end of one that lies on the other.
        auto along = [](Geom::Point p, Geom::Point o, Geom::Point d, double len2) { return Geom::dot(p - o, d) / len2; };
        const double ea = tol / la, eb = tol / lb;
        const double u0 = along(b0, a0, da, la * la), u1 = along(b1, a0, da, la * la);
        const double v0 = along(a0, b0, db, lb * lb), v1 = along(a1, b0, db, lb * lb);
        auto inside = [](double t, double e) { return t >= -e && t <= 1 + e; };
        auto clamp01 = [](double t) { return std::clamp(t, 0.0, 1.0); };
        if (inside(u0, ea)) out.push_back({clamp01(u0), 0});
        if (inside(u1, ea)) out.push_back({clamp01(u1), 1});
        if (inside(v0, eb)) out.push_back({0, clamp01(v0)});
        if (inside(v1, eb)) out.push_back({1, clamp01(v1)});
        return;
    }
    const double den = Cross(da, db);
    if (den == 0) return;
    const Geom::Point r = b0 - a0;
    const double ta = Cross(r, db) / den, tb = Cross(r, da) / den;
    const double ea = tol / la, eb = tol / lb;
    if (ta < -ea || ta > 1 + ea || tb < -eb || tb > 1 + eb) return;
    out.push_back({std::clamp(ta, 0.0, 1.0), std::clamp(tb, 0.0, 1.0)});
}

/// Newton's method on a(ta) = b(tb) from a close guess; keeps the guess when it does not converge.
Meeting polish(const Bez& a, const Bez& b, Meeting m)
{
    Meeting best = m;
    double bestGap = dist(PointAt(a, m.ta), PointAt(b, m.tb));
    for (int i = 0; i < 8 && bestGap > 0; ++i) {
        const Geom::Point f = PointAt(a, m.ta) - PointAt(b, m.tb);
        const Geom::Point da = DerivativeAt(a, m.ta), db = DerivativeAt(b, m.tb);
        // Solve [da, -db] (dta, dtb) = -f.
        const double det = Cross(da, -db);
        if (det == 0 || !std::isfinite(det)) break;
        const double dta = Cross(-f, -db) / det, dtb = Cross(da, -f) / det;
        m.ta = std::clamp(m.ta + dta, 0.0, 1.0);
        m.tb = std::clamp(m.tb + dtb, 0.0, 1.0);
        const double gap = dist(PointAt(a, m.ta), PointAt(b, m.tb));
        if (gap < bestGap) {
            bestGap = gap;
            best = m;
        } else {
            break;
        }
    }
    return best;
}

/// Whether every control point of `b` lies beyond the band of half-width
/// `width` around the chord of `a`, on one side: then they cannot meet.
bool apart(const Bez& a, double width, const Bez& b)
{
    const Geom::Point o = a.p[0], d = a.p[3] - a.p[0];
    const double len = std::hypot(d[X], d[Y]);
    if (len == 0) return false;
    bool above = true, below = true;
    for (const Geom::Point& q : b.p) {
        const double s = Cross(d, q - o) / len;
        above = above && s > width;
        below = below && s < -width;
    }
    return above || below;
}

/// Whether a line through `p` has every other control point of `a` strictly on
/// one side and every other one of `b` strictly on the other: the curves,
/// each inside its control points' hull, then meet at `p` only.
bool meetOnlyAt(Geom::Point p, const Bez& a, const Bez& b)
{
    Geom::Point ca{0, 0}, cb{0, 0};
    int na = 0, nb = 0;
    for (const Geom::Point& q : a.p) {
        if (q != p) {
            ca += q;
            ++na;
        }
    }
    for (const Geom::Point& q : b.p) {
        if (q != p) {
            cb += q;
            ++nb;
        }
    }
    if (na == 0 || nb == 0) return false;
    const Geom::Point normal = ca / na - cb / nb;
    for (const Geom::Point& q : a.p) {
        if (q != p && !(Geom::dot(q - p, normal) > 0)) return false;
    }
    for (const Geom::Point& q : b.p) {
        if (q != p && !(Geom::dot(q - p, normal) < 0)) return false;
    }
    return true;
}

struct Piece {
    Bez c;
    double t0, t1;
};

void halves(const Piece& p, Piece& left, Piece& right)
{
    const double mid = (p.t0 + p.t1) / 2;
    const Geom::Point* q = p.c.p;
    const Geom::Point a = (q[0] + q[1]) * 0.5, m = (q[1] + q[2]) * 0.5, c = (q[2] + q[3]) * 0.5;
    const Geom::Point am = (a + m) * 0.5, mc = (m + c) * 0.5, half = (am + mc) * 0.5;
    left.c.cubic = right.c.cubic = true;
    left.c.p[0] = q[0];
    left.c.p[1] = a;
    left.c.p[2] = am;
    left.c.p[3] = half;
    right.c.p[0] = half;
    right.c.p[1] = mc;
    right.c.p[2] = c;
    right.c.p[3] = q[3];
    left.t0 = p.t0;
    left.t1 = right.t0 = mid;
    right.t1 = p.t1;
}

}  // namespace

bool FindMeetings(const Bez& a, const Bez& b, double tol, std::vector<Meeting>& out)
{
    if (!ControlBox(a).meets(ControlBox(b), tol)) return true;
    if (!a.cubic && !b.cubic) {
        addLineLine(a.p[0], a.p[1], b.p[0], b.p[1], tol, out);
        return true;
    }
    const Bez ca = AsCubic(a), cb = AsCubic(b);
    // Subdivide both until the pieces that still meet are nearly flat, then
    // meet their chords and polish on the whole curves by Newton's method.
    const double flat = std::max(tol, kFlatness * std::max(ControlBox(a).size(), ControlBox(b).size()));
    struct Pair {
        Piece a, b;
        int depth;
    };
    std::vector<Pair> stack{{{ca, 0, 1}, {cb, 0, 1}, 0}};
    std::vector<Meeting> found;
    int leaves = 0;
    while (!stack.empty()) {
        const Pair p = stack.back();
        stack.pop_back();
        if (!ControlBox(p.a.c).meets(ControlBox(p.b.c), tol)) continue;
        // Neighbours in a figure share an end and, most often, nothing else.
        if (const bool start = p.a.t0 == 0 && (p.a.c.p[0] == p.b.c.p[0] || p.a.c.p[0] == p.b.c.p[3]),
            end = p.a.t1 == 1 && (p.a.c.p[3] == p.b.c.p[0] || p.a.c.p[3] == p.b.c.p[3]);
            start || end) {
            const Geom::Point shared = start ? p.a.c.p[0] : p.a.c.p[3];
            const bool onStartOfB = p.b.c.p[0] == shared;
            if ((onStartOfB ? p.b.t0 == 0 : p.b.t1 == 1) && meetOnlyAt(shared, p.a.c, p.b.c)) {
                found.push_back({start ? 0.0 : 1.0, onStartOfB ? 0.0 : 1.0});
                continue;
            }
        }
        const double fa = flatness(p.a.c), fb = flatness(p.b.c);
        if (apart(p.a.c, fa + tol, p.b.c) || apart(p.b.c, fb + tol, p.a.c)) continue;
        const bool flatA = fa <= flat, flatB = fb <= flat;
        if ((flatA && flatB) || p.depth >= kMaxDepth) {
            if (++leaves > kMaxLeaves) return false;
            // The chords stray from the curves by up to their flatness: meetings a
            // little past their ends count too, and polishing finds the true one.
            std::vector<Meeting> chord;
            const double width = tol + 4 * std::max(fa, fb);
            addLineLine(p.a.c.p[0], p.a.c.p[3], p.b.c.p[0], p.b.c.p[3], width, chord);
            // Chords lying along each other: where curves touch or graze. Only
            // an end of either curve there is a meeting; the ends of the
            // pieces are where the subdivision happened to cut.
            const bool along = distanceToLine(p.b.c.p[0], p.a.c.p[0], p.a.c.p[3]) <= width &&
                               distanceToLine(p.b.c.p[3], p.a.c.p[0], p.a.c.p[3]) <= width;
            for (Meeting m : chord) {
                if (along && !((m.ta == 0 && p.a.t0 == 0) || (m.ta == 1 && p.a.t1 == 1) ||
                               (m.tb == 0 && p.b.t0 == 0) || (m.tb == 1 && p.b.t1 == 1)))
                    continue;
                m.ta = p.a.t0 + (p.a.t1 - p.a.t0) * m.ta;
                m.tb = p.b.t0 + (p.b.t1 - p.b.t0) * m.tb;
                m = polish(ca, cb, m);
                if (dist(PointAt(ca, m.ta), PointAt(cb, m.tb)) <= 2 * tol) found.push_back(m);
            }
            continue;
        }
        // Split the larger piece, or both.
        Piece l, r;
        const double sa = ControlBox(p.a.c).size(), sb = ControlBox(p.b.c).size();
        if (sa >= sb) {
            halves(p.a, l, r);
            stack.push_back({l, p.b, p.depth + 1});
            stack.push_back({r, p.b, p.depth + 1});
        } else {
            halves(p.b, l, r);
            stack.push_back({p.a, l, p.depth + 1});
            stack.push_back({p.a, r, p.depth + 1});
        }
    }
    // One meeting is often found from two neighbouring leaves.
    std::sort(found.begin(), found.end(), [](const Meeting& x, const Meeting& y) { return x.ta < y.ta; });
    std::size_t kept = out.size();
    for (const Meeting& m : found) {
        bool same = false;
        for (std::size_t i = kept; i < out.size(); ++i) {
            if (dist(PointAt(ca, out[i].ta), PointAt(ca, m.ta)) <= 2 * tol &&
                dist(PointAt(cb, out[i].tb), PointAt(cb, m.tb)) <= 2 * tol) {
                same = true;
                break;
            }
        }
        if (!same) out.push_back(m);
    }
    return true;
}

void FindSelfCrossing(const Bez& c, double tol, std::vector<Meeting>& out)
{
    if (!c.cubic) return;
    // In power form B(t) = a t^3 + b t^2 + k t + d; B(s) = B(t) with s != t
    // gives a (s^2 + s t + t^2) + b (s + t) + k = 0: with sigma = s + t and
    // pi = s t, a (sigma^2 - pi) + b sigma + k = 0 in x and in y.
    const Geom::Point p0 = c.p[0], p1 = c.p[1], p2 = c.p[2], p3 = c.p[3];
    const Geom::Point a = -p0 + 3 * p1 - 3 * p2 + p3;
    const Geom::Point b = 3 * p0 - 6 * p1 + 3 * p2;
    const Geom::Point k = -3 * p0 + 3 * p1;
    const double den = a[Y] * b[X] - a[X] * b[Y];
    if (den == 0 || !std::isfinite(den)) return;
    const double sigma = (a[X] * k[Y] - a[Y] * k[X]) / den;
    // sigma^2 - pi = -(b sigma + k) / a, from the component of a that is larger.
    const int axis = std::abs(a[X]) >= std::abs(a[Y]) ? X : Y;
    if (a[axis] == 0) return;
    const double q = -(b[axis] * sigma + k[axis]) / a[axis];
    const double pi = sigma * sigma - q;
    const double disc = sigma * sigma - 4 * pi;
    if (!(disc > 0)) return;  // a cusp or no loop
    const double root = std::sqrt(disc);
    double s = (sigma - root) / 2, t = (sigma + root) / 2;
    if (s < 0 || t > 1 || !(t - s > 0)) return;
    if (dist(PointAt(c, s), PointAt(c, t)) > 4 * tol) return;
    out.push_back({s, t});
}

}  // namespace pathedit::geometry
