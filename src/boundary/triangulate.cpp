// triangulate.cpp: orvanemesh::triangulate(), the constrained Delaunay
// triangulation of one facet in its own plane: its vertices inserted one by
// one into a first subface by the facet insertion, its sides made present by
// segment scouting, then the parts outside the sides and in the holes
// carved away. Makes subfaces and subsegments; sets facet vertex types.

#include <cstdio>

#include "boundary/surfaceint.h"
#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

static point listpoint(arraypool *list, int64_t i) { return *static_cast<point *>(list->fastlookup(i)); }

static void tofacetvertex(orvanemesh &m, point p) {
  if (m.pointtype(p) == PT_VOLUME) m.setpointtype(p, PT_FACET);
}

static void appendface(arraypool *list, const face &s) {
  face *slot;
  list->newindex(reinterpret_cast<void **>(&slot));
  *slot = s;
}

// Deletes every live shellface of LIST from POOL and empties the list.
static void dropall(orvanemesh &m, memorypool *pool, arraypool *list) {
  for (int64_t i = 0; i < list->objectcount; i++) {
    face *s = static_cast<face *>(list->fastlookup(i));
    if (!orvanemesh::isdeadshell(s->shell)) m.shellfacedealloc(pool, s->shell);
  }
  list->restart();
}

// The area bound of the first facet constraint on MARKER, with -q.
static void setareabound(orvanemesh &m, const face &s, int marker) {
  const orvaneio *in = m.input;
  if (!m.behavior->quality || !m.shellhasbound || in->facetconstraintlist == nullptr) return;
  for (int c = 0; c < in->numberoffacetconstraints; c++) {
    int n;
    if (constraintint(in->facetconstraintlist[2 * c], &n) && n == marker) {
      m.setshellbound(s.shell, in->facetconstraintlist[2 * c + 1]);
      return;
    }
  }
}

// A handle with origin A on a subface of this facet: where the walk from
// recentsubface ends on A, or else the first live subface among the
// facet's own (lostsubfaces) that has A as a corner. Other facets are never
// searched: their markers may equal this one's. False when there is none.
static bool startat(orvanemesh &m, point a, face *start) {
  *start = m.recentsubface;
  if (m.slocate(a, start, 1, 1, 0) == ONEXISTINGVERTEX) return true;
  for (int64_t i = 0; i < m.lostsubfaces->objectcount; i++) {
    shellface sh = static_cast<face *>(m.lostsubfaces->fastlookup(i))->shell;
    if (orvanemesh::isdeadshell(sh)) continue;
    for (int v = 0; v < 6; v += 2) {
      face s(sh, v);
      if (orvanemesh::sorg(s) != a) continue;
      // Scouting starts from a counter-clockwise handle; the other
      // orientation with origin A is the edge to the apex, reversed.
      if (orient3d(a, orvanemesh::sdest(s), orvanemesh::sapex(s), m.infinitevertex) > 0) toapexedge(s);
      *start = s;
      return true;
    }
  }
  return false;
}

// Inserts the facet's vertices other than the first subface's corners.
// False when one of them cannot be placed.
static bool insertvertices(orvanemesh &m, arraypool *facetpoints) {
  for (int64_t i = 0; i < facetpoints->objectcount; i++) {
    point p = listpoint(facetpoints, i);
    if (m.pinfected(p)) continue;
    face walk = m.recentsubface;
    const int loc = m.sinsertvertex(p, &walk, nullptr, OUTSIDEHULL, 1, 1);
    if (loc == ONEXISTINGVERTEX || loc == NOTLOCATED) return false;
    tofacetvertex(m, p);
    for (int64_t k = 0; k < m.surfacecavityboundary->objectcount; k++) {
      face *edge = static_cast<face *>(m.surfacecavityboundary->fastlookup(k));
      face made;
      orvanemesh::spivot(*edge, made);
      if (made.shell != nullptr && !orvanemesh::isdeadshell(made.shell)) appendface(m.lostsubfaces, made);
    }
    for (int64_t k = 0; k < m.surfacecavity->objectcount; k++) {
      face *old = static_cast<face *>(m.surfacecavity->fastlookup(k));
      m.shellfacedealloc(m.subfacepool, old->shell);
    }
    m.surfacecavity->restart();
    m.surfacecavityboundary->restart();
    m.surfacecavitysegments->restart();
  }
  return true;
}

