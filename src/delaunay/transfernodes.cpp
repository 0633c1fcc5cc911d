// transfernodes.cpp: orvanemesh::transfernodes(), the input points become point
// records (coordinates, attributes, size values, lifted heights, surface
// parameters) and give the bounding box. Touches the point pool only.

#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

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
