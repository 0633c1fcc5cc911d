// suppresssteinerpoints.cpp: orvanemesh::suppresssteinerpoints() and
// orvanemesh::suppressbdrysteinerpoint(). With the surface kept, the
// Steiner points that boundary recovery left on segments and facets go back
// off the surface: each is removed from the facet triangulations around it,
// on every side of them that has volume a new volume Steiner point takes its
// place in the tetrahedra, and the gap between the moved stars and the new
// facet triangles is filled with new tetrahedra. Volume Steiner points are
// then removed by flips where they can be and smoothed until none of them
// inverts a tetrahedron.
// Touches tetrahedra, subfaces, subsegments, points, the Steiner counters,
// hullfacecount and the surface and cavity work lists, all emptied again; a
// boundary point that cannot be moved leaves the mesh exactly as it was.

#include <cmath>
#include <cstdio>
#include <vector>

#include "boundary/cdtint.h"
#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

using cdt::at;
using cdt::push;

namespace {

// Flips at any depth while points are taken out: suppression wants every
// removal that flips can make.
constexpr int SUPPRESSLINKLEVEL = 100000;

// The new position is sampled on the segment from the crossed star face
// back to the point: first at this many steps, ten times finer on each of
// the later tries.
constexpr int FIRSTSAMPLES = 100;
constexpr int SAMPLETRIES = 3;
// A sample whose orientation against a star face, scaled by the cube of the
// face's mean edge length, is below this lies too close to that face's plane
// for the new tetrahedron to be worth having.
constexpr double FLATNESS = 1e-8;

// Smoothing of volume Steiner points: a round is up to this many passes
// over the points.
constexpr int ROUNDPASSES = 3;
// The second, finer round moves a point as long as it gains, but no more
// than this many steps: a tangled star that keeps gaining by rounding
// alone must not hold the run forever.
constexpr int SECONDROUNDSTEPS = 1000;

// The subsegments at segment Steiner point P, each turned to run from lpt
// through P to rpt.
struct segmentpieces {
  face left, right;
  point lpt = nullptr, rpt = nullptr;
};

bool piecesat(const orvanemesh &m, point p, segmentpieces &s) {
  face seg;
  sdecode(m.pointtoshellface(p), seg);
  if (seg.shell == nullptr || orvanemesh::isdeadshell(seg.shell)) return false;
  seg.shellver = 0;
  if (orvanemesh::sdest(seg) == p) {
    s.left = seg;
    sdecode(seg.shell[1], s.right);
  } else if (orvanemesh::sorg(seg) == p) {
    s.right = seg;
    sdecode(seg.shell[2], s.left);
  } else {
    return false;
  }
  if (s.left.shell == nullptr || s.right.shell == nullptr) return false;
  s.left.shellver = orvanemesh::sdest(face(s.left.shell, 0)) == p ? 0 : 1;
  s.right.shellver = orvanemesh::sorg(face(s.right.shell, 0)) == p ? 0 : 1;
  s.lpt = orvanemesh::sorg(s.left);
  s.rpt = orvanemesh::sdest(s.right);
  return true;
}

void unitnormal(orvanemesh &m, point a, point b, point c, double *n) {
  m.facenormal(a, b, c, n, 1, nullptr);
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int i = 0; i < 3; i++) n[i] /= len;
}

