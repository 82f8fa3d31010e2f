// Decoding image files on a few threads: each thread takes the next file, decodes it with SDL_image and
// converts it to the texture's format there, so the upload on the drawing thread is a plain copy.
#include "platform/image_decode.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace sj {

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

namespace {

SurfacePtr decodeOne(const std::string& file, uint32_t pixelFormat) {
    SurfacePtr read(IMG_Load(file.c_str()));
    if (!read || read->format->format == pixelFormat) return read;
    return SurfacePtr(SDL_ConvertSurfaceFormat(read.get(), pixelFormat, 0));
}

constexpr unsigned kMostThreads = 4;

// Runs `work` on this thread and on up to `helpers` more, until each returns.
void onThreads(unsigned helpers, const std::function<void()>& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)helpers;   // the web build has no threads: this one does it all
    work();
#else
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
#endif
}

} // namespace

std::vector<SurfacePtr> decodeImages(const std::vector<std::string>& files, uint32_t pixelFormat) {
    std::vector<SurfacePtr> out(files.size());
    if (files.empty()) return out;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) out[i] = decodeOne(files[i], pixelFormat);
    };
    unsigned threads = std::min<unsigned>({kMostThreads, std::max(1u, std::thread::hardware_concurrency()),
                                            static_cast<unsigned>(files.size())});
    onThreads(threads - 1, work);
    return out;
}

} // namespace sj
