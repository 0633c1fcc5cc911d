// carveholes.cpp: orvanemesh::carveholes(), the removal of the tetrahedra
// outside the domain and inside its holes once the boundary is recovered.
// The exterior is one flood fill over the tetrahedra, stopped by subfaces,
// from the unprotected hull faces, the hole points and the centroids of a
// -H hole mesh. Without -c the flooded tetrahedra are deleted and the cut
// is closed by new hull tetrahedra; with -c they are kept with region
// attribute -1. Then the region attributes are spread and, in the carved
// mesh, slivers on the new hull are flipped away. A domain of which nothing
// would be left ends the run as an input error, with the reason.
// Touches tetrahedra, subfaces, subsegments, point kinds and links, the
// Steiner counters and hullfacecount; every infected mark it sets is
// cleared or its element deleted before it returns (keeps M7).

#include <cassert>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

namespace {

template <typename T>
void append(arraypool *list, const T &item) {
  void *slot;
  list->newindex(&slot);
  *static_cast<T *>(slot) = item;
}

template <typename T>
T &at(arraypool *list, int64_t i) {
  return *static_cast<T *>(list->fastlookup(i));
}

// The three work lists of one carving.
struct carvelists {
  arraypool exteriortets{sizeof(triface), 10};      // infected, not hull
  arraypool exteriorhulltets{sizeof(triface), 10};  // infected hull tetrahedra
  arraypool newhullfaces{sizeof(triface), 10};      // (deleted T, face) per new hull tet
};

// What the treatment of located hole tetrahedra infected, for -V.
struct holecounts {
  long tets = 0, hulltets = 0, subfaces = 0;
};

// The subface on the face of T, looked up from either side.
face subfaceat(const triface &t) {
  face sh;
  orvanemesh::tspivot(t, sh);
  if (sh.shell == nullptr) {
    triface n;
    orvanemesh::fsym(t, n);
    orvanemesh::tspivot(n, sh);
    if (sh.shell != nullptr) orvanemesh::sesymself(sh);
  }
  return sh;
}

}  // namespace

// A located hole tetrahedron T: infect it and treat the face of the
// located handle, the one face its spread does not visit.
static void infecthole(orvanemesh &m, carvelists &l, const triface &t, holecounts &c) {
  if (m.infected(t)) return;
  m.infect(t);
  append(&l.exteriortets, t);
  c.tets++;
  triface n;
  orvanemesh::fsym(t, n);
  face sh = subfaceat(t);
  if (sh.shell != nullptr) {
    if (m.ishulltet(n)) {
      if (!m.infected(n)) {
        m.infect(n);
        append(&l.exteriorhulltets, n);
        c.hulltets++;
      }
    } else if (!m.infected(n)) {
      return;  // the face bounds the hole
    }
    if (!m.sinfected(sh)) {
      m.sinfect(sh);
      append(m.pendingsubfaces, sh);
      c.subfaces++;
    }
  } else if (!m.infected(n)) {
    m.infect(n);
    if (m.ishulltet(n)) {
      append(&l.exteriorhulltets, n);
      c.hulltets++;
    } else {
      append(&l.exteriortets, n);
      c.tets++;
    }
  }
}

// Locates the point XYZ, from a random sample when SAMPLE, else from
// starttet. False when it lies outside the hull. The walk is given a whole
// point record, since its messages read the point's number.
static bool locatepoint(orvanemesh &m, std::vector<double> &probe, const double *xyz, bool sample,
                        triface &t) {
  probe[0] = xyz[0];
  probe[1] = xyz[1];
  probe[2] = xyz[2];
  t = triface();
  if (sample) m.randomsample(probe.data(), &t);
  return m.locate(probe.data(), &t) != OUTSIDEHULL;
}

