// The board template of one picture in the engine's object format: pieces, triggers and targets with their
// numbers, the board's lists and its preview scale. Sprites point at pictures/N/*; the game moves the targets
// onto the piece triggers at set-up.
#include "boardtemplate.h"

#include "board.h"
#include "subjects.h"

#include <string>

namespace art {

using nlohmann::json;

namespace {

// Builds the JSON tree of one board. boardTemplate puts two picture layers first, then an object
// for each piece and a target for each of the first five, and gathers references to them for the
// Board component. The references go by name, so the names made in pieceObject and targetObject
// must match the strings passed to objectRef. Piece k and target k take the same cell, so both get
// one home position.
json objectRef(const std::string& id) { return json{{"ref", id}}; }

json sprite(const std::string& image, double ppu, int order) {
    return json{{"image", image}, {"ppu", ppu}, {"order", order}};
}

json circleTrigger(double radius) { return json{{"shape", "circle"}, {"radius", radius}, {"trigger", true}}; }

// A component that carries the number of the piece it belongs to.
json numbered(const char* type, int piece) {
    // nlohmann reads a braced list of string-keyed pairs as an object, so the array is spelled out
    // to keep the single component in a list.
    return json::array({{{"type", type}, {"fields", {{"piece", piece}}}}});
}

// k picks the name and the image, while cell sets only the position: cell 7 is column 2 of row 1,
// which gives (0, -1.45).
json pieceObject(const std::string& dir, int k, int cell) {
    using namespace board;
    json piece = {
        {"name", "piece" + std::to_string(k)},
        {"position", {homeX(cell), homeY(cell), 0.0}},
        {"sprite", sprite(dir + "/piece" + std::to_string(k), kPpu, 1)},
        {"collider", {{"shape", "box"}, {"size", {kCellW, kCellH}}, {"trigger", true}}},
        {"body", {{"type", "dynamic"}, {"gravityScale", 0}}},
    };
    if (k < board::kTargetPieces)
        piece["children"] = json::array({{
            {"name", "trigObrazek" + std::to_string(k)},
            {"layer", 2},
            {"position", {0.0, 0.0, 0.0}},
            {"collider", circleTrigger(kPieceTriggerRadius)},
            {"components", numbered("PieceTrigger", k)},
        }});
    return piece;
}

// The radius is half a cell width, 0.83 units, so the circles of two neighbours in a row just
// touch and do not overlap.
json targetObject(int k, int cell) {
    return {
        {"name", "trig" + std::to_string(k)},
        {"tag", "trigAll"},
        {"layer", 2},
        {"position", {board::homeX(cell), board::homeY(cell), 0.0}},
        {"collider", circleTrigger(kTargetRadius)},
        {"components", numbered("PieceTarget", k)},
    };
}

}  // namespace

json boardTemplate(int picture, const PieceCells& cells) {
    const std::string dir = "pictures/" + std::to_string(picture);
    json pieces = json::array(), targets = json::array(), triggers = json::array();
    json children = json::array({
        {{"name", "obrazek_cien"}, {"active", true}, {"sprite", sprite(dir + "/cien", board::kShadowPpu, 0)}},
        {{"name", "obrazek_all"}, {"active", true}, {"sprite", sprite(dir + "/all", board::kPpu, 2)}},
    });
    // cells is read without a check, so it must hold a valid cell for all ten pieces before this
    // runs.
    for (int k = 0; k < board::kPieces; ++k) {
        children.push_back(pieceObject(dir, k, cells[size_t(k)]));
        pieces.push_back(objectRef("piece" + std::to_string(k)));
    }
    // The targets and triggers are pushed together in the order of k, so the same index in both
    // lists, and in pieces, means the same piece.
    for (int k = 0; k < board::kTargetPieces; ++k) {
        children.push_back(targetObject(k, cells[size_t(k)]));
        targets.push_back(objectRef("trig" + std::to_string(k)));
        triggers.push_back(objectRef("trigObrazek" + std::to_string(k)));
    }
    const PreviewScale scale = previewScale(picture);
    json fields = {
        {"pieces", pieces},
        {"targets", targets},
        {"pieceTriggers", triggers},
        {"previewScale", {scale.x, scale.y}},
    };
    return {
        {"name", "obrazek" + std::to_string(picture)},
        {"components", json::array({{{"type", "Board"}, {"fields", fields}}})},
        {"children", children},
    };
}

}  // namespace art
