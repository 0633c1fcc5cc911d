// readbench.cpp: load time of the text readers on a large surface file, and
// a checksum of what they read, so that two builds can be compared: their
// times as whole processes, paired, and their checksums for equality.
//
//   readbench -g TRIANGLES FILE    write FILE, a closed surface of about
//                                  TRIANGLES triangles (.off, .ply or .vtk)
//   readbench [-n LOADS] FILE      load FILE LOADS times (default 1)
//
// The surface is a sphere of latitude rings; its coordinates alternate
// between 17 significant digits and 6 decimals, the forms that written
// meshes and exported models carry. A load prints the processor seconds of
// all loads and a checksum of the points' bits and the facets' indices.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "io/orvaneio.h"

namespace {

struct surface {
  std::vector<double> xyz;
  std::vector<int> triangles;  // three indices each, counted from 0
};

// Rings of RINGS - 1 latitudes between the poles, SECTORS points each.
surface sphere(int rings, int sectors) {
  const double pi = 3.14159265358979323846;
  surface s;
  s.xyz.insert(s.xyz.end(), {0.0, 0.0, 1.0});
  for (int i = 1; i < rings; i++) {
    double theta = pi * i / rings;
    for (int j = 0; j < sectors; j++) {
      double phi = 2.0 * pi * j / sectors;
      s.xyz.insert(s.xyz.end(), {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                 std::cos(theta)});
    }
  }
  s.xyz.insert(s.xyz.end(), {0.0, 0.0, -1.0});
  auto ring = [&](int i, int j) { return 1 + (i - 1) * sectors + (j % sectors); };
  int south = 1 + (rings - 1) * sectors;
  for (int j = 0; j < sectors; j++) {
    s.triangles.insert(s.triangles.end(), {0, ring(1, j), ring(1, j + 1)});
    for (int i = 1; i + 1 < rings; i++) {
      s.triangles.insert(s.triangles.end(), {ring(i, j), ring(i + 1, j), ring(i + 1, j + 1)});
      s.triangles.insert(s.triangles.end(), {ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)});
    }
    s.triangles.insert(s.triangles.end(), {south, ring(rings - 1, j + 1), ring(rings - 1, j)});
  }
  return s;
}

bool endswith(const std::string &s, const char *suffix) {
  size_t n = strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

void writepoint(FILE *fp, const double *p, int i) {
  if (i % 2 == 0) {
    fprintf(fp, "%.17g %.17g %.17g\n", p[0], p[1], p[2]);
  } else {
    fprintf(fp, "%.6f %.6f %.6f\n", p[0], p[1], p[2]);
  }
}

int generate(const std::string &file, long triangles) {
  int sectors = (int)std::sqrt((double)triangles);
  if (sectors < 3) sectors = 3;
  int rings = (int)(triangles / (2 * sectors)) + 1;
  if (rings < 2) rings = 2;
  surface s = sphere(rings, sectors);
  FILE *fp = fopen(file.c_str(), "w");
  if (fp == nullptr) {
    fprintf(stderr, "readbench: cannot create %s\n", file.c_str());
    return 1;
  }
  size_t npoints = s.xyz.size() / 3, ntriangles = s.triangles.size() / 3;
  if (endswith(file, ".ply")) {
    fprintf(fp, "ply\nformat ascii 1.0\nelement vertex %zu\nproperty float x\nproperty float y\n"
                "property float z\nelement face %zu\nproperty list uchar int vertex_indices\n"
                "end_header\n", npoints, ntriangles);
  } else if (endswith(file, ".vtk")) {
    fprintf(fp, "# vtk DataFile Version 4.2\nsphere\nASCII\nDATASET POLYDATA\nPOINTS %zu double\n",
            npoints);
  } else {
    fprintf(fp, "OFF\n%zu %zu 0\n", npoints, ntriangles);
  }
  for (size_t i = 0; i < npoints; i++) writepoint(fp, &s.xyz[3 * i], (int)i);
  if (endswith(file, ".vtk")) fprintf(fp, "POLYGONS %zu %zu\n", ntriangles, 4 * ntriangles);
  for (size_t t = 0; t < ntriangles; t++) {
    const int *v = &s.triangles[3 * t];
    fprintf(fp, "3 %d %d %d\n", v[0], v[1], v[2]);
  }
  fclose(fp);
  printf("%s: %zu points, %zu triangles\n", file.c_str(), npoints, ntriangles);
  return 0;
}

// FNV-1a over the bytes of N items at P.
void hashbytes(uint64_t *h, const void *p, size_t n) {
  const unsigned char *b = (const unsigned char *)p;
  for (size_t i = 0; i < n; i++) *h = (*h ^ b[i]) * 1099511628211ull;
}

uint64_t checksum(const orvaneio &io) {
  uint64_t h = 14695981039346656037ull;
  hashbytes(&h, io.pointlist, 3 * sizeof(double) * (size_t)io.numberofpoints);
  for (int f = 0; f < io.numberoffacets; f++) {
    const orvaneio::polygon &p = io.facetlist[f].polygonlist[0];
    hashbytes(&h, p.vertexlist, sizeof(int) * (size_t)p.numberofvertices);
  }
  hashbytes(&h, &io.firstnumber, sizeof io.firstnumber);
  return h;
}

bool load(orvaneio &io, const std::string &file) {
  if (endswith(file, ".ply")) return io.load_ply(file.c_str());
  if (endswith(file, ".vtk")) return io.load_vtk(file.c_str());
  if (endswith(file, ".stl")) return io.load_stl(file.c_str());
  return io.load_off(file.c_str());
}

}  // namespace

int main(int argc, char **argv) {
  long triangles = 0;
  int loads = 1;
  int a = 1;
  for (; a + 1 < argc && argv[a][0] == '-'; a += 2) {
    if (strcmp(argv[a], "-g") == 0) triangles = atol(argv[a + 1]);
    else if (strcmp(argv[a], "-n") == 0) loads = atoi(argv[a + 1]);
    else break;
  }
  if (a + 1 != argc || loads < 1) {
    fprintf(stderr, "usage: readbench -g TRIANGLES FILE | readbench [-n LOADS] FILE\n");
    return 2;
  }
  std::string file = argv[a];
  if (triangles > 0) return generate(file, triangles);

  uint64_t sum = 0;
  clock_t start = clock();
  for (int i = 0; i < loads; i++) {
    orvaneio io;
    if (!load(io, file)) {
      fprintf(stderr, "readbench: %s was not read\n", file.c_str());
      return 1;
    }
    sum = checksum(io);
  }
  double seconds = (double)(clock() - start) / CLOCKS_PER_SEC;
  printf("load seconds: %g for %d loads\nchecksum: %016llx\n", seconds, loads,
         (unsigned long long)sum);
  return 0;
}
