// The game's names in its data, written once: store keys and the builders of the per-picture and per-piece
// keys, scene names, tags, template names, the shared objects the code finds, and the counts those names range over.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include "platform/object.h"
#include "platform/photos.h"

namespace counts {
inline constexpr int pictures = 110;                 // picture templates "obrazek0" to "obrazek109"
inline constexpr int lastPicture = pictures - 1;
inline constexpr int starPieces = 80;                // the star puzzle: 8 rows of 10
inline constexpr int starPuzzleRows = 8, starPuzzleColumns = 10;
inline constexpr int babyLevel = 5, kidLevel = 10;   // the pieces on a board at each level
inline constexpr int boardColumns = 5, boardRows = 2;   // a board's cells, the pieces' homes, row by row from the top
inline constexpr int mostPhotos = 30;                // the family's own photos kept at once
inline constexpr int piecesToFinish = 5;             // placed pieces that finish a board, at both levels
inline constexpr std::array<int, 4> bedtimeLimits{3, 5, 10, 20};   // pictures a session may finish, when set
// One-switch play: the focus steps by itself every so many tenths of a second.
inline constexpr int switchStepTenths = 15, fewestSwitchStepTenths = 10, mostSwitchStepTenths = 40;
inline constexpr int switchStepChoiceTenths = 5;      // the option moves the step on by half a second
} // namespace counts

namespace scenes {
inline constexpr std::string_view intro = "intro";
inline constexpr std::string_view menu = "menu";
inline constexpr std::string_view options = "opcje";
inline constexpr std::string_view game = "gra";
inline constexpr std::string_view album = "album";
inline constexpr std::string_view loading = "loading";
inline constexpr std::string_view starPuzzle = "puzel";
inline constexpr std::string_view goodnight = "goodnight";   // the calm end of a session at bedtime
} // namespace scenes

namespace tags {
inline constexpr std::string_view starPieceStar = "starPuzel";   // the reward star that carries a star piece
inline constexpr std::string_view anyTarget = "trigAll";         // every target area of a board
inline constexpr std::string_view wall = "wall";                 // the menu's walls the ball knocks on
} // namespace tags

// The game scene's objects that every board finds by name, and the objects other components look up.
namespace objects {
inline constexpr std::string_view starGroup = "starsGroup";          // the reward stars' parent
inline std::string slot(int n) { return "place" + std::to_string(n); }   // the place slots, "place1" up
inline std::string endEffect(int n) { return "Fx_End" + std::to_string(n); }   // "Fx_End1" to "Fx_End3"
inline constexpr std::string_view newPictureEffect = "Fx_NewImage";
inline constexpr std::string_view placedEffect = "Fx_OK";            // the sparkle of a correct drop
inline constexpr std::string_view fullPicture = "obrazek_all";       // a board's whole picture
inline constexpr std::string_view shadow = "obrazek_cien";           // a board's shadow outline
inline constexpr std::string_view pickedGlow = "pickedGlow";        // the halo of a piece picked up by a tap
inline constexpr std::string_view preview = "podglad0";              // the browser's preview of the picture
inline constexpr std::string_view music = "gameMusic";               // the scene-persistent music object
} // namespace objects

namespace templates {
inline std::string picture(int n) { return "obrazek" + std::to_string(n); }
inline std::string photo(int id) { return sj::photoTemplate(id); }   // "photo" + id, kept in the player's folder
} // namespace templates

// The pieces of a board template, "piece0" to "piece9", which a photo's board puts on other cells.
namespace boardParts {
inline std::string piece(int k) { return "piece" + std::to_string(k); }
} // namespace boardParts

namespace clips {
// The praise is spoken in these languages; the first one is for players whose language is not among them.
inline constexpr std::string_view praiseLanguages[] = {"en", "de", "fr", "es", "it", "pl", "pt"};
inline std::string praise(std::string_view language) { return "sounds/praise_" + std::string(language); }
} // namespace clips

namespace keys {
inline constexpr std::string_view picture = "nrObrazkaPuzzleNew";        // the picture on the board
inline constexpr std::string_view level = "lpPiecesPuzzleNew";           // 5 or 10 pieces
inline constexpr std::string_view automatic = "autoZapisPuzzle110";      // present: automatic mode
inline constexpr std::string_view musicOff = "muzykaOnOffPuzzle";        // present: music switched off
inline constexpr std::string_view soundsOff = "soundsOffPuzzle";         // present: effects switched off
inline constexpr std::string_view adStarts = "nrAdsActivated";           // starts of the interstitial schedule
inline constexpr std::string_view ratingStarts = "lpUruchomienPuzzle110";// starts of the rating prompt
inline constexpr std::string_view rated = "bylaOcenaPuzzle110";          // present: never ask to rate again
inline constexpr std::string_view privacyHidden = "PrivasyShow";         // present: the privacy panel stays hidden
inline constexpr std::string_view easyTouch = "easyTouchPuzzle110";      // present: a tap picks a piece up
inline constexpr std::string_view boardInProgress = "boardInProgressPuzzle110";   // the unfinished board's placed pieces
inline constexpr std::string_view playLimit = "playLimitPuzzle110";      // pictures per session; absent: no limit
inline constexpr std::string_view switchPlay = "switchPlayPuzzle110";    // present: one-switch play, the focus steps by itself
inline constexpr std::string_view calmMotion = "calmMotionPuzzle110";    // present: calm motion chosen
inline constexpr std::string_view livelyMotion = "livelyMotionPuzzle110";// present: full motion, though the system asks for calm
inline constexpr std::string_view switchStep = "switchStepPuzzle110";    // one-switch step, tenths of a second (10 to 40)
inline constexpr std::string_view photoOnBoard = "photoOnBoardPuzzle110";  // the family photo the game scene shows; absent: a picture

// A board's finished mark, from the name of the board object (the clone of its picture template).
inline std::string finishedBoard(std::string_view boardName) { return "puzzleNew" + std::string(boardName); }
// The finished mark of picture n, the one its board writes.
inline std::string finishedPicture(int n) { return finishedBoard(sj::cloneName(templates::picture(n))); }
// The finished mark of the family's photo `id`: "puzzleNewphoto" + id + "(Clone)", a family of its own.
inline std::string finishedPhoto(int id) { return finishedBoard(sj::cloneName(templates::photo(id))); }
// The won mark of star-puzzle piece n.
inline std::string starPiece(int n) { return "zapisPuzel110" + std::to_string(n); }
} // namespace keys

namespace logs {
// Which motion the screens play with, said at the first scene and whenever it changes.
inline constexpr std::string_view calmMotionOn = "Calm motion on";
inline constexpr std::string_view calmMotionOff = "Calm motion off";
} // namespace logs

namespace textKeys {
inline constexpr std::string_view decimalMark = "number.decimalMark";   // "." or "," between whole and tenths
} // namespace textKeys
