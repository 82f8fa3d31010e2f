// The menu's ball toy, played with a finger on the real menu: grab, drag, throw and its log-scaled flick,
// five-fold gravity, the return from the stars, the wall knock, the buttons' presses, and a long random session.
#include <gtest/gtest.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include "decor/BallToy.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "common/GameSounds.h"
#include "support/game.h"

namespace {

using sj::Vec2;
using sj::Vec3;
using sj::test::Game;

// Drives the real menu through its input and frames, and lets a test choose whether a frame
// contains a physics step. Every test builds its own, so position, gravity scale and knock count
// never carry over from one case to another.
struct Menu {
    // The privacy panel was answered and no full-screen ad is due, so the menu is free to play with.
    explicit Menu(int width = 1280, int height = 720)
        : game({.scene = "menu", .prefs = {{"PrivasyShow", 1}, {"nrAdsActivated", 1}}, .width = width, .height = height}) {
        game.frames(1);
    }
    sj::Engine& engine() { return game.engine(); }
    sj::Input& input() { return engine().input(); }
    sj::SceneObject& ball() { return game.get("ball"); }
    // Goes through the pointer unchecked, so the ball must have a body.
    sj::Body& body() { return *ball().body(); }
    Vec2 pixelOf(Vec2 world) { return engine().view().worldToScreen(world); }
    Vec2 ballPixel() { return pixelOf(ball().position().xy()); }
    // A running total since the scene loaded. The first fall onto the floor already counts, so
    // tests compare the values before and after an action.
    int knocks() { return GameSounds::current().ballKnock->audio()->playCount; }

    // One frame with exactly one physics step, or with none: the tests decide where the ball is at a throw.
    void step() { engine().frame(sj::Engine::fixedDeltaTime); }
    // A frame of zero length handles input without moving any body.
    void frameWithoutPhysics() { engine().frame(0); }
    void steps(int n) { for (int i = 0; i < n; ++i) step(); }

    // Steps once after the finger goes down, so a grab has already taken effect when this returns.
    void press(Vec2 px) { input().pressAt(px); step(); }
    // Returns nothing because a fatal assertion needs a void function. On failure it leaves this
    // helper only, and the calling test goes on.
    void grabBall() {
        press(ballPixel());
        ASSERT_TRUE(body().kinematic()) << "the ball is held";
    }
    // Holds the ball at `at` and lets go there with a flick of `flick` pixels (x right, y up) in the
    // release frame, in a frame without a physics step so the ball is exactly where the test put it.
    Vec2 throwFrom(Vec2 at, Vec2 flick) {
        grabBall();
        // Placed by hand while held, when neither gravity nor velocity moves it.
        ball().setPosition({at.x, at.y, 0});
        Vec2 px = engine().view().worldToScreen(at);
        // The finger first goes to the ball's new place, and a frame passes, so that this long
        // move is used up and does not count as part of the flick.
        input().moveTo(px);
        frameWithoutPhysics();
        // Screen y grows downwards while the flick counts up as positive, hence the minus. The
        // move and the release fall into one frame, because the throw is taken from the movement
        // of the release frame.
        input().moveTo({px.x + flick.x, px.y - flick.y});
        input().release();
        frameWithoutPhysics();
        // Read before any physics step, since the next step uses the impulse up and sets it back
        // to zero.
        return body().pendingImpulse;
    }
    // Five seconds for the ball to drop to the floor and lie still, so that a test starts from
    // rest.
    void settle() { game.wait(5.0); }

