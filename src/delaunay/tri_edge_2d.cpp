// tri_edge_2d.cpp: orvanemesh::tri_edge_2d(), how a segment meets a triangle
// of its own plane. Every decision is the sign of an exact orient3d against
// a lift point off the plane; touches only the contact records it is given.
#include <cmath>

#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

inline int sign(double x) { return (x > 0) - (x < 0); }

// The contacts of one sign row: type and which triangle and segment elements
// (indices into the row's u[], 3 the interior; 0 w0, 1 w1).
struct contact {
  int type, tri, seg;
};
struct contactpair {
  contact first, second;
};

constexpr contact NONE = {NOINTERSECTION, 0, 0};
constexpr int FACE = 3;

// Rows of (s3, s4) in {-, 0, +} x {-, 0, +}, for the interval of cases 0, 2
// and 3 where w0 lies before its far end and w1 beyond its near end. The
// triangle element is the index into u[] (edge ui starts at ui).
constexpr contactpair case0[9] = {
    {{ENDONFACE, FACE, 1}, {THROUGHEDGE, 1, 1}},  {{ENDONFACE, FACE, 1}, {ENDONEDGE, 1, 0}},
    {{ENDONFACE, FACE, 1}, {ENDONFACE, FACE, 0}}, {{ENDONEDGE, 2, 1}, {THROUGHEDGE, 1, 1}},
    {{ENDONEDGE, 2, 1}, {ENDONEDGE, 1, 0}},       {{ENDONEDGE, 2, 1}, {ENDONFACE, FACE, 0}},
    {{THROUGHEDGE, 2, 1}, {THROUGHEDGE, 1, 1}},   {{THROUGHEDGE, 2, 1}, {ENDONEDGE, 1, 0}},
    {{THROUGHEDGE, 2, 1}, {ENDONFACE, FACE, 0}}};
constexpr contactpair case2[9] = {
    {{ENDONFACE, FACE, 1}, {THROUGHEDGE, 1, 1}},  {{ENDONFACE, FACE, 1}, {ENDONEDGE, 1, 0}},
    {{ENDONFACE, FACE, 1}, {ENDONFACE, FACE, 0}}, {{COMMONVERTEX, 0, 1}, {THROUGHEDGE, 1, 1}},
    {{COMMONVERTEX, 0, 1}, {ENDONEDGE, 1, 0}},    {{COMMONVERTEX, 0, 1}, {ENDONFACE, FACE, 0}},
    {{THROUGHVERTEX, 0, 1}, {THROUGHEDGE, 1, 1}}, {{THROUGHVERTEX, 0, 1}, {ENDONEDGE, 1, 0}},
    {{THROUGHVERTEX, 0, 1}, {ENDONFACE, FACE, 0}}};
constexpr contactpair case3[9] = {
    {{ENDONEDGE, 0, 1}, {THROUGHVERTEX, 1, 1}},    {{ENDONEDGE, 0, 1}, {COMMONVERTEX, 1, 0}},
    {{ENDONEDGE, 0, 1}, {ENDONEDGE, 0, 0}},        {{COMMONVERTEX, 0, 1}, {THROUGHVERTEX, 1, 1}},
    {{COMMONEDGE, 0, 1}, NONE},                    {{COMMONVERTEX, 0, 1}, {ENDONEDGE, 0, 0}},
    {{THROUGHVERTEX, 0, 1}, {THROUGHVERTEX, 1, 1}}, {{THROUGHVERTEX, 0, 1}, {COMMONVERTEX, 1, 0}},
    {{THROUGHVERTEX, 0, 1}, {ENDONEDGE, 0, 0}}};
// The one-point overlaps: s1 = 0 (w0 at the far end), else s2 = 0 (w1 at
// the near end).
constexpr contact s1zero[4] = {{ENDONEDGE, 2, 0}, NONE, {COMMONVERTEX, 0, 0}, {COMMONVERTEX, 0, 0}};
constexpr contact s2zero[4] = {{ENDONEDGE, 1, 1}, NONE, {ENDONEDGE, 1, 1}, {COMMONVERTEX, 1, 1}};

