// save_nodes_test.cpp: the container writers' node and metric formats, the
// failure to create a file, and a full round trip: a container filled by the
// readers, saved by the writers and read again compares equal field by field.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// Saves containers with the writers and checks them in three ways: by reading the files back, by
// exact text, and by the messages printed when a file cannot be created. In the round trip,
// loadall() fills container a from hand-written files, a is saved under base b, and loadall()
// fills container b from the result. items() copies the raw arrays into vectors so that whole
// lists compare by value, a null list counting as empty. The arrays carry no length, so the counts
// passed to items() must fit what was loaded.
template <typename T>
static std::vector<T> items(const T *list, long long n) {
  return list == nullptr ? std::vector<T>() : std::vector<T>(list, list + n);
}

// Loads base B of D as a PLC with its mesh side files.
static void loadall(orvaneio &io, const iotest::fixturedir &d, const char *b) {
  std::string base = d.base(b);
  // A failed ASSERT_TRUE returns from this lambda only: the later loads are skipped, but the
  // calling test goes on. A test must therefore check a count itself before it indexes the lists.
  iotest::captured([&] {
    ASSERT_TRUE(io.load_poly(base.c_str()));
    ASSERT_TRUE(io.load_tet(base.c_str()));
    ASSERT_TRUE(io.load_face(base.c_str()));
    ASSERT_TRUE(io.load_edge(base.c_str()));
    ASSERT_TRUE(io.load_mtr(base.c_str()));
  });
}

TEST(save_nodes, roundtrip) {
  iotest::fixturedir d;
  // The header announces five points with two attributes and a marker. The first facet has two
  // polygons, a hole and marker 4; the second has one polygon of 25 vertices, long enough for
  // save_poly() to spread it over several lines. Values such as 0.30000000000000004 and 1e-300 are
  // there to expose lost digits or range.
  d.write("a.poly",
          "5 3 2 1\n"
          "1 0.1 0.2 0.30000000000000004 1e-300 -7 3\n"
          "2 123456789.123456789 -2.5e10 0.3333333333333333 2 4 -1\n"
          "3 1 1 1 0 0 0\n4 0 0 1 5 5 2\n5 2 3 4 0.7 0.8 9\n"
          "2 1\n"
          "2 1 4\n4 1 2 3 4\n3 1 2 5\n1 0.25 0.5 0.125\n"
          "1 0 -3\n25 1 2 3 4 5 1 2 3 4 5 1 2 3 4 5 1 2 3 4 5 1 2 3 4 5\n"
          "1\n1 0.5 0.5 0.1\n"
          "2\n1 0.5 0.5 0.2 3 0.01\n2 0.1 0.1 0.1 -2\n");
  d.write("a.ele", "2 4 1\n1 1 2 3 4 0.6\n2 2 3 4 5 1e-7\n");
  d.write("a.face", "2 1\n1 1 2 3 4\n2 2 3 5 -6\n");
  d.write("a.edge", "2 1\n1 1 2 8\n2 4 5 0\n");
  d.write("a.mtr", "5 1\n0.1\n0.2\n0.3\n0.4\n1e300\n");
  orvaneio a;
  loadall(a, d, "a");
  // Stops here if the PLC did not load; otherwise two equally empty containers could pass the
  // comparisons below.
  ASSERT_EQ(a.numberoffacets, 2);

  std::string out = iotest::captured([&] {
    std::string b = d.base("b");
    a.save_nodes(b.c_str());
    a.save_poly(b.c_str());
    a.save_elements(b.c_str());
    a.save_faces(b.c_str());
    a.save_edges(b.c_str());
  });
  // Six messages come from five calls: save_nodes() also writes the metric file, because
  // load_mtr() filled the metric list.
  for (const char *line : {"Saving nodes to ", "Saving metrics to ", "Saving poly to ",
                           "Saving elements to ", "Saving faces to ", "Saving edges to "}) {
    EXPECT_NE(out.find(line), std::string::npos) << line;
  }
  orvaneio b;
  loadall(b, d, "b");

  EXPECT_EQ(b.firstnumber, a.firstnumber);
  EXPECT_EQ(b.meshdimension, a.meshdimension);
  EXPECT_EQ(b.numberofpoints, a.numberofpoints);
  EXPECT_EQ(b.numberofpointattributes, a.numberofpointattributes);
  // Doubles are compared exactly, without a tolerance, so the writer must print enough digits to
  // give back the same value.
  EXPECT_EQ(items(b.pointlist, 3 * b.numberofpoints), items(a.pointlist, 3 * a.numberofpoints));
  // Five points with two attributes each make 10 values.
  EXPECT_EQ(items(b.pointattributelist, 10), items(a.pointattributelist, 10));
  EXPECT_EQ(items(b.pointmarkerlist, 5), items(a.pointmarkerlist, 5));
  EXPECT_EQ(b.numberofpointmtrs, a.numberofpointmtrs);
  EXPECT_EQ(items(b.pointmtrlist, 5), items(a.pointmtrlist, 5));

  ASSERT_EQ(b.numberoffacets, a.numberoffacets);
  EXPECT_EQ(items(b.facetmarkerlist, 2), items(a.facetmarkerlist, 2));
  for (int i = 0; i < a.numberoffacets; i++) {
    SCOPED_TRACE(i);
    const orvaneio::facet &fa = a.facetlist[i], &fb = b.facetlist[i];
    // The loop below indexes both polygon lists by the count of a, so unequal counts must end the
    // test first.
    ASSERT_EQ(fb.numberofpolygons, fa.numberofpolygons);
    for (int k = 0; k < fa.numberofpolygons; k++) {
      const orvaneio::polygon &pa = fa.polygonlist[k], &pb = fb.polygonlist[k];
      EXPECT_EQ(items(pb.vertexlist, pb.numberofvertices), items(pa.vertexlist, pa.numberofvertices));
    }
    EXPECT_EQ(fb.numberoffacetholes, fa.numberoffacetholes);
    EXPECT_EQ(items(fb.facetholelist, 3 * fb.numberoffacetholes),
              items(fa.facetholelist, 3 * fa.numberoffacetholes));
  }
  EXPECT_EQ(b.numberofholes, a.numberofholes);
  EXPECT_EQ(items(b.holelist, 3 * b.numberofholes), items(a.holelist, 3 * a.numberofholes));
  EXPECT_EQ(b.numberofregions, a.numberofregions);
  // A region takes five values in 3D. The second region line gives only one number after its
  // point, so this also covers what the reader stores for the omitted one.
  EXPECT_EQ(items(b.regionlist, 5 * b.numberofregions), items(a.regionlist, 5 * a.numberofregions));

  EXPECT_EQ(b.numberoftetrahedra, a.numberoftetrahedra);
  EXPECT_EQ(b.numberofcorners, a.numberofcorners);
  EXPECT_EQ(b.numberoftetrahedronattributes, a.numberoftetrahedronattributes);
  // Two tetrahedra of four corners make 8 indices.
  EXPECT_EQ(items(b.tetrahedronlist, 8), items(a.tetrahedronlist, 8));
  EXPECT_EQ(items(b.tetrahedronattributelist, 2), items(a.tetrahedronattributelist, 2));
  EXPECT_EQ(b.numberoftrianglefaces, a.numberoftrianglefaces);
  EXPECT_EQ(items(b.trianglefacelist, 6), items(a.trianglefacelist, 6));
  EXPECT_EQ(items(b.trianglefacemarkerlist, 2), items(a.trianglefacemarkerlist, 2));
  EXPECT_EQ(b.numberofedges, a.numberofedges);
  EXPECT_EQ(items(b.edgelist, 4), items(a.edgelist, 4));
  EXPECT_EQ(items(b.edgemarkerlist, 2), items(a.edgemarkerlist, 2));
}