// Infects the located tetrahedra of the hole mesh named by -H.
static void infectholemesh(orvanemesh &m, carvelists &l, std::vector<double> &probe) {
  orvanebehavior *b = m.behavior;
  std::string base(b->holemeshfilename);
  if (base.size() >= 4 && base.compare(base.size() - 4, 4, ".ele") == 0) base.resize(base.size() - 4);
  orvaneio hio;
  if (!hio.load_node(base.c_str()) || !hio.load_tet(base.c_str())) return;  // ~orvaneio releases it
  if (b->verbose) std::printf("  Adding hole tets from the mesh %s\n", b->holemeshfilename);
  holecounts c;
  const int shift = hio.firstnumber > 0 ? 1 : 0;
  for (int i = 0; i < hio.numberoftetrahedra; i++) {
    // Ten-corner elements list their four corners first.
    const int *corners = &hio.tetrahedronlist[static_cast<size_t>(i) * hio.numberofcorners];
    double centroid[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 4; k++) {
      const long long index = static_cast<long long>(corners[k]) - shift;
      if (index < 0 || index >= hio.numberofpoints) {
        std::printf("Error:  Tetrahedron %d of the hole mesh has the corner %d, which is not a point.\n",
                    i + hio.firstnumber, corners[k]);
        terminateorvane(&m, ORVANE_INPUTERROR);
      }
      for (int j = 0; j < 3; j++) centroid[j] += hio.pointlist[3 * index + j] / 4.0;
    }
    triface t;
    if (locatepoint(m, probe, centroid, false, t)) infecthole(m, l, t, c);
  }
  if (b->verbose)
    std::printf("    Added %ld hole tets, %ld hull tet, %ld hole subfaces\n", c.tets, c.hulltets, c.subfaces);
}

// Infects the hull tetrahedra on faces without a subface, the tetrahedra
// behind them, and what the hole points and the hole mesh locate.
static void infectseeds(orvanemesh &m, carvelists &l) {
  orvanebehavior *b = m.behavior;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.alltetrahedrontraverse(); tet != nullptr; tet = m.alltetrahedrontraverse()) {
    triface h(tet, 11);  // face 3, the hull face of a hull tetrahedron
    if (!m.ishulltet(h) || subfaceat(h).shell != nullptr) continue;
    m.infect(h);
    append(&l.exteriorhulltets, h);
    triface n;
    orvanemesh::fsym(h, n);
    if (!m.infected(n)) {
      m.infect(n);
      append(&l.exteriortets, n);
    }
  }

  std::vector<double> probe((m.pointpool->itemsize + sizeof(double) - 1) / sizeof(double), 0.0);
  for (int i = 0; i < m.input->numberofholes; i++) {
    triface t;
    if (!locatepoint(m, probe, &m.input->holelist[3 * i], true, t)) {
      if (!b->quiet) {
        std::printf("Warning:  The %d-th hole point ", i + 1);
        std::printf("lies outside the convex hull.\n");
      }
      continue;
    }
    holecounts c;
    infecthole(m, l, t, c);
  }
  if (b->holemesh && b->holemeshfilename[0] != '\0') infectholemesh(m, l, probe);
}

// The flood fill: each listed tetrahedron's three faces other than the one
// it was reached through (or located at). A subface stops it; it is
// deleted when the exterior lies on both of its sides.
static void spreadexterior(orvanemesh &m, carvelists &l) {
  for (int64_t i = 0; i < l.exteriortets.objectcount; i++) {
    const triface t = at<triface>(&l.exteriortets, i);
    for (int f = 0; f < 4; f++) {
      if (f == (t.ver & 3)) continue;
      triface side(t.tet, f), n;
      orvanemesh::fsym(side, n);
      face sh = subfaceat(side);
      if (m.infected(n)) {
        if (sh.shell != nullptr && !m.sinfected(sh)) {
          m.sinfect(sh);
          append(m.pendingsubfaces, sh);
        }
      } else if (sh.shell == nullptr) {
        m.infect(n);
        append(m.ishulltet(n) ? &l.exteriorhulltets : &l.exteriortets, n);
      } else if (m.ishulltet(n)) {
        m.infect(n);
        append(&l.exteriorhulltets, n);
        m.sinfect(sh);
        append(m.pendingsubfaces, sh);
      }
    }
  }
}

