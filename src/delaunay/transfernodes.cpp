// transfernodes.cpp: orvanemesh::transfernodes(), the input points become point
// records (coordinates, attributes, size values, lifted heights, surface
// parameters) and give the bounding box. Touches the point pool only.

#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// The range of coordinates inside which every predicate sign is exact.
//
// The predicates evaluate polynomials in coordinate differences: orient3d
// of degree 3, insphere of degree 5, orient4d of degree 3 times a height
// (a weighted point's lifted coordinate). Their expansion arithmetic is
// exact, and their error bounds and static filters sound, while no product
// overflows and none underflows.
//
// Overflow. Predicate inputs reach about five times the largest input
// magnitude M: differences double it, and the lift point of facet
// operations and the enlarged filter box lie up to two box diagonals out.
// Exact products split their operands (times 2^27 + 1), so every partial
// result must stay below 2^996: (5 M)^5 and (5 M)^3 H, with the few dozen
// terms of a sum, then stay below 2^970 for M <= 2^190 and heights
// |H| <= 2^382 (a lifted x^2 + y^2 + z^2 of such points is below that).
//
// Underflow. Every coordinate is a multiple of the unit in the last place
// of the smallest nonzero one; call it q. Every product of degree 5, exact
// or rounded, is then a multiple of q^5, and so is every error, which is
// therefore 0 whenever the bound it is tested against is below q^5. A bound
// at or above q^5 is formed without loss while q^5 is a normal number
// (>= 2^-1022): smallest nonzero coordinate 2^-152 gives q = 2^-204 and
// q^5 = 2^-1020. For orient4d, q^3 (2^-612) times the unit of the smallest
// nonzero height must stay normal: heights of magnitude 2^-356 or more.
static const double MINCOORDINATE = 0x1p-152;  // about 1.75e-46
static const double MAXCOORDINATE = 0x1p190;   // about 1.57e57
static const double MINHEIGHT = 0x1p-356;
static const double MAXHEIGHT = 0x1p382;

// True when the nonzero magnitude |V| lies in [LO, HI] (0 always passes).
static bool inrange(double v, double lo, double hi) {
  double a = std::fabs(v);
  return a == 0.0 || (a >= lo && a <= hi);
}

// Input outside the range is refused before anything is decided on it:
// such points give false signs, so false meshes and false messages about
// coplanar or identical points.
[[noreturn]] static void outofrange(orvanemesh *m, point p, double v, bool height) {
  if (height) {
    std::printf("Error:  Point %d has the lifted height %g (from its weight), outside the range in\n"
                "  which the exact predicates decide every sign: nonzero heights must have a\n"
                "  magnitude from %g to %g. Rescale the points and their weights.\n",
                m->pointindex(p), v, MINHEIGHT, MAXHEIGHT);
  } else {
    std::printf("Error:  Point %d has the coordinate %g, outside the range in which the exact\n"
                "  predicates decide every sign: nonzero coordinates must have a magnitude from\n"
                "  %g to %g. Rescale the input (or round tiny coordinates to 0).\n",
                m->pointindex(p), v, MINCOORDINATE, MAXCOORDINATE);
  }
  terminateorvane(m, ORVANE_INPUTERROR);
}

void orvanemesh::transfernodes() {
  const int npoints = input->numberofpoints;
  const int nattribs = input->numberofpointattributes;
  const int nmtrs = input->numberofpointmtrs;
  // The layout may reserve fewer slots than the input carries values: never
  // let a side file write past them into the links, number or kind.
  const int attribcopy = nattribs < pointattribcount ? nattribs : pointattribcount;
  const int metricroom = metricsize - (trackinsertradius ? 1 : 0);
  const int mtrcopy = nmtrs < metricroom ? nmtrs : metricroom;
  const bool params = behavior->pointparammode && input->pointparamlist != nullptr;

  for (int i = 0; i < npoints; i++) {
    point p;
    makepoint(&p, PT_UNUSED);
    const double *xyz = &input->pointlist[3 * i];
    p[0] = xyz[0];
    p[1] = xyz[1];
    p[2] = xyz[2];
    for (int j = 0; j < attribcopy; j++) p[3 + j] = input->pointattributelist[nattribs * i + j];
    double *mtr = pointmetric(p);
    for (int j = 0; j < mtrcopy; j++) mtr[j] = input->pointmtrlist[nmtrs * i + j];

    if (behavior->weighted) {
      double weight;
      if (nattribs > 0) {
        weight = input->pointattributelist[nattribs * i];
      } else {
        weight = std::fabs(p[0]);
        if (std::fabs(p[1]) > weight) weight = std::fabs(p[1]);
        if (std::fabs(p[2]) > weight) weight = std::fabs(p[2]);
      }
      p[3] = behavior->weightisheight ? weight : p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - weight;
    }

    for (int k = 0; k < 3; k++) {
      if (!inrange(p[k], MINCOORDINATE, MAXCOORDINATE)) outofrange(this, p, p[k], false);
    }
    if (behavior->weighted && !inrange(p[3], MINHEIGHT, MAXHEIGHT)) outofrange(this, p, p[3], true);

    if (params) {
      const orvaneio::pointparam &pp = input->pointparamlist[i];
      double *uv = pointparams(p);
      uv[0] = pp.uv[0];
      uv[1] = pp.uv[1];
      setpointgeomtag(p, pp.tag);
      switch (pp.type) {
        case 0: setpointtype(p, PT_CORNER); break;
        case 1: setpointtype(p, PT_SEGSTEINER); break;
        case 2: setpointtype(p, PT_FACETSTEINER); break;
        case 3: setpointtype(p, PT_VOLSTEINER); break;
        default: break;
      }
    }

    if (i == 0) {
      bboxxmin = bboxxmax = p[0];
      bboxymin = bboxymax = p[1];
      bboxzmin = bboxzmax = p[2];
    } else {
      if (p[0] < bboxxmin) bboxxmin = p[0];
      if (p[0] > bboxxmax) bboxxmax = p[0];
      if (p[1] < bboxymin) bboxymin = p[1];
      if (p[1] > bboxymax) bboxymax = p[1];
      if (p[2] < bboxzmin) bboxzmin = p[2];
      if (p[2] > bboxzmax) bboxzmax = p[2];
    }
  }

  double dx = bboxxmax - bboxxmin, dy = bboxymax - bboxymin, dz = bboxzmax - bboxzmin;
  bboxdiagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (bboxdiagonal == 0.0) {
    printf("Error:  The point set is trivial.\n");
    terminateorvane(this, ORVANE_INPUTERROR);
  }
  tooclosedistance = bboxdiagonal * behavior->tolerance;
}
