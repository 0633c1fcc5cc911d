// checkflipeligibility.cpp: orvanemesh::checkflipeligibility(), the vetoes
// of a single flip of an edge removal: a segment or a facet triangle under
// recovery that the new elements would cross, a vertex under removal that
// would gain an edge, and a dihedral-angle target the new tetrahedra miss.
// Reads the constraints record; writes only its maxcosineout.
#include <cmath>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

// How the segment [p,q] meets the triangle [a,b,c] (0, 2 or 4 as
// tri_edge_tail answers, with the contact types in TYPES; a contact not
// made reads NOINTERSECTION).
int meets(orvanemesh &m, point a, point b, point c, point p, point q, int *types, int *positions) {
  types[0] = types[1] = NOINTERSECTION;
  for (int k = 0; k < 4; k++) positions[k] = -1;
  const double sp = orient3d(a, b, c, p), sq = orient3d(a, b, c, q);
  return m.tri_edge_tail(a, b, c, p, q, nullptr, sp, sq, 1, types, positions);
}

// True when the tetrahedron's largest dihedral angle is not smaller than the
// one to beat (within the relative tolerance); else the record's smallest
// accepted cosine is lowered to it.
bool missesangle(orvanemesh &m, point a, point b, point c, point d, flipconstraints *fc) {
  double cmax;
  m.tetalldihedral(a, b, c, d, nullptr, &cmax, nullptr);
  double diff = cmax - fc->maxcosinein;
  if (fc->maxcosinein != 0.0 && std::fabs(diff / fc->maxcosinein) < m.behavior->tolerance)
    diff = 0.0;
  if (diff <= 0.0) return true;
  if (cmax < fc->maxcosineout) fc->maxcosineout = cmax;
  return false;
}

}  // namespace

int orvanemesh::checkflipeligibility(int fliptype, point pa, point pb, point pc, point pd,
                                     point pe, int level, int edgepivot, flipconstraints *fc) {
  const point inf = infinitevertex;
  int types[2], positions[4];

  if (fc->segendpoints[0] != nullptr) {
    point s0 = fc->segendpoints[0], s1 = fc->segendpoints[1];
    if (fliptype == 1) {
      // The triangles [e,d,t] of the new edge; edge 0 is the new edge.
      for (point t : {pa, pb, pc}) {
        if (t == inf) continue;
        int r = meets(*this, pe, pd, t, s0, s1, types, positions);
        if (r == 2 && types[0] == THROUGHFACE) return 1;
        if ((r == 2 || r == 4) && types[0] == THROUGHEDGE && positions[0] == 0) return 1;
        if (r == 4 && types[1] == THROUGHEDGE && positions[2] == 0) return 1;
      }
    } else if (pc != inf) {
      int r = meets(*this, pa, pb, pc, s0, s1, types, positions);
      if (r == 2 && types[0] == THROUGHFACE) return 1;
      if (r == 4 && (types[0] == THROUGHEDGE || types[1] == THROUGHEDGE)) return 1;
    }
  }

  if (fc->facetvertices[0] != nullptr && fliptype == 1) {
    point *f = fc->facetvertices;
    int r = meets(*this, f[0], f[1], f[2], pe, pd, types, positions);
    auto crossing = [](int type) { return type == THROUGHEDGE || type == THROUGHFACE; };
    if (r == 2 && crossing(types[0])) return 1;
    if (r == 4 && (crossing(types[0]) || crossing(types[1]))) return 1;
  }

  if (fc->removevertex != nullptr && fliptype == 1) {
    if (pd == fc->removevertex || pe == fc->removevertex) return 1;
  }

  if (fc->improveangle) {
    if (fliptype == 1) {
      // [e,d,a,b] is left to the later flips of the sequence.
      if (pc != inf && pd != inf && pe != inf) {
        if (missesangle(*this, pe, pd, pb, pc, fc)) return 1;
        if (missesangle(*this, pe, pd, pc, pa, fc)) return 1;
      }
    } else if (pa != inf && pb != inf && pc != inf) {
      // Deeper down only the tetrahedron that stays in the parent star.
      if (level == 0 || edgepivot == 2) {
        if (missesangle(*this, pa, pb, pc, pd, fc)) return 1;
      }
      if (level == 0 || edgepivot == 1) {
        if (missesangle(*this, pb, pa, pc, pe, fc)) return 1;
      }
    }
  }
  return 0;
}
