// Screen damage: the pieces of two frames walked side by side in drawing order; a piece in both keeps its
// place among the others, so only the pieces that came, went or changed mark the screen to draw again.
#include "platform/internal/screen_damage.h"
#include <algorithm>
#include <cmath>
#include <span>

namespace sj {
namespace {

long area(const SDL_Rect& r) { return long(r.w) * r.h; }

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

void markDifferences(std::span<const DrawnPiece> before, std::span<const DrawnPiece> now, std::vector<SDL_Rect>& marks) {
    size_t i = 0, j = 0;
    auto mark = [&](std::span<const DrawnPiece> run) { for (const DrawnPiece& p : run) marks.push_back(p.bounds); };
    while (i < before.size() && j < now.size()) {
        if (before[i] == now[j]) { ++i; ++j; continue; }
        size_t skip = 1;
        for (; skip <= ScreenDamage::lookAhead; ++skip) {
            if (j + skip < now.size() && before[i] == now[j + skip]) { mark(now.subspan(j, skip)); j += skip; break; }   // new pieces came
            if (i + skip < before.size() && before[i + skip] == now[j]) { mark(before.subspan(i, skip)); i += skip; break; }   // pieces went
        }
        if (skip > ScreenDamage::lookAhead) { mark(before.subspan(i++, 1)); mark(now.subspan(j++, 1)); }   // one changed
    }
    mark(before.subspan(i));
    mark(now.subspan(j));
}

// Overlapping rectangles become one, until none overlap.
void joinOverlapping(std::vector<SDL_Rect>& rects) {
    for (bool again = true; again;) {
        again = false;
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (SDL_HasIntersection(&rects[a], &rects[b])) {
                    rects[a] = joined(rects[a], rects[b]);
                    rects.erase(rects.begin() + long(b));
                    again = true;
                    --b;
                }
    }
}

// Overlapping rectangles become one; then the two whose joining adds the least area join until few are left,
// none overlapping.
void merge(std::vector<SDL_Rect>& rects) {
    joinOverlapping(rects);
    while (rects.size() > ScreenDamage::most) {
        size_t bestA = 0, bestB = 1;
        long leastGrowth = -1;
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (long growth = area(joined(rects[a], rects[b])) - area(rects[a]) - area(rects[b]); leastGrowth < 0 || growth < leastGrowth) {
                    leastGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
        rects[bestA] = joined(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + long(bestB));
        joinOverlapping(rects);
    }
}

} // namespace

SDL_Rect boundsOf(const SDL_FRect& r) {
    int x0 = int(std::floor(r.x)) - 1, y0 = int(std::floor(r.y)) - 1;
    int x1 = int(std::ceil(r.x + r.w)) + 1, y1 = int(std::ceil(r.y + r.h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

DrawnPiece pieceOf(const ImageCopy& c) {
    SDL_Rect bounds = boundsOf(c.reach());
    LookHash look;
    look.add(c.texture);
    for (float v : {c.dst.x, c.dst.y, c.dst.w, c.dst.h}) look.add(std::lround(v));
    look.add(std::lround(c.angle / PreparedImages::turnStep));
    look.add(c.flip);
    look.add(c.tint);
    return {bounds, look.value};
}

std::vector<SDL_Rect> ScreenDamage::next(int width, int height, std::vector<DrawnPiece> now) {
    SDL_Rect screen{0, 0, width, height};
    bool whole = whole_ || width != width_ || height != height_;
    std::vector<SDL_Rect> marks;
    if (!whole) markDifferences(last_, now, marks);
    last_ = std::move(now);
    width_ = width;
    height_ = height;
    whole_ = false;
    if (whole) return {screen};
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& m : marks)
        if (SDL_Rect on; SDL_IntersectRect(&m, &screen, &on)) rects.push_back(on);
    merge(rects);
    long marked = 0;
    for (const SDL_Rect& r : rects) marked += area(r);
    if (marked * 5 > area(screen) * 3) return {screen};   // most of the screen: one copy costs less than many
    return rects;
}

} // namespace sj
