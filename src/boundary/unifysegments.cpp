// unifysegments.cpp: orvanemesh::unifysegments(), which joins the facets of
// the surface mesh at their shared sides: one subsegment per edge, the
// subfaces of every facet at that edge sorted by angle around it and linked
// as a ring. Touches subfaces, subsegments and fliprecordpool (emptied per
// segment); overlapping facets end the run through the PLC report.

#include <cassert>
#include <cmath>
#include <cstdio>

#include "boundary/surfaceint.h"
#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

inline int sign(double x) { return (x > 0) - (x < 0); }

enum ringstep { GOON, INSERT, REPORTO, REPORTNEXT };

// Where subface M goes against the consecutive ring entries O and NEXT
// around the edge F-G: the orientations of their apexes decide.
ringstep placement(orvanemesh &m, point f, point g, const face &o, const face &next, const face &s) {
  point po = orvanemesh::sapex(o), pn = orvanemesh::sapex(next), pm = orvanemesh::sapex(s);
  const int ori1 = sign(orient3d(f, g, po, pn));
  const int ori2 = sign(orient3d(f, g, po, pm));
  auto ori3 = [&] { return sign(orient3d(f, g, pn, pm)); };
  if (ori1 > 0) {
    if (ori2 < 0) return INSERT;
    const int o3 = ori3();
    if (ori2 > 0) return o3 > 0 ? INSERT : (o3 == 0 ? REPORTNEXT : GOON);
    return o3 > 0 ? INSERT : REPORTO;
  }
  if (ori1 < 0) {
    if (ori2 > 0) return GOON;
    const int o3 = ori3();
    if (ori2 < 0) return o3 > 0 ? INSERT : (o3 == 0 ? REPORTNEXT : GOON);
    return o3 > 0 ? REPORTO : GOON;
  }
  if (ori2 > 0) return GOON;
  if (ori2 < 0) return INSERT;
  // All three apexes lie in one plane with the edge: M overlaps whichever
  // of O and NEXT lies on its side.
  return normalcosine(m, f, g, po, pm) > 0 ? REPORTO : REPORTNEXT;
}

}  // namespace

// Inserts subface S (edge F-G at its origin) into the sorted list at HEAD.
static void ringinsert(orvanemesh &m, badface *&head, point f, point g, const face &s) {
  badface *rec = static_cast<badface *>(m.fliprecordpool->alloc());
  rec->subface = s;
  rec->next = nullptr;
  if (head == nullptr) {
    head = rec;
    return;
  }
  if (head->next == nullptr) {
    face h = head->subface, t = s;
    if (orient3d(f, g, orvanemesh::sapex(h), orvanemesh::sapex(t)) == 0 &&
        normalcosine(m, f, g, orvanemesh::sapex(h), orvanemesh::sapex(t)) > 0) {
      m.report_overlapping_facets(&h, &t, 0.0);
    }
    head->next = rec;
    return;
  }
  badface *o = head;
  for (; o->next != nullptr; o = o->next) {
    face a = o->subface, b = o->next->subface, t = s;
    switch (placement(m, f, g, a, b, s)) {
      case GOON:
        continue;
      case INSERT:
        rec->next = o->next;
        o->next = rec;
        return;
      case REPORTO:
        m.report_overlapping_facets(&a, &t, 0.0);
      case REPORTNEXT:
        m.report_overlapping_facets(&b, &t, 0.0);
    }
  }
  o->next = rec;
}

void orvanemesh::unifysegments() {
  if (behavior->verbose > 1) std::printf("  Unifying segments.\n");
  double tolerance = behavior->facetoverlapangle / 180.0 * PI;
  if (tolerance < 0.0) tolerance = 0.0;
  int *idx2faclist;
  face *facperverlist;
  makepoint2submap(subfacepool, idx2faclist, facperverlist);
  const int firstnumber = input->firstnumber;
  const bool useconstraints = usesegmentconstraints(*this);

  subsegmentpool->traversalinit();
  for (shellface sh = shellfacetraverse(subsegmentpool); sh != nullptr;
       sh = shellfacetraverse(subsegmentpool)) {
    face seg(sh, 0);
    point f = sorg(seg), g = sdest(seg);

    badface *head = nullptr;
    const int i = pointindex(f) - firstnumber;
    for (int k = idx2faclist[i]; k < idx2faclist[i + 1]; k++) {
      face s = facperverlist[k];
      if (isdeadshell(s.shell)) continue;
      assert(sorg(s) == f);
      if (sdest(s) != g) {
        if (sapex(s) != g) continue;
        toapexedge(s);
      }
      ringinsert(*this, head, f, g, s);
    }

    int ringsize = 0;
    for (badface *r = head; r != nullptr; r = r->next) {
      face s = r->subface, old;
      sspivot(s, old);
      if (old.shell != nullptr && old.shell != seg.shell && !isdeadshell(old.shell)) {
        shellfacedealloc(subsegmentpool, old.shell);
      }
      ssbond(s, seg);
      ringsize++;
    }
    if (ringsize > 1) {
      for (badface *r = head; r != nullptr; r = r->next) {
        face o = r->subface, u = (r->next != nullptr ? r->next : head)->subface;
        const double angle = std::acos(normalcosine(*this, f, g, sapex(o), sapex(u)));
        if (angle < tolerance) report_overlapping_facets(&o, &u, angle);
        if (angle < mininputdihedral) mininputdihedral = angle;
        sbond1(o, u);
      }
    }
    while (head != nullptr) {
      badface *r = head;
      head = head->next;
      fliprecordpool->dealloc(r);
    }

    if (useconstraints) {
      const int nf = pointindex(f), ng = pointindex(g);
      double length;
      if (segmentconstraint(input, nf, ng, &length)) setshellbound(sh, length);
    }
  }
  delete[] idx2faclist;
  delete[] facperverlist;
}
