// checkseg4encroach.cpp: orvanemesh::checkseg4encroach(), whether a point
// encroaches a segment: lies strictly inside its diametral ball and, with a
// sizing function, nearer to the segment than the size there. Plain floating
// point; reads the points only.

#include <cmath>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

int orvanemesh::checkseg4encroach(point pa, point pb, point checkpt) {
  // The angle at the point is obtuse exactly when it is inside the ball.
  double dot = 0.0;
  for (int i = 0; i < 3; i++) dot += (pa[i] - checkpt[i]) * (pb[i] - checkpt[i]);
  if (!(dot < 0.0)) return 0;
  if (!behavior->metric) return 1;
  const double sa = pointmetric(pa)[0], sb = pointmetric(pb)[0];
  if (!(sa > 0.0) || !(sb > 0.0)) return 1;

  // The size interpolated along the segment at the point's projection.
  double u[3], len = 0.0;
  for (int i = 0; i < 3; i++) {
    u[i] = pb[i] - pa[i];
    len += u[i] * u[i];
  }
  len = std::sqrt(len);
  double t = 0.0;
  for (int i = 0; i < 3; i++) {
    u[i] /= len;
    t += (checkpt[i] - pa[i]) * u[i];
  }
  double along = 0.0, off = 0.0;
  for (int i = 0; i < 3; i++) {
    const double foot = pa[i] + t * u[i];
    along += (foot - pa[i]) * (foot - pa[i]);
    off += (foot - checkpt[i]) * (foot - checkpt[i]);
  }
  const double size = sa + (sb - sa) * std::sqrt(along) / len;
  return size > std::sqrt(off) ? 1 : 0;
}
