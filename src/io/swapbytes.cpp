// swapbytes.cpp: swapBytes(), SwapBytes() and testIsBigEndian() of
// byteorder.h. Pure functions of their arguments and of the host.
#include <cstdint>
#include <cstring>

#include "io/byteorder.h"

void swapBytes(unsigned char *data, int size) {
  for (int i = 0, j = size - 1; i < j; i++, j--) {
    unsigned char t = data[i];
    data[i] = data[j];
    data[j] = t;
  }
}

void SwapBytes(unsigned char *data, int size, int count) {
  if (size < 2) return;
  for (int k = 0; k < count; k++) swapBytes(data + (long long)k * size, size);
}

bool testIsBigEndian() {
  const uint32_t one = 1;
  unsigned char first;
  memcpy(&first, &one, 1);
  return first == 0;
}
