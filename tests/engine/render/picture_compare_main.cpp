// picture_compare A.png B.png [max-mean-levels [max-fraction-off [off-level]]]
// Prints how far two pictures are apart and exits 0 when they count as the same picture: a mean channel
// difference of at most max-mean-levels (default 1) and at most max-fraction-off (default 0.005) of the
// pixels off by more than off-level (default 8). Exit 1 when they differ, 2 on unreadable input.
#include <cstdio>
#include <cstdlib>

#include "picture_diff.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 6) {
        std::fprintf(stderr,
                     "usage: picture_compare A.png B.png [max-mean [max-fraction-off [off-level]]]\n");
        return 2;
    }
    const double maxMean = argc > 3 ? std::atof(argv[3]) : 1.0;
    const double maxOff = argc > 4 ? std::atof(argv[4]) : 0.005;
    const int offLevel = argc > 5 ? std::atoi(argv[5]) : 8;
    const testing_support::PictureDiff d = testing_support::ComparePictures(argv[1], argv[2], offLevel);
    if (!d.loaded) {
        std::fprintf(stderr, "picture_compare: '%s' or '%s' is not a readable PNG\n", argv[1], argv[2]);
        return 2;
    }
    if (!d.sameSize) {
        std::fprintf(stderr, "picture_compare: '%s' and '%s' differ in size\n", argv[1], argv[2]);
        return 1;
    }
    const bool same = d.meanDifference <= maxMean && d.fractionOff <= maxOff;
    std::printf(
        "picture_compare: %dx%d, mean difference %.3f levels, %.3f%% of pixels off by more than %d: %s\n",
        d.width, d.height, d.meanDifference, d.fractionOff * 100.0, offLevel, same ? "same" : "DIFFERENT");
    return same ? 0 : 1;
}