    Game game;
};

// Where a thrown ball may be at each screen shape: the visible world of the menu camera.
struct View {
    // The edges count as inside. A coordinate that is not a number fails every comparison and is
    // therefore never contained.
    float left, right, bottom, top;
    bool contains(Vec3 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};
View viewOf(sj::Engine& e) {
    // Pixel y runs downwards, so the bottom left corner of the world is pixel (0, height) and the
    // top right is (width, 0).
    Vec2 lo = e.view().screenToWorld({0, e.view().screenSize().y}), hi = e.view().screenToWorld({e.view().screenSize().x, 0});
    return {lo.x, hi.x, lo.y, hi.y};
}

// The solid colliders tagged "wall" that the ball meets at this screen shape.
std::vector<sj::SceneObject*> activeWalls(sj::Engine& e) {
    std::vector<sj::SceneObject*> walls;
    // Inactive, disabled and trigger colliders are passed over, as they stop nothing. This matters
    // because several wall sets exist and only one is switched on at a time.
    for (sj::SceneObject* o : e.world().objects())
        if (o->activeInHierarchy() && o->hasTag("wall") && o->collider() && o->collider()->enabled && !o->collider()->trigger)
            walls.push_back(o);
    return walls;
}

bool insideAWall(const std::vector<sj::SceneObject*>& walls, Vec2 p) {
    for (sj::SceneObject* w : walls) {
        Vec3 c = w->position(), k = w->lossyScale();
        Vec2 half = {w->collider()->size.x * std::fabs(k.x) / 2, w->collider()->size.y * std::fabs(k.y) / 2};
        if (std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y) return true;
    }
    return false;
}

// Samples points instead of comparing wall coordinates, so the walls may be moved or resized as
// long as they close the edges and leave room inside.
TEST(DecorBall, TheWallsFrameTheVisibleMenuAtEveryScreenShape) {
    struct Screen { int width, height; };
    // Runs from 4:3 (1024x768) to 20:9 (2400x1080), as the visible world changes with the shape.
    const Screen screens[] = {{1024, 768}, {1152, 768}, {1280, 800}, {1700, 1000}, {1280, 720}, {2400, 1080}};
    for (Screen screen : screens) {
        Menu menu(screen.width, screen.height);
        sj::Engine& e = menu.engine();
        std::vector<sj::SceneObject*> walls = activeWalls(e);
        std::string shape = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        ASSERT_FALSE(walls.empty()) << shape;
        int sets = 0;
        // Adds up the active flags of the three wall sets. Exactly one may be on: none would leave
        // the menu open, and two could put the walls of one shape into the view of another.
        for (const char* set : {"kolider1", "kolider2", "kolider3"}) sets += menu.game.get(set).activeSelf();
        EXPECT_EQ(sets, 1) << shape;
        // No gap just beyond the screen's edges: the ball cannot pass an edge anywhere.
        float w = float(screen.width), h = float(screen.height);
        int gaps = 0;
        // A step of 1/256 is exact in binary, so t reaches 1 without drift and both ends are
        // tested. Each t tries one point on each of the four sides, two pixels beyond the edge.
        for (float t = 0; t <= 1.0f; t += 1.0f / 256) {
            for (Vec2 px : {Vec2{-2, t * h}, Vec2{w + 2, t * h}, Vec2{t * w, -2}, Vec2{t * w, h + 2}})
                gaps += !insideAWall(walls, e.view().screenToWorld(px));
        }
        EXPECT_EQ(gaps, 0) << shape;
        // The banner strip at the top is behind the ceiling, so the ball never hides under an ad.
        float banner = 60 * e.view().canvasScale();
        for (float t = 0; t <= 1.0f; t += 1.0f / 64)
            EXPECT_TRUE(insideAWall(walls, e.view().screenToWorld({t * w, banner}))) << shape << " at " << t;
        // And the walls leave the screen to play in: most of its width and height, the ball's spot included.
        View view = viewOf(e);
        // The free size is added up along one horizontal and one vertical line, each cut into 512
        // slices; a slice counts when its sample lies in no wall. Three quarters of the width thus
        // means about 384 free slices.
        float freeWidth = 0, freeHeight = 0, dx = (view.right - view.left) / 512, dy = (view.top - view.bottom) / 512;
        for (float x = view.left; x <= view.right; x += dx) freeWidth += insideAWall(walls, {x, 6.5f}) ? 0 : dx;
        for (float y = view.bottom; y <= view.top; y += dy) freeHeight += insideAWall(walls, {12.0f, y}) ? 0 : dy;
        EXPECT_GT(freeWidth, 0.75f * (view.right - view.left)) << shape;
        EXPECT_GT(freeHeight, 0.85f * (view.top - view.bottom)) << shape;
        // Four points 0.6 away from the spot (12, 10), a little more than the ball's radius of
        // 0.512, so the ball fits there with some space around it.
        for (Vec2 rim : {Vec2{12.6f, 10}, Vec2{11.4f, 10}, Vec2{12, 10.6f}, Vec2{12, 9.4f}})
            EXPECT_FALSE(insideAWall(walls, rim)) << shape << ": room for the ball at its spot";
    }
}

// Two places that could be mistaken for a grab: one where the physics finds nothing, and one where
// it finds a wall's collider that has no body to hold.
TEST(DecorBall, APressWhereNoBodyLiesGrabsNothingAndItsReleaseThrowsNothing) {
    struct Case { const char* what; Vec2 world; bool wallUnderneath; };
    const Case cases[] = {
        {"empty space", {17.0f, 5.0f}, false},
        {"a wall, which has no body", {12.0f, 11.6f}, true},
    };
    for (const Case& c : cases) {
        Menu menu;
        menu.settle();
        Vec2 px = menu.pixelOf(c.world);
        // Confirms the set-up first: no control lies under the finger, and the physics query sees
        // a wall exactly where the case says. Otherwise the press could miss for another reason
        // and the test would prove nothing.
        ASSERT_EQ(menu.engine().controls().topmostAt(px), nullptr) << c.what;
        sj::SceneObject* hit = menu.engine().physics().pointQuery(c.world);
        ASSERT_EQ(hit != nullptr && hit->hasTag("wall"), c.wallUnderneath) << c.what;
        Vec3 before = menu.ball().position();
        menu.press(px);
        EXPECT_FALSE(menu.body().kinematic()) << c.what;
        // The scale tells the states apart: 1 before the first grab, 0 while held and 5 after a
        // throw. Still being 1 shows that neither has happened.
        EXPECT_EQ(menu.body().gravityScale, 1.0f) << c.what;
        // A long drag before the release would give a clear impulse if the ball had been caught by
        // mistake.
        menu.input().moveTo({px.x - 200, px.y - 100});
        menu.input().release();
        menu.frameWithoutPhysics();
        EXPECT_EQ(menu.body().pendingImpulse, (Vec2{0, 0})) << c.what;
        EXPECT_EQ(menu.body().gravityScale, 1.0f) << c.what;
        EXPECT_FALSE(menu.game.logged("ball grabbed")) << c.what;
        EXPECT_FALSE(menu.game.logged("ball thrown")) << c.what;
        menu.steps(10);
        EXPECT_NEAR(menu.ball().position().x, before.x, 1e-3) << c.what << ": the ball lies where it lay";
    }
}

TEST(DecorBall, AGrabHoldsTheBallStillUprightAndPullsItTowardsTheFinger) {
    Menu menu;
    menu.settle();
    // Turned on purpose, so that the grab setting it upright can be seen.
    menu.ball().setRotation(35);
    menu.step();
    // Taken before the press, because the logged line gives the place where the ball was caught.
    Vec3 at = menu.ball().position();
    menu.press(menu.ballPixel());
    EXPECT_TRUE(menu.body().kinematic());
    EXPECT_EQ(menu.body().gravityScale, 0.0f);
    EXPECT_EQ(menu.ball().rotation(), 0.0f);
    char line[64];
    std::snprintf(line, sizeof line, "ball grabbed at (%.2f, %.2f)", double(at.x), double(at.y));
    EXPECT_TRUE(menu.game.logged(line)) << line;

    Vec2 finger{15.0f, 8.0f};
    menu.input().moveTo(menu.pixelOf(finger));
    for (int n = 0; n < 5; ++n) {
        Vec2 from = menu.ball().position().xy();
        menu.step();
        // Each step covers 0.4 of the distance that is left: from 10 units away the ball moves 4,
        // then 2.4, then 1.44. It slows down near the finger and never overshoots.
        Vec2 expected = from + (finger - from) * 0.4f;
        Vec2 got = menu.ball().position().xy();
        EXPECT_NEAR(got.x, expected.x, 1e-3) << "step " << n;
        EXPECT_NEAR(got.y, expected.y, 1e-3) << "step " << n;
    }
    // With the five steps above, 0.6 to the power of 45 remains of the distance, about 1e-10, far
    // below the tolerance. A difference seen here would come from gravity or a leftover velocity.
    menu.steps(40);
    EXPECT_NEAR(menu.ball().position().x, finger.x, 1e-3) << "held still under the finger, no gravity";
    EXPECT_NEAR(menu.ball().position().y, finger.y, 1e-3);
}

TEST(DecorBall, AReleaseWithoutAFlickThrowsNothingAndTheBallFallsFiveTimesAsFast) {
    Menu menu;
    menu.settle();
    menu.grabBall();
    menu.input().moveTo(menu.pixelOf({12.0f, 9.0f}));
    // The ball arrives and the finger rests for 30 steps, so the release frame contains no
    // movement and the throw is zero.
    menu.steps(30);
    menu.input().release();
    menu.frameWithoutPhysics();
    EXPECT_EQ(menu.body().pendingImpulse, (Vec2{0, 0}));
    EXPECT_TRUE(menu.game.logged("ball thrown with (0.00, 0.00)"));
    EXPECT_FALSE(menu.body().kinematic());
    EXPECT_EQ(menu.body().gravityScale, 5.0f);
    // Ten steps of 0.02 s bring the speed to 9.81 * 5 * 0.2 = 9.81 downwards. The ball falls only
    // about one unit in that time, so from a height of 9 it is still in the air.
    menu.steps(10);
    EXPECT_NEAR(menu.body().velocity.y, -9.81f * 5 * 0.2f, 0.05f) << "free fall for 0.2 s at five-fold gravity";
    EXPECT_NEAR(menu.body().velocity.x, 0.0f, 1e-4);
    menu.settle();
    EXPECT_EQ(menu.body().gravityScale, 5.0f) << "it keeps the scale";
}

TEST(DecorBall, TheThrowScalesEachFlickAxisByTheLogOfItsCoordinate) {
    const float e = std::numbers::e_v<float>;
    struct Case { const char* what; Vec2 at; Vec2 flick; };
    // The positions are picked by their logarithm: e gives 1, 1 gives 0, and values between 0 and
    // 1 give a negative factor. At 0 and below there is no logarithm, and the factor is 0.
    const Case cases[] = {
        {"at (e, 1): x by 20, y by nothing", {e, 1.0f}, {30, -20}},
        {"at (e, e)", {e, e}, {-25, 40}},
        {"in the play area", {9.0f, 6.0f}, {12, 7}},
        {"x between 0 and 1 throws against the flick", {0.5f, 3.0f}, {30, 10}},
        {"y between 0 and 1 throws against the flick", {3.0f, 0.25f}, {10, 30}},
        {"x at 0 throws nothing sideways", {0.0f, 3.0f}, {30, 10}},
        {"x below 0 throws nothing sideways", {-4.0f, 3.0f}, {30, 10}},
        {"y at 0 throws nothing upwards", {3.0f, 0.0f}, {10, 30}},
        {"y below 0 throws nothing upwards", {3.0f, -2.0f}, {10, 30}},
    };
    for (const Case& c : cases) {
        Menu menu;
        menu.settle();
        Vec2 force = menu.throwFrom(c.at, c.flick);
        // The axes still hold the movement of the release frame, since no frame has run after it.
        float ax = menu.input().axis("Mouse X"), ay = menu.input().axis("Mouse Y");
        ASSERT_NEAR(ax, c.flick.x * 0.1f, 1e-3) << c.what << ": the axes count a tenth of the pixels moved";
        ASSERT_NEAR(ay, c.flick.y * 0.1f, 1e-3) << c.what;
        float lx = c.at.x > 0 ? std::log(c.at.x) : 0.0f, ly = c.at.y > 0 ? std::log(c.at.y) : 0.0f;
        EXPECT_NEAR(force.x, lx * 20 * ax, 1e-3) << c.what;
        EXPECT_NEAR(force.y, ly * 45 * ay, 1e-3) << c.what;
        EXPECT_TRUE(std::isfinite(force.x) && std::isfinite(force.y)) << c.what;
        // Opposite signs make the product negative: at x = 0.5 a flick of 30 gives about -0.693 *
        // 20 * 3 = -41.6.
        if (c.at.x > 0 && c.at.x < 1) {
            EXPECT_LT(force.x * c.flick.x, 0) << c.what;
        }
        if (c.at.y > 0 && c.at.y < 1) {
            EXPECT_LT(force.y * c.flick.y, 0) << c.what;
        }
        menu.step();
        EXPECT_EQ(menu.body().pendingImpulse, (Vec2{0, 0})) << c.what << ": one impulse, used up at once";
    }
}

// Fixed numbers instead of the formula, so that a mistake made both in the code and in the
// computed expectation above would still show. ln(1) is exactly 0, so the upward part is compared
// exactly.
TEST(DecorBall, AtEAndOneTheThrowIsTwentyTimesTheSidewaysFlickAndNothingUpwards) {
    Menu menu;
    menu.settle();
    Vec2 force = menu.throwFrom({std::numbers::e_v<float>, 1.0f}, {30, -20});
    EXPECT_NEAR(force.x, 20 * 3.0f, 1e-3);
    EXPECT_EQ(force.y, 0.0f);
}

TEST(DecorBall, TheThrowIsFiniteForEveryCoordinate) {
    // The logarithm itself stays small even at the extremes, about 88.7 for FLT_MAX and -103.3 for
    // FLT_TRUE_MIN. The entries that need care are zero of either sign, the negative ones and NAN.
    const float coordinates[] = {0.0f, -0.0f, -1.0f, FLT_MIN, FLT_TRUE_MIN, 1e-30f, 1.0f, FLT_MAX, -FLT_MAX, NAN, -INFINITY};
    for (float x : coordinates)
        for (float y : coordinates) {
            // Calls the formula directly, without a menu, as no real ball could be placed at such
            // coordinates. The two loops try all 121 pairs.
            Vec2 f = BallToy::throwFor({x, y}, {3.0f, -4.0f});
            EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y)) << x << ", " << y;
        }
}

