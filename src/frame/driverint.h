// driverint.h: helpers of the pipeline driver (tetrahedralize.cpp) that its
// tests call directly. Nothing else uses them.
#pragma once

class orvanebehavior;
class orvaneio;
class orvanemesh;

// Box extents for the predicate set-up: per axis the extent of the union of
// the mesh's bounding box and the points of BGMIN (may be null), with every
// side pushed out by the diagonal of that union.
void filterextents(const orvanemesh &m, const orvaneio *bgmin, double extent[3]);

// Makes the pools of the background mesh BG and transfers its points, with
// the subface and subsegment pools its reconstruction needs whatever the
// switches of the main mesh. B is left as it was.
void setupbackgroundmesh(orvanemesh *bg, orvanebehavior *b);
// Reconstructs the background mesh BG as without -c, whatever B says; B is
// left as it was.
void reconstructbackgroundmesh(orvanemesh *bg, orvanebehavior *b);

// The -d exit's output: the points and the intersecting subfaces, when any
// subface remains; no node file with -I, whose output base is the input's
// (an output container OUT still gets the points).
void writeintersections(orvanemesh &m, orvanebehavior *b, orvaneio *out);

// The checks after a stage: checkmesh, and checkshells and checksegments
// where the mesh has shellface pools, run without their progress lines. A
// finding ends the run with code 2, naming STAGE. TOPOFLAG is checkmesh's:
// nonzero leaves orientation out. The driver calls it after every stage
// when built with ORVANE_STAGECHECKS.
void stagecheck(orvanemesh &m, orvanebehavior *b, const char *stage, int topoflag);
