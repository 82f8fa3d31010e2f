// Composed picture scenes: a background that suits the subject, the big subject and a few small props.
// A scene is drawn into a board-sized canvas; the seed makes pictures of one setting differ.
#pragma once
#include "canvas.h"
#include "icons.h"
#include "subjects.h"

#include <random>

namespace art {

// Draws picture `subject` into cr over the rectangle (0, 0, width, height).
void drawScene(cairo_t* cr, const IconSet& icons, const Subject& subject, unsigned seed, double width,
               double height);

// Small drawn props, also used by the other art.
void drawCloud(cairo_t* cr, double cx, double cy, double size, double alpha = 0.95);
void drawHills(cairo_t* cr, std::mt19937& rng, double width, double height, double baseY, double amplitude,
               Rgb colour);

}  // namespace art