TEST(DecorBall, AStarPutsTheBallBackAtItsSpotWithItsSpeedKept) {
    Menu menu;
    menu.settle();
    sj::SceneObject& star = menu.game.get("ballStarLeft");
    Vec3 s = star.position();
    int knocksBefore = menu.knocks();
    // Starts 1.5 units to the right of the star and flies left, straight into it.
    menu.throwFrom({s.x + 1.5f, s.y}, {-60, 0});
    std::vector<Vec3> positions;
    std::vector<Vec2> speeds;
    for (int n = 0; n < 20; ++n) {
        // Position and velocity are kept in pairs per step, so the step in which the ball jumps
        // back can be found afterwards and its speed compared with the next one.
        menu.step();
        positions.push_back(menu.ball().position());
        speeds.push_back(menu.body().velocity);
    }
    // An exact match is right here: the return sets these very coordinates, and the ball shows
    // them at the end of that step before moving on.
    auto back = std::find(positions.begin(), positions.end(), Vec3{12, 10, 0});
    ASSERT_NE(back, positions.end()) << "the ball went into the star and came back to (12, 10, 0)";
    size_t i = static_cast<size_t>(back - positions.begin());
    ASSERT_GT(i, 0u);
    EXPECT_LT(speeds[i].x, -10.0f) << "still flying left as it was";
    // Only x is compared, because gravity changes y in every step.
    EXPECT_NEAR(speeds[i + 1].x, speeds[i].x, 1e-3) << "the return keeps the velocity";
    EXPECT_LT(positions[i + 1].x, 12.0f) << "and it flies on from its spot";
    EXPECT_EQ(menu.knocks(), knocksBefore) << "a star is no wall";
}

