// The browser's picture road: the start picture, the three ways to change it, the hand-over from the old
// board to a fresh clone, the preview with its scale, the renewed background and the stored number. While a
// family photo is on the board the three ways move among the photos instead.
#include "pictures/PictureBrowser.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "decor/TiledBackground.h"
#include "common/names.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/world.h"
#include "pictures/PhotoLibrary.h"
#include "platform/photos.h"
#include "puzzle/Board.h"

void PictureBrowser::awake() {
    instance = &object();
    BoardHost::instance = &object();
    preview_ = find(objects::preview);
    hideAnimals();
    picture_ = storedPicture();
    if (useTestPicture_) picture_ = testPicture_;
    else photo_ = storedPhoto();
}

// The family photo the game scene was opened on, while it is still kept; -1: a picture.
int PictureBrowser::storedPhoto() const {
    if (!prefs().has(keys::photoOnBoard)) return -1;
    const int id = prefs().getInt(keys::photoOnBoard);
    const std::vector<int> kept = photos::kept(engine());
    return std::find(kept.begin(), kept.end(), id) != kept.end() ? id : -1;
}

// The stored picture, or picture 0 when a damaged or old store holds a number outside the pictures.
int PictureBrowser::storedPicture() const {
    if (!prefs().has(keys::picture)) return 0;
    int n = prefs().getInt(keys::picture);
    if (n >= 0 && n <= counts::lastPicture) return n;
    log("Stored picture " + std::to_string(n) + " is outside 0 to 109: starting on picture 0");
    return 0;
}

void PictureBrowser::start() {
    if (photo_ >= 0) showPhoto(photo_);
    else show(picture_);
}

// After a finish without automatic mode the next button swells and settles, gently, until a picture change.
void PictureBrowser::inviteNext() {
    if (!inviting_) nextRestScale_ = nextButton_->localScale();
    inviting_ = true;
    invitedFor_ = 0;
}

void PictureBrowser::update() {
    if (!inviting_) return;
    invitedFor_ += engine().deltaTime();
    float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * invitedFor_ / invitePeriod);
    float grow = 1 + inviteSwell * wave;
    nextButton_->setLocalScale(sj::Vec3{nextRestScale_.x * grow, nextRestScale_.y * grow, nextRestScale_.z});
}

void PictureBrowser::stopInviting() {
    if (inviting_) nextButton_->setLocalScale(nextRestScale_);
    inviting_ = false;
}

void PictureBrowser::nextPicture() {
    if (photo_ >= 0) changeToPhoto(1);
    else changeTo(picture_ == counts::lastPicture ? 0 : picture_ + 1);
}
void PictureBrowser::previousPicture() {
    if (photo_ >= 0) changeToPhoto(-1);
    else changeTo(picture_ == 0 ? counts::lastPicture : picture_ - 1);
}
void PictureBrowser::randomPicture() {
    if (photo_ >= 0) changeToPhoto(0);
    else changeTo(engine().random().range(0, counts::lastPicture));
}

// Among the kept photos, oldest first: one on (1), one back (-1), both ends joined, or one at random (0).
void PictureBrowser::changeToPhoto(int step) {
    const std::vector<int> kept = photos::kept(engine());
    if (kept.empty()) return changeTo(picture_);   // removed meanwhile: back to the pictures
    const int count = static_cast<int>(kept.size());
    const int at = static_cast<int>(std::find(kept.begin(), kept.end(), photo_) - kept.begin());
    const int next = step == 0 ? engine().random().range(0, count - 1) : ((at == count ? 0 : at) + step + count) % count;
    showPhoto(kept[static_cast<size_t>(next)]);
    Board::current().easeIn();
}

// A change from one picture to another: the new board is there in the same frame, and its look eases in.
void PictureBrowser::changeTo(int picture) {
    show(picture);
    Board::current().easeIn();
}

void PictureBrowser::show(int picture) {
    picture_ = picture;
    photo_ = -1;
    sj::SceneObject* board = showBoard(templates::picture(picture), elementOf(previews_, picture, "previews").image);
    if (Board* shown = board ? board->get<Board>() : nullptr) shown->resume(picture);
    prefs().setInt(keys::picture, picture);
    prefs().deleteKey(keys::photoOnBoard);
}

// A photo's board keeps no progress of its own; its preview is never shown mirrored.
void PictureBrowser::showPhoto(int photo) {
    photo_ = photo;
    showBoard(templates::photo(photo), sj::photoImage(photo, "preview"));
    preview_->setLocalScale(sj::Vec3{std::abs(preview_->localScale().x), preview_->localScale().y, preview_->localScale().z});
    prefs().setInt(keys::photoOnBoard, photo);
}

