// outnodes.cpp: the node writer: every live point in pool order, with its
// attributes, marker and, with -s, surface parameters; to a ".node" file or
// into an output container.

#include "mesh/meshoutput.h"

// Kind code of the -s columns.
static int kindcode(enum verttype type) {
  // Both corner types share code 0, and a type outside the listed ones gives -1, so the column is
  // filled for every point.
  switch (type) {
    case PT_CORNER:
    case PT_CORNER2: return 0;
    case PT_SEGSTEINER: return 1;
    case PT_FACETSTEINER: return 2;
    case PT_VOLSTEINER: return 3;
    default: return -1;
  }
}

void orvanemesh::outnodes(orvaneio *out) {
  orvanebehavior *b = behavior;
  int64_t count = pointpool->liveitems;
  int nattr = pointattribcount;
  // A null pointer here drops the marker column, the header flag and the container's marker array
  // together.
  const int *markers = b->noboundary ? nullptr : inputpointmarkers();
  // Only attribute 0 is converted back, and only when the weights were not given as heights.
  bool restoreweight = b->weighted && !b->weightisheight && nattr > 0;
  // Guards the point-to-shellface lookup below, which is made only when points have at least three
  // link slots and a subface pool exists.
  bool steinermarkers = pointlinkslots() >= 3 && subfacepool != nullptr;
  int first = firstindex(this);

  FILE *f = openlist(this, out, ".node", "Writing nodes.");
  if (f != nullptr) {
    std::fprintf(f, "%ld  %d  %d  %d\n", static_cast<long>(count), 3, nattr, markers != nullptr ? 1 : 0);
  } else {
    out->pointlist = orvaneio::newlist<double>(count, 3);
    if (nattr > 0) out->pointattributelist = orvaneio::newlist<double>(count, nattr);
    if (markers != nullptr) out->pointmarkerlist = orvaneio::newlist<int>(count);
    if (b->pointparammode) out->pointparamlist = orvaneio::newlist<orvaneio::pointparam>(count);
    out->numberofpoints = static_cast<int>(count);
    out->numberofpointattributes = nattr;
  }

  int64_t i = 0;
  pointpool->traversalinit();
  // The bound on i keeps the writes inside the container arrays, which were sized from count
  // before the walk.
  for (point p = pointtraverse(); p != nullptr && i < count; p = pointtraverse(), i++) {
    int marker = 0;
    if (markers != nullptr) {
      // The first inputpointsleft points in pool order are input points, so i indexes their
      // markers directly, whatever the first number is. Later points on a segment or facet take
      // the mark of the shellface they link to; the rest, and those without a link, keep 0.
      if (i < inputpointsleft) {
        marker = markers[i];
      } else if (steinermarkers && (pointtype(p) == PT_SEGSTEINER || pointtype(p) == PT_FACETSTEINER)) {
        shellface sh = shelladdress(pointtoshellface(p));
        if (sh != nullptr) marker = shellmark(sh);
      }
    }
    if (f != nullptr) {
      std::fprintf(f, "%4d    %.17g  %.17g  %.17g", first + static_cast<int>(i), p[0], p[1], p[2]);
    } else {
      for (int k = 0; k < 3; k++) out->pointlist[3 * i + k] = p[k];
    }
    for (int k = 0; k < nattr; k++) {
      double value = p[3 + k];
      // The pool holds the height x*x + y*y + z*z - w, and the same subtraction gives back w: for
      // the point (1, 2, 2) with stored value 5, 9 - 5 = 4 is written.
      if (k == 0 && restoreweight) value = p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - value;
      if (f != nullptr) std::fprintf(f, "  %.17g", value);
      else out->pointattributelist[nattr * i + k] = value;
    }
    if (markers != nullptr) {
      if (f != nullptr) std::fprintf(f, "    %d", marker);
      else out->pointmarkerlist[i] = marker;
    }
    // These columns come last on the line, after coordinates, attributes and marker.
    if (b->pointparammode) {
      double *uv = pointparams(p);
      int code = kindcode(pointtype(p));
      if (f != nullptr) {
        std::fprintf(f, "  %.8g  %.8g  %d  %d", uv[0], uv[1], pointgeomtag(p), code);
      } else {
        orvaneio::pointparam &pp = out->pointparamlist[i];
        pp.uv[0] = uv[0];
        pp.uv[1] = uv[1];
        pp.tag = pointgeomtag(p);
        pp.type = code;
      }
    }
    if (f != nullptr) std::fprintf(f, "\n");
  }
  if (f != nullptr) closemeshfile(this, f);
}
