// An album entry: reads its picture number from its own name and shows that picture's preview once the
// picture has been finished; otherwise it keeps the locked look the scene gives it.
#pragma once
#include <optional>
#include "platform/registry.h"

class AlbumEntry : public sj::Component {
public:
    void start() override;

private:
    std::optional<int> pictureFromName() const;
    void showPreview(int picture);
};
