// A sound device held back at the start (the browser opens it after the first frame): nothing loads or plays
// until it opens, then the music the first scene asked for starts, counted once, unless its source went.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/audio.h"
#include "support/game.h"

using sj::test::Game;

namespace {

const std::string music = "stream:sounds/muzyka1";   // the intro's music, playing from its first frame

struct Case {
    const char* name;
    bool soundLater;
    bool musicStoppedMeanwhile;
    std::vector<std::string> loadedBeforeOpen, loadedAfterOpen;
};

const Case cases[] = {
    {"device open from the start", false, false, {music}, {music}},
    {"device held: the music starts when it opens", true, false, {}, {music}},
    {"device held: music stopped before it opens stays silent", true, true, {}, {}},
};

TEST(HeldSound, TheMusicAskedForWhileTheDeviceWaitsStartsWhenItOpens) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game({.scene = "intro", .soundLater = c.soundLater});
        game.frames(2);
        sj::SceneObject& source = game.get("gameMusic");
        if (c.musicStoppedMeanwhile) game.engine().audio().stop(source);
        EXPECT_EQ(game.engine().audio().loadedClips(), c.loadedBeforeOpen);
        game.engine().openHeldSound();
        game.frames(2);
        EXPECT_EQ(game.engine().audio().loadedClips(), c.loadedAfterOpen);
        EXPECT_EQ(source.audio()->playCount, 1) << "the held music is the same start, not a second one";
        game.engine().openHeldSound();
        EXPECT_EQ(game.engine().audio().loadedClips(), c.loadedAfterOpen) << "a second call changes nothing";
    }
}

} // namespace
