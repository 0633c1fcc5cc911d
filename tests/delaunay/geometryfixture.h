// geometryfixture.h: a mesh object for the tests of the geometric
// constructions and shape measures, with the predicates set up for
// coordinates of magnitude up to 1000.
#pragma once

#include <cmath>

#include "mesh/meshfixture.h"
#include "predicates/predicates.h"

struct geometryfixture : meshfixture {
  explicit geometryfixture(const std::string &switches = "Q") : meshfixture(switches) {
    exactinit(0, 0, 0, 1e3, 1e3, 1e3);
  }
};

inline double dist3(const double *p, const double *q) {
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                   (p[2] - q[2]) * (p[2] - q[2]));
}
