// checkfac4encroach.cpp: orvanemesh::checkfac4encroach(), whether a point
// encroaches a triangle: lies inside its equatorial ball beyond the relative
// tolerance, or with -Dl inside a lens-shaped region flatter than that ball,
// and with a sizing function also nearer to the triangle than the size
// interpolated at its projection. Plain floating point; reads the points.

#include <cmath>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

// With -Dl the test ball through the corners has its centre this many
// rho / sqrt 3 beyond the circumcentre, away from the point (rho the
// circumradius): its surface meets the triangle's plane at just over 60
// degrees, so points high above the triangle no longer encroach.
static const double LENSSHIFT = 0.985;

static double distance3(const double *p, const double *q) {
  const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

static double length3(const double *v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// True when P lies in the lens ball of the triangle with circumcentre CENTRE
// (its surface included).
static bool inlens(orvanemesh &m, point pa, point pb, point pc, point p, const double *centre) {
  // Normal from the two edges other than the longest, as (pb - pa) x (pc - pa).
  double n[3];
  m.facenormal(pa, pb, pc, n, 1, nullptr);
  double side = 0.0;
  for (int i = 0; i < 3; i++) side += (p[i] - pc[i]) * n[i];
  if (side < 0.0) {
    for (int i = 0; i < 3; i++) n[i] = -n[i];
  }
  const double shift = LENSSHIFT * (distance3(centre, pc) / std::sqrt(3.0)) / length3(n);
  double lhs = 0.0, rhs = 0.0;
  for (int i = 0; i < 3; i++) {
    const double mc = centre[i] - shift * n[i] - pc[i];
    lhs += mc * (p[i] - pc[i]);
    rhs += (p[i] - pc[i]) * (p[i] - pc[i]);
  }
  return !(2.0 * lhs < rhs);
}

int orvanemesh::checkfac4encroach(point pa, point pb, point pc, point checkpt, double *centre,
                                  double *radius) {
  double rad;
  circumsphere(pa, pb, pc, nullptr, centre, &rad);
  if (rad == 0.0) terminateorvane(this, ORVANE_INTERNAL);

  if (!behavior->encroachlens) {
    const double d = distance3(checkpt, centre);
    if (std::fabs(d - rad) / rad < behavior->tolerance || d >= rad) return 0;
  } else if (!inlens(*this, pa, pb, pc, checkpt, centre)) {
    return 0;
  }

  if (!behavior->metric) {
    if (radius != nullptr) *radius = rad;
    return 1;
  }
  const double sa = pointmetric(pa)[0], sb = pointmetric(pb)[0], sc = pointmetric(pc)[0];
  if (!(sa > 0.0) || !(sb > 0.0) || !(sc > 0.0)) return 1;

  // Barycentric interpolation at the projection, which must fall inside.
  double q[3], n[3];
  projpt2face(checkpt, pa, pb, pc, q);
  facenormal(pa, pb, pc, n, 1, nullptr);
  const double area = length3(n);
  facenormal(pa, pb, q, n, 1, nullptr);
  const double areaab = length3(n);
  facenormal(pb, pc, q, n, 1, nullptr);
  const double areabc = length3(n);
  facenormal(pc, pa, q, n, 1, nullptr);
  const double areaca = length3(n);
  if (!(std::fabs(areaab + areabc + areaca - area) / area < behavior->tolerance)) return 0;
  const double size = (areaab / area) * sc + (areabc / area) * sa + (areaca / area) * sb;
  return size > distance3(checkpt, q) ? 1 : 0;
}
