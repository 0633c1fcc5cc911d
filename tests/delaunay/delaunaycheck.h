// delaunaycheck.h: test support for the Delaunay construction. Builds a mesh
// in-process from a point list and a switch string, and checks it with exact
// rational arithmetic (GMP), independently of the predicates under test.
#pragma once

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

namespace dtest {

struct pt {
  double x, y, z;
};

// ---- point families ---------------------------------------------------------
std::vector<pt> randompoints(int n, unsigned seed);
std::vector<pt> lattice(int k);                // k*k*k integer lattice
std::vector<pt> cospherical();                 // integer points with |p|^2 = 25
std::vector<pt> withduplicates(int n, unsigned seed);
std::vector<pt> neardegenerate(int k, double eps, unsigned seed);
std::vector<pt> onplanes(int n, unsigned seed);  // three exact planes

// ---- an in-process run --------------------------------------------------------
// Owns the switch record, the container and the mesh after transfernodes,
// exactinit and incrementaldelaunay. SWITCHES is a switch string without '-'.
struct built {
  orvanebehavior b;
  orvaneio in;
  orvanemesh *m = nullptr;
  built(const std::vector<pt> &pts, const std::string &switches,
        const std::vector<double> &weights = {});
  ~built();
  built(const built &) = delete;
  built &operator=(const built &) = delete;
};

// ---- exact checks ---------------------------------------------------------------
struct report {
  std::string failure;  // empty when every check passed
  long tets = 0;        // real tetrahedra
  long hullfaces = 0;
  long vertices = 0;    // points that are corners of some tetrahedron
};

// Orientation, neighbour symmetry, closed and convex hull, volume sum, local
// Delaunay (or, with -w, local regularity) of every interior face unless
// LOCALDELAUNAY is false, point links and kinds. Exact in rationals.
report checkdelaunay(orvanemesh &m, bool localdelaunay = true);

// Makes a point of the mesh at (X, Y, Z), as the stages that insert do.
point newpoint(orvanemesh &m, double x, double y, double z);

// The tetrahedra as sets of point numbers.
std::set<std::array<int, 4>> tetset(orvanemesh &m);

// Exact signs of the predicates, for comparisons.
int exactorient3d(const double *a, const double *b, const double *c, const double *d);
int exactinsphere(const double *a, const double *b, const double *c, const double *d,
                  const double *e);
int exactorient4d(const double *a, const double *b, const double *c, const double *d,
                  const double *e, double ha, double hb, double hc, double hd, double he);

// Parses SWITCHES into B in the library form (no leading '-') and puts the
// points into IN's point list.
void setinput(orvanebehavior &b, orvaneio &in, const std::string &switches,
              const std::vector<pt> &pts);

// The text of a node file of the points (first number 1).
std::string nodefile(const std::vector<pt> &pts, const std::vector<double> &weights = {});

}  // namespace dtest