// True when the flood from the unprotected hull faces alone, without the
// hole seeds, reaches every tetrahedron. Marks with the tested bit and
// clears it again; runs only when nothing would be left.
static bool hullfloodreachesall(orvanemesh &m) {
  arraypool reached(sizeof(triface), 10);
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.alltetrahedrontraverse(); tet != nullptr; tet = m.alltetrahedrontraverse()) {
    triface h(tet, 11), n;
    if (!m.ishulltet(h) || subfaceat(h).shell != nullptr) continue;
    orvanemesh::fsym(h, n);
    if (m.marktested(n)) continue;
    m.marktest(n);
    append(&reached, n);
  }
  for (int64_t i = 0; i < reached.objectcount; i++) {
    const tetrahedron tet = at<triface>(&reached, i).tet;
    for (int f = 0; f < 4; f++) {
      triface side(tet, f), n;
      orvanemesh::fsym(side, n);
      if (m.ishulltet(n) || m.marktested(n) || subfaceat(side).shell != nullptr) continue;
      m.marktest(n);
      append(&reached, n);
    }
  }
  for (int64_t i = 0; i < reached.objectcount; i++) m.unmarktest(at<triface>(&reached, i));
  return reached.objectcount == m.tetpool->liveitems - m.hullfacecount;
}

// An edge of the surface that only one facet holds: a subsegment whose
// subface has no neighbour across it. False when the surface has none.
static bool findopenedge(orvanemesh &m, point &pa, point &pb) {
  m.subfacepool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr;
       sh = m.shellfacetraverse(m.subfacepool)) {
    face y(sh, 0);
    for (int e = 0; e < 3; e++, orvanemesh::snextself(y)) {
      face nb, seg;
      orvanemesh::spivot(y, nb);
      orvanemesh::sspivot(y, seg);
      if (nb.shell != nullptr || seg.shell == nullptr) continue;
      // Name the input segment the subsegment is a piece of.
      pa = m.farsorg(seg);
      orvanemesh::sesymself(seg);
      pb = m.farsorg(seg);
      return true;
    }
  }
  return false;
}

// Nothing would be left of the domain: says why and ends the run, since
// an empty mesh is no answer to the input (with -c the hull is kept).
[[noreturn]] static void reportemptydomain(orvanemesh &m) {
  point pa, pb;
  if (m.subfacepool->liveitems == 0) {
    std::printf("Error:  The input has no facets, so it encloses no volume.\n");
  } else if (!hullfloodreachesall(m)) {
    std::printf("Error:  Every region of the domain is a hole: no tetrahedron is left.\n");
  } else if (findopenedge(m, pa, pb)) {
    std::printf("Error:  The surface is not closed: the edge (%d, %d) belongs to one facet only.\n",
                m.pointindex(pa), m.pointindex(pb));
  } else {
    std::printf("Error:  The facets enclose no volume.\n");
  }
  std::printf("  No tetrahedron is left inside; -c keeps the convex hull.\n");
  terminateorvane(&m, ORVANE_INPUTERROR);
}

// Lists the vertices that may lie only in the exterior and, with -Y, the
// Steiner points for their suppression.
static void listvertices(orvanemesh &m) {
  orvanebehavior *b = m.behavior;
  const int lastinput = m.input->firstnumber + m.input->numberofpoints - 1;
  const bool suppress = b->preservesurface && b->steinersuppresslevel > 0;
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
    const enum verttype type = m.pointtype(p);
    if (type == PT_UNUSED || type == PT_DUPLICATE) continue;
    tetrahedron tet = tetaddress(m.pointtotet(p));
    if (tet != nullptr && m.infected(triface(tet, 11))) append(m.cavityvertices, p);
    if (suppress && m.pointindex(p) > lastinput) append(m.pendingsteinerpoints, p);
  }
}

// The handle of U turned to the face of U whose origin is ORG and
// destination DEST.
static void turnto(orvanemesh &m, triface &u, point org, point dest) {
  for (int k = 0; k < 3; k++) {
    if (m.org(u) == org && m.dest(u) == dest) return;
    orvanemesh::enextself(u);
  }
  assert(false);
}

