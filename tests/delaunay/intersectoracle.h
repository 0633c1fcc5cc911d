// intersectoracle.h: an exact rational classification of how a segment
// meets a triangle, written from the geometry (the overlap interval along
// the segment and barycentric signs), to check the intersection tests
// against. Test-only.
#pragma once

#include <gmpxx.h>

#include <array>
#include <random>
#include <vector>

#include "../predicates/exactoracle.h"
#include "mesh/orvanemesh.h"

namespace intersectoracle {

using exactoracle::q;
typedef std::array<mpq_class, 3> vec;

inline vec v(const double *p) { return {q(p[0]), q(p[1]), q(p[2])}; }
inline vec sub(const vec &a, const vec &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline vec cross(const vec &a, const vec &b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline mpq_class dot(const vec &a, const vec &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline vec along(const vec &p, const vec &q, const mpq_class &t) {
  return {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])};
}
// Orientation of (a, b, c) in a plane whose up direction is N.
inline int orient(const vec &a, const vec &b, const vec &c, const vec &n) {
  return ::sgn(dot(cross(sub(b, a), sub(c, a)), n));
}

struct result {
  int code = 0;  // 0 disjoint, else what the full test returns (2 or 4)
  int types[2] = {NOINTERSECTION, NOINTERSECTION};
  int positions[4] = {-1, -1, -1, -1};
};

// Where X lies in triangle T (CCW about N): vertex 0..2, edge by first
// corner (kind 1) or the interior (element 3).
struct place {
  int kind;  // 0 vertex, 1 edge, 2 interior, -1 outside
  int element;
};
inline place locate(const vec t[3], const vec &x, const vec &n) {
  int s[3];
  for (int i = 0; i < 3; i++) s[i] = orient(t[i], t[(i + 1) % 3], x, n);  // edge i
  if (s[0] < 0 || s[1] < 0 || s[2] < 0) return {-1, 0};
  int zeros = (s[0] == 0) + (s[1] == 0) + (s[2] == 0);
  if (zeros == 0) return {2, 3};
  if (zeros == 1) return {1, s[0] == 0 ? 0 : s[1] == 0 ? 1 : 2};
  for (int i = 0; i < 3; i++)  // two zero edges share their common corner
    if (s[i] == 0 && s[(i + 2) % 3] == 0) return {0, i};
  return {-1, 0};
}

inline int contacttype(const place &pl, bool atend) {
  if (pl.kind == 0) return atend ? COMMONVERTEX : THROUGHVERTEX;
  if (pl.kind == 1) return atend ? ENDONEDGE : THROUGHEDGE;
  return atend ? ENDONFACE : THROUGHFACE;
}

// Coplanar segment P-Q and nondegenerate triangle A, B, C.
inline result coplanar(const double *a, const double *b, const double *c, const double *p,
                       const double *qq) {
  vec t[3] = {v(a), v(b), v(c)}, P = v(p), Q = v(qq);
  vec n = cross(sub(t[1], t[0]), sub(t[2], t[0]));
  result r;
  // The overlap [lo, hi] of the segment's parameter with the triangle.
  mpq_class lo = 0, hi = 1;
  for (int i = 0; i < 3; i++) {
    mpq_class f0 = dot(cross(sub(t[(i + 1) % 3], t[i]), sub(P, t[i])), n);
    mpq_class f1 = dot(cross(sub(t[(i + 1) % 3], t[i]), sub(Q, t[i])), n);
    mpq_class slope = f1 - f0;  // f(s) = f0 + s * slope >= 0
    if (slope == 0) {
      if (f0 < 0) return r;
    } else if (slope > 0) {
      mpq_class s = -f0 / slope;
      if (s > lo) lo = s;
    } else {
      mpq_class s = -f0 / slope;
      if (s < hi) hi = s;
    }
  }
  if (lo > hi) return r;
  // w0 -> w1: the direction whose sign pattern of the corners is canonical.
  int sg[3], pos = 0, neg = 0;
  for (int i = 0; i < 3; i++) {
    sg[i] = orient(P, Q, t[i], n);
    pos += sg[i] > 0, neg += sg[i] < 0;
  }
  bool forward;
  if (pos == 1 && neg == 1) {
    int z = sg[0] == 0 ? 0 : sg[1] == 0 ? 1 : 2;
    forward = sg[(z + 1) % 3] > 0;
  } else {
    forward = pos > neg || (pos == 0 && neg == 1);
    if (pos == 0 && neg == 1) forward = true;
    if (pos == 1 && neg == 0) forward = false;
  }
  const int w1 = forward ? 1 : 0;
  const mpq_class ends[2] = {forward ? hi : lo, forward ? lo : hi};  // towards w1 first
  r.code = 4;
  for (int k = 0; k < (lo == hi ? 1 : 2); k++) {
    const mpq_class &s = ends[k];
    place pl = locate(t, along(P, Q, s), n);
    bool atend = s == 0 || s == 1;
    r.types[k] = contacttype(pl, atend);
    r.positions[2 * k] = pl.element;
    r.positions[2 * k + 1] = atend ? (s == 0 ? 0 : 1) : w1;
  }
  // The segment is an edge: one contact along it.
  if (lo == 0 && hi == 1 && r.types[0] == COMMONVERTEX && r.types[1] == COMMONVERTEX) {
    int e = r.positions[0], f = r.positions[2];
    r.types[0] = COMMONEDGE;
    r.positions[0] = (f == (e + 1) % 3) ? e : f;
    r.positions[1] = w1;
    r.types[1] = NOINTERSECTION;
    r.positions[2] = r.positions[3] = -1;
  }
  return r;
}

// Any segment P-Q and nondegenerate triangle A, B, C, as tri_edge_tail
// reports it (a touching end whose other end lies on the positive side
// names the edges of the turned-over triangle).
inline result classify(const double *a, const double *b, const double *c, const double *p,
                       const double *qq) {
  mpq_class sp = exactoracle::orient3d(a, b, c, p), sq = exactoracle::orient3d(a, b, c, qq);
  if (sp == 0 && sq == 0) return coplanar(a, b, c, p, qq);
  result r;
  if (::sgn(sp) * ::sgn(sq) > 0) return r;
  vec t[3] = {v(a), v(b), v(c)}, P = v(p), Q = v(qq);
  vec n = cross(sub(t[1], t[0]), sub(t[2], t[0]));
  mpq_class s = sp / (sp - sq);
  place pl = locate(t, along(P, Q, s), n);
  if (pl.kind < 0) return r;
  bool atend = s == 0 || s == 1;
  r.code = 2;
  r.types[0] = contacttype(pl, atend);
  r.positions[0] = pl.element;
  r.positions[1] = atend ? (s == 0 ? 0 : 1) : 0;
  bool turned = (sp > 0 && sq == 0) || (sp == 0 && sq > 0);
  if (atend && turned && pl.kind == 1) r.positions[0] = pl.element == 0 ? 1 : pl.element == 1 ? 2 : 0;
  return r;
}

}  // namespace intersectoracle
