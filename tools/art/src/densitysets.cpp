// The density sets the bake writes: each set's folder and density, and the growth of interface art to the
// largest control that shows it (the canvas fits the screen's height at most, so canvas units scale with it).
#include "densitysets.h"

#include "canvas.h"
#include "platform/view.h"

namespace art {

bool forEachImageSet(const std::string& dataDir, const std::function<bool(const std::string& imageDir)>& bake) {
    bool ok = true;
    for (const sj::ImageSet& set : sj::imageSets) {
        DensityScope density(sj::scaleOf(set));
        ok = bake(dataDir + "/" + std::string(set.folder)) && ok;
    }
    return ok;
}

std::string inLastSet(const std::string& relative) { return std::string(sj::imageSets.back().folder) + "/" + relative; }

Grow interfaceGrow(double designW, double designH, double largestW, double largestH) {
    const double pixelsPerCanvasUnit = double(sj::referenceScreenHeight) / sj::View::referenceHeight;
    return {largestW * pixelsPerCanvasUnit / designW, largestH * pixelsPerCanvasUnit / designH};
}

}  // namespace art
