// tri_tri_inter.cpp: orvanemesh::tri_edge_inter_tail() and tri_tri_inter(),
// whether a segment and a triangle, or two triangles, intersect or only
// share vertices or an edge. Built on tri_edge_tail(); exact signs only.
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// A contact at a common vertex or along a common edge is sharing, every
// other contact an intersection.
int orvanemesh::tri_edge_inter_tail(point pa, point pb, point pc, point p, point q, double sp,
                                    double sq) {
  int types[2] = {NOINTERSECTION, NOINTERSECTION}, positions[4] = {0, 0, 0, 0};
  if (tri_edge_tail(pa, pb, pc, p, q, nullptr, sp, sq, 1, types, positions) == 0) {
    return NOINTERSECTION;
  }
  int shared = NOINTERSECTION;
  for (int i = 0; i < 2; i++) {
    if (types[i] == NOINTERSECTION) continue;
    if (types[i] == COMMONEDGE) return COMMONEDGE;
    if (types[i] != COMMONVERTEX) return INTERSECTING;
    shared = COMMONVERTEX;
  }
  return shared;
}

// Two triangles that meet have an edge of one meeting the other, so six
// segment tests decide; three shared edges mean the same triangle.
int orvanemesh::tri_tri_inter(point pa, point pb, point pc, point qa, point qb, point qc) {
  point p[3] = {pa, pb, pc}, q[3] = {qa, qb, qc};
  double sq[3], sp[3];
  for (int i = 0; i < 3; i++) sq[i] = orient3d(pa, pb, pc, q[i]);
  if ((sq[0] > 0 && sq[1] > 0 && sq[2] > 0) || (sq[0] < 0 && sq[1] < 0 && sq[2] < 0)) {
    return NOINTERSECTION;
  }
  for (int i = 0; i < 3; i++) sp[i] = orient3d(qa, qb, qc, p[i]);
  if ((sp[0] > 0 && sp[1] > 0 && sp[2] > 0) || (sp[0] < 0 && sp[1] < 0 && sp[2] < 0)) {
    return NOINTERSECTION;
  }
  int sharededges = 0, sharedvertex = 0, sharededge = 0;
  for (int side = 0; side < 2; side++) {
    point *t = side == 0 ? p : q, *e = side == 0 ? q : p;
    const double *s = side == 0 ? sq : sp;
    for (int i = 0; i < 3; i++) {
      const int j = (i + 1) % 3;
      const int r = tri_edge_inter_tail(t[0], t[1], t[2], e[i], e[j], s[i], s[j]);
      if (r == INTERSECTING) return INTERSECTING;
      if (r == COMMONEDGE) sharededge = 1, sharededges += side == 0;
      if (r == COMMONVERTEX) sharedvertex = 1;
    }
  }
  if (sharededges == 3) return COMMONFACE;
  if (sharededge) return COMMONEDGE;
  return sharedvertex ? COMMONVERTEX : NOINTERSECTION;
}