// Held, the ball obeys the stars as when free: dragged onto one it goes back to its spot in the frame it
// touches it, and the finger no longer holds it, so the later release throws nothing.
TEST(DecorBall, AHeldBallDraggedOntoAStarGoesBackAtOnceAndIsLetGo) {
    for (const char* starName : {"ballStarLeft", "ballStarRight"}) {
        SCOPED_TRACE(starName);
        Menu menu;
        menu.settle();
        sj::SceneObject& star = menu.game.get(starName);
        menu.grabBall();
        // The finger stays on the star for the rest of the test, so a grab that had not ended
        // would draw the ball back there.
        menu.input().moveTo(menu.pixelOf(star.position().xy()));
        std::optional<int> backAt;
        // Stops at the first return. The limit of 60 steps turns a ball that never touches the
        // star into a failure instead of an endless loop.
        for (int n = 0; n < 60 && !backAt; ++n) {
            menu.step();
            if (menu.ball().position() == Vec3{12, 10, 0}) backAt = n;
        }
        ASSERT_TRUE(backAt) << "the held ball reached the star and was put back at (12, 10, 0)";
        EXPECT_FALSE(menu.body().kinematic()) << "the grab ended there";
        EXPECT_EQ(menu.body().gravityScale, BallToy::thrownGravity);
        menu.steps(20);
        Vec2 off = menu.ball().position().xy() - star.position().xy();
        EXPECT_GT(std::hypot(off.x, off.y), 3.0f) << "the finger still on the star does not pull the ball back";
        // Empties the log, so that a line found after the release can only come from the release.
        sj::clearLoggedLines();
        menu.input().release();
        menu.frameWithoutPhysics();
        EXPECT_EQ(menu.body().pendingImpulse, (Vec2{0, 0}));
        EXPECT_FALSE(menu.game.logged("ball thrown"));
    }
}