double distance(const double *a, const double *b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// The worst orientation of C against the faces of HANDLES, each seen from
// its tetrahedron's inside; false when C lies on the wrong side of one or
// too close to its plane.
bool validsample(orvanemesh &m, arraypool *handles, double *c, double *value) {
  double lowest = 0.0;
  for (int64_t i = 0; i < handles->objectcount; i++) {
    const triface &h = at<triface>(handles, i);
    point o = m.org(h), d = m.dest(h), a = m.apex(h);
    const double e = orient3d(d, o, a, c);
    const double mean = (distance(o, d) + distance(d, a) + distance(a, o)) / 3.0;
    if (!(e > 0.0) || std::fabs(e) / (mean * mean * mean) < FLATNESS) return false;
    if (i == 0 || e < lowest) lowest = e;
  }
  *value = lowest;
  return true;
}

// A position on the segment from R to P that every handle of cavitytets
// accepts, the samples climbing while their worst value rises.
bool sampleposition(orvanemesh &m, point p, const double *r, double *found) {
  for (int tries = 0, n = FIRSTSAMPLES; tries < SAMPLETRIES; tries++, n *= 10) {
    double best = -1.0;
    for (int i = 1; i <= n - 2; i++) {
      const double f = static_cast<double>(i) / n;
      double c[3], value;
      for (int k = 0; k < 3; k++) c[k] = r[k] + f * (p[k] - r[k]);
      if (!validsample(m, m.cavitytets, c, &value)) continue;
      if (value <= best) break;
      best = value;
      for (int k = 0; k < 3; k++) found[k] = c[k];
    }
    if (best > 0.0) return true;
  }
  return false;
}

// The stars of P were taken side by side; the new point of side SIDE goes
// in along the normal of its listed subface (for a segment point averaged
// with the next facet's). Returns null when no position fits.
point newsidepoint(orvanemesh &m, point p, int64_t side, bool onsegment) {
  arraypool *sides = m.surfacecavitysegments;
  const face s = at<face>(sides, side);
  double n[3];
  unitnormal(m, orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s), n);
  if (onsegment) {
    const face next = at<face>(sides, (side + 1) % sides->objectcount);
    double nn[3];
    unitnormal(m, orvanemesh::sdest(s), orvanemesh::sorg(s), orvanemesh::sapex(next), nn);
    for (int i = 0; i < 3; i++) n[i] = (n[i] + nn[i]) / 2.0;
  }
  const double len = distance(orvanemesh::sorg(s), orvanemesh::sdest(s));
  double q[3];
  for (int i = 0; i < 3; i++) q[i] = p[i] + len * n[i];

  // The star face that the ray from P toward Q leaves through.
  const int64_t starsize = m.cavitytets->objectcount;
  double r[3] = {q[0], q[1], q[2]};
  bool crossed = false;
  for (int64_t i = 0; i < starsize && !crossed; i++) {
    const triface &h = at<triface>(m.cavitytets, i);
    point o = m.org(h), d = m.dest(h), a = m.apex(h);
    if (orient3d(p, o, d, q) >= 0.0 && orient3d(p, d, a, q) >= 0.0 && orient3d(p, a, o, q) >= 0.0) {
      double t;
      m.planelineint(o, d, a, p, q, r, &t);
      crossed = true;
    }
  }
  if (!crossed) return nullptr;
  // The new point must also stay on this side of every subface at P.
  for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
    triface t;
    orvanemesh::stpivot(at<face>(m.surfacecavity, i), t);
    push(m.cavitytets, t);
  }
  double c[3];
  if (!sampleposition(m, p, r, c)) return nullptr;
  point np;
  m.makepoint(&np, PT_VOLSTEINER);
  for (int i = 0; i < 3; i++) np[i] = c[i];
  return np;
}

// The tetrahedron on the side of subface S, which must be there.
triface sidetet(orvanemesh &m, const face &s) {
  triface t;
  orvanemesh::stpivot(s, t);
  if (t.tet == nullptr || orvanemesh::isdeadtet(t.tet)) {
    std::printf("Error:  A subface at a boundary Steiner point has no tetrahedron on one side.\n");
    terminateorvane(&m, ORVANE_INTERNAL);
  }
  return t;
}

// P's tetrahedra on the side of S into cavitytets (P opposite), its
// subfaces there into surfacecavity.
void sidestar(orvanemesh &m, point p, const face &s) {
  m.setpointtotet(p, encode(sidetet(m, s)));
  m.getvertexstar(0, p, m.cavitytets, nullptr, m.surfacecavity);
}

