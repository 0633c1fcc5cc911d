// mergefacets.cpp: orvanemesh::mergefacets(), which removes the subsegments
// (marker -1) between two nearly flat facets of one marker, so that they
// become one triangulation, and flips the result Delaunay. Touches
// subsegments, the segment links of subfaces and the Lawson stack; uses
// slot 6 of a subsegment as scratch and clears it.

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "boundary/surfaceint.h"
#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// Slot 6 of a candidate subsegment holds its position in the cosine list
// plus one; 0 for a subsegment that is no candidate.
static const int cosineslot = 6;

static double remembered(arraypool *cosines, const face &seg) {
  const uintptr_t k = reinterpret_cast<uintptr_t>(seg.shell[cosineslot]);
  if (k == 0) return 1.0;
  return *static_cast<double *>(cosines->fastlookup(static_cast<int64_t>(k - 1)));
}

// Removes the subsegment SEG that lies between exactly two subfaces: their
// segment links are cleared and the edge is queued for a flip test.
static void removesegment(orvanemesh &m, const face &seg) {
  face g, h;
  sdecode(seg.shell[0], g);
  orvanemesh::ssdissolve(g);
  orvanemesh::spivot(g, h);
  if (h.shell != nullptr) orvanemesh::ssdissolve(h);
  m.shellfacedealloc(m.subsegmentpool, seg.shell);
  m.flipshpush(&g);
}

// The first pass: segments between two subfaces of one marker whose facets
// meet at more than the merge angle go at once; the cosines of the other
// candidates are remembered for the second pass.
static void mergeflat(orvanemesh &m, arraypool *cosines) {
  const double mergecos = std::cos(m.behavior->facetmergeangle / 180.0 * orvanemesh::PI);
  m.subsegmentpool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh != nullptr;
       sh = m.shellfacetraverse(m.subsegmentpool)) {
    face seg(sh, 0), g, h, back;
    if (m.shellmark(sh) != -1) continue;
    sdecode(sh[0], g);
    if (g.shell == nullptr) continue;
    orvanemesh::spivot(g, h);
    if (h.shell == nullptr || h.shell == g.shell) continue;
    orvanemesh::spivot(h, back);
    if (back.shell != g.shell || m.shellmark(g.shell) != m.shellmark(h.shell)) continue;
    point o = orvanemesh::sorg(seg), d = orvanemesh::sdest(seg);
    const double c = normalcosine(m, o, d, orvanemesh::sapex(g), orvanemesh::sapex(h));
    if (mergecos > c) {
      removesegment(m, seg);
    } else {
      double *slot;
      const int k = cosines->newindex(reinterpret_cast<void **>(&slot));
      *slot = c;
      sh[cosineslot] = reinterpret_cast<void *>(static_cast<uintptr_t>(k) + 1);
    }
  }
}

// The cosine of the angle at the destination of S between its edges.
static double cornercosine(const face &s) {
  point o = orvanemesh::sorg(s), d = orvanemesh::sdest(s), a = orvanemesh::sapex(s);
  const double u[3] = {o[0] - d[0], o[1] - d[1], o[2] - d[2]};
  const double v[3] = {a[0] - d[0], a[1] - d[1], a[2] - d[2]};
  const double l = std::sqrt(dot3(u, u) * dot3(v, v));
  return l > 0.0 ? dot3(u, v) / l : 1.0;
}

// The second pass: where two segments form a corner below the small angle
// inside one subface, the flatter of the two goes when its facets meet at
// more than five degrees under the merge angle.
static void mergecorners(orvanemesh &m, arraypool *cosines) {
  const double smallcos = std::cos(m.behavior->facetsmallangle / 180.0 * orvanemesh::PI);
  const double nearcos = std::cos((m.behavior->facetmergeangle - 5.0) / 180.0 * orvanemesh::PI);
  int startver = 0;  // the corner of the last removal
  m.subfacepool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr;
       sh = m.shellfacetraverse(m.subfacepool)) {
    face s(sh, startver);
    for (int corner = 0; corner < 3; corner++, orvanemesh::snextself(s)) {
      face enext, eseg, nseg;
      orvanemesh::sspivot(s, eseg);
      orvanemesh::snext(s, enext);
      orvanemesh::sspivot(enext, nseg);
      if (eseg.shell == nullptr || nseg.shell == nullptr) continue;
      if (cornercosine(s) <= smallcos) continue;
      const double ec = remembered(cosines, eseg), fc = remembered(cosines, nseg);
      face victim;
      if (nearcos > ec && nearcos > fc) {
        victim = ec < fc ? eseg : nseg;
      } else if (nearcos > ec) {
        victim = eseg;
      } else if (nearcos > fc) {
        victim = nseg;
      } else {
        continue;
      }
      removesegment(m, victim);
      startver = s.shellver;
      break;
    }
  }
}

void orvanemesh::mergefacets() {
  arraypool cosines(sizeof(double), 10);
  mergeflat(*this, &cosines);
  mergecorners(*this, &cosines);
  subsegmentpool->traversalinit();
  for (shellface sh = shellfacetraverse(subsegmentpool); sh != nullptr; sh = shellfacetraverse(subsegmentpool)) {
    sh[cosineslot] = nullptr;
  }
  if (lawsonstacktop != nullptr) lawsonflip(true);
}
