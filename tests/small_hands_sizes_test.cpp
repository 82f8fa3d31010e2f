// Sizes for small hands, in millimetres on three reference screens, read from the boxes the scripted player's
// inspect reports: waiting and placed pieces, the game buttons, every control a child uses on every screen and
// panel, the room between neighbouring controls, and tray slots that keep the waiting pieces apart.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "platform/photos.h"
#include "puzzle/Board.h"
#include "support/game.h"
#include "support/parent_gate.h"

using sj::test::Game;
using nlohmann::json;

namespace {

// A screen by its pixels and its diagonal in inches, and the smallest a piece and a game button may be on it:
// on the phone what a small finger needs, on the tablets (where that was always met) the sizes they had
// before the board was laid out for the phone, so nothing there grows smaller.
struct Device {
    const char* name;
    int width, height;
    double inches;
    struct { double waitingPiece, placedPiece, gameButton; } smallest;
    double mmPerPixel() const { return inches * 25.4 / std::hypot(width, height); }
};
const Device devices[] = {
    {"6.5-inch phone", 2400, 1080, 6.5, {9, 13.5, 14}},
    {"9.7-inch tablet", 2048, 1536, 9.7, {11.7, 17.7, 18.4}},
    {"10-inch tablet", 2560, 1600, 10.0, {12.7, 19.2, 20.2}},
};

constexpr double childControlMm = 12, gapMm = 2;
constexpr double mostCovered = 0.25;   // the share of a waiting piece another waiting piece may cover

struct Box {
    double x0, y0, x1, y1;   // window pixels
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
};

struct Drawn {
    std::string name;
    Box box;
    json parts;
};

// Every active object as `inspect *` reports it, paired with the engine's object in the same order.
struct Inspected {
    Drawn drawn;
    sj::SceneObject* object;
};

std::vector<Inspected> inspectAll(Game& game) {
    size_t from = game.output().size();
    game.run("inspect *");
    std::istringstream lines(game.output().substr(from));
    std::vector<sj::SceneObject*> active;
    for (sj::SceneObject* o : game.engine().world().objects())
        if (o->activeInHierarchy()) active.push_back(o);
    std::vector<Inspected> all;
    std::string line;
    for (size_t i = 0; std::getline(lines, line); ++i) {
        json j = json::parse(line);
        Box b{};
        if (j["box"].is_array()) b = {j["box"][0], j["box"][1], j["box"][2], j["box"][3]};
        all.push_back({{j["name"], b, j["parts"]}, i < active.size() ? active[i] : nullptr});
    }
    EXPECT_EQ(all.size(), active.size()) << "one inspect line for every active object";
    return all;
}

// A control a child presses: a button, switch or hold control that takes presses; a backdrop filling the
// window is the panel's answer to a stray tap, not a control to aim at.
bool childControl(const Drawn& d) {
    if (!d.parts.contains("ui") || d.parts["ui"].is_null()) return false;
    const json& ui = d.parts["ui"];
    std::string kind = ui["kind"];
    bool pressable = kind == "button" || kind == "toggle" || kind == "hold";
    return pressable && ui["raycast"] == true && ui["interactable"] == true && ui["fillsScreen"] != true;
}

bool within(const sj::SceneObject* o, const sj::SceneObject* root) {
    for (; o; o = o->parent()) if (o == root) return true;
    return false;
}

// The room between two boxes: zero when they touch or overlap.
double gapBetween(const Box& a, const Box& b) {
    double dx = std::max({0.0, b.x0 - a.x1, a.x0 - b.x1}), dy = std::max({0.0, b.y0 - a.y1, a.y0 - b.y1});
    return std::hypot(dx, dy);
}

std::string mm(double pixels, const Device& d) {
    std::ostringstream s;
    s.precision(3);
    s << pixels * d.mmPerPixel() << " mm";
    return s.str();
}

// A screen as a child meets it: a scene, what is stored, and what opens a panel on it (the panel's root, or
// none for the scene itself).
struct Screen {
    const char* what;
    const char* scene;
    std::vector<std::pair<std::string, int32_t>> prefs;
    std::function<void(Game&)> open;
    const char* panel;
    double (*smallest)(const Device&);   // the narrower side of each control on it, in mm
    bool withPhotos = false;             // the player's folder keeps enough family photos for two pages
};

// A player's folder keeping eleven family photos, two pages of the photo panel, made once for the whole run.
const std::filesystem::path& folderWithPhotos() {
    static const sj::test::TempDir folder;
    static const bool filled = [] {
        Game adder({.scene = "", .playerDir = folder.path()});
        for (int n = 0; n < 11; ++n) {
            auto picture = std::filesystem::path(SJ_DATA_DIR) / "images-1080" / "pictures" / std::to_string(n) / "all.png";
            EXPECT_TRUE(sj::addPhoto(adder.engine(), picture).added()) << picture;
        }
        return true;
    }();
    (void)filled;
    return folder.path();
}

const std::vector<std::pair<std::string, int32_t>> answered{{"PrivasyShow", 1}, {"nrAdsActivated", 1}};

std::vector<Screen> screens(int level) {
    auto with = [&](std::vector<std::pair<std::string, int32_t>> more) {
        more.insert(more.end(), answered.begin(), answered.end());
        more.emplace_back("lpPiecesPuzzleNew", level);
        return more;
    };
    auto none = [](Game&) {};
    auto child = [](const Device&) { return childControlMm; };
    auto gameButton = [](const Device& d) { return d.smallest.gameButton; };
    return {
        {"menu", "menu", with({}), none, nullptr, child},
        {"options", "opcje", with({}), none, nullptr, child},
        {"album", "album", with({}), none, nullptr, child},
        {"star puzzle", "puzel", with({}), none, nullptr, child},
        {"game", "gra", with({}), none, nullptr, gameButton},
        {"privacy panel", "menu", {{"lpPiecesPuzzleNew", level}}, none, "privacyBackdrop", child},
        {"rating panel", "menu", with({{"lpUruchomienPuzzle110", 24}}), none, "rateBackdrop", child},
        {"parent gate", "menu", with({}), [](Game& g) { g.click("btnDeveloper"); }, "parentGate", child},
        {"quit question", "menu", with({}), [](Game& g) { g.run("key Escape"); }, "questionQuit", child},
        {"erase question", "opcje", with({}), [](Game& g) { g.click("btnReset"); }, "question", child},
        {"credits", "opcje", with({}), [](Game& g) { g.click("btnCredits"); }, "creditsPanel", child},
        {"bedtime choices", "opcje", with({}), [](Game& g) { g.click("btnBedtime"); sj::test::passGate(g); }, "bedtimeChoices", child},
        {"goodnight", "goodnight", with({}), none, nullptr, child},
        {"family photos", "opcje", with({}), [](Game& g) { g.click("btnPhotos"); sj::test::passGate(g); }, "photoPanel", child, true},
    };
}

std::unique_ptr<Game> open(const Screen& s, const Device& d) {
    auto game = std::make_unique<Game>(sj::test::GameOptions{.scene = s.scene, .prefs = s.prefs, .width = d.width, .height = d.height,
                                                             .playerDir = s.withPhotos ? folderWithPhotos() : std::filesystem::path(),
                                                             .render = true});
    game->frames(2);
    s.open(*game);
    game->frames(30);   // past any opening fade or grow
    return game;
}

// The piece's body is its collider; the image around it holds the tabs and the outline. Its drawn size is
// the share of the inspected box that the collider covers of the image.
Box bodyOf(const Drawn& piece) {
    const json& sprite = piece.parts["sprite"];
    auto [iw, ih] = sj::test::referenceImageSize(SJ_DATA_DIR, sprite["image"]);
    double ppu = sprite["ppu"], cw = piece.parts["collider"]["size"][0], ch = piece.parts["collider"]["size"][1];
    double sx = cw * ppu / iw, sy = ch * ppu / ih;
    double mx = (piece.box.x0 + piece.box.x1) / 2, my = (piece.box.y0 + piece.box.y1) / 2;
    double w = piece.box.w() * sx, h = piece.box.h() * sy;
    return {mx - w / 2, my - h / 2, mx + w / 2, my + h / 2};
}

bool isPiece(const Drawn& d) { return d.name.rfind("piece", 0) == 0 && d.parts.contains("body"); }

double coveredShare(const Box& a, const Box& b) {
    double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    if (w <= 0 || h <= 0) return 0;
    return w * h / std::min(a.w() * a.h(), b.w() * b.h());
}

} // namespace

