// A changed control is drawn changed: on the software path, with the still layer holding the bottom of the
// picture, the frame after a child switches a toggle shows it switched, as a full draw of that moment does.
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/names.h"
#include "platform/internal/renderer.h"
#include "support/game.h"
#include "support/pixels.h"

using namespace sj;
using namespace sj::test;

namespace {

// The game as the host runs it: each frame, then a draw only when what is shown changed.
struct HostedGame {
    Game game{{.scene = "menu", .prefs = {{std::string(keys::privacyHidden), 1}}, .render = true}};
    Renderer& renderer() { return *game.engine().renderer(); }
    bool frame() {
        game.frames(1);
        return renderer().drawIfChanged();
    }
    void frames(int n) { for (int i = 0; i < n; ++i) frame(); }
    // The window's pixels as the last presented frame left them.
    std::vector<uint32_t> shown() { return surfacePixels(SDL_GetWindowSurface(SDL_GetWindowFromID(renderer().windowId()))); }
};

bool drawsSomething(SceneObject& o) {
    if (o.sprite() || o.control()) return true;
    for (SceneObject* child : o.children()) if (drawsSomething(*child)) return true;
    return false;
}

} // namespace

TEST(ChangedDrawing, AToggleSwitchedOnTheSoftwarePathIsDrawnSwitchedInTheNextFrame) {
    HostedGame host;
    // The menu's panel alone: the walking decor and the buttons around it go, so nothing else on the screen moves.
    for (SceneObject* o : host.game.engine().world().objects())
        if (!o->parent() && drawsSomething(*o) && o->name() != "panelMenu" && o->name() != "background") o->setActive(false);
    // A row of still tiles under the menu, so that the still layer holds the bottom of the picture.
    const Sprite& background = *host.game.get("background").sprite();
    for (int i = 0; i < 12; ++i) {
        SceneObject& tile = host.game.engine().world().createObject("stillTile");
        Sprite& s = tile.addSprite();
        s.image = background.image;
        s.ppu = background.ppu * 8;
        s.order = background.order - 1;
        tile.setPosition({-6.0f + float(i), -2.0f, 0});
    }
    // A sprite on top crosses the screen and stops: the frames it moves in build the layer under it.
    SceneObject& mover = host.game.engine().world().createObject("mover");
    Sprite& top = mover.addSprite();
    top.image = background.image;
    top.ppu = background.ppu * 8;
    top.order = background.order + 100;
    for (int i = 0; i < 30; ++i) {
        mover.setPosition({-3.0f + 0.2f * float(i), 2.0f, 0});
        host.frame();
    }
    ASSERT_TRUE(host.renderer().stillLayerHeld()) << "the test needs the still layer in use";
    for (int i = 0; i < 10; ++i) ASSERT_FALSE(host.frame()) << "nothing moves, so nothing is drawn again";
    // The level toggles are one group: a tap on the one that is off switches it on and the other off.
    for (int tap = 0; tap < 2; ++tap) {
        std::string name = host.game.get("toggleKid").control()->isOn ? "toggleBaby" : "toggleKid";
        SCOPED_TRACE(name);
        SceneObject& toggle = host.game.get(name);
        std::vector<uint32_t> before = host.shown();
        host.game.run("press " + name);
        host.renderer().drawIfChanged();
        host.game.run("release");
        ASSERT_TRUE(toggle.control()->isOn) << "the tap switched the toggle on";
        host.renderer().drawIfChanged();
        std::vector<uint32_t> after = host.shown();
        EXPECT_GT(differingPixels(before, after), 1000u) << "the switched toggle's ring shows";
        EXPECT_EQ(differingPixels(after, screenPixels(host.game.engine(), "changed-drawing-" + name)), 0u) << "the screen shows what a full draw shows";
        host.frames(30);
        EXPECT_TRUE(host.renderer().stillLayerHeld());
    }
}
