// plcgen.h: a seeded generator of piecewise linear complexes for robustness
// runs. Each seed gives one input: a box whose faces are cut into grids of
// quads or triangles (or kept whole with their grid points as isolated facet
// vertices), split into slabs by internal facets that carry regions, with an
// optional box-shaped hole and free points in the volume, some of them a tiny
// distance off a facet; or a stack of prisms over a convex polygon, each
// layer's top turned against its bottom so that the side quads break into
// triangles that may need Steiner points. Coordinates come on lattices with
// exact ties, sometimes far from the origin, with short edges or thin slabs.
// Some seeds make a deliberately invalid input whose exit status is known.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "plccheck.h"

namespace plcgen {

struct input {
  std::string kind;  // how it was made, for messages
  plccheck::plc plc;
  struct region {
    plccheck::xyz at;
    double attribute;
    double maxvolume;
  };
  std::vector<region> regions;
  // Region attributes by position: along AXIS, the tetrahedra below
  // thresholds[0] get attributes[0], those between thresholds[k-1] and
  // thresholds[k] attributes[k], and those above the last one the last.
  int axis = 0;
  std::vector<double> thresholds;
  std::vector<double> attributes;
  mpq_class volume;   // the domain's volume
  bool convex = true;  // the domain with its holes filled is its points' hull
  bool slanted = false;       // has facets that are not axis-parallel, where
                              // Steiner points are rounded off the facet
  bool nearfeatures = false;  // short edges or points nearly on facets
  bool refinable = true;  // not so thin that a quality mesh needs millions of tetrahedra
  int status = 0;      // the exit status a -p run must end with
  int extrapoints = 0;  // points the file's header claims beyond those listed
  std::string poly() const;  // the input as a .poly file
  // The attribute that a tetrahedron with CENTROID must carry.
  double attributeat(const std::array<mpq_class, 3> &centroid) const;
};

input generate(unsigned seed);

}  // namespace plcgen
