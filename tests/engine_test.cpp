// The engine's own promises that the game leans on: moments and their order, lookups, destruction at frame
// end, routines, physics events, pointer input and the controls' bindings.
#include <gtest/gtest.h>
#include <algorithm>
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/tweens.h"
#include "support/game.h"
#include "support/probe.h"

using namespace sj;
using namespace sj::test;

namespace {

// The probe's event list and frame flag are static and outlive a test, so both are reset before
// the scene is built. The list then starts with this scene's own creation events, and the
// per-frame entries stay out unless a test turns them on.
Game engineScene() {
    probe::events().clear();
    probe::recordFrames = false;
    return Game({.scene = "engine_test", .assets = Game::testData()});
}

Routine endAfter(double seconds) { co_await WaitSeconds{seconds}; }
// The handle is copied into the routine, but wakes is a reference, so the caller's counter must
// live as long as the routine may still run. It is raised before the deactivation, so a wake
// counts even if the deactivation ends the routine.
Routine deactivateAfter(double seconds, ObjRef target, int& wakes) {
    co_await WaitSeconds{seconds};
    ++wakes;
    target->setActive(false);
}

// Gives the first match, or -1 when the event is not there. Since -1 is less than any real index,
// order checks must first assert that both events were found.
int indexOf(const std::string& event) {
    auto& e = probe::events();
    auto it = std::find(e.begin(), e.end(), event);
    return it == e.end() ? -1 : static_cast<int>(it - e.begin());
}

} // namespace

// The clear drops the events of the scene load, leaving only the clone's. The order is parent
// first: the root is created and enabled before its child is created. The start moment is not in
// the list; it comes with the next frame.
TEST(Engine, CloneRunsCreationAndActivationBeforeItReturns) {
    Game game = engineScene();
    probe::events().clear();
    SceneObject* clone = game.engine().world().cloneTemplate("probeTemplate", {1, 2, 0}, 0);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "probeTemplate(Clone)");
    EXPECT_EQ(probe::events(), (std::vector<std::string>{"create probeTemplate(Clone)", "enable probeTemplate(Clone)", "create kid", "enable kid"}));
    EXPECT_EQ(clone->position(), (Vec3{1, 2, 0}));
    // The reference inside the template points at the clone's own child.
    EXPECT_EQ(clone->get<probe>()->partner.get(), clone->children().at(0));
    game.frames(1);
    EXPECT_GE(indexOf("start kid"), 0);
}

