// randomnation.cpp: the mesh's own pseudo-random generator, a linear
// congruential sequence whose states every random choice of the meshing
// stages follows.

#include "mesh/orvanemesh.h"

static const uint64_t randommultiplier = 1366;
static const uint64_t randomincrement = 150889;
static const uint64_t randommodulus = 714025;

// An integer in [0, CHOICES), CHOICES >= 1. Ranges beyond one state take
// two draws.
int orvanemesh::randomnation(int choices) {
  randomstate = (randomstate * randommultiplier + randomincrement) % randommodulus;
  if (static_cast<uint64_t>(choices) < randommodulus) {
    return static_cast<int>(randomstate % static_cast<uint64_t>(choices));
  }
  uint64_t first = randomstate;
  randomstate = (first * randommultiplier + randomincrement) % randommodulus;
  uint64_t result = randomstate + first * (static_cast<uint64_t>(choices) / randommodulus);
  if (result >= static_cast<uint64_t>(choices)) result -= static_cast<uint64_t>(choices);
  return static_cast<int>(result);
}
