// identifyinputedges.cpp: orvanemesh::identifyinputedges(), which makes the
// edges of the input's edge list subsegments carrying their markers: on a
// facet side, across a facet along a triangulation edge, or alone. Touches
// subsegments and the segment links of subfaces.

#include <cstdio>

#include "boundary/surfaceint.h"
#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// The point numbered N, or the point it coincides with when it is a
// duplicate, as the facets' vertices are redirected.
static point inputvertex(orvanemesh &m, point *idx2verlist, int n) {
  point p = idx2verlist[n];
  if (m.pointtype(p) == PT_DUPLICATE && m.pointtopoint(p) != nullptr) p = m.pointtopoint(p);
  return p;
}

// The subsegment already on the edge P-Q, or a new one. SUBS, N: the map
// run of the subfaces with origin P.
static face edgesegment(orvanemesh &m, point p, point q, const face *subs, int n) {
  for (int k = 0; k < n; k++) {
    face s = subs[k];
    if (orvanemesh::sdest(s) != q) {
      if (orvanemesh::sapex(s) != q) continue;
      toapexedge(s);
    }
    face seg;
    orvanemesh::sspivot(s, seg);
    if (seg.shell != nullptr) return seg;
    m.makeshellface(m.subsegmentpool, &seg);
    orvanemesh::setshvertices(seg, orvanemesh::sorg(s), orvanemesh::sdest(s), nullptr);
    orvanemesh::ssbond(s, seg);
    face across;
    orvanemesh::spivot(s, across);
    if (across.shell != nullptr) orvanemesh::ssbond(across, seg);
    return seg;
  }
  // On no facet. An edge given twice is made once.
  m.subsegmentpool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh != nullptr;
       sh = m.shellfacetraverse(m.subsegmentpool)) {
    if ((sh[3] == p && sh[4] == q) || (sh[3] == q && sh[4] == p)) return face(sh, 0);
  }
  face seg;
  m.makeshellface(m.subsegmentpool, &seg);
  orvanemesh::setshvertices(seg, p, q, nullptr);
  return seg;
}

void orvanemesh::identifyinputedges(point *idx2verlist) {
  if (!behavior->quiet) std::printf("Inserting edges ...\n");
  int *idx2faclist;
  face *facperverlist;
  makepoint2submap(subfacepool, idx2faclist, facperverlist);
  const int firstnumber = input->firstnumber;
  const int lastnumber = firstnumber + input->numberofpoints - 1;
  const bool useconstraints = usesegmentconstraints(*this);

  for (int k = 0; k < input->numberofedges; k++) {
    const int n1 = input->edgelist[2 * k], n2 = input->edgelist[2 * k + 1];
    if (n1 < firstnumber || n1 > lastnumber || n2 < firstnumber || n2 > lastnumber) {
      if (!behavior->quiet) std::printf("Warning:  Edge #%d has an invalid vertex. Skipped.\n", k);
      continue;
    }
    point p = inputvertex(*this, idx2verlist, n1), q = inputvertex(*this, idx2verlist, n2);
    if (p == q) {
      if (!behavior->quiet) std::printf("Warning:  Edge #%d is degenerated. Skipped.\n", k);
      continue;
    }
    const int marker = input->edgemarkerlist != nullptr ? input->edgemarkerlist[k] : -2;
    const int i = pointindex(p) - firstnumber;
    face seg = edgesegment(*this, p, q, &facperverlist[idx2faclist[i]], idx2faclist[i + 1] - idx2faclist[i]);
    setshellmark(seg.shell, marker);

    if (useconstraints) {
      const int np = pointindex(p), nq = pointindex(q);
      double length;
      if (segmentconstraint(input, np, nq, &length)) setshellbound(seg.shell, length);
    }
  }
  delete[] idx2faclist;
  delete[] facperverlist;
}
