// The desktop game as a user starts it: without a display it says so at once and names the way out.
#include <gtest/gtest.h>
#include <chrono>
#include "support/game.h"

using namespace sj::test;

TEST(DesktopStart, WithoutADisplayItExitsAtOnceNamingWhatIsMissingAndXvfb) {
    auto begin = std::chrono::steady_clock::now();
    GameRun r = runGameBinary("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_NE(r.code, 0);
    EXPECT_LT(seconds, 2.0);
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Xvfb :77 -screen 0 1280x800x24 & DISPLAY=:77 ./run"), std::string::npos) << r.out;
}
