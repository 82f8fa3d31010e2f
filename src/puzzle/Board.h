// The picture board: set-up and scatter of its pieces, retirement, the press/drag/release of pieces,
// completion with its reward and the automatic advance. One per board, cloned from a picture template.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "platform/registry.h"
#include "common/Current.h"
#include "common/names.h"

class Board : public sj::Component {
public:
    static inline sj::ObjRef instance;
    static Board& current() { return currentOf<Board>(instance, "Board"); }

    static constexpr float scatteredScale = 0.66f;
    static constexpr int heldOrder = 5, looseOrder = 4, placedOrder = 3;
    static constexpr double autoNextDelay = 9.0;
    static constexpr double nextInviteDelay = 5.0;   // without automatic mode: the next button asks to be pressed
    static constexpr double goodnightDelay = 6.0;   // after the session's last picture; well within ten seconds
    static constexpr int noPiece = 10;   // the last triggered piece before any trigger came in
    static constexpr float tapSlop = 24;   // canvas units a finger may slide and still be tapping (easy touch)
    static constexpr sj::Color pickedGlow{1.0f, 0.93f, 0.62f, 0.75f};   // the halo around a piece picked up by a tap
    static constexpr float glowScale = 1.12f;                             // how far the halo reaches past the piece
    static constexpr float wiggleSeconds = 0.4f;   // a piece let go off its place shakes its head this long...
    static constexpr float wiggleReach = 0.06f;    // ...this far to each side (the board's units), three times
    static constexpr int wrongDropsForHint = 2;    // this many misses of one piece make its outline pulse
    static constexpr float idleHintSeconds = 20;   // this long without a correct drop makes an outline pulse
    static constexpr float pulseSeconds = 1.2f;    // an outline's two pulses
    static constexpr float pulseGlow = 0.55f;      // the outline's opacity at the top of a pulse
    static constexpr int outlineOrder = 1;         // over the shadow, under every piece
    static constexpr float appearSeconds = 0.3f;   // a new picture's board fades in this long

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void retire();   // hands over to the next board: shows the shared objects again, then goes
    void finish();   // the reward for a finished board
    // The board shows picture n: the pieces stored as home for it at this level go home again.
    void resume(int picture);
    void forgetProgress();   // the board starts over, or is done with: nothing of it is kept
    void easeIn();           // after a picture change: the board's look fades in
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
    sj::ObjRef wigglingPiece() const { return wiggle_.piece; }
    int pulsingOutline() const { return pulse_.target; }   // the target whose outline pulses, or -1
    const std::vector<sj::ObjRef>& pieces() const { return pieces_; }
    int slotOf(int piece) const { return slotOfPiece_.at(static_cast<size_t>(piece)); }
    sj::Vec2 previewScale() const { return previewScale_; }   // (0, 0): the template sets none

private:
    void findSharedObjects();
    void scatterPieces();
    void measureBoard();   // the board's half size with every piece at home
    void fitToScreen();    // the game scene's layout places the board and its slots for the play area
    void followScreen();   // again, when the play area has changed since
    int readLevel() const;
    int chooseSlot(int piece);
    void press();
    void grab(sj::SceneObject& piece);
    void release();
    void catchUpWithFinger(sj::SceneObject& held);
    void placeHeldPiece(sj::SceneObject& held);
    void putHome(sj::SceneObject& piece, int home);
    void saveProgress();
    void setDownLoose(sj::SceneObject& held);
    bool wasTap() const;
    void waitForPlacingTap(sj::SceneObject& piece);
    void endWaitingHold();
    void enableButtons();
    bool onOwnHome(int piece, sj::Vec2 world) const;
    void keepInPlayArea(sj::SceneObject& piece);
    void rewardTaps(sj::SceneObject& hit);
    void answerWrongDrop(sj::SceneObject& piece);
    void stepWiggle();
    void stepHints();
    void pulseOutline(int target);
    void stepPulse();
    void stepAppear();
    void showOpacity(float opacity);
    void showGlow(sj::SceneObject& piece);
    void hideGlow();
    sj::Routine goAutoNext();
    sj::Routine inviteNext();
    sj::Routine goToBed();
    sj::Vec2 pointerWorld() const;

    // Filled by the picture template.
    std::vector<sj::ObjRef> pieces_, targets_, pieceTriggers_;
    sj::Vec2 previewScale_;   // how the browser shows this picture's preview (x below 0: mirrored)
    std::vector<sj::Vec2> homePositions_, homeScales_;
    std::vector<int> slotOfPiece_;
    sj::Vec2 boardHalf_;   // half the board with every piece at home, in its own units

    // Found in the game scene at every activation.
    std::vector<sj::ObjRef> slots_;
    std::array<sj::ObjRef, 3> endEffects_;
    sj::ObjRef newPictureEffect_, placedEffect_, starGroup_, fullPicture_;

    int pieceCount_ = 5;
    int placedCount_ = 0;
    unsigned placed_ = 0;   // bit k: target piece k is home
    int picture_ = -1;      // the picture this board shows, once the browser has said (-1: not said)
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
    sj::ObjRef glow_;   // the halo of the piece picked up by a tap
    struct Wiggle {
        sj::ObjRef piece;
        sj::Vec3 rest;        // where it was let go (on the board), and where the wiggle leaves it
        float elapsed = 0;
    } wiggle_;
    std::array<int, counts::piecesToFinish> wrongDrops_{};   // misses of each target piece
    float sinceCorrectDrop_ = 0;
    struct Pulse {
        int target = -1;
        float elapsed = 0;
    } pulse_;
    float appearFor_ = -1;   // seconds into the ease-in, or -1 when the board is fully shown
};
