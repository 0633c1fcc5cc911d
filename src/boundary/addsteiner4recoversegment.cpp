// addsteiner4recoversegment.cpp: orvanemesh::addsteiner4recoversegment(),
// add_steinerpt_in_schoenhardtpoly() and add_steinerpt_in_segment(): one
// Steiner point for a segment that flips cannot make an edge. First a point
// inside the polyhedron of the tetrahedra around an edge the segment crosses
// (the surface stays as it is), then, when splits are allowed, a point at the
// segment's closest approach to a segment that blocks its flips, and last the
// segment's midpoint. Touches tetrahedra and points through insertpoint, the
// flips of the blocking-segment search, cavitytets and lostsegments (emptied
// again), pendingsegments, pendingsteinerpoints and the Steiner counters.

#include <cmath>
#include <cstdio>
#include <vector>

#include "boundary/cdtint.h"
#include "frame/behavior.h"
#include "predicates/predicates.h"
#include "quality/optimizeint.h"

namespace {

// Samples of the line between the polyhedron's two apexes; the best one
// starts the smoothing.
constexpr int POLYSAMPLES = 99;

// The blocking-segment search flips at this depth only: deeper levels cost
// much and rarely name another segment.
constexpr int BLOCKINGSEARCHLEVEL = 3;

// Closest approaches nearer than this many tolerances to an end of either
// segment would put the new point next to an existing vertex.
constexpr double ENDMARGIN = 1000.0;

inline double dot(const double *a, const double *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline void append(arraypool *list, const triface &t) { cdt::push<triface>(list, t); }

// True when the parameter T lies strictly inside (0, 1) and not within
// MARGIN of either end.
inline bool innerparameter(double t, double margin) {
  if (!(t > 0.0 && t < 1.0)) return false;
  return t < 0.5 ? t >= margin : 1.0 - t >= margin;
}

// The insertion record of a point on or near the boundary: located from
// the handle, Bowyer-Watson cavity shrunk until the point sees its faces,
// boundary kept out of it.
insertvertexflags boundarypointflags(int metric) {
  insertvertexflags ivf;
  ivf.location = OUTSIDEHULL;
  ivf.cavitybyinsphere = 1;
  ivf.validatecavity = 1;
  ivf.respectboundary = 1;
  ivf.assignsize = metric;
  ivf.surfacelocation = ONTETEDGE;
  ivf.surfacecavitybyincircle = 1;
  return ivf;
}

}  // namespace

// The segment crosses the face of NEAR (its apex the segment's start): the
// handle moves to the edge of that face whose star the segment runs through,
// the one of the far tetrahedron's face the segment meets, apex the start.
static void crossedfaceedge(orvanemesh &m, triface &nearside, point startpt, point endpt) {
  orvanemesh::esymself(nearside);  // the crossed face, startpt opposite
  triface farside;
  orvanemesh::fsym(nearside, farside);
  point p3 = m.oppo(farside);
  if (p3 == m.infinitevertex) {
    std::printf("Error:  segment (%d, %d) leaves the convex hull.\n", m.pointindex(startpt),
                m.pointindex(endpt));
    terminateorvane(&m, ORVANE_INTERNAL);
  }
  for (int k = 0; k < 3; k++) {
    point pa = m.org(farside), pb = m.dest(farside);
    double sp = orient3d(pa, pb, p3, startpt), sq = orient3d(pa, pb, p3, endpt);
    if (m.tri_edge_tail(pa, pb, p3, startpt, endpt, nullptr, sp, sq, 0, nullptr, nullptr)) break;
    orvanemesh::enextself(farside);
    orvanemesh::eprevself(nearside);
  }
  orvanemesh::esymself(nearside);
}

int orvanemesh::addsteiner4recoversegment(face *segment, int allowsegmentsplit) {
  // Start where no segment Steiner point lies: such a point may be removed
  // again later, and the search below walks from the start point's star.
  if (pointtype(sorg(*segment)) == PT_SEGSTEINER) sesymself(*segment);
  point startpt = sorg(*segment), endpt = sdest(*segment);

  triface searchtet;
  startatvertex(*this, startpt, searchtet);
  enum interresult dir = finddirection(&searchtet, endpt);
  if (dir == THROUGHVERTEX) {
    // The destination of the handle lies on the segment: a vertex inside
    // it, or the segment is an edge already and nothing asks for a point.
    if (dest(searchtet) != endpt) report_selfint_edge(startpt, endpt, segment, &searchtet, dir);
    std::printf("Error:  segment (%d, %d) is an edge already; no Steiner point is needed.\n",
                pointindex(startpt), pointindex(endpt));
    terminateorvane(this, ORVANE_INTERNAL);
  }
  if (dir != THROUGHEDGE && dir != THROUGHFACE) {
    std::printf("Error:  the walk along segment (%d, %d) found no crossed face or edge.\n",
                pointindex(startpt), pointindex(endpt));
    terminateorvane(this, ORVANE_INTERNAL);
  }
  enextself(searchtet);  // edge crossed (or of the face crossed), apex startpt
  if (dir == THROUGHFACE) crossedfaceedge(*this, searchtet, startpt, endpt);

  // The star of the edge in turning order, from the tetrahedron whose apex
  // is the start point; ROW the last one whose apex is the end point.
  std::vector<triface> star;
  int row = -1;
  {
    triface t = searchtet;
    int64_t steps = 0;
    do {
      if (apex(t) == endpt) row = static_cast<int>(star.size());
      star.push_back(t);
      cdt::turnstep(this, t, steps, "The turn around a crossed edge");
    } while (t.tet != searchtet.tet);
  }
  const int n = static_cast<int>(star.size());

  if (row > 0) {
    int done = 0;
    if (dir == THROUGHFACE) {
      done = add_steinerpt_in_schoenhardtpoly(star.data(), row, 0);
    } else {
      face crossedseg;
      tsspivot1(searchtet, crossedseg);
      if (crossedseg.shell != nullptr) {
        std::printf("Error:  segment (%d, %d) crosses edge (%d, %d), which is a segment.\n",
                    pointindex(startpt), pointindex(endpt), pointindex(org(searchtet)),
                    pointindex(dest(searchtet)));
        terminateorvane(this, ORVANE_INTERNAL);
      }
      // The segment splits the star in two polyhedra, one on each side. A
      // star of four (a hull edge in the plane of the segment, or a crossing
      // the flips were not allowed to remove) leaves two tetrahedra on each
      // side, too few to hold a point: the split below takes over.
      if (row > 2) {
        done = add_steinerpt_in_schoenhardtpoly(star.data(), row, 0);
        if (done && n - row > 2) add_steinerpt_in_schoenhardtpoly(star.data() + row, n - row, 0);
      }
      if (!done && n - row > 2) done = add_steinerpt_in_schoenhardtpoly(star.data() + row, n - row, 0);
    }
    if (done) {
      cdt::push<face>(pendingsegments, *segment);
      return 1;
    }
  }

  if (!allowsegmentsplit) return 0;
  if (behavior->verbose > 2) {
    std::printf("      Splitting segment (%d, %d)\n", pointindex(startpt), pointindex(endpt));
  }
  if (behavior->segmentsteinermode > 0) {
    if (add_steinerpt_in_segment(segment, BLOCKINGSEARCHLEVEL)) return 1;
    sesymself(*segment);
    if (add_steinerpt_in_segment(segment, BLOCKINGSEARCHLEVEL)) return 1;
    sesymself(*segment);
  }

  // The midpoint. The blocking-segment search keeps the flips it made, so
  // the handle of the walk may name a released tetrahedron: start afresh.
  point newpt;
  makepoint(&newpt, PT_SEGSTEINER);
  for (int i = 0; i < 3; i++) newpt[i] = 0.5 * (startpt[i] + endpt[i]);
  startatvertex(*this, startpt, searchtet);
  face splitsub;
  sdecode(segment->shell[0], splitsub);
  face splitseg = *segment;
  insertvertexflags ivf = boundarypointflags(behavior->metric);
  if (!insertpoint(newpt, &searchtet, &splitsub, &splitseg, &ivf)) {
    std::printf("Error:  the midpoint of segment (%d, %d) could not be inserted.\n",
                pointindex(startpt), pointindex(endpt));
    terminateorvane(this, ORVANE_INTERNAL);
  }
  cdt::push<point>(pendingsteinerpoints, newpt);
  steinersonsegments++;
  if (steinerbudget > 0) steinerbudget--;
  return 1;
}

int orvanemesh::add_steinerpt_in_schoenhardtpoly(triface *edgestar, int n, int queueflags) {
  assert(n >= 1);
  // The polyhedron's faces go into the geometric tests: a hull tetrahedron
  // would put the infinite vertex's coordinates there.
  for (int i = 0; i < n; i++) {
    if (ishulltet(edgestar[i])) return 0;
  }
  point pa = apex(edgestar[0]), pb = oppo(edgestar[n - 1]);
  point ea = org(edgestar[0]), eb = dest(edgestar[0]);

  // The faces of each tetrahedron away from the edge bound the polyhedron,
  // each with the inside on its negative side.
  for (int i = 0; i < n; i++) {
    triface t;
    edestoppo(edgestar[i], t);
    append(cavitytets, t);
    eorgoppo(edgestar[i], t);
    append(cavitytets, t);
  }

  // The point of the line pa-pb deepest inside every face.
  double best[3] = {0.0, 0.0, 0.0};
  double bestvalue = 0.0;
  bool sampled = false;
  for (int i = 1; i <= POLYSAMPLES; i++) {
    double c[3];
    for (int k = 0; k < 3; k++) c[k] = pa[k] + 0.01 * i * (pb[k] - pa[k]);
    double value = 0.0;
    for (int64_t j = 0; j < cavitytets->objectcount; j++) {
      const triface &f = cdt::at<triface>(cavitytets, j);
      double v = orient3d(dest(f), org(f), apex(f), c);
      if (j == 0 || v < value) value = v;
    }
    if (!sampled || value > bestvalue) {
      bestvalue = value;
      for (int k = 0; k < 3; k++) best[k] = c[k];
      sampled = true;
    }
  }
  if (bestvalue <= 0.0) {
    cavitytets->restart();
    return 0;
  }

  // Two tetrahedra on the infinite vertex lend their faces through the line
  // pa-pb, so that the point leaves the line for the side of each edge end.
  triface side[2];
  maketetrahedron(&side[0]);
  setvertices(side[0], pb, pa, ea, infinitevertex);
  maketetrahedron(&side[1]);
  setvertices(side[1], pa, pb, eb, infinitevertex);
  append(cavitytets, side[0]);
  append(cavitytets, side[1]);

  optparameters opm;
  opm.objvolume = 1;
  opm.numdirections = 20;
  opm.stepfraction = 0.001;
  opm.maxpasses = 100;
  opm.startvalue = 0.0;
  const int moved = optint::smoothrepeatedly(*this, best, cavitytets, &opm);
  tetrahedrondealloc(side[0].tet);
  tetrahedrondealloc(side[1].tet);
  cavitytets->restart();
  if (moved == 0) return 0;
  // The faces through the edge that close the polyhedron bound the cavity
  // too, and the smoothing does not look at them: a point behind either
  // would leave an inverted tetrahedron.
  triface last;
  esym(edgestar[n - 1], last);
  if (orient3d(ea, eb, pa, best) >= 0.0 || orient3d(org(last), dest(last), apex(last), best) >= 0.0) {
    return 0;
  }

  point newpt;
  makepoint(&newpt, PT_VOLSTEINER);
  for (int k = 0; k < 3; k++) newpt[k] = best[k];
  for (int i = 0; i < n; i++) {
    infect(edgestar[i]);
    append(cavityoldtets, edgestar[i]);
  }
  triface searchtet = edgestar[0];
  if (behavior->metric) locate(newpt, &searchtet);
  insertvertexflags ivf;
  ivf.location = GIVENSTAR;
  ivf.queuemask = queueflags;
  ivf.assignsize = behavior->metric;
  if (insertpoint(newpt, &searchtet, nullptr, nullptr, &ivf)) {
    steinersinside++;
    if (steinerbudget > 0) steinerbudget--;
    return 1;
  }
  pointdealloc(newpt);
  return 0;
}

int orvanemesh::add_steinerpt_in_segment(face *segment, int searchlevel) {
  point startpt = sorg(*segment), endpt = sdest(*segment);
  flipconstraints fc;
  fc.collectsegments = 1;
  fc.checkeligibility = 1;
  fc.segendpoints[0] = startpt;
  fc.segendpoints[1] = endpt;

  triface searchtet;
  startatvertex(*this, startpt, searchtet);
  enum interresult dir = finddirection(&searchtet, endpt);
  enextesymself(searchtet);  // the face or edge crossed, startpt opposite
  const int savedlevel = behavior->linklevel;
  behavior->linklevel = searchlevel;
  // Only the segments the flips run into are wanted; the flips made stay.
  if (dir == THROUGHFACE) {
    removefacebyflips(&searchtet, &fc);
  } else if (dir == THROUGHEDGE) {
    removeedgebyflips(&searchtet, &fc);
  }
  if (lostsegments->objectcount == 0) {
    behavior->linklevel = savedlevel;
    return 0;
  }

  // The blocking segment that passes closest to this one, by the closest
  // points P = startpt + J u and Q = o + K v of the two lines.
  double u[3], v[3], w[3];
  for (int k = 0; k < 3; k++) u[k] = endpt[k] - startpt[k];
  const double margin = ENDMARGIN * behavior->tolerance;
  bool found = false;
  double bestJ = 0.0, bestdist = 0.0, P[3] = {0, 0, 0}, Q[3] = {0, 0, 0};
  for (int64_t i = 0; i < lostsegments->objectcount; i++) {
    face &blocking = cdt::at<face>(lostsegments, i);
    suninfect(blocking);
    point o = sorg(blocking), d = sdest(blocking);
    for (int k = 0; k < 3; k++) {
      v[k] = d[k] - o[k];
      w[k] = startpt[k] - o[k];
    }
    const double D = dot(u, u), E = dot(v, v), F = dot(u, v);
    const double G = D * E - F * F;
    if (behavior->tolerance > G / (std::fabs(D * E) + F * F)) continue;  // nearly parallel
    const double vw = dot(v, w), uw = dot(u, w);
    const double J = (F * vw - E * uw) / G, K = (D * vw - F * uw) / G;
    if (!innerparameter(J, margin) || !innerparameter(K, margin)) continue;
    double p[3], q[3];
    for (int k = 0; k < 3; k++) {
      p[k] = startpt[k] + J * u[k];
      q[k] = o[k] + K * v[k];
    }
    const double dist = std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) +
                                  (q[2] - p[2]) * (q[2] - p[2]));
    if (!found || dist < bestdist) {
      found = true;
      bestdist = dist;
      bestJ = J;
      for (int k = 0; k < 3; k++) P[k] = p[k], Q[k] = q[k];
    }
  }
  lostsegments->restart();
  behavior->linklevel = savedlevel;
  if (!found) return 0;

  const bool onsegment = behavior->segmentsteinermode == 1;
  point newpt;
  makepoint(&newpt, onsegment ? PT_SEGSTEINER : PT_VOLSTEINER);
  for (int k = 0; k < 3; k++) newpt[k] = onsegment ? startpt[k] + bestJ * u[k] : 0.5 * (P[k] + Q[k]);

  startatvertex(*this, bestJ < 0.5 ? startpt : endpt, searchtet);
  face splitsub, splitseg;
  if (onsegment) {
    sdecode(segment->shell[0], splitsub);
    splitseg = *segment;
  }
  insertvertexflags ivf = boundarypointflags(behavior->metric);
  if (!insertpoint(newpt, &searchtet, &splitsub, onsegment ? &splitseg : nullptr, &ivf)) {
    pointdealloc(newpt);
    return 0;
  }
  if (onsegment) {
    cdt::push<point>(pendingsteinerpoints, newpt);
    steinersonsegments++;
  } else {
    // The segment is still missing; the new point lets a later pass flip it in.
    cdt::push<face>(pendingsegments, *segment);
    steinersinside++;
  }
  if (steinerbudget > 0) steinerbudget--;
  return 1;
}