// The source has been changed since loading, so a scale of 2 in the copy shows that the live state
// is copied and not the scene's data. Only the root's name gets "(Clone)"; the child keeps its
// plain name, so looking up "child" finds two.
TEST(Engine, CloningALiveObjectCopiesItsStateAndRemapsInnerReferences) {
    Game game = engineScene();
    SceneObject& original = game.get("parent");
    original.setLocalScale(Vec3{2, 2, 1});
    SceneObject& copy = game.engine().world().clone(original, {5, 0, 0}, 0);
    EXPECT_EQ(copy.name(), "parent(Clone)");
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_NE(copy.children()[0], original.children()[0]);
    EXPECT_EQ(copy.localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(game.engine().world().findAll("child").size(), 2u);
}

// The box and the watcher lie outside the cloned objects, so the copies must point at the same
// ones. The button's click binding keeps both its target and its argument.
TEST(Engine, ACloneKeepsItsReferencesToObjectsOutsideIt) {
    Game game = engineScene();
    SceneObject& watcher = game.get("watcher");
    SceneObject& copy = game.engine().world().clone(watcher, {}, 0);
    EXPECT_EQ(copy.get<probe>()->partner.get(), &game.get("box"));
    SceneObject& button = game.engine().world().clone(game.get("btnArg"), {}, 0);
    EXPECT_EQ(button.control()->onClick.target.get(), &watcher);
    EXPECT_EQ(button.control()->onClick.arg, 7);
}

// find skips inactive objects, while findAny sees them too. Three probes are active at first:
// watcher, mover and child. Switching off the parent takes the child out of the count, though the
// child's own flag is never touched, and switching it on brings the child back.
TEST(Engine, LookupsNeverReturnInactiveObjects) {
    Game game = engineScene();
    EXPECT_EQ(game.find("hidden"), nullptr);
    EXPECT_NE(game.engine().world().findAny("hidden"), nullptr);
    SceneObject& parent = game.get("parent");
    parent.setActive(false);
    EXPECT_EQ(game.find("child"), nullptr) << "a child of an inactive parent is inactive in the hierarchy";
    EXPECT_EQ(game.engine().world().countActive("probe"), 2);  // watcher and mover
    parent.setActive(true);
    EXPECT_NE(game.find("child"), nullptr);
    EXPECT_EQ(game.engine().world().countActive("probe"), 3);
}

// The hidden object starts inactive, so its creation moment waits for the first activation. Three
// switches therefore give four events, with the creation only before the first enable.
TEST(Engine, ActivationMomentsRunEachTimeCreationOnce) {
    Game game = engineScene();
    probe::events().clear();
    SceneObject& hidden = game.get("hidden");
    hidden.setActive(true);
    hidden.setActive(false);
    hidden.setActive(true);
    EXPECT_EQ(probe::events(), (std::vector<std::string>{"create hidden", "enable hidden", "disable hidden", "enable hidden"}));
}

// Only the parent is destroyed, yet the child goes with it. After the frame the plain reference to
// the child dangles, so from there on the test uses only the handle, which tests false and throws
// when followed.
TEST(Engine, DestroyedObjectLivesToTheEndOfTheFrame) {
    Game game = engineScene();
    SceneObject& child = game.get("child");
    ObjRef handle(&child);
    game.engine().world().destroy(game.get("parent"));
    EXPECT_EQ(game.find("child"), &child) << "still found until the frame ends";
    EXPECT_TRUE(handle);
    game.frames(1);
    EXPECT_FALSE(handle) << "the handle turns invalid after the flush";
    EXPECT_EQ(game.engine().world().findAny("child"), nullptr);
    EXPECT_GE(indexOf("destroy child"), 0);
    EXPECT_THROW(handle->name(), NullReference);
}

TEST(Engine, DestroyingAnActiveObjectRunsItsDeactivationBeforeItsDestruction) {
    Game game = engineScene();
    game.frames(1);
    probe::events().clear();
    game.engine().world().destroy(game.get("watcher"));
    game.engine().world().destroy(game.get("parent"));   // its active child goes with it
    game.get("hidden").setActive(true);
    game.get("hidden").setActive(false);
    game.engine().world().destroy(game.get("hidden"));   // already inactive: nothing more to deactivate
    // Cleared after the destroy calls and the toggling of hidden, so the list holds only what the
    // end of the frame records. The expected order follows the destroy calls, and the parent
    // itself is absent because it carries no probe.
    probe::events().clear();
    game.frames(1);
    EXPECT_EQ(probe::events(), (std::vector<std::string>{"disable watcher", "destroy watcher", "disable child", "destroy child",
                                                         "destroy hidden"}));
}

// After 29 frames 0.483 s have passed, so the first half-second wait is not yet over; frame 30
// ends it and frame 60 the next. Were the routine only paused by the deactivation, the 120 frames
// after it would add about four more ticks.
TEST(Engine, RoutineWaitsGameTimeAndDiesWithDeactivation) {
    Game game = engineScene();
    probe& p = *game.get("watcher").get<probe>();
    p.startTicking();
    game.frames(29);
    EXPECT_EQ(p.ticks, 0);
    game.frames(1);
    EXPECT_EQ(p.ticks, 1) << "0.5 s is exactly 30 frames of 1/60 s";
    game.frames(30);
    EXPECT_EQ(p.ticks, 2);
    game.get("watcher").setActive(false);
    game.get("watcher").setActive(true);
    game.frames(120);
    EXPECT_EQ(p.ticks, 2) << "deactivation ends the routine for good";
    EXPECT_EQ(game.engine().routines().count(p), 0u);
}

// Two engines in one process, as two launches in one test: each handle reaches the world it came from, each
// wait runs on its own engine's clock, and a handle whose engine has gone answers null.
TEST(Engine, HandlesAndWaitsBelongToTheirOwnEngine) {
    // Declared outside the block so that it outlives both engines and can be tested after they are
    // gone.
    ObjRef outlived;
    {
        Game ahead = engineScene();
        // Puts this engine's clock five seconds ahead, so a wait measured on the wrong clock would
        // not end when the test expects.
        ahead.wait(5.0);
        Game fresh = engineScene();
        SceneObject& inAhead = ahead.get("watcher");
        SceneObject& inFresh = fresh.get("watcher");
        ObjRef toAhead = &inAhead, toFresh = &inFresh;
        // The ids being equal is what gives the test its point: a handle compared or resolved by
        // id alone would mix up the two worlds.
        ASSERT_EQ(toAhead.id(), toFresh.id()) << "the same scene gives the same ids";
        EXPECT_EQ(toAhead.get(), &inAhead);
        EXPECT_EQ(toFresh.get(), &inFresh);
        EXPECT_FALSE(toAhead == toFresh);
        // Makes this engine the last to have run, so a wait that took its time from whichever
        // engine ran last would start from the wrong clock.
        ahead.frames(1);   // the other engine's frame comes last before the wait starts
        int wakes = 0;
        fresh.engine().routines().start(*inFresh.get<probe>(), deactivateAfter(1.0, &fresh.get("child"), wakes));
        // Three frames more than the second waited for, so rounding in the clock cannot hide the
        // wake.
        fresh.wait(1.05);
        EXPECT_EQ(wakes, 1) << "one second on its own engine's clock";
        EXPECT_FALSE(fresh.get("child").activeSelf());
        EXPECT_TRUE(ahead.get("child").activeSelf());
        outlived = toFresh;
    }
    EXPECT_FALSE(outlived) << "its world went with its engine";
}

// Both waits are 0.1 s, six frames, so one routine ends in the very frame in which the other
// switches off an object, while the routines are being stepped. The 30 extra frames show that the
// finished routine is not resumed a second time.
TEST(Engine, ARoutineThatDeactivatesAnObjectWhileAnotherEndsInTheSameFrameEndsCleanly) {
    Game game = engineScene();
    probe& watcher = *game.get("watcher").get<probe>();
    probe& mover = *game.get("mover").get<probe>();
    int wakes = 0;
    game.engine().routines().start(watcher, endAfter(0.1));
    game.engine().routines().start(mover, deactivateAfter(0.1, &game.get("child"), wakes));
    game.frames(12);
    EXPECT_FALSE(game.get("child").activeSelf());
    EXPECT_EQ(wakes, 1) << "the deactivating routine ran once and ended";
    EXPECT_EQ(game.engine().routines().count(watcher), 0u);
    EXPECT_EQ(game.engine().routines().count(mover), 0u);
    game.frames(30);
    EXPECT_EQ(wakes, 1);
}

// The exception must not reach the test: the frames run on normally and the error is only logged.
// The routine itself does not go on, so ticks stays 0 and its count drops to none.
TEST(Engine, NullReferenceEndsOnlyTheStepThatUsedIt) {
    Game game = engineScene();
    probe& p = *game.get("watcher").get<probe>();
    p.partner = ObjRef();
    expectLog("NullReferenceException");
    p.startNullRoutine();
    game.frames(10);
    EXPECT_EQ(p.ticks, 0);
    EXPECT_TRUE(game.logged("NullReferenceException"));
    game.frames(1);
    EXPECT_EQ(game.engine().routines().count(p), 0u);
}

TEST(Engine, PhysicsStepThenTriggerEventsThenEveryFrameStep) {
    Game game = engineScene();
    SceneObject& mover = game.get("mover");
    mover.setPosition({0, 0, 0});
    probe::recordFrames = true;
    // A frame is shorter than a physics step, so some frames run no step and the enter may not
    // come in the first. Clearing the events on each pass means the three indexes below all come
    // from one frame.
    for (int frame = 0; frame < 3 && indexOf("enter mover area") < 0; ++frame) {
        probe::events().clear();
        game.frames(1);
    }
    probe::recordFrames = false;
    int physics = indexOf("physics mover"), enter = indexOf("enter mover area"), update = indexOf("update mover");
    ASSERT_GE(physics, 0);
    ASSERT_GE(enter, 0) << "a dynamic body's trigger moved into an area reports an enter";
    ASSERT_GE(update, 0);
    EXPECT_LT(physics, enter);
    EXPECT_LT(enter, update);
    probe::events().clear();
    mover.setPosition({-3, 0, 0});
    // Three frames are 0.05 s, enough for two physics steps, so the leave has time to be reported.
    game.frames(3);
    EXPECT_GE(indexOf("leave mover area"), 0);
}

// settleContacts reports enters and leaves at once, without running a frame. The exact position
// check shows that no movement is simulated, and the frames after it show that the contact is
// remembered, so the same enter is not sent twice.
TEST(Engine, SettlingContactsMidFrameReportsTheOverlapsOfObjectsWhereTheyAreNowAndMovesNothing) {
    Game game = engineScene();
    SceneObject& mover = game.get("mover");
    game.frames(1);
    probe::events().clear();
    mover.setPosition({0, 0, 0});
    game.engine().settleContacts();
    EXPECT_GE(indexOf("enter mover area"), 0) << "the enter comes at once, not at the next physics step";
    EXPECT_EQ(mover.position(), (Vec3{0, 0, 0}));
    probe::events().clear();
    game.frames(3);
    EXPECT_LT(indexOf("enter mover area"), 0) << "the next steps do not report the same enter again";
    mover.setPosition({-3, 0, 0});
    game.engine().settleContacts();
    EXPECT_GE(indexOf("leave mover area"), 0);
}

// Box2D reports nothing between a kinematic body and a static trigger area; the overlap query still sees it,
// and only trigger areas count.
TEST(Engine, AKinematicBodyOverATriggerAreaReportsNoEventButTheQueryFindsIt) {
    Game game = engineScene();
    SceneObject& mover = game.get("mover");
    mover.collider()->trigger = false;
    mover.body()->setKinematic(true);
    struct Case { const char* where; sj::Vec3 at; bool touches; };
    // The mover is a solid kinematic body here, so none of the places may raise an event. The box
    // at x 3 is overlapped but is no trigger and must not count. The last two places stand on
    // either side of the area's reach: 0.74 still touches, 0.8 does not.
    for (const Case& c : {Case{"on the area", {0.3f, 0, 0}, true}, Case{"beside it", {-3, 0, 0}, false},
                          Case{"on a solid box", {3, 0, 0}, false}, Case{"on the area's rim", {0.74f, 0, 0}, true},
                          Case{"just past the rim", {0.8f, 0, 0}, false}}) {
        mover.setPosition(c.at);
        probe::events().clear();
        game.frames(3);
        EXPECT_EQ(indexOf("enter mover area"), -1) << c.where;
        EXPECT_EQ(game.engine().physics().touchesTrigger(mover), c.touches) << c.where;
    }
}

// A frame of 0.0167 s is shorter than a step of 0.02 s, so ten of the sixty frames run no step.
// The exact count shows that the leftover time is carried from frame to frame and not dropped.
TEST(Engine, FixedStepsFollowGameTime) {
    Game game = engineScene();
    probe::recordFrames = true;
    probe::events().clear();
    game.frames(60);
    probe::recordFrames = false;
    long steps = std::count(probe::events().begin(), probe::events().end(), "physics mover");
    EXPECT_EQ(steps, 50) << "one second of 1/60 s frames holds fifty 0.02 s physics steps";
}

// The area covers the origin but its layer is skipped, so the query finds nothing there. The box
// is found until its collider is disabled, though the object itself stays active.
TEST(Engine, PointQuerySkipsTheIgnoreRaycastLayer) {
    Game game = engineScene();
    EXPECT_EQ(game.engine().physics().pointQuery({0, 0}), nullptr) << "the area lies on layer 2";
    EXPECT_EQ(game.engine().physics().pointQuery({3.2f, 0.1f}), &game.get("box"));
    game.get("box").collider()->enabled = false;
    EXPECT_EQ(game.engine().physics().pointQuery({3.2f, 0.1f}), nullptr);
}

// Presses and releases gather until latch makes them this frame's state. Here both come before one
// latch, so down and up show together while held is false, the button being up by then. The next
// latch brings no new event and clears both.
TEST(Engine, PressAndReleaseInOneFrameBothShow) {
    Game game = engineScene();
    Input& in = game.engine().input();
    in.pressAt({10, 10});
    in.release();
    in.latch();
    EXPECT_TRUE(in.buttonDown());
    EXPECT_TRUE(in.buttonUp());
    EXPECT_FALSE(in.buttonHeld());
    in.latch();
    EXPECT_FALSE(in.buttonDown());
    EXPECT_FALSE(in.buttonUp());
}

// The first latch fixes the starting point, so only the later move counts: 30 pixels right give 3,
// and 20 pixels up the screen, from 100 to 80, give 2 with the sign turned.
TEST(Engine, MouseAxesReportMovementTimesSensitivity) {
    Input in;
    in.pressAt({100, 100});
    in.latch();
    in.moveTo({130, 80});
    in.latch();
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 3.0f) << "a tenth of the pixels moved";
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), 2.0f) << "screen y grows down, the axis grows up";
}