// New hull tetrahedra on every face between an exterior tetrahedron and a
// kept one, taking over its subface, segments and point links.
static void makenewhull(orvanemesh &m, carvelists &l) {
  for (int64_t i = 0; i < l.exteriortets.objectcount; i++) {
    const tetrahedron tet = at<triface>(&l.exteriortets, i).tet;
    for (int f = 0; f < 4; f++) {
      triface side(tet, f), n, h;
      orvanemesh::fsym(side, n);  // n, at its face toward T
      if (m.infected(n)) continue;
      assert(!m.ishulltet(n));
      m.maketetrahedron(&h);
      m.setvertices(h, m.dest(n), m.org(n), m.apex(n), m.infinitevertex);
      orvanemesh::bond(n, h);
      face sh;
      orvanemesh::tspivot(n, sh);
      if (sh.shell == nullptr) {
        orvanemesh::tspivot(side, sh);
      } else {
        orvanemesh::sesymself(sh);
      }
      if (sh.shell != nullptr) m.tsbond(h, sh);
      // Edge k of N's face is edge (3 - k) % 3 of H's base, run backwards.
      triface ne = n, he = h;
      for (int k = 0; k < 3; k++) {
        face seg;
        orvanemesh::tsspivot1(ne, seg);
        if (seg.shell != nullptr) {
          triface hk = he;
          turnto(m, hk, m.dest(ne), m.org(ne));
          m.tssbond1(hk, seg);
          if (m.org(hk) != orvanemesh::sorg(seg)) orvanemesh::esymself(hk);
          orvanemesh::sstbond1(seg, hk);
        }
        m.setpointtotet(m.org(ne), encode(n));
        orvanemesh::enextself(ne);
      }
      append(&l.newhullfaces, side);
    }
  }
}

// Bonds the side faces of the new hull tetrahedra to each other and to the
// kept old ones, turning around each base edge through deleted tetrahedra.
static void gluenewhull(orvanemesh &m, carvelists &l) {
  const int64_t bound = m.tetpool->liveitems;
  for (int64_t i = 0; i < l.newhullfaces.objectcount; i++) {
    triface t = at<triface>(&l.newhullfaces, i), n, h;
    orvanemesh::fsym(t, n);
    orvanemesh::fsym(n, h);  // H's base, with T's origin and destination
    for (int k = 0; k < 3; k++) {
      triface hs;
      orvanemesh::esym(h, hs);  // H's side face at this base edge
      if (hs.tet[hs.ver & 3] == nullptr) {
        triface x = t;
        int64_t steps = 0;
        do {
          orvanemesh::facepivotself(x);
          if (++steps > bound) {
            std::printf("Error:  The walk around an edge of the new hull does not close.\n");
            terminateorvane(&m, ORVANE_INTERNAL);
          }
        } while (m.infected(x));
        triface other = x;
        if (!m.ishulltet(x)) {
          triface base;
          orvanemesh::fsym(x, base);  // the new hull tetrahedron on X's face
          orvanemesh::esym(base, other);
        }
        turnto(m, other, m.dest(hs), m.org(hs));
        orvanemesh::bond(hs, other);
      }
      orvanemesh::enextself(t);
      orvanemesh::enextself(h);
    }
  }
}

// Point and subface links that would name deleted records are cleared.
static void dropdeadlinks(orvanemesh &m) {
  if (m.pointlinkslots() >= 3) {
    m.pointpool->traversalinit();
    for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
      shellface sh = shelladdress(m.pointtoshellface(p));
      if (sh != nullptr && orvanemesh::isdeadshell(sh)) m.setpointtoshellface(p, nullptr);
    }
  }
  if (m.recentsubface.shell != nullptr && orvanemesh::isdeadshell(m.recentsubface.shell))
    m.recentsubface = face();
}

// Deletes a subsegment and the links of its chain neighbours to it.
static void killsegment(orvanemesh &m, shellface seg) {
  for (int slot = 1; slot <= 2; slot++) {
    shellface next = shelladdress(seg[slot]);
    if (next == nullptr || orvanemesh::isdeadshell(next)) continue;
    for (int back = 1; back <= 2; back++)
      if (shelladdress(next[back]) == seg) next[back] = nullptr;
  }
  m.shellfacedealloc(m.subsegmentpool, seg);
}

static void reportsegment(orvanemesh &m, shellface seg) {
  std::printf("Warning:  Removed an exterior segment (%d, %d) #%d\n", m.pointindex(static_cast<point>(seg[3])),
              m.pointindex(static_cast<point>(seg[4])), m.shellmark(seg));
}

