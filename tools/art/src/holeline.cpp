// The line around each hole of the shadow: the light rims drawn as one wide stroke, the dark core over it.
#include "holeline.h"

namespace art::holeline {

void stroke(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, kCoreWidth + 2 * kRimWidth);
    setColour(cr, kRim);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, kCoreWidth);
    setColour(cr, kCore);
    cairo_stroke(cr);
}

}  // namespace art::holeline