// From H (origin b, destination a), around the edge away from H's front
// face to the first face without a neighbour: that face, origin a.
triface openface(orvanemesh &m, triface h) {
  int64_t steps = 0;
  for (;;) {
    triface e;
    orvanemesh::esym(h, e);
    if (e.tet[e.ver & 3] == nullptr) return e;
    orvanemesh::fsym(e, h);
    if (++steps > cdt::turnbound(m)) cdt::runaway(&m, "The turn to a gap at a suppressed point");
  }
}

// A new tetrahedron inside the domain belongs to the region of the one
// it was glued to.
void takeregion(orvanemesh &m, tetrahedron to, tetrahedron from) {
  for (int i = 0; i < m.tetattribcount; i++) m.settetattribute(to, i, m.tetattribute(from, i));
  if (m.behavior->variablevolume) m.setvolumebound(to, m.volumebound(from));
}

// The version of T at the edge from A to B; T must have it.
void turnedge(orvanemesh &m, triface &t, point a, point b) {
  if (!m.turntoedge(t, a, b)) cdt::runaway(&m, "The turn to a segment edge at a suppressed point");
}

// Closes the open face of new tetrahedron T at the edge of its subface S
// (T on S's side): bonds it to the face across, which the gap left, and
// takes that face's apex as T's fourth corner while T has none.
void gluenewface(orvanemesh &m, point p, const face &s, const triface &t) {
  triface tf;
  orvanemesh::esym(t, tf);  // [b, a, x, c]
  if (tf.tet[tf.ver & 3] != nullptr) return;
  point a = orvanemesh::sorg(s), b = orvanemesh::sdest(s);
  face seg;
  orvanemesh::sspivot(s, seg);
  triface segtet;
  if (seg.shell != nullptr) {
    orvanemesh::sstpivot1(seg, segtet);
    m.tssbond1(t, seg);
    orvanemesh::sstbond1(seg, t);
  }
  face n;
  orvanemesh::spivot(s, n);
  if (n.shell == s.shell) n.shell = nullptr;  // a lone subface at its segment
  triface found;
  if (n.shell == nullptr) {
    // A segment edge of this facet alone: the gap lies somewhere around it.
    if (segtet.tet == nullptr) cdt::runaway(&m, "The search for a gap at a free facet edge");
    turnedge(m, segtet, b, a);
    found = openface(m, segtet);
  } else {
    // The neighbour seen from this side: its edge runs the other way.
    if (orvanemesh::sorg(n) != b) orvanemesh::sesymself(n);
    triface h;
    orvanemesh::stpivot(n, h);
    if (m.sinfected(n)) {
      orvanemesh::esym(h, found);
    } else {
      found = openface(m, h);
    }
  }
  if (m.apex(found) == p) {
    // An old hull tetrahedron of a side without volume: it goes, and T
    // takes its place beside the tetrahedron it leaned on.
    if (!m.infected(found)) {
      m.infect(found);
      push(m.cavityoldtets, found);
    }
    orvanemesh::facepivotself(found);
  } else if (m.oppo(t) == m.infinitevertex && m.apex(found) != m.infinitevertex) {
    m.setoppo(t, m.apex(found));
    takeregion(m, t.tet, found.tet);
    m.hullfacecount--;
  }
  orvanemesh::bond(tf, found);
}

}  // namespace