TEST(Engine, ControlClicksCallBoundHandlersWithAndWithoutArgument) {
    Game game = engineScene();
    probe& p = *game.get("watcher").get<probe>();
    game.click("btn");
    game.click("btnArg");
    EXPECT_EQ(p.pings, 1);
    EXPECT_EQ(p.lastArg, 7);
    // The ping counts are running totals on top of the first click. With either flag off the total
    // stays at 1; the last row, with both on, reaches 2 and shows that the blocked clicks were
    // dropped and not saved up.
    struct Case { bool enabled, interactable; int pings; } cases[] = {{false, true, 1}, {true, false, 1}, {true, true, 2}};
    for (const Case& c : cases) {
        game.get("btn").control()->enabled = c.enabled;
        game.get("btn").control()->interactable = c.interactable;
        game.click("btn");
        EXPECT_EQ(p.pings, c.pings) << "enabled " << c.enabled << " interactable " << c.interactable;
    }
}

TEST(Engine, SceneChangeAtFrameEndKeepsPersistentObjects) {
    Game game = engineScene();
    SceneObject& keeper = game.get("watcher");
    game.engine().world().markPersistent(keeper);
    game.engine().world().loadScene("engine_test");
    // The load is only requested here and takes place at the end of the frame, so the box found
    // now is still the old scene's.
    EXPECT_EQ(game.engine().world().findAll("box").size(), 1u);
    game.frames(1);
    EXPECT_EQ(game.engine().world().findAll("box").size(), 1u) << "the old scene's box is gone, the new one is there";
    EXPECT_EQ(game.engine().world().findAll("watcher").size(), 2u) << "the persistent watcher stays beside the new one";
    EXPECT_EQ(game.engine().world().activeSceneName(), "engine_test");
}

