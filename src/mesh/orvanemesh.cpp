// orvanemesh.cpp: construction and destruction of the mesh object, and the
// member defaults that construction and freememory() share.

#include "mesh/orvanemesh.h"

// Construction gives the members a defined start and then attaches the switches and the inputs,
// which stay the caller's, as freememory() does not delete them. resetmembers() has to run first
// because it clears those same three pointers. The pools and work lists come later, from
// initializepools(), and the destructor hands everything owned to freememory().
orvanemesh::orvanemesh(orvanebehavior *b, orvaneio *in, orvaneio *addin) {
  resetmembers();
  behavior = b;
  input = in;
  extrainput = addin;
}

orvanemesh::~orvanemesh() { freememory(); }

// Every member back to its default, except those that survive a release:
// starttet, recentsubface, tetflagindex, the four cosines, the Hilbert tables.
void orvanemesh::resetmembers() {
  // Pointers are only overwritten here, so whatever they own must be deleted beforehand;
  // freememory() therefore calls this last.
  input = extrainput = nullptr;
  behavior = nullptr;
  backgroundmesh = nullptr;
  tetpool = subfacepool = subsegmentpool = pointpool = nullptr;
  tetsubfacepool = tetsegmentpool = nullptr;
  badtetpool = badsubfacepool = badsegmentpool = nullptr;
  fliprecordpool = nullptr;
  unflippablefaces = nullptr;
  lawsonstacktop = nullptr;
  cavitytets = cavityboundary = cavityoldtets = nullptr;
  cavitysubfaces = cavitysegments = cavityvertices = nullptr;
  lostsubfaces = lostsegments = nullptr;
  surfacecavity = surfacecavityboundary = surfacecavitysegments = nullptr;
  pendingsegments = pendingsubfaces = pendingsteinerpoints = nullptr;
  encroachedsegs = encroachedsubfaces = nullptr;
  verticesbyfacetstart = nullptr;
  verticesbyfacet = nullptr;
  endpointsbysegment = nullptr;
  mapsegmentcount = mapfacetcount = 0;
  regionseeds = nullptr;
  infinitevertex = nullptr;
  // While this is null, midedgerow() returns null, which tells that there are no second-order
  // nodes.
  midedgetable = nullptr;
  pointattribcount = tetattribcount = metricsize = metricslot = paramslot = 0;
  pointsimplexindex = pointnumberindex = insradiusslot = 0;
  tetattribindex = tetvolumelimitindex = subfacemarkindex = shellboundslot = 0;
  segmentsbonded = subfacesbonded = shellhasbound = carvedmesh = exteriorkept = 0;
  currentlinklevel = 1;
  trackinsertradius = 0;
  samplecount = 0;
  randomstate = 1;
  // Starting from PI, a running minimum is lowered by the first smaller angle.
  mininputfaceangle = mininputdihedral = PI;
  prismvolumesum = bboxdiagonal = tooclosedistance = 0.0;
  bboxxmax = bboxxmin = bboxymax = bboxymin = bboxzmax = bboxzmin = 0.0;
  inputsegmentcount = hullfacecount = totaledgecount = hulledgecount = 0;
  steinerbudget = -1;
  duplicatepointcount = unusedpointcount = nonregularpoints = 0;
  steinersonsegments = steinersonfacets = steinersinside = 0;
  flippedregioncount = remeshedcavitycount = enlargedcavitycount = 0;
  tetsplittotal = facesplittotal = edgesplittotal = 0;
  flip23total = flip32total = flip44total = flip41total = flip31total = flip22total = 0;
  workmemorybytes = 0;
  inputpointsleft = 0;
  // Null sends inputpointmarkers() back to the input's own list until jettisonnodes() makes a
  // copy.
  keptpointmarkers = nullptr;
  highordernodecount = 0;
}
