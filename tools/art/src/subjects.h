// The 110 picture subjects in browsing order, grouped by theme, each with the setting it is drawn in.
// Picture N of the game is subjects()[N].
#pragma once
#include <string>
#include <vector>

namespace art {

enum class Setting {
    Farm, Garden, Pond, Savanna, Jungle, Forest, Polar, Meadow, Underwater, Ocean,
    Prehistoric, Fairy, Road, Rail, Field, Sky, Space, Table, Playroom
};

struct Subject {
    std::string icon;  // icon name in the emoji set
    Setting setting;
};

const std::vector<Subject>& subjects();
constexpr int kPictureCount = 110;

// Pictures whose preview the browser shows at 0.37 instead of 0.44, and the two it shows mirrored.
constexpr double kPreviewScale = 0.44, kSmallPreviewScale = 0.37;
bool previewIsSmallScale(int picture);
bool previewIsMirrored(int picture);

// The scale the browser shows a picture's preview at, x below 0 for a mirrored one; the board template
// carries it to the game.
struct PreviewScale { double x, y; };
PreviewScale previewScale(int picture);

}  // namespace art