// Deletes the subfaces with the exterior on both sides, mending the rings
// around their edges; a subsegment that bordered only such a subface goes
// with it. Returns the subsegments deleted.
static long removesubfaces(orvanemesh &m) {
  const int verbose = m.behavior->verbose;
  const int64_t count = m.pendingsubfaces->objectcount;
  long segcount = 0;
  if (verbose && count > 0) {
    face y = at<face>(m.pendingsubfaces, 0);
    std::printf("Warning:  Removed an exterior face (%d, %d, %d) #%d\n", m.pointindex(orvanemesh::sorg(y)),
                m.pointindex(orvanemesh::sdest(y)), m.pointindex(orvanemesh::sapex(y)), m.shellmark(y.shell));
  }
  const int64_t bound = m.subfacepool->liveitems + 1;
  for (int64_t i = 0; i < count; i++) {
    face y = at<face>(m.pendingsubfaces, i);
    y.shellver = 0;
    for (int e = 0; e < 3; e++, orvanemesh::snextself(y)) {
      face nb, seg;
      orvanemesh::spivot(y, nb);
      orvanemesh::sspivot(y, seg);
      if (nb.shell == nullptr) {
        if (seg.shell == nullptr || orvanemesh::isdeadshell(seg.shell)) continue;
        if (verbose && segcount == 0) reportsegment(m, seg.shell);
        killsegment(m, seg.shell);
        segcount++;
        continue;
      }
      face pred = nb, next;
      int64_t steps = 0;
      for (orvanemesh::spivot(pred, next); next.shell != y.shell; orvanemesh::spivot(pred, next)) {
        if (next.shell == nullptr || ++steps > bound) {
          std::printf("Error:  The ring of subfaces around an exterior edge does not close.\n");
          terminateorvane(&m, ORVANE_INTERNAL);
        }
        pred = next;
      }
      if (pred.shell == nb.shell) {
        orvanemesh::sdissolve(nb);
      } else {
        orvanemesh::sbond1(pred, nb);
      }
      if (seg.shell != nullptr && !orvanemesh::isdeadshell(seg.shell)) orvanemesh::ssbond(nb, seg);
    }
    m.shellfacedealloc(m.subfacepool, y.shell);
  }
  if (verbose && count > 0) std::printf("  Deleted %ld subfaces.\n", static_cast<long>(count));
  m.pendingsubfaces->restart();
  return segcount;
}

// Deletes the listed subsegments that are still attached only to exterior
// tetrahedra. Returns the number deleted.
static long removesegments(orvanemesh &m) {
  long count = 0;
  for (int64_t i = 0; i < m.pendingsegments->objectcount; i++) {
    shellface seg = at<face>(m.pendingsegments, i).shell;
    if (orvanemesh::isdeadshell(seg)) continue;
    triface t;
    orvanemesh::sstpivot1(face(seg, 0), t);
    if (t.tet == nullptr || !m.infected(t)) continue;
    if (m.behavior->verbose) reportsegment(m, seg);
    killsegment(m, seg);
    count++;
  }
  m.pendingsegments->restart();
  return count;
}

// The listed vertices still linked to an exterior tetrahedron leave the
// mesh; an exterior Steiner point gives its point back to the budget.
static void removevertices(orvanemesh &m) {
  const int lastinput = m.input->firstnumber + m.input->numberofpoints - 1;
  long removed = 0, steiners = 0;
  for (int64_t i = 0; i < m.cavityvertices->objectcount; i++) {
    point p = at<point>(m.cavityvertices, i);
    tetrahedron tet = tetaddress(m.pointtotet(p));
    if (tet == nullptr || !m.infected(triface(tet, 11))) continue;
    if (m.pointindex(p) > lastinput) {
      const enum verttype type = m.pointtype(p);
      if (type == PT_SEGSTEINER) {
        m.steinersonsegments--;
      } else if (type == PT_FACETSTEINER) {
        m.steinersonfacets--;
      } else {
        m.steinersinside--;
      }
      if (m.steinerbudget > 0) m.steinerbudget++;
      steiners++;
    }
    m.setpointtype(p, PT_UNUSED);
    m.setpointtotet(p, nullptr);
    m.unusedpointcount++;
    removed++;
  }
  if (m.behavior->verbose) {
    if (steiners > 0) {
      if (removed > steiners) std::printf("  Removed %ld exterior input vertices.\n", removed - steiners);
      std::printf("  Removed %ld exterior Steiner vertices.\n", steiners);
    } else if (removed > 0) {
      std::printf("  Removed %ld exterior input vertices.\n", removed);
    }
  }
  m.cavityvertices->restart();
}

