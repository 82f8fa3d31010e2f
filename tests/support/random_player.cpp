// The random player's actions and its per-frame invariants: finite positions, one music object, only known
// store keys with values in range, at most one board, and never a held piece that is already placed.
#include "support/random_player.h"
#include <cmath>
#include <iostream>
#include "platform/input.h"
#include "puzzle/Board.h"
#include "puzzle/BoardProgress.h"

namespace sj::test {
namespace {
// Controls the random player never presses: quitting ends the run instead of testing it.
bool forbidden(const Control& c) { return c.onClick.method == "yesQuit" || c.onPress.method == "yesQuit"; }

bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Whether `key` is prefix + a number from 0 to max in plain decimal (no sign, no leading zero) + suffix.
bool numbered(const std::string& key, const std::string& prefix, int max, const std::string& suffix) {
    // The key must be longer than both ends together, so at least one character is left for the
    // number: "zapisPuzel110" alone is refused, while "zapisPuzel1107" leaves "7".
    if (key.size() <= prefix.size() + suffix.size() || key.compare(0, prefix.size(), prefix) != 0 ||
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    std::string digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    // Three digits at most keep stoi from overflowing, and the digit loop below keeps it from
    // throwing. "0" passes, "07" does not.
    if (digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return false;
    for (char ch : digits) if (ch < '0' || ch > '9') return false;
    return std::stoi(digits) <= max;
}
} // namespace

// The hook holds a bare this and also runs for the frames that pass inside act(), so the game must
// outlive the player.
RandomPlayer::RandomPlayer(Game& game, uint32_t seed) : game_(game), rng_(seed) {
    game_.engine().afterFrame = [this] { checkFrame(); };
}

// Unhooks before the members go, or the next frame would call into a destroyed player.
RandomPlayer::~RandomPlayer() { game_.engine().afterFrame = nullptr; }

// The first branch that matches the key decides. A key that matches none leaves ok false, so an
// unknown key is reported just like a bad value.
std::string RandomPlayer::checkKey(const std::string& key, int32_t v) {
    bool ok = false;
    if (key == "nrObrazkaPuzzleNew") ok = inRange(v, 0, 109);
    else if (key == "lpPiecesPuzzleNew") ok = v == 5 || v == 10;
    else if (key == "nrAdsActivated" || key == "lpUruchomienPuzzle110") ok = v >= 1;
    else if (key == "autoZapisPuzzle110" || key == "muzykaOnOffPuzzle" || key == "soundsOffPuzzle" ||
             key == "bylaOcenaPuzzle110" || key == "PrivasyShow" || key == "easyTouchPuzzle110" ||
             key == "switchPlayPuzzle110" || key == "calmMotionPuzzle110" || key == "livelyMotionPuzzle110") ok = v == 1;
    else if (key == "switchStepPuzzle110") ok = inRange(v, 10, 40);
    else if (key == "testAdsConsent") ok = v == 0;
    else if (key == "boardInProgressPuzzle110") ok = BoardProgress::decode(v).has_value();
    else if (numbered(key, "puzzleNewobrazek", 109, "(Clone)") || numbered(key, "zapisPuzel110", 79, "")) ok = v == 1;
    return ok ? std::string() : "store key \"" + key + "\" = " + std::to_string(v);
}

// Keeps the first 20 only, as a broken invariant is likely to be reported again on every following
// frame.
void RandomPlayer::violation(const std::string& what) {
    if (violations_.size() < 20) violations_.push_back("frame " + std::to_string(game_.engine().frameCount()) + " in " +
                                                       game_.engine().world().activeSceneName() + ": " + what);
}

void RandomPlayer::checkFrame() {
    ++frames_;
    Engine& e = game_.engine();
    // Adds a name only when the scene changes, so a scene that is visited again appears again.
    if (scenesSeen.empty() || scenesSeen.back() != e.world().activeSceneName()) scenesSeen.push_back(e.world().activeSceneName());
    int boards = 0, music = 0;
    for (SceneObject* o : e.world().objects()) {
        if (!isFinite(o->position()) || !isFinite(o->lossyScale())) violation(o->name() + " has a position or scale that is not finite");
        if (o->component("Board")) ++boards;
        if (o->component("dont") && !o->destroyed()) ++music;
    }
    // Having no music object is fine until the first one is seen; from then on there must be
    // exactly one in every frame.
    musicSeen_ = musicSeen_ || music > 0;
    if (musicSeen_ && music != 1) violation(std::to_string(music) + " music objects");
    if (boards > 1) violation(std::to_string(boards) + " boards after the frame ended");
    for (auto& [k, v] : e.prefs().all())
        if (std::string bad = checkKey(k, v); !bad.empty()) violation(bad);
    if (Board::instance) {
        Board& board = *Board::instance->get<Board>();
        SceneObject* held = board.heldPiece().get();
        // A disabled collider is what marks a piece as placed here.
        if (held && held->collider() && !held->collider()->enabled) violation(held->name() + " is held and placed");
    }
}

std::string RandomPlayer::randomControl() {
    std::vector<SceneObject*> controls;
    for (SceneObject* o : game_.engine().world().objects()) {
        Control* c = o->control();
        // Only active controls that take pointer hits count, and plain images are left out.
        if (c && o->activeInHierarchy() && c->raycast && c->kind != ControlKind::Image && !forbidden(*c)) controls.push_back(o);
    }
    if (controls.empty()) return randomPoint();
    SceneObject* pick = controls[std::uniform_int_distribution<size_t>(0, controls.size() - 1)(rng_)];
    // Aims at the control's centre, cut to whole pixels, in the "x,y" form that randomPoint also
    // returns.
    Vec2 p = game_.engine().controls().rect(*pick).centre();
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
}

std::string RandomPlayer::randomPoint() {
    Vec2 s = game_.engine().view().screenSize();
    // Both ends of the distribution are included, hence the - 1: a width of 800 gives 0 to 799.
    int x = std::uniform_int_distribution<int>(0, int(s.x) - 1)(rng_);
    int y = std::uniform_int_distribution<int>(0, int(s.y) - 1)(rng_);
    return std::to_string(x) + "," + std::to_string(y);
}

void RandomPlayer::act() {
    // One draw from 0 to 99 sets the shares: 25 click, 15 tap, 25 drag, 7 hold, 8 press and
    // release at once, 17 short wait, 3 long wait.
    auto pick = std::uniform_int_distribution<int>(0, 99)(rng_);
    auto seconds = [&](double lo, double hi) { return std::to_string(std::uniform_real_distribution<double>(lo, hi)(rng_)); };
    std::string line;
    if (pick < 25) line = "click " + randomControl();
    else if (pick < 40) line = "tap " + randomPoint();
    else if (pick < 65) {
        // Drag a piece: often onto its own outline, so pictures get finished and the rewards run.
        int k = std::uniform_int_distribution<int>(0, 9)(rng_);
        std::string from = "piece" + std::to_string(k);
        // Pieces 0 to 4 have an outline, and two draws in three aim at it, so about a third of the
        // drags are meant to fit.
        bool own = k < 5 && std::uniform_int_distribution<int>(0, 2)(rng_) > 0;
        std::string to = own ? "trig" + std::to_string(k) : randomPoint();
        // When the piece or its outline is not in the scene, the drag runs between two random
        // points instead.
        if (!game_.find(from) || (own && !game_.find(to))) { from = randomPoint(); to = randomPoint(); }
        line = "drag " + from + " " + to + " " + seconds(0.05, 0.8);
    } else if (pick < 72) line = "hold " + randomControl() + " " + seconds(0.1, 6.0);
    else if (pick < 80) {
        // Press and release come with no frame between them, so the input has to cope with both
        // inside one frame. The point is (pick, pick), from 72 to 79.
        game_.engine().input().pressAt({float(pick), float(pick)});
        game_.engine().input().release();
        line = "wait 0.02";
    } else if (pick < 97) line = "wait " + seconds(0.0, 2.0);
    else line = "wait " + seconds(8.0, 11.0);
    ScriptPlayer::Result r = ScriptPlayer(game_.engine(), std::cout).run(line);
    if (!r.ok) violation("\"" + line + "\": " + r.error);
}

} // namespace sj::test
