// getsteinerptonsegment.cpp: orvanemesh::getsteinerptonsegment(), where a
// missing subsegment is split. From a reference vertex near the segment the
// point is its projection, or, when the reference vertex is a Steiner point
// of a segment sharing an end, the point at the same distance from that end
// (concentric shells, so that splits near a small angle do not cascade).
// Writes only the coordinates of the new point.

#include <cmath>

#include "mesh/orvanemesh.h"

namespace {

double dist(const double *a, const double *b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// P = FROM + (TO - FROM) * T.
void along(const double *from, const double *to, double t, double *p) {
  for (int i = 0; i < 3; i++) p[i] = from[i] + (to[i] - from[i]) * t;
}

}  // namespace

int orvanemesh::getsteinerptonsegment(face *segment, point referencevertex, point steinerpoint) {
  point a = sorg(*segment), b = sdest(*segment);
  if (referencevertex == nullptr) {
    along(a, b, 0.5, steinerpoint);
    return 0;
  }

  int shells = 0;
  bool projected = true;
  // The shells need the segment numbers, which exist once the map is built.
  if (pointtype(referencevertex) == PT_SEGSTEINER && endpointsbysegment != nullptr) {
    face host;
    sdecode(pointtoshellface(referencevertex), host);
    const int mine = shelltag(segment->shell), theirs = shelltag(host.shell);
    point h = endpointsbysegment[2 * mine], l = endpointsbysegment[2 * mine + 1];
    point p = endpointsbysegment[2 * theirs], q = endpointsbysegment[2 * theirs + 1];
    const double len = dist(h, l);
    if (p == h || q == h) {
      along(h, l, dist(referencevertex, h) / len, steinerpoint);
      shells = 1;
      projected = false;
    } else if (p == l || q == l) {
      along(l, h, dist(referencevertex, l) / len, steinerpoint);
      shells = 1;
      projected = false;
    }
  }
  if (projected) {
    double u[3], w[3];
    const double len = dist(a, b);
    for (int i = 0; i < 3; i++) {
      u[i] = (b[i] - a[i]) / len;
      w[i] = referencevertex[i] - a[i];
    }
    const double t = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
    for (int i = 0; i < 3; i++) steinerpoint[i] = a[i] + u[i] * t;
  }

  // A point too near either end would make a short edge, and one behind the
  // origin lies off the subsegment: use the midpoint. The signed position
  // along the subsegment tells both.
  double t = 0.0;
  for (int i = 0; i < 3; i++) {
    t += (steinerpoint[i] - a[i]) * (b[i] - a[i]);
  }
  const double r = t >= 0 ? dist(steinerpoint, a) / dist(a, b) : -1.0;
  if (r < 0.2 || r > 0.8) along(a, b, 0.5, steinerpoint);
  return shells;
}