// Without -c: deletes the exterior and closes the domain with new hull
// tetrahedra.
static void removeexterior(orvanemesh &m, carvelists &l) {
  m.subsegmentpool->traversalinit();
  for (shellface seg = m.shellfacetraverse(m.subsegmentpool); seg != nullptr;
       seg = m.shellfacetraverse(m.subsegmentpool)) {
    triface t;
    orvanemesh::sstpivot1(face(seg, 0), t);
    if (t.tet != nullptr && m.infected(t)) append(m.pendingsegments, face(seg, 0));
  }
  makenewhull(m, l);
  gluenewhull(m, l);
  long segcount = removesubfaces(m);
  segcount += removesegments(m);
  if (m.behavior->verbose && segcount > 0) std::printf("  Deleted %ld segments.\n", segcount);
  removevertices(m);

  m.hullfacecount += l.newhullfaces.objectcount - l.exteriorhulltets.objectcount;
  // A kept tetrahedron for the next point location.
  if (l.newhullfaces.objectcount > 0) {
    orvanemesh::fsym(at<triface>(&l.newhullfaces, 0), m.starttet);
  } else if (l.exteriortets.objectcount > 0) {
    m.starttet = triface();
  }
  for (arraypool *list : {&l.exteriortets, &l.exteriorhulltets}) {
    for (int64_t i = 0; i < list->objectcount; i++) m.tetrahedrondealloc(at<triface>(list, i).tet);
    list->restart();
  }
  l.newhullfaces.restart();
  dropdeadlinks(m);
}

// With -c: the exterior keeps its tetrahedra, marked with region attribute
// -1; their infected marks stay for the region step to skip them.
static void markexterior(orvanemesh &m, carvelists &l) {
  const int slot = m.tetattribcount - 1;
  for (int64_t i = 0; i < l.exteriortets.objectcount; i++) {
    const triface &t = at<triface>(&l.exteriortets, i);
    if (slot >= 0) m.settetattribute(t.tet, slot, -1.0);
    if (!m.behavior->regionattrib) m.uninfect(t);
  }
  for (int64_t i = 0; i < l.exteriorhulltets.objectcount; i++) m.uninfect(at<triface>(&l.exteriorhulltets, i));
  for (int64_t i = 0; i < m.pendingsubfaces->objectcount; i++) m.suninfect(at<face>(m.pendingsubfaces, i));
  m.pendingsubfaces->restart();
  m.cavityvertices->restart();
  l.exteriorhulltets.restart();
  if (!m.behavior->regionattrib) l.exteriortets.restart();
}

// Flips away slivers on the boundary of the carved mesh: every face behind
// a hull face goes on the Lawson stack.
static void removehullslivers(orvanemesh &m) {
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.alltetrahedrontraverse(); tet != nullptr; tet = m.alltetrahedrontraverse()) {
    triface h(tet, 11), n;
    if (!m.ishulltet(h)) continue;
    orvanemesh::fsym(h, n);
    m.flippush(m.lawsonstacktop, &n);
  }
  flipconstraints fc;
  fc.queuelevel = 2;
  long slivers = m.lawsonflip3d(&fc);
  if (m.behavior->verbose && slivers > 0) std::printf("  Removed %ld hull slivers.\n", slivers);
  m.unflippablefaces->restart();
}

void orvanemesh::carveholes() {
  const bool keep = behavior->keepconvexhull != 0;
  if (!behavior->quiet)
    std::printf(keep ? "Marking exterior tetrahedra ...\n" : "Removing exterior tetrahedra ...\n");
  if (behavior->regionattrib) regionattributes_check();

  carvelists l;
  infectseeds(*this, l);
  if (behavior->regionattrib) regionattributes_locate();
  spreadexterior(*this, l);
  if (!keep && l.exteriortets.objectcount == tetpool->liveitems - hullfacecount) reportemptydomain(*this);
  if (behavior->regionattrib) regionattributes_dropexterior();
  listvertices(*this);

  if (keep) {
    markexterior(*this, l);
    exteriorkept = 1;
  } else {
    removeexterior(*this, l);
  }
  if (behavior->regionattrib) regionattributes_spread(&l.exteriortets);
  delete[] regionseeds;
  regionseeds = nullptr;
  if (keep) return;

  carvedmesh = 1;
  removehullslivers(*this);
}