TEST(DecorBall, EveryNewContactWithAWallKnocksAndNothingElseDoes) {
    Menu menu;
    menu.settle();
    int resting = menu.knocks();
    // At least one and not exactly one, since the ball may bounce before it comes to rest.
    EXPECT_GE(resting, 1) << "the first fall onto the floor knocked";
    menu.game.wait(2.0);
    EXPECT_EQ(menu.knocks(), resting) << "lying on the floor is one contact, not one per step";

    menu.throwFrom({12.0f, 5.0f}, {-60, 0});
    // Read after the throw but before the steps that carry it out, so only knocks of the flight
    // are counted.
    int before = menu.knocks();
    menu.steps(50);
    EXPECT_GT(menu.knocks(), before) << "the thrown ball knocked on the walls again";
}

TEST(DecorBall, OnlyCollidersTaggedWallKnock) {
    struct Case { const char* tag; bool knocks; };
    // "Wall" beside "wall" shows that the tag is matched with its case.
    const Case cases[] = {{"", false}, {"Untagged", false}, {"Wall", false}, {"wall", true}};
    for (const Case& c : cases) {
        Menu menu;
        menu.settle();
        sj::SceneObject& block = menu.engine().world().createObject("block");
        block.setTag(c.tag);
        block.setPosition({16.0f, 5.0f, 0});
        sj::Collider& box = block.addCollider();
        // The block is 0.5 high around y = 5, so its top is at 5.25 and the ball, with a radius of
        // 0.512, comes to lie with its middle at about 5.762.
        box.size = {2.0f, 0.5f};
        menu.throwFrom({16.0f, 7.0f}, {0, 0});
        int before = menu.knocks();
        float lowest = 7.0f;
        // Half a second. At five-fold gravity the drop of about 1.24 units takes some 0.22 s, so
        // the ball meets the block well within the loop.
        for (int n = 0; n < 25; ++n) {
            menu.step();
            lowest = std::min(lowest, menu.ball().position().y);
        }
        // Proves the contact first. Without it, the silence for the other tags could simply mean
        // that the ball had missed the block.
        ASSERT_NEAR(lowest, 5.25f + 0.512f, 0.05f) << c.tag << ": the ball fell onto the block and stayed on it";
        EXPECT_EQ(menu.knocks() > before, c.knocks) << "tag \"" << c.tag << "\"";
    }
}

