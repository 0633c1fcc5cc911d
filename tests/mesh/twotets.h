// twotets.h: a small finished mesh built by hand for the tests of the mesh
// writers: five points, two tetrahedra sharing the face (a, b, c), the six
// hull tetrahedra around them, element numbers as the element writer leaves
// them, and for a PLC one subface on the shared face and one subsegment.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "meshfixture.h"

struct twotets {
  meshfixture f;
  point p[5];
  triface t[2];
  face sub, seg;

  // SWITCHES in library form; the input container gets FIRSTNUMBER and, when
  // ATTRIBUTES is set, one point attribute per point.
  twotets(const std::string &switches, int firstnumber = 1, bool attributes = false) : f(switches) {
    f.in.firstnumber = firstnumber;
    f.in.numberofpoints = 5;
    if (attributes) f.in.numberofpointattributes = 1;
    f.setup();
    const double xyz[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 5; i++) {
      p[i] = f.addpoint(xyz[i][0], xyz[i][1], xyz[i][2], PT_CORNER);
      if (attributes) f.m.pointattributes(p[i])[0] = 0.5 + i;
    }
    // Corner orders with a negative orientation (keeps M1).
    const int corners[2][4] = {{0, 1, 2, 3}, {1, 0, 2, 4}};
    for (int k = 0; k < 2; k++) {
      f.m.maketetrahedron(&t[k]);
      f.m.setvertices(t[k], p[corners[k][0]], p[corners[k][1]], p[corners[k][2]], p[corners[k][3]]);
      orvanemesh::settetindex(t[k].tet, firstnumber + k);
      if (f.m.tetattribcount > 0) f.m.settetattribute(t[k].tet, f.m.tetattribcount - 1, 7.9 + k);
    }
    bondfaces();
    if (f.m.subfacepool == nullptr) return;  // a point set has no shellfaces
    f.m.makeshellface(f.m.subfacepool, &sub);
    f.m.setshvertices(sub, p[0], p[1], p[2]);
    f.m.setshellmark(sub.shell, 5);
    triface shared(t[0].tet, 3);  // face 3 is opposite corner 3: (a, b, c)
    f.m.tsbond(shared, sub);
    f.m.makeshellface(f.m.subsegmentpool, &seg);
    seg.shell[3] = p[1];
    seg.shell[4] = p[3];
    f.m.setshellmark(seg.shell, 8);
  }

  // Bonds the shared face and closes every other face with a hull tetrahedron.
  void bondfaces() {
    for (int k = 0; k < 2; k++) {
      for (int fa = 0; fa < 4; fa++) {
        triface a(t[k].tet, fa), mate;
        if (a.tet[fa] != nullptr) continue;
        if (!findmate(a, t[1 - k].tet, &mate)) {
          f.m.maketetrahedron(&mate);  // version 11 lists the corners in slot order
          f.m.setvertices(mate, f.m.dest(a), f.m.org(a), f.m.apex(a), f.m.infinitevertex);
          f.m.hullfacecount++;
        }
        orvanemesh::bond(a, mate);
      }
    }
  }

  // The version of TET that shows the face of A from the other side.
  bool findmate(const triface &a, tetrahedron tet, triface *mate) {
    for (int v = 0; v < 12; v++) {
      triface y(tet, v);
      if (f.m.org(y) == f.m.dest(a) && f.m.dest(y) == f.m.org(a) && f.m.apex(y) == f.m.apex(a)) {
        *mate = y;
        return true;
      }
    }
    return false;
  }

  // Runs WRITE with standard output captured and returns that output.
  template <typename W>
  std::string capture(W write) {
    fflush(stdout);
    testing::internal::CaptureStdout();
    write();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }
};

// The lines of a file, compared one by one so a failure names the line.
inline void expectlines(const std::string &text, const std::vector<std::string> &want) {
  std::vector<std::string> got = harness::lines(text);
  for (size_t i = 0; i < want.size() && i < got.size(); i++) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(got.size(), want.size());
}