int orvanemesh::suppressbdrysteinerpoint(point p) {
  const enum verttype type = pointtype(p);
  const bool onsegment = type == PT_SEGSTEINER;
  segmentpieces sp;
  if (onsegment) {
    if (!piecesat(*this, p, sp)) return 0;
    if (behavior->verbose > 2) {
      std::printf("      Suppressing Steiner point %d in segment (%d, %d).\n", pointindex(p),
                  pointindex(sp.lpt), pointindex(sp.rpt));
    }
    // One side per facet at the segment: the subfaces around the left
    // piece, all turned to the origin of the first.
    face start, cur;
    sdecode(sp.left.shell[0], start);
    cur = start;
    int64_t steps = 0;
    while (cur.shell != nullptr) {
      push(surfacecavitysegments, cur);
      face n;
      spivot(cur, n);
      if (n.shell == nullptr || n.shell == start.shell) break;
      if (sorg(n) != sorg(start)) sesymself(n);
      cur = n;
      if (++steps > subfacepool->liveitems) cdt::runaway(this, "The turn around a Steiner point's segment");
    }
    if (surfacecavitysegments->objectcount < 2) {
      surfacecavitysegments->restart();
      return 0;
    }
  } else if (type == PT_FACETSTEINER) {
    face s;
    sdecode(pointtoshellface(p), s);
    if (s.shell == nullptr || isdeadshell(s.shell)) return 0;
    if (sorg(s) != p && sdest(s) != p && sapex(s) != p) return 0;
    if (behavior->verbose > 2) std::printf("      Suppressing Steiner point %d from facet.\n", pointindex(p));
    push(surfacecavitysegments, s);
    sesymself(s);
    push(surfacecavitysegments, s);
  } else {
    return 0;
  }

  // A new point for each side with volume, or nothing changes.
  const tetrahedron ptlink = pointtotet(p);
  const int64_t sides = surfacecavitysegments->objectcount;
  std::vector<point> newpoints(static_cast<size_t>(sides), nullptr);
  for (int64_t i = 0; i < sides; i++) {
    const face s = at<face>(surfacecavitysegments, i);
    if (ishulltet(sidetet(*this, s))) continue;
    sidestar(*this, p, s);
    newpoints[i] = newsidepoint(*this, p, i, onsegment);
    cavitytets->restart();
    surfacecavity->restart();
    if (newpoints[i] == nullptr) {
      for (point np : newpoints)
        if (np != nullptr) pointdealloc(np);
      setpointtotet(p, ptlink);
      surfacecavitysegments->restart();
      return 0;
    }
  }

  // Each side's star takes its new point in place of P and lets go of the
  // subfaces at P, leaving a gap toward the facets.
  if (onsegment) {
    cdt::clearsegmentaround(this, sp.left);
    cdt::clearsegmentaround(this, sp.right);
  }
  for (int64_t i = 0; i < sides; i++) {
    sidestar(*this, p, at<face>(surfacecavitysegments, i));
    if (newpoints[i] != nullptr) {
      for (int64_t k = 0; k < cavitytets->objectcount; k++) setoppo(at<triface>(cavitytets, k), newpoints[i]);
      setpointtotet(newpoints[i], encode(at<triface>(cavitytets, 0)));
      steinersinside++;
      if (steinerbudget > 0) steinerbudget--;
    }
    for (int64_t k = 0; k < surfacecavity->objectcount; k++) {
      triface t;
      stpivot(at<face>(surfacecavity, k), t);
      dissolve(t);
      tsdissolve(t);
    }
    cavitytets->restart();
    surfacecavity->restart();
  }
  surfacecavitysegments->restart();

  // P leaves the facets; their new subfaces close the surface.
  face joined;
  if (onsegment) {
    joined = sp.right;
    face hostface;
    sdecode(sp.right.shell[0], hostface);
    sremovevertex(p, &hostface, &joined, 0);
  } else {
    face s;
    sdecode(pointtoshellface(p), s);
    if (sdest(s) == p) {
      snextself(s);
    } else if (sapex(s) == p) {
      snextself(s);
      snextself(s);
    }
    sremovevertex(p, &s, nullptr, 0);
  }

  // Two new tetrahedra on every new subface, one per side, open toward the
  // infinite vertex until the gluing below finds their fourth corners.
  arraypool *made = surfacecavityboundary;
  for (int64_t i = 0; i < made->objectcount; i++) {
    face s = at<face>(made, i);
    sinfect(s);
    triface t0, t1;
    maketetrahedron(&t0);
    maketetrahedron(&t1);
    setvertices(t0, sorg(s), sdest(s), sapex(s), infinitevertex);
    setvertices(t1, sdest(s), sorg(s), sapex(s), infinitevertex);
    bond(t0, t1);
    tsbond(t0, s);
    sesymself(s);
    tsbond(t1, s);
  }
  hullfacecount += 2 * made->objectcount;

  if (onsegment) {
    // Around the joined segment each side lies between a subface and the
    // next: their new tetrahedra there meet at the segment.
    face start, cur;
    sdecode(joined.shell[0], start);
    if (sorg(start) != sp.lpt) sesymself(start);
    cur = start;
    int64_t steps = 0;
    do {
      face next;
      spivot(cur, next);
      if (next.shell == nullptr) next = start;
      if (sorg(next) != sp.lpt) sesymself(next);
      triface here, there;
      stpivot(cur, here);
      face back = next;
      sesymself(back);
      stpivot(back, there);
      tssbond1(here, joined);
      tssbond1(there, joined);
      sstbond1(joined, there);
      triface he, te;
      esym(here, he);
      esym(there, te);
      bond(he, te);
      cur = next;
      if (++steps > subfacepool->liveitems) cdt::runaway(this, "The turn around a joined segment");
    } while (cur.shell != start.shell);
  }

  // Glue the new tetrahedra to the moved stars, the remaining facets and
  // each other.
  for (int64_t i = 0; i < made->objectcount; i++) {
    for (int side = 0; side < 2; side++) {
      face s = at<face>(made, i);
      if (side == 1) sesymself(s);
      triface t;
      stpivot(s, t);
      for (int e = 0; e < 3; e++) {
        gluenewface(*this, p, s, t);
        snextself(s);
        enextself(t);
      }
    }
  }
  // A new triangle whose three edges all lie inside the closed hole is
  // glued only to new tetrahedra, which may not have had their fourth
  // corner yet: it spreads across those bonds until every tetrahedron on a
  // side with volume has it.
  for (bool spread = true; spread;) {
    spread = false;
    for (int64_t i = 0; i < made->objectcount; i++) {
      for (int side = 0; side < 2; side++) {
        face s = at<face>(made, i);
        if (side == 1) sesymself(s);
        triface t;
        stpivot(s, t);
        for (int e = 0; e < 3 && oppo(t) == infinitevertex; e++, enextself(t)) {
          triface tf, across;
          esym(t, tf);
          fsym(tf, across);
          if (apex(across) == infinitevertex) continue;
          setoppo(t, apex(across));
          takeregion(*this, t.tet, across.tet);
          hullfacecount--;
          spread = true;
        }
      }
    }
  }

  // The corners of the new subfaces may have named an old hull
  // tetrahedron, and so may the searches' start handles.
  triface inside;
  for (int64_t i = 0; i < made->objectcount; i++) {
    face s = at<face>(made, i);
    suninfect(s);
    triface t;
    stpivot(s, t);
    if (ishulltet(t)) {
      sesymself(s);
      stpivot(s, t);
    }
    for (int k = 0; k < 3; k++, enextself(t)) setpointtotet(org(t), encode(t));
    inside = t;
    if (recentsubface.shell == nullptr || isdeadshell(recentsubface.shell)) recentsubface = s;
  }
  made->restart();

  for (int64_t i = 0; i < cavityoldtets->objectcount; i++) {
    tetrahedron old = at<triface>(cavityoldtets, i).tet;
    if (starttet.tet == old) starttet = inside;
    tetrahedrondealloc(old);
  }
  hullfacecount -= cavityoldtets->objectcount;
  cavityoldtets->restart();

  setpointtype(p, PT_UNUSED);
  setpointtotet(p, nullptr);
  unusedpointcount++;
  if (onsegment) {
    steinersonsegments--;
  } else {
    steinersonfacets--;
  }
  if (steinerbudget > 0) steinerbudget++;

  // The new points go again where flips allow.
  const int savedlevel = behavior->linklevel;
  behavior->linklevel = SUPPRESSLINKLEVEL;
  int kept = 0;
  for (point np : newpoints) {
    if (np == nullptr) continue;
    if (removevertexbyflips(np)) continue;
    kept++;
    if (behavior->steinersuppresslevel > 0) push(pendingsteinerpoints, np);
  }
  behavior->linklevel = savedlevel;
  if (behavior->verbose > 2 && kept > 0) std::printf("      Added %d interior Steiner points.\n", kept);
  return 1;
}

