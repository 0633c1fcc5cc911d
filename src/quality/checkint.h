// checkint.h: helpers shared by the consistency checks of src/quality/
// (checkmesh, checkshells, checksegments, checkdelaunay, checkconforming).
// Printing only; nothing here changes the mesh.
#pragma once

#include <cstdint>

#include "mesh/orvanemesh.h"

// The number of P for a report line; a corner slot cleared by a broken mesh
// prints as -1 instead of being read.
inline int checkpointnumber(const orvanemesh *m, point p) {
  return p == nullptr ? -1 : m->pointindex(p);
}

// A record address as the reports print it after "x".
inline unsigned long checkaddress(const void *rec) {
  return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(rec));
}

// Upper bound on the length of any walk around one edge or along one ring in
// a broken mesh: more steps than records means the walk is caught in a loop
// that misses its start.
inline int64_t checkwalklimit(const memorypool *pool) { return pool->liveitems + 1; }
