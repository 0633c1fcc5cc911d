// readertest.h: support for the in-process tests of the foreign-format
// readers: runs one reader on a fixture file and captures what it prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "io/orvaneio.h"

namespace readertest {

struct readresult {
  bool ok;
  std::string out;  // standard output of the reader
};

// Runs READ (a callable taking the container) with standard output captured.
template <typename F>
readresult capture(orvaneio &io, F read) {
  fflush(stdout);
  testing::internal::CaptureStdout();
  bool ok = read(io);
  fflush(stdout);
  return {ok, testing::internal::GetCapturedStdout()};
}

// Writes DATA as FILE in a fresh directory and runs READER on the path of
// OPENAS there (FILE when empty) with standard output captured; *PATH (may
// be null) gets that path.
inline readresult readfixture(orvaneio &io, const std::string &file, const std::string &data,
                              bool (orvaneio::*reader)(const char *), std::string *path = nullptr,
                              const std::string &openas = "") {
  std::string dir = harness::tempdir();
  harness::writefile(dir, file, data);
  std::string name = dir + "/" + (openas.empty() ? file : openas);
  if (path != nullptr) *path = name;
  return capture(io, [&](orvaneio &c) { return (c.*reader)(name.c_str()); });
}

// Bytes of a binary fixture, built value by value in a chosen byte order.
struct bytes {
  std::string data;
  bool bigendian = false;

  bytes &raw(const std::string &s) {
    data += s;
    return *this;
  }
  bytes &u32(unsigned v) {
    for (int k = 0; k < 4; k++) {
      int shift = bigendian ? 8 * (3 - k) : 8 * k;
      data.push_back((char)((v >> shift) & 0xff));
    }
    return *this;
  }
  bytes &u64(unsigned long long v) {
    for (int k = 0; k < 8; k++) {
      int shift = bigendian ? 8 * (7 - k) : 8 * k;
      data.push_back((char)((v >> shift) & 0xff));
    }
    return *this;
  }
  bytes &f32(float f) {
    unsigned v;
    memcpy(&v, &f, 4);
    return u32(v);
  }
  bytes &f64(double d) {
    unsigned long long v;
    memcpy(&v, &d, 8);
    return u64(v);
  }
};

// The vertex list of facet I's only polygon.
inline std::vector<int> facetvertices(const orvaneio &io, int i) {
  const orvaneio::polygon &p = io.facetlist[i].polygonlist[0];
  return std::vector<int>(p.vertexlist, p.vertexlist + p.numberofvertices);
}

}  // namespace readertest
