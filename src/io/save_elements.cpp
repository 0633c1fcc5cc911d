// save_elements.cpp: orvaneio::save_elements(), which writes the container's
// tetrahedra (or, below dimension 3, its triangles) to an element file.
// A list that is absent is written as empty.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

// meshdimension selects tetrahedra or triangles for the same file. If the file cannot be opened,
// nothing is written.
void orvaneio::save_elements(const char *filebasename) {
  std::string name = std::string(filebasename) + ".ele";
  FILE *outfile = opensavefile("elements", name);
  if (outfile == nullptr) return;
  if (meshdimension == 3) {
    int ntets = tetrahedronlist != nullptr ? numberoftetrahedra : 0;
    // Both the list and a positive count are required; otherwise 0 goes into the header and the
    // attribute loop never touches the list.
    int nattributes = tetrahedronattributelist != nullptr && numberoftetrahedronattributes > 0
                          ? numberoftetrahedronattributes : 0;
    fprintf(outfile, "%d  %d  %d\n", ntets, numberofcorners, nattributes);
    for (int i = 0; i < ntets; i++) {
      // Only the element's own number is shifted: with firstnumber 1, element 0 is written as 1.
      // Corner numbers already count from firstnumber and are written as stored.
      fprintf(outfile, "%d", i + firstnumber);
      for (int k = 0; k < numberofcorners; k++) {
        // The cast widens the product: element 300000000 with 10 corners starts at index
        // 3000000000, beyond a 32-bit int.
        fprintf(outfile, "  %5d", tetrahedronlist[(size_t)i * numberofcorners + k]);
      }
      for (int k = 0; k < nattributes; k++) {
        fprintf(outfile, "  %.17g", tetrahedronattributelist[(size_t)i * nattributes + k]);
      }
      fprintf(outfile, "\n");
    }
  } else {
    int nfaces = trianglefacelist != nullptr ? numberoftrianglefaces : 0;
    // The marker flag takes the place of the attribute count.
    fprintf(outfile, "%d  %d  %d\n", nfaces, 3, trianglefacemarkerlist != nullptr ? 1 : 0);
    for (int i = 0; i < nfaces; i++) {
      fprintf(outfile, "%d", i + firstnumber);
      for (int k = 0; k < 3; k++) fprintf(outfile, "  %5d", trianglefacelist[3 * (size_t)i + k]);
      if (trianglefacemarkerlist != nullptr) fprintf(outfile, "  %d", trianglefacemarkerlist[i]);
      fprintf(outfile, "\n");
    }
  }
  fclose(outfile);
}
