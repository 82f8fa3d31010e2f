// Prepared copies: a source scaled and turned (on the canvas also tinted) once into a texture of its own, copied
// pixel for pixel while drawn the same way. Turns and a source's first size are made at once, another size when
// asked twice.
#include "platform/internal/prepared_images.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace sj {
namespace {

long pixel(float v) { return std::lround(v); }

uint32_t packed(SDL_Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
SDL_Color unpacked(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

} // namespace

bool ImageCopy::looksLike(const ImageCopy& o) const {
    auto sameTint = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return texture == o.texture && flip == o.flip && sameTint(tint, o.tint) &&
           pixel(dst.x) == pixel(o.dst.x) && pixel(dst.y) == pixel(o.dst.y) &&
           pixel(dst.w) == pixel(o.dst.w) && pixel(dst.h) == pixel(o.dst.h) &&
           std::lround(angle / PreparedImages::turnStep) == std::lround(o.angle / PreparedImages::turnStep);
}

SDL_FRect ImageCopy::reach() const {
    double turn = angle * std::numbers::pi / 180, cosine = std::fabs(std::cos(turn)), sine = std::fabs(std::sin(turn));
    float halfW = float(dst.w / 2 * cosine + dst.h / 2 * sine), halfH = float(dst.w / 2 * sine + dst.h / 2 * cosine);
    float spare = 4 + 0.06f * std::max(dst.w, dst.h);
    float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    return {cx - halfW - spare, cy - halfH - spare, 2 * (halfW + spare), 2 * (halfH + spare)};
}

PreparedImages::Key PreparedImages::keyOf(const ImageCopy& c) const {
    constexpr long turns = static_cast<long>(360 / turnStep);
    long turn = std::lround(c.angle / turnStep) % turns;
    if (turn < 0) turn += turns;
    Key key{c.texture, static_cast<int>(pixel(c.dst.w)), static_cast<int>(pixel(c.dst.h)), static_cast<int>(turn),
            static_cast<int>(c.flip), light_ ? packed(c.tint) : untinted};
    if (light_ && key.turn != 0 && std::max(key.w, key.h) <= lightLargest) {
        auto coarse = [](int v, int step) { return std::max(step, (v + step / 2) / step * step); };
        int sizeStep = lightSizeStep * std::max(1, std::max(key.w, key.h) / 64);
        key.w = coarse(key.w, sizeStep);
        key.h = coarse(key.h, sizeStep);
        key.turn = coarse(key.turn, lightTurnSteps) % int(turns);
    }
    return key;
}

void PreparedImages::direct(const ImageCopy& c) {
    SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(c.texture, c.tint.a);
    SDL_RenderCopyExF(sdl_, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
}

void PreparedImages::copy(const ImageCopy& c) {
    if (!c.texture) return;
    if (!prepare_) return direct(c);
    Key key = keyOf(c);
    if (key.w <= 0 || key.h <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    bool turned = key.turn != 0 || key.flip != 0;
    if (!turned && key.tint == untinted && key.w == tw && key.h == th) {   // drawn as it is: nothing to prepare
        if (!light_) return direct(c);
        return place(c.texture, tw, th, c);
    }

    Made* made = nullptr;
    if (auto it = made_.find(key); it != made_.end()) made = &it->second;
    if (!made) {
        // A size or tint that changes every frame (a growing tween) would make a copy per frame, so a source's
        // second size or tint is made only once it was asked for two frames running; until then it is drawn
        // directly.
        askedNow_.insert(key);
        if (turned || askedBefore_.contains(key) || !preparedFrom(c.texture)) {
            if (light_ && madeThisFrame_ >= lightMakesPerFrame) made = standIn(key, c);
            if (!made) made = make(key, c);
        }
        if (!made) return direct(c);
    }
    made->lastUsed = frame_;
    ImageCopy tintedAlready = c;
    if (key.tint != untinted) tintedAlready.tint = {255, 255, 255, c.tint.a};
    place(made->texture.get(), made->w, made->h, tintedAlready);
}

// Copies `t`, `w` x `h`, centred where `c` is, on whole pixels: pixel for pixel, never scaled.
void PreparedImages::place(SDL_Texture* t, int w, int h, const ImageCopy& c) {
    float cx = c.dst.x + c.dst.w / 2, cy = c.dst.y + c.dst.h / 2;
    SDL_Rect at{static_cast<int>(pixel(cx - w / 2.0f)), static_cast<int>(pixel(cy - h / 2.0f)), w, h};
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    SDL_RenderCopy(sdl_, t, nullptr, &at);
}

// Of the copies made from the same source and mirrored the same way, the one nearest in turn and then in
// size whose pixels, centred where `c` is, stay within its reach; none if none does.
PreparedImages::Made* PreparedImages::standIn(const Key& key, const ImageCopy& c) {
    constexpr int turns = static_cast<int>(360 / turnStep);
    SDL_FRect room = c.reach();
    Made* best = nullptr;
    long bestScore = 0;
    for (auto it = made_.lower_bound(Key{key.source}); it != made_.end() && it->first.source == key.source; ++it) {
        const Key& k = it->first;
        const Made& m = it->second;
        if (k.flip != key.flip || k.tint != key.tint || m.w + 2 > room.w || m.h + 2 > room.h) continue;   // a pixel each side for landing on whole pixels
        int turnApart = std::abs(k.turn - key.turn) % turns;
        long score = long(std::min(turnApart, turns - turnApart)) * 1000 + std::abs(k.w - key.w) + std::abs(k.h - key.h);
        if (!best || score < bestScore) { best = &it->second; bestScore = score; }
    }
    return best;
}

bool PreparedImages::preparedFrom(SDL_Texture* source) const {
    auto it = made_.lower_bound(Key{source});
    return it != made_.end() && it->first.source == source;
}

// What a turned or mirrored copy is drawn from: the upright copy already at its size, where the source is
// another size, so each turn step only turns (SDL would scale and then turn, two passes, for every step).
SDL_Texture* PreparedImages::uprightSource(const Key& key, const ImageCopy& c) {
    int tw = 0, th = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    if ((key.turn == 0 && key.flip == 0) || (tw == key.w && th == key.h)) return c.texture;
    Key upright{key.source, key.w, key.h, 0, 0, untinted};
    Made* scaled = nullptr;
    if (auto it = made_.find(upright); it != made_.end()) scaled = &it->second;
    else scaled = make(upright, c);
    if (!scaled) return c.texture;
    scaled->lastUsed = frame_;
    return scaled->texture.get();
}

// Draws the source once, scaled, turned, mirrored and tinted, into a transparent texture just large enough.
PreparedImages::Made* PreparedImages::make(const Key& key, const ImageCopy& c) {
    double radians = key.turn * turnStep * std::numbers::pi / 180;
    double w = key.w, h = key.h, cosine = std::fabs(std::cos(radians)), sine = std::fabs(std::sin(radians));
    int bw = static_cast<int>(std::ceil(w * cosine + h * sine)) + (key.turn ? 2 : 0);
    int bh = static_cast<int>(std::ceil(w * sine + h * cosine)) + (key.turn ? 2 : 0);
    size_t bytes = size_t(bw) * size_t(bh) * 4;
    if (bytes > budgetBytes / 4) return nullptr;   // a screen-filling image: cheaper drawn directly
    ++madeThisFrame_;
    TexturePtr texture(SDL_CreateTexture(sdl_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, bw, bh));
    if (!texture) return nullptr;

    SDL_Texture* source = uprightSource(key, c);
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    SDL_BlendMode sourceBlend;
    SDL_GetTextureBlendMode(source, &sourceBlend);
    SDL_SetRenderTarget(sdl_, texture.get());
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);    // the source's own alpha, not blended over black
    SDL_Color tint = unpacked(key.tint);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_FRect inner{float((bw - w) / 2), float((bh - h) / 2), float(w), float(h)};
    SDL_RenderCopyExF(sdl_, source, nullptr, &inner, key.turn * turnStep, nullptr, static_cast<SDL_RendererFlip>(key.flip));
    SDL_SetTextureBlendMode(source, sourceBlend);
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);

    bytes_ += bytes;
    return &made_.emplace(key, Made{std::move(texture), bw, bh, bytes, frame_}).first->second;
}

void PreparedImages::dropWhere(auto&& condition) {
    std::erase_if(made_, [&](const auto& entry) {
        if (!condition(entry.first, entry.second)) return false;
        bytes_ -= entry.second.bytes;
        return true;
    });
}

void PreparedImages::endFrame() {
    ++frame_;
    madeThisFrame_ = 0;
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    dropWhere([&](const Key&, const Made& m) { return frame_ - m.lastUsed > unusedFrames; });
    while (bytes_ > budgetBytes) {
        uint64_t oldest = frame_;
        for (const auto& [k, m] : made_) oldest = std::min(oldest, m.lastUsed);
        dropWhere([&](const Key&, const Made& m) { return m.lastUsed == oldest; });
    }
}

void PreparedImages::forget(SDL_Texture* source) {
    dropWhere([&](const Key& k, const Made&) { return k.source == source; });
    std::erase_if(askedBefore_, [&](const Key& k) { return k.source == source; });
    std::erase_if(askedNow_, [&](const Key& k) { return k.source == source; });
}

} // namespace sj