// The move runs from x 3 to -3. Its 0.5 s delay lasts 30 frames, so at 29 the box has not moved;
// at 60 it is half way, near 0; at 90 it ends exactly on the target and the callback has run.
TEST(Engine, TweensMoveScaleRotateAndEndWithTheirObject) {
    Game game = engineScene();
    SceneObject& box = game.get("box");
    bool done = false;
    game.engine().tweens().moveX(box, -3, 1.0f, {.delay = 0.5f, .onComplete = [&] { done = true; }});
    game.frames(29);
    EXPECT_FLOAT_EQ(box.position().x, 3) << "still in its delay";
    game.frames(31);
    EXPECT_NEAR(box.position().x, 0, 0.05);
    game.frames(30);
    EXPECT_FLOAT_EQ(box.position().x, -3);
    EXPECT_TRUE(done);
    game.engine().tweens().scaleTo(box, {2, 2}, 1.0f, {.ease = Ease::InOutSine});
    game.engine().tweens().rotateBy(box, 360, 1.0f);
    game.frames(30);
    EXPECT_NEAR(box.localScale().x, 1.5, 0.05) << "half way on the sine curve";
    // Destroyed with the scale and the turn both half done, so the count of 0 shows that running
    // tweens are removed with their object and do not go on to touch a dead one.
    game.engine().world().destroy(box);
    game.frames(1);
    EXPECT_EQ(game.engine().tweens().count(), 0u);
}

