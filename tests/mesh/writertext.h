// writertext.h: reading back what the mesh writers wrote, for the tests of
// src/mesh/: the lines of a file, and its numbers row by row without the
// header and the trailer, to set beside the lists of an output container.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

inline std::vector<std::string> filelines(const std::string &dir, const std::string &name) {
  return harness::lines(harness::readfile(dir, name));
}

// Columns FIRST to FIRST + COUNT - 1 of every data line, flattened; HEADER
// skips the first line, '#' lines are the trailer.
inline std::vector<double> filecolumns(const std::string &dir, const std::string &name, bool header, int first,
                                       int count) {
  std::vector<double> values;
  std::vector<std::string> rows = filelines(dir, name);
  for (size_t i = header ? 1 : 0; i < rows.size(); i++) {
    if (rows[i].empty() || rows[i][0] == '#') continue;
    std::istringstream in(rows[i]);
    double v;
    for (int k = 0; in >> v && k < first + count; k++)
      if (k >= first) values.push_back(v);
  }
  return values;
}

template <typename T>
std::vector<double> listvalues(const T *list, long long count) {
  std::vector<double> v;
  for (long long i = 0; list != nullptr && i < count; i++) v.push_back(static_cast<double>(list[i]));
  return v;
}
