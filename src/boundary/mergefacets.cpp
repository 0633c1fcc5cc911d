// mergefacets.cpp: orvanemesh::mergefacets(), which removes the subsegments
// (marker -1) between two nearly flat facets of one marker, so that they
// become one triangulation, and flips the result Delaunay; a segment whose
// merging could make the surface build a face twice or cross a face folded
// back onto it stays. Touches subsegments, the segment links of subfaces
// and the Lawson stack; uses slot 6 of a subsegment as scratch and clears it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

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

// Whether some subface around PC on the surface has PD as a corner. The
// star of PC is walked across every edge at PC, through each subface of a
// segment's ring; START is a subface with corner PC. STAR is scratch; the
// subfaces in it carry the test mark while the walk runs (a high-valence
// vertex would otherwise cost the square of its star), cleared on return.
static bool joinedonsurface(orvanemesh &m, const face &start, point pc, point pd, std::vector<face> &star) {
  star.clear();
  star.push_back(start);
  m.smarktest(start);
  bool joined = false;
  for (size_t i = 0; i < star.size() && !joined; i++) {
    face s = star[i];
    while (orvanemesh::sorg(s) != pc) orvanemesh::snextself(s);
    if (orvanemesh::sdest(s) == pd || orvanemesh::sapex(s) == pd) {
      joined = true;
      break;
    }
    face edges[2];
    edges[0] = s;  // pc to its destination
    orvanemesh::snext(s, edges[1]);
    orvanemesh::snextself(edges[1]);  // apex back to pc
    for (const face &e : edges) {
      face across;
      orvanemesh::spivot(e, across);
      // Around a segment the links form a ring; elsewhere it has two.
      while (across.shell != nullptr && across.shell != e.shell) {
        if (!m.smarktested(across)) {
          m.smarktest(across);
          star.push_back(across);
        }
        orvanemesh::spivotself(across);
      }
    }
  }
  for (const face &k : star) m.sunmarktest(k);
  return joined;
}

// Whether a subface across one of the edges of G folds back onto G: the
// angle between the two is below the fold angle, and FOLDCOS is its cosine.
static bool foldedat(orvanemesh &m, face g, double foldcos) {
  for (int e = 0; e < 3; e++, orvanemesh::snextself(g)) {
    face x;
    orvanemesh::spivot(g, x);
    // The ring around a segment comes back to G; a facet side has none.
    while (x.shell != nullptr && x.shell != g.shell) {
      if (normalcosine(m, orvanemesh::sorg(g), orvanemesh::sdest(g), orvanemesh::sapex(g),
                       orvanemesh::sapex(x)) > foldcos) {
        return true;
      }
      orvanemesh::spivotself(x);
    }
  }
  return false;
}

// Whether the subsegment SEG between exactly two subfaces G and H may go.
// Merged, they are one facet that later flips and retriangulations treat
// as planar, which moves the surface within the bend between them. So SEG
// stays
// - when the apexes of G and H are joined elsewhere on the surface: the
//   other diagonal of the quadrilateral is an edge of another facet
//   already, and a triangulation of the merged facet that takes it builds
//   a subface of that facet a second time (the tip of a nearly flat spike
//   of three triangles is such a vertex);
// - when a facet folds back onto G or H, closer than the fold angle FOLDCOS
//   is the cosine of: the moved surface could cross it.
static bool mayremove(orvanemesh &m, const face &seg, double foldcos, std::vector<face> &star) {
  face g, h;
  sdecode(seg.shell[0], g);
  orvanemesh::spivot(g, h);
  if (joinedonsurface(m, g, orvanemesh::sapex(g), orvanemesh::sapex(h), star)) return false;
  return !foldedat(m, g, foldcos) && !foldedat(m, h, foldcos);
}

// The cosine of the fold angle of mayremove(): twice the bend that the
// corner rule accepts between merged facets (10.2 degrees by default), as
// the merged surface may move by that bend on either side.
static double foldcosine(const orvanemesh &m) {
  return std::cos(2.0 * (185.0 - m.behavior->facetmergeangle) / 180.0 * orvanemesh::PI);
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
static void mergeflat(orvanemesh &m, arraypool *cosines, std::vector<face> &star) {
  const double mergecos = std::cos(m.behavior->facetmergeangle / 180.0 * orvanemesh::PI);
  const double foldcos = foldcosine(m);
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
    if (mergecos > c && mayremove(m, seg, foldcos, star)) {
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
static void mergecorners(orvanemesh &m, arraypool *cosines, std::vector<face> &star) {
  const double smallcos = std::cos(m.behavior->facetsmallangle / 180.0 * orvanemesh::PI);
  const double nearcos = std::cos((m.behavior->facetmergeangle - 5.0) / 180.0 * orvanemesh::PI);
  const double foldcos = foldcosine(m);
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
      if (!mayremove(m, victim, foldcos, star)) continue;
      removesegment(m, victim);
      startver = s.shellver;
      break;
    }
  }
}

void orvanemesh::mergefacets() {
  arraypool cosines(sizeof(double), 10);
  std::vector<face> star;  // scratch of joinedonsurface()
  mergeflat(*this, &cosines, star);
  mergecorners(*this, &cosines, star);
  subsegmentpool->traversalinit();
  for (shellface sh = shellfacetraverse(subsegmentpool); sh != nullptr; sh = shellfacetraverse(subsegmentpool)) {
    sh[cosineslot] = nullptr;
  }
  if (lawsonstacktop != nullptr) lawsonflip();
}