// Makes the sides of FACETEDGES present as subsegments. False when one
// cannot be.
static bool recoversides(orvanemesh &m, arraypool *facetedges) {
  for (int64_t i = 0; i < facetedges->objectcount; i++) {
    point *side = static_cast<point *>(facetedges->fastlookup(i));
    face walk;
    if (!startat(m, side[0], &walk)) return false;
    // Any other answer means a vertex on the side or another side crossing
    // it: an error of the input complex, whose report has been printed and
    // which ends the run like every such report (a skipped facet would leave
    // a mesh that silently lacks it).
    if (m.sscoutsegment(&walk, side[1], 1, 1, 0) != COMMONEDGE) terminateorvane(&m, 3);
    face seg;
    orvanemesh::sspivot(walk, seg);
    appendface(m.lostsegments, seg);
    if (m.lawsonstacktop != nullptr) m.lawsonflip();
  }
  return true;
}

// The facet's three corners at the subface's edges get subsegments of their
// own, oriented like the subface's edges.
static void triangleedges(orvanemesh &m, const face &first) {
  face s = first;
  for (int e = 0; e < 3; e++, orvanemesh::snextself(s)) {
    face seg;
    m.makeshellface(m.subsegmentpool, &seg);
    orvanemesh::setshvertices(seg, orvanemesh::sorg(s), orvanemesh::sdest(s), nullptr);
    m.setshellmark(seg.shell, -1);
    orvanemesh::ssbond(s, seg);
  }
}

int orvanemesh::triangulate(int facetmarker, arraypool *facetpoints, arraypool *facetedges,
                            int holecount, double *holepoints) {
  const bool quiet = behavior->quiet != 0;
  if (behavior->verbose > 2) {
    std::printf("      f%d:  %ld vertices, %ld segments", facetmarker, static_cast<long>(facetpoints->objectcount),
                static_cast<long>(facetedges->objectcount));
    if (holecount > 0) std::printf(", %d holes", holecount);
    std::printf(".\n");
  }
  const int64_t n = facetpoints->objectcount;
  if (n < 2) return 1;
  if (n == 2) {
    point p = listpoint(facetpoints, 0), q = listpoint(facetpoints, 1);
    const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
    if (dx * dx + dy * dy + dz * dz > 0.0) {
      face seg;
      makeshellface(subsegmentpool, &seg);
      setshvertices(seg, p, q, nullptr);
      setshellmark(seg.shell, -1);
    }
    tofacetvertex(*this, p);
    tofacetvertex(*this, q);
    return 1;
  }

  // Three vertices make the subface in list order, unless they are
  // collinear: then the choice below refuses them with its warning, as it
  // does a collinear facet of more vertices, instead of making a flat
  // subface.
  point pa = listpoint(facetpoints, 0), pb = listpoint(facetpoints, 1), pc = n == 3 ? listpoint(facetpoints, 2) : nullptr;
  double normal[3] = {0, 0, 0};
  if (n == 3) facenormal(pa, pb, pc, normal, 1, nullptr);
  if ((n > 3 || dot3(normal, normal) == 0.0) && !calculateabovepoint(facetpoints, &pa, &pb, &pc)) {
    if (!quiet) std::printf("Warning:  Unable to triangulate facet #%d. Skipped!\n", facetmarker);
    return 0;
  }
  face first;
  makeshellface(subfacepool, &first);
  setshvertices(first, pa, pb, pc);
  setshellmark(first.shell, facetmarker);
  setareabound(*this, first, facetmarker);
  recentsubface = first;
  tofacetvertex(*this, pa);
  tofacetvertex(*this, pb);
  tofacetvertex(*this, pc);
  if (n == 3) {
    triangleedges(*this, first);
    return 1;
  }

  appendface(lostsubfaces, first);
  pinfect(pa), pinfect(pb), pinfect(pc);
  const bool placed = insertvertices(*this, facetpoints);
  puninfect(pa), puninfect(pb), puninfect(pc);
  if (!placed) {
    if (!quiet) std::printf("Warning:  Fail to triangulate facet #%d. Skipped!\n", facetmarker);
    surfacecavity->restart();
    surfacecavityboundary->restart();
    surfacecavitysegments->restart();
    dropall(*this, subfacepool, lostsubfaces);
    return 0;
  }
  if (!recoversides(*this, facetedges)) {
    if (!quiet) std::printf("Warning:  Fail to recover a segment in facet #%d. Skipped!\n", facetmarker);
    dropall(*this, subfacepool, lostsubfaces);
    dropall(*this, subsegmentpool, lostsegments);
    return 0;
  }
  scarveholes(holecount, holepoints);
  lostsubfaces->restart();
  lostsegments->restart();
  return 1;
}