// The hand-over: the board on screen retires and the new one is cloned in the same frame; then the preview
// and the background follow it. The new board's and the preview's images begin to decode as soon as they are
// named, beside the background's rebuild and the store's write.
sj::SceneObject* PictureBrowser::showBoard(const std::string& name, const std::string& previewImage) {
    stopInviting();
    hideAnimals();
    Board::current().retire();
    sj::SceneObject* board = engine().world().cloneTemplate(name, object().position(), 0);
    sj::Sprite* sprite = preview_->sprite();
    if (!sprite) throw sj::NullReference("the preview \"" + std::string(objects::preview) + "\" has no sprite");
    sprite->image = previewImage;
    showPreviewScale(board);
    engine().preloadImages({board, &*preview_});
    TiledBackground::current().renew();
    return board;
}

// The new board's template says how its preview is shown; without a scale there the preview keeps its own.
void PictureBrowser::showPreviewScale(const sj::SceneObject* board) {
    const Board* shown = board ? board->get<Board>() : nullptr;
    sj::Vec2 scale = shown ? shown->previewScale() : sj::Vec2{};
    if (scale.x == 0 || scale.y == 0) {
        log("Missing preview scale for picture " + std::to_string(picture_) + ": the preview keeps its scale");
        return;
    }
    preview_->setLocalScale(scale);
}

// An animal that came out goes with its picture, so it neither stays on the next board nor takes its presses.
void PictureBrowser::hideAnimals() {
    for (sj::ObjRef& animal : animals) animal->setActive(false);
}

void PictureBrowser::drawAnimal() {
    hideAnimals();
    animalDraw_ = engine().random().range(0, 4);
    if (animalDraw_ != 0) return;
    if (animals.empty()) {
        log("PictureBrowser has no animals to show");
        return;
    }
    int shown = engine().random().range(0, static_cast<int>(animals.size()) - 1);
    elementOf(animals, shown, "animals")->setActive(true);
}

void PictureBrowser::switchButtons(std::initializer_list<sj::ObjRef*> buttons, bool on) {
    for (sj::ObjRef* b : buttons) (*b)->controlOrThrow().enabled = on;
}

void PictureBrowser::setInteractable(std::initializer_list<sj::ObjRef*> buttons, bool on) {
    for (sj::ObjRef* b : buttons) (*b)->controlOrThrow().interactable = on;
}

void PictureBrowser::disableAllButtons() {
    switchButtons({&menuButton_, &backButton_, &randomButton_, &albumButton_, &nextButton_}, false);
}
void PictureBrowser::enableAllButtons() {
    switchButtons({&menuButton_, &backButton_, &randomButton_, &albumButton_, &nextButton_}, true);
}
void PictureBrowser::disableExitButtons() { switchButtons({&menuButton_, &albumButton_}, false); }
void PictureBrowser::enableExitButtons() { switchButtons({&menuButton_, &albumButton_}, true); }
void PictureBrowser::lockPictureButtons() { setInteractable({&backButton_, &randomButton_, &nextButton_}, false); }
void PictureBrowser::unlockPictureButtons() { setInteractable({&nextButton_, &backButton_, &randomButton_}, true); }

void PictureBrowser::restartScene() {
    Board::current().forgetProgress();   // the restart button starts the picture over
    loadScene(activeSceneName());
}

void PictureBrowser::reflect(sj::ClassBuilder<PictureBrowser>& reg) {
    reg.field("animals", &PictureBrowser::animals)
        .field("previews", &PictureBrowser::previews_)
        .field("useTestPicture", &PictureBrowser::useTestPicture_)
        .field("testPicture", &PictureBrowser::testPicture_)
        .field("menuButton", &PictureBrowser::menuButton_)
        .field("nextButton", &PictureBrowser::nextButton_)
        .field("backButton", &PictureBrowser::backButton_)
        .field("randomButton", &PictureBrowser::randomButton_)
        .field("albumButton", &PictureBrowser::albumButton_);
    for (auto [name, method] : {std::pair{"nextPicture", &PictureBrowser::nextPicture},
                                {"previousPicture", &PictureBrowser::previousPicture},
                                {"randomPicture", &PictureBrowser::randomPicture},
                                {"restartScene", &PictureBrowser::restartScene}})
        reg.handler(name, method);
}

SJ_REGISTER(PictureBrowser)
