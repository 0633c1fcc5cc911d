// makeshellface.cpp: making and killing subface and subsegment records.

#include "mesh/orvanemesh.h"

void orvanemesh::makeshellface(memorypool *pool, face *s) {
  shellface sh = static_cast<shellface>(pool->alloc());
  for (int i = 0; i < 11; i++) sh[i] = nullptr;
  if (shellhasbound) setshellbound(sh, 0.0);
  setshellmark(sh, 0);
  setshellflags(sh, 0);
  if (trackinsertradius) setshelltag(sh, 0);
  s->shell = sh;
  s->shellver = 0;
}

// Links that other records hold to SH are not touched (keeps M4).
void orvanemesh::shellfacedealloc(memorypool *pool, shellface sh) {
  sh[3] = nullptr;
  pool->dealloc(sh);
}