// The ball is put right behind each control, so that the order in which a press is offered
// decides: the control takes it and the ball must not notice.
TEST(DecorBall, PressesOnTheMenuButtonsLeaveTheBallAlone) {
    for (const char* control : {"btnPlay", "toggleBaby", "toggleKid", "btnAlbum"}) {
        Menu menu;
        menu.settle();
        sj::SceneObject& button = menu.game.get(control);
        Vec2 px = menu.engine().controls().rect(button).centre();
        // The ball floats still right under the button, where the finger lands.
        menu.throwFrom(menu.engine().view().screenToWorld(px), {0, 0});
        // The throw left the scale at 5; at 0 the ball hangs where it was let go, and any later
        // movement would be due to the press.
        menu.body().gravityScale = 0;
        menu.step();
        // Placing the ball was itself a grab and a throw, so their log lines have to go before the
        // check for new ones.
        sj::clearLoggedLines();
        // Makes sure that the ball really is under the finger, so that nothing but the button can
        // be what keeps it from being caught.
        ASSERT_EQ(menu.engine().physics().pointQuery(menu.engine().view().screenToWorld(px)), &menu.ball()) << control;
        Vec3 before = menu.ball().position();
        menu.press(px);
        EXPECT_FALSE(menu.body().kinematic()) << control << ": the button takes the press";
        menu.input().moveTo({px.x + 400, px.y + 150});
        menu.step();
        menu.input().release();
        menu.frameWithoutPhysics();
        EXPECT_EQ(menu.body().pendingImpulse, (Vec2{0, 0})) << control << ": and the ball does not jump";
        menu.steps(5);
        EXPECT_EQ(menu.ball().position(), before) << control;
        EXPECT_FALSE(menu.game.logged("ball grabbed")) << control;
    }
}

// A point of the ball that no button covers, as a child would find one: its middle, else near its rim.
std::optional<Vec2> freePartOfBall(Menu& menu) {
    // Tries the middle first (k = -1), then eight points 45 degrees apart at a distance of 0.4,
    // inside the radius of 0.512. For k = 2 that is the point straight above the middle. Returns
    // pixels, or nothing when controls cover all nine points.
    Vec3 c = menu.ball().position();
    for (int k = -1; k < 8; ++k) {
        float a = k * std::numbers::pi_v<float> / 4;
        Vec2 world = k < 0 ? c.xy() : Vec2{c.x + 0.4f * std::cos(a), c.y + 0.4f * std::sin(a)};
        Vec2 px = menu.pixelOf(world);
        if (!menu.engine().controls().topmostAt(px)) return px;
    }
    return std::nullopt;
}

