// An album entry: shows its picture's preview once that picture has been finished; otherwise it keeps the
// look the scene gives it (its picture's silhouette). Its picture number is set in the scene.
#pragma once
#include "platform/registry.h"

class AlbumEntry : public sj::Component {
public:
    void start() override;
    static void reflect(sj::ClassBuilder<AlbumEntry>& reg);

    int picture = -1;   // 0 to 109

private:
    void showPreview();
};
