// checkconforming.cpp: orvanemesh::checkconforming(), the conforming
// Delaunay test of the subsegments (empty diametral spheres) and of the
// subfaces (empty equatorial spheres). Reads the mesh only.

#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/checkint.h"

static double distance(const double *p, const double *q) {
  const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A subsegment is non-conforming when a vertex of a tetrahedron around it
// lies clearly inside its diametral sphere.
static int checksegmentsconforming(orvanemesh *m) {
  const double tol = m->behavior->tolerance;
  int count = 0;
  m->subsegmentpool->traversalinit();
  for (shellface sh = m->shellfacetraverse(m->subsegmentpool); sh != nullptr;
       sh = m->shellfacetraverse(m->subsegmentpool)) {
    if (tetaddress(sh[9]) == nullptr) continue;
    point pa = static_cast<point>(sh[3]), pb = static_cast<point>(sh[4]);
    const double mid[3] = {0.5 * (pa[0] + pb[0]), 0.5 * (pa[1] + pb[1]), 0.5 * (pa[2] + pb[2])};
    const double r = 0.5 * distance(pa, pb);
    triface start, t;
    orvanemesh::sstpivot1(face(sh, 0), start);
    t = start;
    const int64_t limit = checkwalklimit(m->tetpool);
    for (int64_t steps = 0; steps <= limit && t.tet != nullptr; steps++) {
      point p = m->apex(t);
      if (p != m->infinitevertex) {
        const double d = distance(p, mid);
        if (d < r && std::fabs(d - r) / r > tol) {
          printf("  !! !! Non-conforming segment: (%d, %d)\n", m->pointindex(pa), m->pointindex(pb));
          count++;
          break;
        }
      }
      orvanemesh::facepivotself(t);
      if (t.tet == start.tet) break;
    }
  }
  return count;
}

// A subface is non-conforming when the opposite corner of one of its two
// tetrahedra lies clearly inside the sphere whose equator is its circumcircle.
static int checksubfacesconforming(orvanemesh *m) {
  const double tol = m->behavior->tolerance;
  int count = 0;
  m->subfacepool->traversalinit();
  for (shellface sh = m->shellfacetraverse(m->subfacepool); sh != nullptr;
       sh = m->shellfacetraverse(m->subfacepool)) {
    point pa = static_cast<point>(sh[3]), pb = static_cast<point>(sh[4]);
    point pc = static_cast<point>(sh[5]);
    double centre[3], R;
    if (!m->circumsphere(pa, pb, pc, nullptr, centre, &R)) continue;
    for (int side = 0; side < 2; side++) {
      face s(sh, side);
      if (tetaddress(sh[9 + side]) == nullptr) continue;
      triface t;
      orvanemesh::stpivot(s, t);
      if (m->ishulltet(t)) continue;
      const double d = distance(m->oppo(t), centre);
      if (d < R && std::fabs(d - R) / R >= tol) {
        printf("  !! !! Non-conforming subface: (%d, %d, %d)\n", m->pointindex(pa),
               m->pointindex(pb), m->pointindex(pc));
        count++;
        break;
      }
    }
  }
  return count;
}

// PASSMASK bit 1: the subsegments; bit 2: the subfaces. Returns the sum of
// the non-conforming counts.
int orvanemesh::checkconforming(int passmask) {
  int segcount = 0, subcount = 0;
  if (passmask & 1) {
    if (!behavior->quiet) printf("  Checking conforming property of segments...\n");
    segcount = checksegmentsconforming(this);
    if (segcount > 0) {
      printf("  !! !! %d subsegments are non-conforming.\n", segcount);
    } else if (!behavior->quiet) {
      printf("  The segments are conforming Delaunay.\n");
    }
  }
  if (passmask & 2) {
    if (!behavior->quiet) printf("  Checking conforming property of subfaces...\n");
    subcount = checksubfacesconforming(this);
    if (subcount > 0) {
      printf("  !! !! %d subfaces are non-conforming.\n", subcount);
    } else if (!behavior->quiet) {
      printf("  The subfaces are conforming Delaunay.\n");
    }
  }
  return segcount + subcount;
}
