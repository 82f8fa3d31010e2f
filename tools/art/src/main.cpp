// artbake: bakes every picture, template and piece of art the game reads into the data folder,
// checks the baked pictures (with --check), or (with --contact) draws contact sheets of a finished bake.
#include "bake.h"
#include "check.h"
#include "contact.h"
#include "output.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

namespace {

const char* kUsage =
    "usage: artbake --out DATA_DIR --icons ICONS_JSON --credits CREDITS --font TTF [--threads N]\n"
    "       artbake --check DATA_DIR\n"
    "       artbake --contact OUT_DIR --data DATA_DIR [--pieces N]\n";

// Options are "--name value" pairs; anything else is an error.
bool parseOptions(int argc, char** argv, std::map<std::string, std::string>& options) {
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return false;
        options[key.substr(2)] = argv[i + 1];
    }
    return true;
}

int toInt(const std::string& text, int fallback) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && !text.empty() ? int(value) : fallback;
}

// A data folder baked before the density sets holds its images at the top; they are never read now.
void removeSingleSetImages(const std::string& dataDir) {
    for (const char* folder : {"pictures", "art", "ui", "starpuzzle"}) {
        std::error_code ec;
        if (std::filesystem::remove_all(dataDir + "/" + folder, ec) > 0)
            std::printf("artbake: removed %s/%s, images from before the density sets\n", dataDir.c_str(), folder);
    }
}

int bake(std::map<std::string, std::string>& o) {
    for (const char* required : {"out", "icons", "credits", "font"})
        if (!o.count(required)) {
            std::fprintf(stderr, "artbake: missing --%s\n%s", required, kUsage);
            return 2;
        }
    art::BakeOptions options;
    options.dataDir = o["out"];
    options.iconsPath = o["icons"];
    options.exePath = std::filesystem::read_symlink("/proc/self/exe").string();
    options.threads = unsigned(std::max(1, toInt(o["threads"], int(std::thread::hardware_concurrency()))));
    options.check = art::checkPictures;
    removeSingleSetImages(options.dataDir);
    const bool copied = art::copyFile(o["credits"], options.dataDir + "/CREDITS") &&
                        art::copyFile(o["font"], options.dataDir + "/fonts/Quicksand-Bold.ttf");
    const int result = art::runBake(options, art::allJobs());
    return copied ? result : 1;
}

}  // namespace

// Runs the chosen mode, then hands cairo's and fontconfig's caches back so leak checkers see a clean exit.
int run(int argc, char** argv);

int main(int argc, char** argv) {
    const int result = run(argc, argv);
    cairo_debug_reset_static_data();
    FcFini();
    return result;
}

int run(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    if (options.count("check")) return art::checkPictures(options["check"]);
    if (options.count("contact")) {
        if (!options.count("data")) {
            std::fprintf(stderr, "artbake: --contact needs --data\n%s", kUsage);
            return 2;
        }
        const int pieces = std::clamp(toInt(options["pieces"], 0), 0, 109);
        return art::writeContactSheets(options["data"], options["contact"], pieces);
    }
    return bake(options);
}