// One round of smoothing over the volume Steiner points of the list: up to
// ROUNDPASSES passes, ending after one that moved none. Adds the points
// smoothed to *SMOOTHED; returns how many the last pass left inverted.
static int smoothround(orvanemesh &m, optparameters *opm, long *smoothed) {
  arraypool *list = m.pendingsteinerpoints;
  int inverted = 0;
  for (int pass = 0; pass < ROUNDPASSES; pass++) {
    long moved = 0;
    inverted = 0;
    for (int64_t i = 0; i < list->objectcount; i++) {
      point p = at<point>(list, i);
      if (m.pointtype(p) != PT_VOLSTEINER) continue;
      m.getvertexstar(1, p, m.cavitytets, nullptr, nullptr);
      double worst = 0.0;
      for (int64_t k = 0; k < m.cavitytets->objectcount; k++) {
        tetrahedron tet = at<triface>(m.cavitytets, k).tet;
        const double v = -m.orient3dfast(static_cast<point>(tet[4]), static_cast<point>(tet[5]),
                                         static_cast<point>(tet[6]), static_cast<point>(tet[7]));
        if (k == 0 || v < worst) worst = v;
      }
      opm->startvalue = worst;
      if (m.smoothpoint(p, m.cavitytets, 1, opm) > 0) moved++;
      if (opm->bestvalue <= 0.0) inverted++;
      m.cavitytets->restart();
    }
    *smoothed += moved;
    if (moved == 0) break;
  }
  return inverted;
}