class SmallHands : public testing::TestWithParam<int> {};

TEST_P(SmallHands, EveryControlAChildPressesIsLargeEnoughAndApartFromItsNeighbours) {
    for (const Device& d : devices) {
        for (const Screen& s : screens(GetParam())) {
            std::unique_ptr<Game> game = open(s, d);
            const sj::SceneObject* root = s.panel ? &game->get(s.panel) : nullptr;
            if (root) {
                ASSERT_TRUE(root->activeInHierarchy()) << s.what << " is up";
            }
            std::vector<Drawn> controls;
            for (const Inspected& i : inspectAll(*game))
                if (childControl(i.drawn) && (!root || within(i.object, root))) controls.push_back(i.drawn);
            ASSERT_FALSE(controls.empty()) << s.what;
            for (const Drawn& c : controls) {
                double side = std::min(c.box.w(), c.box.h()) * d.mmPerPixel();
                EXPECT_GE(side, s.smallest(d)) << d.name << ", " << s.what << ": " << c.name << " is " << mm(c.box.w(), d)
                                            << " x " << mm(c.box.h(), d);
            }
            for (size_t a = 0; a < controls.size(); ++a)
                for (size_t b = a + 1; b < controls.size(); ++b)
                    EXPECT_GE(gapBetween(controls[a].box, controls[b].box) * d.mmPerPixel(), gapMm)
                        << d.name << ", " << s.what << ": " << controls[a].name << " and " << controls[b].name << " are "
                        << mm(gapBetween(controls[a].box, controls[b].box), d) << " apart";
        }
    }
}

