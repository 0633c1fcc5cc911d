// scoutsegment.cpp: orvanemesh::scoutsegment(), the walk along a segment
// under recovery: is it an edge, and if not, which vertex of the crossed
// tetrahedra should place its split point. Reads the mesh and moves the
// handle; ends the run on a PLC error (code 3) or a broken walk (code 2).
//
// The walk never takes the infinite vertex into an angle or intersection
// test: a segment on the hull turns around crossed hull edges, and the hull
// tetrahedra there are passed untested.

#include <cmath>
#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"
#include "predicates/predicates.h"

namespace {

// The angle at V subtended by the segment S-E.
double angleat(point v, point s, point e) {
  double u[3], w[3];
  for (int i = 0; i < 3; i++) {
    u[i] = s[i] - v[i];
    w[i] = e[i] - v[i];
  }
  const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const double lw = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  double c = (u[0] * w[0] + u[1] * w[1] + u[2] * w[2]) / (lu * lw);
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return std::acos(c);
}

}  // namespace

// The element at the crossing just passed is an input element: a segment
// across the edge, or (once subfaces are attached) a subface across the face.
static void checkcrossing(orvanemesh *m, point s, point e, face *reported, triface *t,
                          enum interresult kind) {
  face blocker;
  if (kind == THROUGHEDGE) {
    orvanemesh::tsspivot1(*t, blocker);
    if (blocker.shell == nullptr) return;
  } else {
    if (!m->subfacesbonded) return;
    orvanemesh::tspivot(*t, blocker);
    if (blocker.shell == nullptr) return;
  }
  m->report_selfint_edge(s, e, reported, t, kind);
  terminateorvane(m, ORVANE_INTERNAL);
}

// The face FACE (a version of its own index or a turned copy) met the
// segment with the contact TYPES/POSITIONS: turn it to the exit element and
// give the new crossing kind; a vertex on the segment is a PLC error.
static enum interresult exitthrough(orvanemesh *m, point s, point e, face *reported,
                                    triface &facehandle, const int *types,
                                    const int *positions) {
  if (types[0] == THROUGHFACE) return THROUGHFACE;
  if (types[0] == THROUGHEDGE) {
    for (int k = 0; k < positions[0]; k++) orvanemesh::enextself(facehandle);
    return THROUGHEDGE;
  }
  if (types[0] == THROUGHVERTEX) {
    // Turn the handle so that its destination is the vertex met.
    if (positions[0] == 0) orvanemesh::eprevself(facehandle);
    else if (positions[0] == 2) orvanemesh::enextself(facehandle);
    m->report_selfint_edge(s, e, reported, &facehandle, THROUGHVERTEX);
  }
  std::printf("Error:  the walk along segment (%d, %d) met a face unexpectedly.\n",
              m->pointindex(s), m->pointindex(e));
  terminateorvane(m, ORVANE_INTERNAL);
}

enum interresult orvanemesh::scoutsegment(point startvertex, point endvertex, face *reportedface,
                                          triface *searchhandle, point *referencevertex,
                                          arraypool *list) {
  (void)list;
  if (behavior->verbose > 2) {
    std::printf("      Scout seg (%d, %d).\n", pointindex(startvertex), pointindex(endvertex));
  }
  enum interresult dir = cdt::walkfrom(this, startvertex, endvertex, *searchhandle);

  if (dir == THROUGHVERTEX) {
    if (dest(*searchhandle) == endvertex) {
      face seg;
      tsspivot1(*searchhandle, seg);
      if (seg.shell == nullptr) return COMMONEDGE;
    }
    report_selfint_edge(startvertex, endvertex, reportedface, searchhandle, THROUGHVERTEX);
    terminateorvane(this, ORVANE_INTERNAL);
  }
  if (dir != THROUGHEDGE && dir != THROUGHFACE) terminateorvane(this, ORVANE_INTERNAL);

  // Step into the tetrahedron beyond the first crossing.
  enextesymself(*searchhandle);
  fsymself(*searchhandle);
  checkcrossing(this, startvertex, endvertex, reportedface, searchhandle, dir);
  if (referencevertex == nullptr) return dir;

  // The best vertex so far among the crossed face (or edge and third vertex).
  point best = nullptr;
  double bestangle = -1.0;
  triface besthandle = *searchhandle;
  point firsts[3] = {org(*searchhandle), dest(*searchhandle), apex(*searchhandle)};
  for (point v : firsts) {
    if (v == infinitevertex) continue;
    double a = angleat(v, startvertex, endvertex);
    if (a > bestangle) {
      bestangle = a;
      best = v;
    }
  }

  enum interresult kind = dir;
  triface t = *searchhandle;
  const int64_t bound = 2 * tetpool->liveitems + 8;
  for (int64_t steps = 0;; steps++) {
    if (steps > bound) cdt::runaway(this, "The walk along a missing segment");
    point d = oppo(t);
    if (d == endvertex) {
      *referencevertex = (2.0 * bestangle < PI) ? nullptr : best;
      *searchhandle = besthandle;
      return kind;
    }
    if (d != infinitevertex) {
      double a = angleat(d, startvertex, endvertex);
      if (a > bestangle) {
        bestangle = a;
        best = d;
        besthandle = t;
      }
    }

    int types[2], positions[4];
    triface exitface;
    bool found = false;
    enum interresult next = NOINTERSECTION;
    // Takes F as the exit face when the segment meets it.
    auto tryexit = [&](const triface &f) {
      if (tri_edge_test(org(f), dest(f), apex(f), startvertex, endvertex, nullptr, 1, types, positions) == 0) {
        return;
      }
      exitface = f;
      next = exitthrough(this, startvertex, endvertex, reportedface, exitface, types, positions);
      found = true;
    };
    if (kind == THROUGHFACE) {
      const int entry = t.ver & 3;
      for (int k = 1; k <= 3 && !found; k++) {
        triface f(t.tet, (entry + k) & 3);
        if (org(f) == infinitevertex || dest(f) == infinitevertex || apex(f) == infinitevertex) continue;
        tryexit(f);
      }
      if (!found) {
        std::printf("Error:  the walk along segment (%d, %d) found no exit face.\n",
                    pointindex(startvertex), pointindex(endvertex));
        terminateorvane(this, ORVANE_INTERNAL);
      }
    } else {
      // Entered through the edge of t: a hull tetrahedron around it is
      // passed without a test.
      if (apex(t) != infinitevertex && d != infinitevertex) {
        triface sides[2];
        enextesym(t, sides[0]);
        eprevesym(t, sides[1]);
        for (int k = 0; k < 2 && !found; k++) tryexit(sides[k]);
      }
      if (!found) {
        facepivotself(t);
        continue;
      }
    }
    fsym(exitface, t);
    kind = next;
    checkcrossing(this, startvertex, endvertex, reportedface, &t, kind);
  }
}
