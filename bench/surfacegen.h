// surfacegen.h: closed triangle surfaces made on the spot, for the bench
// and the stored-output tests. Header only; the standard library only.
#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace surfacegen {

// An OFF file of a closed surface of 12 K^2 triangles (K even): the lattice
// points on the surface of the cube [-K/2, K/2]^3 pushed onto a bumpy
// sphere, every lattice square cut into two triangles. Only +, *, / and
// sqrt, which round the same everywhere, so the file is the same on every
// machine.
inline std::string bumpysphere(int k) {
  std::map<std::vector<int>, int> index;
  std::string points, triangles;
  int ntriangles = 0;
  auto vertex = [&](int x, int y, int z) {
    auto at = index.find({x, y, z});
    if (at != index.end()) return at->second;
    const double h = k / 2.0, r = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    const double bump = 1.0 + 0.15 * (double(x) * y * z) / (h * h * h);
    char line[128];
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", x / r * bump, y / r * bump, z / r * bump);
    points += line;
    const int n = static_cast<int>(index.size());
    index[{x, y, z}] = n;
    return n;
  };
  for (int axis = 0; axis < 3; axis++) {
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < k; i++) {
        for (int j = 0; j < k; j++) {
          int corner[4];
          for (int c = 0; c < 4; c++) {
            int q[3];
            q[axis] = side * k / 2;
            q[(axis + 1) % 3] = i + (c == 1 || c == 2) - k / 2;
            q[(axis + 2) % 3] = j + (c >= 2) - k / 2;
            corner[c] = vertex(q[0], q[1], q[2]);
          }
          char line[128];
          std::snprintf(line, sizeof line, "3 %d %d %d\n3 %d %d %d\n", corner[0], corner[1], corner[2],
                        corner[0], corner[2], corner[3]);
          triangles += line;
          ntriangles += 2;
        }
      }
    }
  }
  return "OFF\n" + std::to_string(index.size()) + " " + std::to_string(ntriangles) + " 0\n" + points +
         triangles;
}

// A .poly file of the unit cube: its 8 corners and 6 square facets.
inline std::string unitcube() {
  return "8 3 0 0\n"
         "1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n"
         "6 0\n"
         "1\n4 1 2 3 4\n1\n4 5 6 7 8\n1\n4 1 2 6 5\n1\n4 2 3 7 6\n1\n4 3 4 8 7\n1\n4 4 1 5 8\n"
         "0\n0\n";
}

}  // namespace surfacegen
