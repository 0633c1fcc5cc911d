// getpointmeshsize.cpp: orvanemesh::getpointmeshsize(), the size value at a
// located point, interpolated linearly from the first size value of the
// vertices of its element. Reads points only.

#include <cmath>

#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

static double distance(const double *a, const double *b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The caller must pass the handle and loc of a finished point location: the face, edge and vertex
// cases read the handle's own corners, so its version matters there, while the inside case reads
// all four. Zero means no size is available.
double orvanemesh::getpointmeshsize(point searchpt, triface *searchtet, int loc) {
  if (metricsize == 0) return 0.0;  // the layout keeps no size values
  point p = searchpt;
  if (loc == INSIDETET) {
    point c[4];
    for (int i = 0; i < 4; i++) {
      c[i] = static_cast<point>(searchtet->tet[4 + i]);
      // One vertex without a positive size voids the whole result instead of pulling the average
      // down; the negated test also rejects NaN.
      if (!(c[i][metricslot] > 0.0)) return 0.0;
    }
    double d = orient3dfast(c[0], c[1], c[2], c[3]);
    double di[4] = {orient3dfast(p, c[1], c[2], c[3]), orient3dfast(c[0], p, c[2], c[3]),
                    orient3dfast(c[0], c[1], p, c[3]), orient3dfast(c[0], c[1], c[2], p)};
    double size = 0.0;
    // Each weight is the volume with p in place of corner i over the full volume, so p at corner i
    // gives that corner weight 1.
    for (int i = 0; i < 4; i++) size += std::fabs(di[i] / d) * c[i][metricslot];
    return size;
  }
  if (loc == ONTETFACE) {
    point o = org(*searchtet), d = dest(*searchtet), a = apex(*searchtet);
    if (!(o[metricslot] > 0.0 && d[metricslot] > 0.0 && a[metricslot] > 0.0)) return 0.0;
    double area = triarea(o, d, a);
    // Each corner is weighted by the subtriangle opposite it.
    return (triarea(o, a, p) / area) * d[metricslot] + (triarea(p, d, a) / area) * o[metricslot] +
           (triarea(o, p, d) / area) * a[metricslot];
  }
  if (loc == ONTETEDGE) {
    point o = org(*searchtet), d = dest(*searchtet);
    if (!(o[metricslot] > 0.0 && d[metricslot] > 0.0)) return 0.0;
    double len = distance(d, o);
    // With length 4, p at 1 from o, and sizes 2 at o and 6 at d, this gives 0.75 * 2 + 0.25 * 6 =
    // 3.
    return (distance(d, p) / len) * o[metricslot] + (distance(p, o) / len) * d[metricslot];
  }
  if (loc == ONEXISTINGVERTEX) {
    point o = org(*searchtet);
    return o[metricslot] > 0.0 ? o[metricslot] : 0.0;
  }
  return 0.0;
}
