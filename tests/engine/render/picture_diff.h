// Two PNG pictures compared pixel by pixel: the mean difference of the colour channels in levels (0..255)
// and the share of pixels where some channel is off by more than a given number of levels. Used to hold the
// OpenGL ES picture to the desktop one.
#pragma once

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace testing_support {

struct PictureDiff {
    bool loaded = false;    // both files decode
    bool sameSize = false;  // and have the same size
    int width = 0, height = 0;
    double meanDifference = 0.0;  // levels, over every channel of every pixel
    double fractionOff = 0.0;     // of the pixels, those with a channel off by more than offLevel
};

inline PictureDiff ComparePictures(const std::string& a, const std::string& b, int offLevel = 8) {
    PictureDiff d;
    int wa = 0, ha = 0, wb = 0, hb = 0, channels = 0;
    unsigned char* pa = stbi_load(a.c_str(), &wa, &ha, &channels, 3);
    unsigned char* pb = stbi_load(b.c_str(), &wb, &hb, &channels, 3);
    d.loaded = pa && pb;
    d.sameSize = d.loaded && wa == wb && ha == hb && wa > 0 && ha > 0;
    if (d.sameSize) {
        d.width = wa;
        d.height = ha;
        const long pixels = static_cast<long>(wa) * ha;
        double sum = 0.0;
        long off = 0;
        for (long i = 0; i < pixels; ++i) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int diff = std::abs(pa[i * 3 + c] - pb[i * 3 + c]);
                sum += diff;
                worst = std::max(worst, diff);
            }
            if (worst > offLevel) ++off;
        }
        d.meanDifference = sum / (pixels * 3.0);
        d.fractionOff = static_cast<double>(off) / pixels;
    }
    stbi_image_free(pa);
    stbi_image_free(pb);
    return d;
}

}  // namespace testing_support
