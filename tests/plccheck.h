// plccheck.h: an exact checker of the mesh files a PLC run writes. It reads
// the input complex (a .poly file) and the output .node/.ele/.face/.edge
// files and checks, in rational arithmetic, that the tetrahedra are
// positively oriented and glued face to face, that their volumes add up to
// the domain's, that every input facet is a union of output faces carrying
// its marker and every input segment a union of mesh edges.
#pragma once

#include <gmpxx.h>

#include <array>
#include <string>
#include <vector>

#include "harness.h"

namespace plccheck {

typedef std::array<double, 3> xyz;

// The input complex, numbered from 0 (the file's first number subtracted).
struct plc {
  struct facet {
    std::vector<std::vector<int>> polygons;  // 1, 2 or 3+ vertices each
    std::vector<xyz> holes;                  // hole points in the facet's plane
    int marker = 0;
  };
  std::vector<xyz> points;
  std::vector<facet> facets;
  std::vector<xyz> holes;  // volume hole points
};

// The mesh files of one run, numbered from 0.
struct mesh {
  std::vector<xyz> nodes;
  std::vector<std::array<int, 4>> tets;
  std::vector<double> tetattributes;  // the first attribute of each, when written
  std::vector<std::array<int, 3>> faces;  // the .face file, when written
  std::vector<int> facemarkers;
  std::vector<std::array<int, 2>> edges;  // the .edge file, when written
  std::vector<int> edgemarkers;
  bool hasfaces = false, hasedges = false;
};

// Reads DIR/NAME.poly (points inline). A malformed file fails the test.
plc loadpoly(const std::string &dir, const std::string &name);
// Reads DIR/BASE.node and DIR/BASE.ele, and BASE.face and BASE.edge when
// they exist.
mesh loadmesh(const std::string &dir, const std::string &base);

struct options {
  bool inputnodes = true;     // the first nodes are the input points, unchanged
  bool checkvolume = false;   // the volumes add up to VOLUME
  mpq_class volume = 0;
  bool markers = true;        // .face markers equal their facets' markers
  // Polygon sides shared by exactly two coplanar facets with equal markers
  // may vanish when the facets are merged; they are not required as edges.
  bool mergedsides = true;
  // Steiner points are rounded to doubles, so where they must lie on a
  // facet or segment that is not axis-aligned they lie only near it. SLACK
  // is the distance, relative to the input's bounding-box diagonal, within
  // which a node counts as on a facet or segment, and the relative error
  // allowed in each facet's covered area. 0: exact.
  double slack = 0;
  // Facets of one marker may have been merged across slight bends and the
  // merged ones flipped, so their faces leave the input's planes: facets
  // and segments are not checked, and the volume (with CHECKVOLUME) need
  // only match within SLACK, relative.
  bool bentmerge = false;
  // With -c: the mesh fills the input points' convex hull, so a boundary
  // face on no facet must have every input point on its inner side.
  bool hullboundary = false;
};

struct report {
  std::string failure;       // empty when every check holds
  mpq_class volume = 0;      // sum of the tetrahedron volumes
  long boundaryfaces = 0;    // faces of one tetrahedron only
  long facetfaces = 0;       // faces lying on input facets
};

// Runs every check; the first one that fails is described in FAILURE.
report check(const plc &in, const mesh &out, const options &opt = options());

// The faces FACES (node numbers from 0) with MARKERS of a surface mesh on
// NODES, checked against the input: each lies in an input facet with its
// marker, and together they cover each facet's area exactly (coplanar facets
// of one marker as one, since merging joins them). Empty when all holds,
// else the first failure.
std::string checksurface(const plc &in, const std::vector<xyz> &nodes,
                         const std::vector<std::array<int, 3>> &faces, const std::vector<int> &markers);

// The volume of the tetrahedron (a, b, c, d), exactly: positive when d lies
// on the side of (a, b, c) from which a, b, c turn counter-clockwise.
mpq_class tetvolume(const xyz &a, const xyz &b, const xyz &c, const xyz &d);

// The folder of the PLC fixtures (tests/fixtures/plc).
std::string fixturedir();

// One end-to-end run: the fixture NAME.poly copied into a fresh folder,
// "orvane SWITCHES NAME.poly" run there and, when it exits 0, its NAME.1.*
// files checked against the fixture.
struct fixturerun {
  harness::runresult result;
  std::string dir;
  plc in;
  mesh out;
  report rep;
};
fixturerun runfixture(const std::string &name, const std::string &switches, const options &opt = options());

}  // namespace plccheck