// Plays up to 400 rounds of grab, drag, pause, flick and wait per screen shape, and watches the
// ball after each frame instead of only at the end of a round, since a brief escape would
// otherwise go unseen.
TEST(DecorBall, ALongRandomFlickingSessionKeepsTheBallOnScreen) {
    struct Screen { int width, height; };
    for (Screen screen : {Screen{1024, 768}, Screen{1280, 720}, Screen{2400, 1080}}) {
        Menu menu(screen.width, screen.height);
        View view = viewOf(menu.engine());
        sj::SceneObject& ball = menu.ball();
        bool finite = true;
        float farthestOut = 0;
        // The hook refers to local variables of this loop, which are destroyed before the menu is.
        // It is therefore taken off at the end of the loop body.
        menu.engine().afterFrame = [&] {
            Vec3 p = ball.position();
            finite = finite && sj::isFinite(p);
            // Each difference is positive only beyond its own edge. Starting from 0, the maximum
            // stays 0 as long as the ball's middle has never left the view.
            farthestOut = std::max({farthestOut, view.left - p.x, p.x - view.right, view.bottom - p.y, p.y - view.top});
        };
        // A fixed seed per width: a failure can be repeated, and each screen gets its own
        // sequence.
        std::mt19937 rng(2024u + static_cast<unsigned>(screen.width));
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        // Where a child drags to: anywhere, and often hard against an edge or into a corner.
        auto target = [&] {
            Vec2 p{uniform(0, float(screen.width)), uniform(0, float(screen.height))};
            // Of the ten values, 0 to 3 choose the left, top, right and bottom edge, 4 the top
            // left corner and 5 the bottom right one. The other four leave the point anywhere on
            // the screen.
            int edge = std::uniform_int_distribution<int>(0, 9)(rng);
            if (edge == 0 || edge == 4) p.x = uniform(0, 3);
            if (edge == 1 || edge == 4) p.y = uniform(0, 3);
            if (edge == 2 || edge == 5) p.x = float(screen.width) - uniform(0, 3);
            if (edge == 3 || edge == 5) p.y = float(screen.height) - uniform(0, 3);
            return p;
        };
        // Up to 40 percent of the screen's height either way, so the strength grows with the
        // screen.
        auto flick = [&] { return uniform(-0.4f, 0.4f) * float(screen.height); };
        int throws = 0;
        for (int round = 0; round < 400 && finite; ++round) {
            std::optional<Vec2> grip = freePartOfBall(menu);
            // When buttons hide the ball, half a second of frames lets it move on. Such a round is
            // used up without a throw, which the count at the end allows for.
            if (!grip) {
                menu.game.frames(30);
                continue;
            }
            menu.input().pressAt(*grip);
            menu.game.frames(1);
            // Adds 1 only when the press really caught the ball.
            throws += menu.body().kinematic();
            Vec2 to = target();
            int dragFrames = std::uniform_int_distribution<int>(1, 30)(rng);
            for (int n = 1; n <= dragFrames; ++n) {
                // Moves in equal parts from the grip to the target and ends exactly on it when n
                // equals dragFrames. With a single frame the finger jumps the whole way.
                menu.input().moveTo(*grip + (to - *grip) * (float(n) / float(dragFrames)));
                menu.game.frames(1);
            }
            menu.game.frames(std::uniform_int_distribution<int>(0, 20)(rng));
            // Clamped because a finger cannot leave the screen. The release follows without a
            // frame in between, so this move is the flick.
            menu.input().moveTo({std::clamp(to.x + flick(), 0.0f, float(screen.width)),
                                 std::clamp(to.y + flick(), 0.0f, float(screen.height))});
            menu.input().release();
            menu.game.frames(std::uniform_int_distribution<int>(1, 90)(rng));
        }
        std::string shape = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        EXPECT_TRUE(finite) << shape << ": the ball's position stays a number";
        EXPECT_LE(farthestOut, 0.0f) << shape << ": how far the ball's middle went past an edge";
        EXPECT_TRUE(view.contains(ball.position())) << shape;
        // Keeps the test from passing idly: if presses seldom caught the ball, staying on screen
        // would prove little.
        EXPECT_GT(throws, 200) << "many presses caught the ball, flying or lying";
        EXPECT_EQ(menu.engine().world().activeSceneName(), "menu");
        menu.engine().afterFrame = nullptr;
    }
}

} // namespace