TEST_P(SmallHands, WaitingPiecesAreLargeEnoughAndApartAndPlacedOnesAreWider) {
    const Screen game = screens(GetParam())[4];
    for (const Device& d : devices) {
        std::unique_ptr<Game> played = open(game, d);
        Game& g = *played;
        std::vector<Box> waiting;
        for (const Inspected& i : inspectAll(g)) {
            if (!isPiece(i.drawn)) continue;
            Box body = bodyOf(i.drawn);
            waiting.push_back(body);
            EXPECT_GE(std::min(body.w(), body.h()) * d.mmPerPixel(), d.smallest.waitingPiece)
                << d.name << ": waiting " << i.drawn.name << " is " << mm(body.w(), d) << " x " << mm(body.h(), d);
        }
        EXPECT_EQ(waiting.size(), size_t(GetParam())) << d.name;
        for (size_t a = 0; a < waiting.size(); ++a)
            for (size_t b = a + 1; b < waiting.size(); ++b)
                EXPECT_LE(coveredShare(waiting[a], waiting[b]), mostCovered) << d.name << ": pieces " << a << " and " << b;
        // Four go home: the fifth would finish the board and put the full picture in their place.
        for (int k = 0; k < 4; ++k) g.drag("piece" + std::to_string(k), "trig" + std::to_string(k));
        int placed = 0;
        for (const Inspected& i : inspectAll(g)) {
            if (!isPiece(i.drawn) || i.drawn.parts["sprite"]["order"] != Board::placedOrder) continue;
            ++placed;
            Box body = bodyOf(i.drawn);
            EXPECT_GE(body.w() * d.mmPerPixel(), d.smallest.placedPiece) << d.name << ": placed " << i.drawn.name << " is " << mm(body.w(), d);
        }
        EXPECT_EQ(placed, 4) << d.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SmallHands, testing::Values(5, 10),
                         [](const auto& info) { return info.param == 5 ? "Baby" : "Kid"; });