TEST(save_nodes, format) {
  iotest::fixturedir d;
  orvaneio io;
  io.firstnumber = 1;
  io.numberofpoints = 2;
  io.pointlist = new double[6]{0.5, 1, 2, 3, 4, 5};
  io.numberofpointattributes = 1;
  io.pointattributelist = new double[2]{7, 8};
  io.pointmarkerlist = new int[2]{1, -2};
  io.numberofpointmtrs = 1;  // set without a list: no metric file
  iotest::captured([&] { io.save_nodes(d.base("n").c_str()); });
  EXPECT_EQ(d.read("n.node"), "2  3  1  1\n1  0.5  1  2  7  1\n2  3  4  5  8  -2\n");
  EXPECT_FALSE(harness::fileexists(d.dir, "n.mtr"));
  // The point list keeps three coordinates per point in dimension two as well. The writer leaves
  // out the third: 0.5 1 2 becomes 0.5 1, and the second point still starts at 3.
  io.meshdimension = 2;
  // With a list present, the count set above takes effect and the same call also writes n.mtr, one
  // line per point.
  io.pointmtrlist = new double[2]{0.25, 0.5};
  iotest::captured([&] { io.save_nodes(d.base("n").c_str()); });
  EXPECT_EQ(d.read("n.node"), "2  2  1  1\n1  0.5  1  7  1\n2  3  4  8  -2\n");
  EXPECT_EQ(d.read("n.mtr"), "2  1\n0.25 \n0.5 \n");
}

TEST(save_nodes, cannotcreatethefile) {
  orvaneio io;
  // The directory does not exist, so opening the file for writing fails. The writers must report
  // this and return, since the next rows run in the same process on the same container.
  const char *base = "/nonexistent-dir/x";
  struct {
    void (orvaneio::*writer)(const char *);
    const char *line;
  } cases[] = {
      {&orvaneio::save_nodes, "Saving nodes to /nonexistent-dir/x.node\n"},
      {&orvaneio::save_elements, "Saving elements to /nonexistent-dir/x.ele\n"},
      {&orvaneio::save_faces, "Saving faces to /nonexistent-dir/x.face\n"},
      {&orvaneio::save_edges, "Saving edges to /nonexistent-dir/x.edge\n"},
      {&orvaneio::save_neighbors, "Saving neighbors to /nonexistent-dir/x.neigh\n"},
      {&orvaneio::save_poly, "Saving poly to /nonexistent-dir/x.poly\n"},
      {&orvaneio::save_faces2smesh, "Saving faces to /nonexistent-dir/x.smesh\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    // The file name is cut out of the expected message: from the first slash to the end, less the
    // line feed, which gives /nonexistent-dir/x.node for the first row.
    std::string name = std::string(c.line).substr(std::string(c.line).find('/'));
    name.pop_back();
    EXPECT_EQ(iotest::captured([&] { (io.*c.writer)(base); }),
              c.line + std::string("File I/O Error:  Cannot create file ") + name + ".\n");
  }
}
