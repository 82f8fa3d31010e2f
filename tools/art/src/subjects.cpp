// The 110 picture subjects in browsing order, grouped by theme, each with the setting it is drawn in.
// The order matters: the browser's preview scale table singles out some picture numbers.
#include "subjects.h"

#include <algorithm>
#include <array>

namespace art {

// Holds the picture table and works out the preview scale for a picture number. A picture's number
// is nothing but its position in the table, and the preview functions below test for literal
// numbers without looking at the names. Inserting, removing or reordering an entry therefore
// shifts which subjects those numbers mean, and the number lists must change with it. The table is
// built on the first call and lives until the program ends, so callers may keep the returned
// reference.
const std::vector<Subject>& subjects() {
    using S = Setting;
    // The length has to stay equal to kPictureCount, which is a separate constant in the header
    // and isn't derived from this list. The ranges in the group comments are positions too and
    // move with any insertion.
    static const std::vector<Subject> list = {
        // farm animals 0-11
        {"cow", S::Farm}, {"pig", S::Farm}, {"horse", S::Farm}, {"ewe", S::Farm},
        {"goat", S::Meadow}, {"chicken", S::Farm}, {"rooster", S::Farm}, {"duck", S::Pond},
        {"hatching-chick", S::Garden}, {"rabbit", S::Meadow}, {"donkey", S::Farm}, {"turkey", S::Farm},
        // pets and garden 12-20
        {"cat", S::Garden}, {"dog", S::Garden}, {"hamster", S::Playroom}, {"mouse", S::Garden},
        {"hedgehog", S::Forest}, {"turtle", S::Pond}, {"snail", S::Garden}, {"frog", S::Pond},
        {"parrot", S::Jungle},
        // safari and jungle 21-34
        {"lion", S::Savanna}, {"tiger", S::Jungle}, {"elephant", S::Savanna}, {"giraffe", S::Savanna},
        {"zebra", S::Savanna}, {"monkey", S::Jungle}, {"gorilla", S::Jungle}, {"hippopotamus", S::Pond},
        {"rhinoceros", S::Savanna}, {"camel", S::Savanna}, {"kangaroo", S::Savanna}, {"koala", S::Forest},
        {"panda", S::Jungle}, {"sloth", S::Jungle},
        // forest and polar 35-42
        {"fox", S::Forest}, {"bear", S::Forest}, {"raccoon", S::Forest}, {"deer", S::Forest},
        {"owl", S::Forest}, {"beaver", S::Pond}, {"polar-bear", S::Polar}, {"penguin", S::Polar},
        // birds and bugs 43-49
        {"flamingo", S::Pond}, {"peacock", S::Garden}, {"swan", S::Pond}, {"butterfly", S::Meadow},
        {"lady-beetle", S::Meadow}, {"honeybee", S::Meadow}, {"bug", S::Garden},
        // sea life 50-57
        {"dolphin", S::Ocean}, {"spouting-whale", S::Ocean}, {"tropical-fish", S::Underwater},
        {"blowfish", S::Underwater}, {"octopus", S::Underwater}, {"crab", S::Underwater},
        {"seal", S::Polar}, {"jellyfish", S::Underwater},
        // dinosaurs and fantasy 58-60
        {"sauropod", S::Prehistoric}, {"t-rex", S::Prehistoric}, {"unicorn", S::Fairy},
        // vehicles 61-76
        {"automobile", S::Road}, {"racing-car", S::Road}, {"police-car", S::Road}, {"fire-engine", S::Road},
        {"ambulance", S::Road}, {"bus", S::Road}, {"taxi", S::Road}, {"delivery-truck", S::Road},
        {"tractor", S::Field}, {"locomotive", S::Rail}, {"airplane", S::Sky}, {"helicopter", S::Sky},
        {"rocket", S::Space}, {"sailboat", S::Ocean}, {"ship", S::Ocean}, {"bicycle", S::Road},
        // fruit 77-86
        {"red-apple", S::Table}, {"banana", S::Table}, {"strawberry", S::Table}, {"grapes", S::Table},
        {"cherries", S::Table}, {"watermelon", S::Table}, {"pineapple", S::Table}, {"pear", S::Table},
        {"lemon", S::Table}, {"tangerine", S::Table},
        // vegetables 87-90
        {"carrot", S::Table}, {"broccoli", S::Table}, {"ear-of-corn", S::Table}, {"tomato", S::Table},
        // treats 91-96
        {"birthday-cake", S::Table}, {"soft-ice-cream", S::Table}, {"lollipop", S::Table},
        {"cupcake", S::Table}, {"doughnut", S::Table}, {"cookie", S::Table},
        // nature and sky 97-103
        {"sun-with-face", S::Sky}, {"rainbow", S::Sky}, {"snowman", S::Polar}, {"sunflower", S::Garden},
        {"tulip", S::Meadow}, {"deciduous-tree", S::Meadow}, {"mushroom", S::Forest},
        // toys and play 104-109
        {"teddy-bear", S::Playroom}, {"balloon", S::Sky}, {"kite", S::Sky}, {"soccer-ball", S::Meadow},
        {"wrapped-gift", S::Playroom}, {"drum", S::Playroom},
    };
    return list;
}

// By table position these are cow, lion, tiger, elephant, rhinoceros, camel, deer, red-apple and
// rainbow. The search is linear, so the order of the numbers doesn't matter, and a number outside
// the table simply yields false.
bool previewIsSmallScale(int picture) {
    static constexpr std::array small = {0, 21, 22, 23, 29, 30, 38, 77, 98};
    return std::find(small.begin(), small.end(), picture) != small.end();
}

// Position 58 is the sauropod and 69 the tractor.
bool previewIsMirrored(int picture) { return picture == 58 || picture == 69; }

// Size and mirroring are decided separately, so a number could be in both sets and get -0.37,
// though none is at present. Picture 21 gives 0.37, 0.37 and picture 58 gives -0.44, 0.44.
PreviewScale previewScale(int picture) {
    const double s = previewIsSmallScale(picture) ? kSmallPreviewScale : kPreviewScale;
    // Only x changes sign, which flips the preview left to right and keeps it upright.
    return {previewIsMirrored(picture) ? -s : s, s};
}

}  // namespace art
