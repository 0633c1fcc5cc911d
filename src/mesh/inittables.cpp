// inittables.cpp: the computed version tables of orvanemesh and inittables(),
// which derives them from the stored ones. The values never depend on a mesh.

#include "mesh/orvanemesh.h"

int orvanemesh::enexttbl[12], orvanemesh::eprevtbl[12];
int orvanemesh::enextesymtbl[12], orvanemesh::eprevesymtbl[12];
int orvanemesh::eorgoppotbl[12], orvanemesh::edestoppotbl[12];
int orvanemesh::bondtbl[12][12], orvanemesh::fsymtbl[12][12];
int orvanemesh::facepivot1[12], orvanemesh::facepivot2[12][12];
int orvanemesh::tsbondtbl[12][6], orvanemesh::tspivottbl[12][6];
int orvanemesh::stbondtbl[12][6], orvanemesh::stpivottbl[12][6];

// Subface-link codes by the edge group v >> 2 of the tetrahedron version;
// each tspivot row is the inverse permutation of its tsbond row.
static const int tsbondrows[3][6] = {{0, 1, 2, 3, 4, 5}, {4, 3, 0, 5, 2, 1}, {2, 5, 4, 1, 0, 3}};
static const int tspivotrows[3][6] = {{0, 1, 2, 3, 4, 5}, {2, 5, 4, 1, 0, 3}, {4, 3, 0, 5, 2, 1}};

void orvanemesh::inittables() {
  for (int v = 0; v < 12; v++) {
    enexttbl[v] = (v + 4) % 12;
    eprevtbl[v] = (v + 8) % 12;
  }
  for (int v = 0; v < 12; v++) {
    for (int w = 0; w < 12; w++) {
      bondtbl[v][w] = (w + (v & 12)) % 12;
      fsymtbl[v][w] = (w + 12 - (v & 12)) % 12;
    }
  }
  for (int v = 0; v < 12; v++) {
    facepivot1[v] = esymtbl[v] & 3;
    for (int c = 0; c < 12; c++) facepivot2[v][c] = fsymtbl[esymtbl[v]][c];
  }
  for (int v = 0; v < 12; v++) {
    enextesymtbl[v] = esymtbl[enexttbl[v]];
    eprevesymtbl[v] = esymtbl[eprevtbl[v]];
    eorgoppotbl[v] = eprevtbl[esymtbl[enexttbl[v]]];
    edestoppotbl[v] = enexttbl[esymtbl[eprevtbl[v]]];
  }
  // Codes kept on the shellface side: the tetrahedron version is turned by
  // 0, 4 or 8 about its face as the subface version names another edge.
  static const int stshift[6] = {0, 0, 8, 4, 4, 8};
  static const int stpivotshift[6] = {0, 0, 4, 8, 8, 4};
  for (int v = 0; v < 12; v++) {
    for (int s = 0; s < 6; s++) {
      tsbondtbl[v][s] = tsbondrows[v >> 2][s];
      tspivottbl[v][s] = tspivotrows[v >> 2][s];
      stbondtbl[v][s] = (v + stshift[s]) % 12;
      stpivottbl[v][s] = (v + stpivotshift[s]) % 12;
    }
  }
}
