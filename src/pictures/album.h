// The album: each entry reads its picture number from its own name and shows that picture's preview
// once the picture has been finished; albumPages shows the entries one page at a time.
#pragma once
#include <string>
#include <vector>
#include "platform/registry.h"

class album : public sj::Component {
public:
    void start() override;

private:
    bool readNumber();
    void showPreview();

    std::string myString;
    int newInt = 0;
    int zapisInt = 0;
    std::string newString;
    std::string zapis;
};

class albumPages : public sj::Component {
public:
    std::vector<sj::ObjRef> pages;
    sj::ObjRef btnPrev, btnNext;

    void start() override;
    void nextPage();
    void prevPage();
    static void reflect(sj::ClassBuilder<albumPages>& reg);

private:
    void show(int page);
    int current = 0;
};
