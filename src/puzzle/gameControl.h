// The picture board: set-up and scatter of its pieces, retirement, the press/drag/release of pieces,
// completion with its reward and the automatic advance. One per board, cloned from "obrazek" + N.
#pragma once
#include <string>
#include <vector>
#include "platform/registry.h"
#include "puzzle/instanceRef.h"

class gameControl : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static gameControl& inst() { return instanceOf<gameControl>(instance, "gameControl"); }

    static constexpr const char* levelKey = "lpPiecesPuzzleNew";
    static constexpr const char* automaticKey = "autoZapisPuzzle110";
    static constexpr float scatteredScale = 0.66f;
    static constexpr int heldOrder = 5, looseOrder = 4, placedOrder = 3;
    static constexpr int piecesToFinish = 5;
    static constexpr double autoNextDelay = 9.0;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void NewImage();
    void chooseTargets(int pieceNr);
    void saveImage();
    static void reflect(sj::ClassBuilder<gameControl>& reg);

    // Written by the trigger watchers and the reward star through `instance`.
    int nrObrazka = 10;
    bool kolizjaOK = false;
    int nrPuzel = 0;

    // Read by tests and the benchmark; filled by set-up and play.
    int nrPieces = 5;
    int lpFill = 0;
    int wyborFx = 0;
    bool automatic = false;
    std::string objName;
    std::string saveSpritePuzel;
    sj::ObjRef grabbedObj;
    std::vector<sj::ObjRef> piece;
    std::vector<int> chooseNr;

private:
    void press();
    void grab(sj::SceneObject& obj);
    void release();
    void placeHeldPiece(sj::SceneObject& held);
    void rewardTaps(sj::SceneObject& hit);
    sj::Routine goAutoNext();
    sj::Vec2 pointerWorld() const;
    int readLevel() const;

    sj::ObjRef FX_end1, FX_end2, FX_end3, FX_newImage, FX_OK, starGroup, cien;
    std::vector<sj::ObjRef> trigi, trigiPiece;
    std::vector<sj::Vec2> piecePositionOld, pieceScaleOld;
    sj::ObjRef star, obrazekAll;
    int nr = 0;
    std::vector<sj::ObjRef> place;
};
