// The family's photos in the options: the button asks the grown-ups' gate, and only past it the panel opens,
// where a file dropped on the window is added and a tap on a photo removes it; a child reaches neither.
#pragma once
#include <string>
#include <vector>
#include "platform/photos.h"
#include "platform/registry.h"

class PhotoSetting : public sj::Component {
public:
    void start() override;
    void update() override;
    void askToOpen();            // the button: the gate first
    void remove(int slot);       // a photo of the panel's page
    void pickFile();             // the platform's file picker, where there is one
    void nextPage();
    void previousPage();
    void close();
    static void reflect(sj::ClassBuilder<PhotoSetting>& reg);

    sj::ObjRef panel;                 // up only after the gate
    std::vector<sj::ObjRef> slots;    // one page of photos, oldest first
    sj::ObjRef note;                  // what the last drop or removal did
    sj::ObjRef previousButton, nextButton;
    sj::ObjRef pickButton;            // shown where the platform has a file picker (the browser)
    std::string howToText, removedText;
    std::string addedText, notAPhotoText, albumFullText, notKeptText;   // what came of a drop, by its outcome

private:
    void open();
    void showPage(int page);
    void say(const std::string& text);
    const std::string& outcomeText(sj::PhotoOutcome outcome) const;
    int page_ = 0;
};
