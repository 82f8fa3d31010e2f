// The picture board: set-up and scatter of its pieces, retirement, the press/drag/release of pieces,
// completion with its reward and the automatic advance. One per board, cloned from a picture template.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"

class Board : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static Board& current() { return currentOf<Board>(instance, "Board"); }

    static constexpr float scatteredScale = 0.66f;
    static constexpr int heldOrder = 5, looseOrder = 4, placedOrder = 3;
    static constexpr double autoNextDelay = 9.0;
    static constexpr int noPiece = 10;   // the last triggered piece before any trigger came in
    static constexpr float tapSlop = 24;   // canvas units a finger may slide and still be tapping (easy touch)
    static constexpr sj::Color pickedGlow{1.0f, 0.93f, 0.62f, 1};   // the tint of a piece picked up by a tap

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void retire();   // hands over to the next board: shows the shared objects again, then goes
    void finish();   // the reward for a finished board
    static void reflect(sj::ClassBuilder<Board>& reg);

    // Keys: a piece is picked up where it lies and waits, as a tapped one does in easy touch, for the point it
    // is put down at: home when that lies on its own outline, loose there otherwise. Setting it back leaves it
    // where it was taken, as it lay.
    void pickUp(sj::SceneObject& piece);
    void putDown(sj::Vec2 world);
    void setBack();
    sj::Vec2 homeOf(int piece) const;   // where a piece lies at home, in world units

    // Told by the piece triggers and the star-puzzle star.
    void pieceEnteredTarget(int piece, bool ownTarget);
    void pieceLeftOwnTarget() { heldPieceOnTarget_ = false; }
    void carryStarPiece(int piece) { starPiece_ = piece; }

    // What play has done so far.
    int pieceCount() const { return pieceCount_; }
    int placedCount() const { return placedCount_; }
    int lastTriggeredPiece() const { return lastTriggeredPiece_; }
    bool heldPieceOnTarget() const { return heldPieceOnTarget_; }
    int starPiece() const { return starPiece_; }
    int endEffect() const { return endEffect_; }
    bool automatic() const { return automatic_; }
    bool easyTouch() const { return easyTouch_; }
    bool pieceWaitsForTap() const { return pickedByTap_; }   // easy touch: a piece was tapped and waits
    const std::string& finishedKey() const { return finishedKey_; }
    const std::string& lastStarPieceKey() const { return lastStarPieceKey_; }
    sj::ObjRef heldPiece() const { return heldPiece_; }
    const std::vector<sj::ObjRef>& pieces() const { return pieces_; }
    int slotOf(int piece) const { return slotOfPiece_.at(static_cast<size_t>(piece)); }
    sj::Vec2 previewScale() const { return previewScale_; }   // (0, 0): the template sets none

private:
    void findSharedObjects();
    void scatterPieces();
    int readLevel() const;
    int chooseSlot(int piece);
    void press();
    void grab(sj::SceneObject& piece);
    void release();
    void placeHeldPiece(sj::SceneObject& held);
    void setDownLoose(sj::SceneObject& held);
    bool wasTap() const;
    void endWaitingHold();
    bool onOwnHome(int piece, sj::Vec2 world) const;
    void keepInPlayArea(sj::SceneObject& piece);
    void rewardTaps(sj::SceneObject& hit);
    sj::Routine goAutoNext();
    sj::Vec2 pointerWorld() const;

    // Filled by the picture template.
    std::vector<sj::ObjRef> pieces_, targets_, pieceTriggers_;
    sj::Vec2 previewScale_;   // how the browser shows this picture's preview (x below 0: mirrored)
    std::vector<sj::Vec2> homePositions_, homeScales_;
    std::vector<int> slotOfPiece_;

    // Found in the game scene at every activation.
    std::vector<sj::ObjRef> slots_;
    std::array<sj::ObjRef, 3> endEffects_;
    sj::ObjRef newPictureEffect_, placedEffect_, starGroup_, fullPicture_;

    int pieceCount_ = 5;
    int placedCount_ = 0;
    int lastTriggeredPiece_ = noPiece;
    bool heldPieceOnTarget_ = false;
    int starPiece_ = 0;
    int endEffect_ = 0;
    bool automatic_ = false;
    bool easyTouch_ = false;
    bool pickedByTap_ = false;
    sj::Vec2 pressedAt_;   // screen pixels of the press that grabbed the held piece
    sj::Vec3 takenScale_;  // how a piece picked up by keys lay, for setting it back
    int takenOrder_ = 0;
    std::string finishedKey_;
    std::string lastStarPieceKey_;
    sj::ObjRef heldPiece_;
};