// The sign patterns of (u0, u1, u2) that name the cases 0 to 3.
constexpr int patterns[4][3] = {{1, 1, -1}, {1, 1, 0}, {0, 1, -1}, {0, 0, -1}};

}  // namespace

int orvanemesh::tri_edge_2d(point pa, point pb, point pc, point p, point q, point liftpoint,
                            int testlevel, int *contacttypes, int *contactpositions) {
  double lift[3];
  point r = liftpoint;
  if (r == nullptr) {
    double n[3], meanlength;
    facenormal(pa, pb, pc, n, 1, &meanlength);
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len == 0.0) return 0;  // a degenerate triangle counts as disjoint
    for (int i = 0; i < 3; i++) lift[i] = pa[i] + meanlength * n[i] / len;
    r = lift;
  }

  point tri[3] = {pa, pb, pc}, seg[2] = {p, q};
  int sigma[3];
  for (int i = 0; i < 3; i++) sigma[i] = sign(orient3d(p, q, r, tri[i]));
  if (sigma[0] == sigma[1] && sigma[1] == sigma[2] && sigma[0] != 0) return 0;

  // Canonical form: rotation ROT of the corners and order of the segment
  // ends (reversing it negates every sign) that give one of the patterns.
  int kase = -1, rot = 0, reversed = 0;
  if (sigma[0] == 0 && sigma[1] == 0 && sigma[2] == 0) {
    kase = 4;
    reversed = 1;
  }
  for (int k = 0; k < 4 && kase < 0; k++) {
    for (int rr = 0; rr < 3 && kase < 0; rr++) {
      for (int rev = 0; rev < 2 && kase < 0; rev++) {
        bool fits = true;
        for (int i = 0; i < 3 && fits; i++) {
          int s = sigma[(rr + i) % 3];
          fits = (rev ? -s : s) == patterns[k][i];
        }
        if (fits) kase = k, rot = rr, reversed = rev;
      }
    }
  }
  // A degenerate triangle on the segment's line (only with a given lift
  // point) is not classified: it counts as disjoint, as without one.
  if (kase < 0 || kase == 4) return 0;

  const int uidx[3] = {rot, (rot + 1) % 3, (rot + 2) % 3};
  point u0 = tri[uidx[0]], u1 = tri[uidx[1]], u2 = tri[uidx[2]];
  const int widx[2] = {reversed, 1 - reversed};
  point w0 = seg[widx[0]], w1 = seg[widx[1]];

  const int s1 = sign(orient3d(u0, u2, r, w0));
  const int s2 = sign(orient3d(u1, u2, r, w1));
  if (s1 > 0 || s2 < 0) return 0;
  if (testlevel == 0) return 1;

  contact first = NONE, second = NONE;
  if (kase == 1) {
    if (s1 == 0) {
      first = {COMMONVERTEX, 2, 0};
    } else {
      first = {s2 == 0 ? COMMONVERTEX : THROUGHVERTEX, 2, 1};
    }
  } else if (s1 == 0) {
    first = s1zero[kase];
  } else if (s2 == 0) {
    first = s2zero[kase];
  } else {
    const int s3 = sign(orient3d(u0, u2, r, w1));
    const int s4 = sign(orient3d(u1, u2, r, w0));
    const int row = 3 * (s3 + 1) + (s4 + 1);
    const contactpair &c = kase == 0 ? case0[row] : kase == 2 ? case2[row] : case3[row];
    first = c.first;
    second = c.second;
  }
  auto triindex = [&](int e) { return e == FACE ? FACE : uidx[e]; };
  contacttypes[0] = first.type;
  contactpositions[0] = triindex(first.tri);
  contactpositions[1] = widx[first.seg];
  contacttypes[1] = second.type;
  if (second.type != NOINTERSECTION) {
    contactpositions[2] = triindex(second.tri);
    contactpositions[3] = widx[second.seg];
  }
  return 4;
}
