// surfacefile_test.cpp: the foreign-format readers from the command line: a
// good file of each format gets past loading, and a failed read ends the
// run with the input-error code after the reader's own message.

#include <gtest/gtest.h>

#include <cstring>

#include "harness.h"
#include "readertest.h"

namespace {

// Runs the program on one small tetrahedron surface written in several file formats, and on
// damaged variants of it. The texts and the two STL builders describe the same four triangles, so
// a good row differs from another only in format or layout. Each table row names the arguments,
// the file to write and the message expected, null standing for a successful load. The test writes
// the file into a directory of its own, runs the program there and judges the exit status and the
// captured output.
const char *const offtext = "OFF\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 1 2 3\n3 0 3 2\n";
const char *const plytext =
    "ply\nformat ascii 1.0\nelement vertex 4\nelement face 4\nend_header\n"
    "0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 1 2 3\n3 0 3 2\n";
const char *const vtktext =
    "# vtk DataFile Version 2.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 4 float\n"
    "0 0 0\n1 0 0\n0 1 0\n0 0 1\nPOLYGONS 4 16\n3 0 2 1\n3 0 1 3\n3 1 2 3\n3 0 3 2\n";
// Medit counts vertices from 1, so triangle 1 3 2 here is 0 2 1 in the other texts. The fourth
// number on each line is a reference, not a coordinate or corner.
const char *const medittext =
    "MeshVersionFormatted 1\nDimension 3\nVertices 4\n0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n"
    "Triangles 4\n1 3 2 0\n1 2 4 0\n2 3 4 0\n1 4 3 0\nTetrahedra 1\n1 2 3 4 0\nEnd\n";

// The tetrahedron of offtext as an ASCII STL after the bytes LEAD.
std::string asciistl(const std::string &lead) {
  const char *const c[4] = {"0 0 0", "1 0 0", "0 1 0", "0 0 1"};
  const int t[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
  std::string s = lead + "solid t\n";
  for (const auto &tri : t) {
    s += " facet normal 0 0 0\n  outer loop\n";
    // STL has no shared vertex list: each triangle spells out its corners, so the four points
    // appear as 12 vertex lines.
    for (int v : tri) s += std::string("   vertex ") + c[v] + "\n";
    s += "  endloop\n endfacet\n";
  }
  return s + "endsolid t\n";
}

std::string binarystl() {
  readertest::bytes b;
  // A binary STL starts with an 80-byte header and a 32-bit triangle count, little-endian, which
  // is the default order of bytes. Each triangle then takes 12 floats and 2 attribute bytes, 50 in
  // all, so this file has 84 + 4 * 50 = 284 bytes.
  b.raw(std::string(80, ' ')).u32(4);
  const float c[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const int t[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
  for (const auto &tri : t) {
    b.f32(0).f32(0).f32(0);
    for (int v : tri) b.f32(c[v][0]).f32(c[v][1]).f32(c[v][2]);
    b.raw(std::string(2, '\0'));
  }
  return b.data;
}

}  // namespace

TEST(foreignfiles, loadedfromthecommandline) {
  struct row {
    const char *args, *file;
    std::string text;
    const char *message;  // null: the load succeeds
    std::string background = "";  // t.b.mesh, the background mesh of -m
  };
  // A changeable copy, as replace() works in place. The row that uses it turns corner 4 of the
  // tetrahedron into 5, one past the four vertices. Since the copy stays changed, other rows must
  // start from medittext.
  std::string medit = medittext;
  const row rows[] = {
      {"-pQ t.off", "t.off", offtext, nullptr},
      {"-Q t.ply", "t.ply", plytext, nullptr},
      {"-Q t.stl", "t.stl", binarystl(), nullptr},
      {"-Q t.vtk", "t.vtk", vtktext, nullptr},
      {"-Q t.mesh", "t.mesh", medittext, nullptr},
      {"-rQ t.mesh", "t.mesh", medittext, nullptr},
      // As other programs write them: comments after an OFF header, a
      // byte-order mark before an ASCII STL, several VTK points on a line.
      {"-pQ t.off", "t.off", "OFF\n# Created by a tool\n4 4 6\n# vertices\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
                             "# faces\n3 0 2 1\n3 0 1 3\n3 1 2 3\n3 0 3 2\n", nullptr},
      {"-Q t.stl", "t.stl", asciistl("\xEF\xBB\xBF"), nullptr},
      {"-Q t.vtk", "t.vtk", std::string(vtktext).replace(std::string(vtktext).find("0 0 0\n1 0 0\n"), 12,
                                                         "0 0 0 1 0 0 "), nullptr},
      {"-Q t.off", "t.off", "OFF\n0 0 0\n", "Syntax error reading header on line 2 in file t.off\n"},
      {"-Q t.off", "t.off", "OFF\n3 0 0\n0 0 0\n1 0 0\n0 1 0\n",
       "A wrong smallest index (4) was detected in file t.off\n  File t.off lists no faces or elements.\n"},
      {"-Q t.stl", "t.stl", "solid x\nendsolid\n", "Error:  Wrong number of vertices in file t.stl.\n"},
      {"-Q t.vtk", "t.vtk", std::string(vtktext).replace(std::string(vtktext).find("POLYGONS"), 8, "CELLS"),
       "Error:  No triangles were read from file t.vtk.\n"
       "  Only the triangles of a POLYGONS section (DATASET POLYDATA) are read.\n"},
      {"-Q t.off", "t.off", std::string("OFF BINARY\n") + std::string(12, '\4'),
       "Error:  File t.off is a binary OFF file, which is not read; only ASCII OFF files are read.\n"},
      {"-rQ t.node", "t.node", "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 0 0 1\n",
       "  Cannot access file t.ele.\n"},
      {"-Q t.vtk", "t.vtk",
       std::string(vtktext).replace(std::string(vtktext).find("POLYGONS 4 16\n"), 14,
                                    "POLYGONS 5 12\nOFFSETS vtktypeint64\n0 3 6 9 12\nCONNECTIVITY vtktypeint64\n"),
       "Error:  File t.vtk stores its cells in the VTK 5.1 layout (OFFSETS and CONNECTIVITY), which is not read.\n"
       "  Only the legacy layout of VTK 4.2 and before is read: POINTS and POLYGONS of triangles"
       " (DATASET POLYDATA).\n"},
      {"-rQ t.mesh", "t.mesh", medit.replace(medit.find("1 2 3 4 0"), 9, "1 2 3 5 0"),
       "Error:  Tetrahedron 1 has an invalid vertex index.\n"},
      {"-rQ t.mesh", "t.mesh", std::string(medittext, strstr(medittext, "Tetrahedra") - medittext),
       "Error:  No tetrahedra were read from file t.mesh.\n"},
      {"-rmQ t.mesh", "t.b.mesh", medittext,
       "Error:  Face 4 has an invalid vertex index.\n",
       std::string(medittext).replace(std::string(medittext).find("1 4 3 0"), 7, "1 4 7 0")},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.args);
    // Rows reuse names such as t.off and t.mesh, so a fresh directory keeps the files of one row
    // out of the next.
    std::string dir = harness::tempdir();
    harness::writefile(dir, w.file, w.text);
    // With a background mesh, t.mesh gets the intact text and t.b.mesh, written above with that
    // same text, gets the damaged one. Its fourth triangle names vertex 7 of 4, so the expected
    // error about face 4 can come only from the background mesh.
    if (!w.background.empty()) {
      harness::writefile(dir, "t.mesh", w.text);
      harness::writefile(dir, "t.b.mesh", w.background);
    }
    harness::runresult r = harness::runorvane(dir, w.args);
    // Required for good and bad rows alike: it shows that the run got as far as opening the
    // intended file.
    EXPECT_NE(r.out.find(std::string("Opening ") + w.file + ".\n"), std::string::npos) << r.out;
    if (w.message == nullptr) {
      // Only the input-error code 10 is ruled out. What the run does after loading is not judged
      // here, so another exit status does not fail the row.
      EXPECT_NE(r.status, 10) << r.out;
      EXPECT_EQ(r.out.find("An input error"), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(r.status, 10);
      // The two texts are searched for as one string, so the reader's message must stand directly
      // before the final line, with nothing printed between them.
      EXPECT_NE(r.out.find(std::string(w.message) + "An input error was detected. Program stopped.\n"),
                std::string::npos)
          << r.out;
    }
  }
}