namespace {

// After a throw the ball comes to rest on the floor within seconds, and the knocks stop with it: only
// impacts a child hears as one knock.
TEST(DecorBall, AThrownBallComesToRestAndFallsSilent) {
    // The last case has no flick, so it tests a plain fall at the stronger gravity that a release
    // leaves behind.
    struct Throw { const char* what; Vec2 at; Vec2 flick; };
    const Throw throws[] = {{"a flick sideways", {12.0f, 6.0f}, {-60, 10}},
                            {"a flick upwards", {10.0f, 4.0f}, {20, 80}},
                            {"a drop from high up", {15.0f, 9.0f}, {0, 0}}};
    for (const Throw& t : throws) {
        Menu menu;
        menu.settle();
        menu.throwFrom(t.at, t.flick);
        int knocksAfterThrow = menu.knocks();
        // The time is split in two: one second in which the landing must be heard, then nineteen
        // more, after which everything must be quiet.
        menu.game.wait(1.0);
        EXPECT_GT(menu.knocks(), knocksAfterThrow) << t.what << ": the landing knocks";
        menu.game.wait(19.0);
        int knocks = menu.knocks();
        Vec3 before = menu.ball().position();
        float largestMove = 0;
        for (int n = 0; n < 120; ++n) {
            menu.game.frames(1);
            Vec3 p = menu.ball().position();
            // Measures the move from one frame to the next, as the reference point is renewed each
            // time. Since the limit is exactly 0, even a slow creep or a tremble would show.
            largestMove = std::max({largestMove, std::fabs(p.x - before.x), std::fabs(p.y - before.y)});
            before = p;
        }
        EXPECT_EQ(largestMove, 0.0f) << t.what << ": twenty seconds after the throw the ball lies still";
        EXPECT_EQ(menu.knocks(), knocks) << t.what << ": and makes no sound";
        EXPECT_LT(menu.ball().position().y, 3.0f) << t.what << ": on the floor";
    }
}

} // namespace

namespace {

// A knock is an impact: the ball let go against a wall at walking pace is silent, a real hit knocks.
TEST(DecorBall, OnlyARealImpactOnAWallKnocks) {
    // The speeds leave a gap between 1, which must be silent, and 4, which must knock; the exact
    // threshold may lie anywhere between them.
    struct Hit { const char* what; float speed; bool knocks; };
    const Hit hits[] = {{"a touch at a crawl", 0.5f, false}, {"a nudge", 1.0f, false}, {"a roll into the wall", 4.0f, true},
                        {"a hard hit", 12.0f, true}};
    for (const Hit& h : hits) {
        Menu menu;
        menu.settle();
        sj::SceneObject& block = menu.engine().world().createObject("block");
        block.setTag("wall");
        block.setPosition({16.0f, 7.0f, 0});
        // Half a unit wide around x = 16, so the face that the ball meets is at 15.75.
        block.addCollider().size = {0.5f, 3.0f};
        menu.throwFrom({14.5f, 7.0f}, {0, 0});
        // Without gravity the ball travels level, and its speed at the block is the one given
        // here.
        menu.body().gravityScale = 0;
        const float mass = 20 * std::numbers::pi_v<float> * 0.512f * 0.512f;   // density 20, radius 0.64 at scale 0.8
        // An impulse is mass times change of speed, and the ball is at rest, so this gives it
        // exactly the wanted speed. The mass is about 16.5, so a speed of 4 takes an impulse of
        // about 66.
        menu.body().pendingImpulse = {h.speed * mass, 0};
        int before = menu.knocks();
        float nearest = 99;
        // The gap at the start is 15.75 - 14.5 - 0.512 = 0.738. At the slowest speed, 0.5, the
        // ball needs about 1.5 s for it, half of the three seconds given.
        for (int n = 0; n < 150; ++n) {
            menu.step();
            nearest = std::min(nearest, 15.75f - menu.ball().position().x - 0.512f);
        }
        // Shows that the slow cases did reach the block, so their silence comes from a soft touch
        // and not from falling short.
        EXPECT_LT(nearest, 0.02f) << h.what << ": the ball met the block";
        EXPECT_EQ(menu.knocks() > before, h.knocks) << h.what;
    }
}

} // namespace