// Lines logged while the scene loaded are cleared first. Three copies must give just two lines,
// one for each bad key, the root's before the child's. An unknown key is skipped and does not stop
// the copy from being made.
TEST(Engine, ATemplatesUnknownKeysAreLoggedOnceNotForEveryCopy) {
    Game game = engineScene();
    expectLog("Unknown key");
    clearLoggedLines();
    for (int i = 0; i < 3; ++i) ASSERT_NE(game.engine().world().cloneTemplate("typoTemplate", {}, 0), nullptr);
    const std::vector<std::string> expected = {"Unknown key \"sprite.ordr\" on typoTemplate in template typoTemplate (skipped)",
                                               "Unknown key \"colour\" on kid in template typoTemplate (skipped)"};
    std::vector<std::string> unknown;
    for (const std::string& line : loggedLines())
        if (line.find("Unknown key") != std::string::npos) unknown.push_back(line);
    EXPECT_EQ(unknown, expected);
}

// A missing name is an ordinary failure: the scene load answers false and the clone answers null,
// with no exception, and each logs the name it could not find.
TEST(Engine, MissingSceneAndTemplateLogAndReturnNothing) {
    Game game = engineScene();
    expectLog("Missing scene \"no_such_scene\"");
    expectLog("Missing template \"no_such_template\"");
    EXPECT_FALSE(game.engine().world().loadSceneNow("no_such_scene"));
    EXPECT_EQ(game.engine().world().cloneTemplate("no_such_template", {}, 0), nullptr);
    EXPECT_TRUE(game.logged("Missing scene \"no_such_scene\""));
    EXPECT_TRUE(game.logged("Missing template \"no_such_template\""));
}
