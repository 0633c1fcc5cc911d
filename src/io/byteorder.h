// byteorder.h: byte-order routines for callers that exchange binary data with
// machines of the other byte order. The readers assemble their values byte by
// byte and need none of them.
#pragma once

// Reverses the SIZE bytes of the value at DATA in place; nothing below 2.
void swapBytes(unsigned char *data, int size);
// swapBytes() on each of COUNT consecutive values of SIZE bytes.
void SwapBytes(unsigned char *data, int size, int count);
// True when the host stores multi-byte numbers most significant byte first.
bool testIsBigEndian();
