// flipfixture.h: hand-built meshes for the flip tests. Real tetrahedra given
// by corner numbers are closed by hull tetrahedra and glued; boundary faces
// and edges may carry subfaces and subsegments. A snapshot describes the
// mesh by corner sets only, so two meshes compare equal whatever records
// hold their tetrahedra.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "../mesh/meshfixture.h"

struct flipmesh : meshfixture {
  std::vector<point> pts;
  std::map<point, int> ids;           // point number in pts; infinite vertex -1
  std::map<shellface, int> shellids;  // subfaces and subsegments in order made

  // Sets up the pools and the predicates for the given points.
  flipmesh(const std::string &switches, const std::vector<std::array<double, 3>> &coords);

  int id(point p) const;
  // Builds TETS (corner numbers, reoriented to negative orientation), closes
  // them with hull tetrahedra and glues every face.
  void build(const std::vector<std::array<int, 4>> &tets);
  // A subface on every boundary face (bonded on both sides, linked to its
  // neighbours across its edges) and sets subfacesbonded; a subsegment on
  // every boundary edge, sets segmentsbonded.
  void addboundarysubfaces();
  void addboundarysegments();
  // A subface on the face of T, bonded to both sides; not linked at its edges.
  face addsubface(const triface &t);
  // A subsegment on the edge of T, bonded to every tetrahedron around it.
  face addsegment(const triface &t);

  // A live tetrahedron handle reading [a,b,c,d] (corner numbers, -1 for the
  // infinite vertex); t.tet is null when there is none.
  triface find(int a, int b, int c, int d);
  // Every live tetrahedron, hull ones included.
  std::vector<triface> alltets();

  // Empty when the links are consistent: neighbours both ways, subfaces and
  // subsegments at matching corners and linked back, the infinite vertex in
  // the fourth slot only, hullfacecount, point links. With ORIENTED also
  // every real tetrahedron negatively oriented.
  std::string check(bool oriented);
  // The mesh by corner sets: each tetrahedron with its neighbours, subfaces
  // and subsegments.
  std::vector<std::string> snapshot();
};

// Coordinates of small point sets.
std::vector<std::array<double, 3>> bipyramidpoints();  // a, b, c around z, d above, e below