int orvanemesh::suppresssteinerpoints() {
  if (!behavior->quiet) std::printf("Suppressing Steiner points ...\n");
  const int savedlevel = behavior->linklevel;
  behavior->linklevel = SUPPRESSLINKLEVEL;

  // The list grows while boundary points become volume points.
  long suppressed = 0;
  for (int64_t i = 0; i < pendingsteinerpoints->objectcount; i++) {
    point p = at<point>(pendingsteinerpoints, i);
    const enum verttype type = pointtype(p);
    if (type == PT_SEGSTEINER || type == PT_FACETSTEINER) suppressed += suppressbdrysteinerpoint(p);
  }
  if (behavior->verbose > 0 && suppressed > 0) {
    std::printf("  Suppressed %ld boundary Steiner points.\n", suppressed);
  }

  if (behavior->steinersuppresslevel > 0) {
    long removed = 0;
    for (int64_t i = 0; i < pendingsteinerpoints->objectcount; i++) {
      point p = at<point>(pendingsteinerpoints, i);
      if (pointtype(p) == PT_VOLSTEINER) removed += removevertexbyflips(p);
    }
    if (behavior->verbose > 0 && removed > 0) std::printf("  Removed %ld interior Steiner points.\n", removed);
  }
  behavior->linklevel = savedlevel;

  if (behavior->steinersuppresslevel > 1) {
    optparameters opm;
    opm.objvolume = 1;
    opm.numdirections = 20;
    opm.stepfraction = 0.001;
    opm.maxpasses = 30;
    long smoothed = 0;
    if (smoothround(*this, &opm, &smoothed) > 0) {
      opm.numdirections = 30;
      opm.maxpasses = SECONDROUNDSTEPS;
      opm.stepfraction = 0.0001;
      if (smoothround(*this, &opm, &smoothed) > 0) {
        // Writing this mesh would hand inverted tetrahedra to the user.
        std::printf("BUG Report!  The mesh contain inverted elements.\n");
        terminateorvane(this, ORVANE_INTERNAL);
      }
    }
    if (behavior->verbose > 0 && smoothed > 0) std::printf("  Smoothed %ld Steiner points.\n", smoothed);
  }

  pendingsteinerpoints->restart();
  return 1;
}
