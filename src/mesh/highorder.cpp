// highorder.cpp: the second-order nodes, one new point at the middle of every
// mesh edge, and for each tetrahedron a row of the six nodes of its edges.
// The row number of a tetrahedron is kept in int 21 of its record, beside
// the element number, so its flag word keeps the marks of the meshing.

#include <cstdio>
#include <new>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// Int index of a tetrahedron's row of second-order nodes.
static const int midedgerowindex = 21;

point *orvanemesh::midedgerow(tetrahedron tet) const {
  if (midedgetable == nullptr) return nullptr;
  return midedgetable + 6 * static_cast<int64_t>(recint(tet, midedgerowindex));
}

void orvanemesh::highorder() {
  if (!behavior->quiet) std::printf("Adding vertices for second-order tetrahedra.\n");
  delete[] midedgetable;
  midedgetable = new (std::nothrow) point[6 * tetpool->liveitems + 6];
  if (midedgetable == nullptr) terminateorvane(this, ORVANE_OUTOFMEMORY);
  pointpool->freestack = nullptr;

  int row = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    setrecint(tet, midedgerowindex, row);
    for (int e = 0; e < 6; e++) midedgetable[6 * static_cast<int64_t>(row) + e] = nullptr;
    row++;
  }

  int mtrs = input->numberofpointmtrs < metricsize ? input->numberofpointmtrs : metricsize;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    point *nodes = midedgerow(tet);
    for (int e = 0; e < 6; e++) {
      if (nodes[e] != nullptr) continue;
      triface t(tet, edge2ver[e]);
      point a = org(t), b = dest(t), mid;
      makepoint(&mid, PT_VOLSTEINER);
      for (int i = 0; i < 3 + pointattribcount; i++) mid[i] = (a[i] + b[i]) * 0.5;
      for (int i = 0; i < mtrs; i++) mid[metricslot + i] = (a[metricslot + i] + b[metricslot + i]) * 0.5;
      if (behavior->pointparammode) {  // makepoint leaves these to its caller
        mid[paramslot] = mid[paramslot + 1] = 0.0;
        setpointgeomtag(mid, 0);
      }
      highordernodecount++;
      // Every non-hull tetrahedron around the edge gets the node.
      triface u = t;
      do {
        if (!ishulltet(u)) midedgerow(u.tet)[ver2edge[u.ver]] = mid;
        facepivotself(u);
      } while (u.tet != tet && u.tet != nullptr);
    }
  }
}
