// Preferred languages from SDL's list of preferred locales (it reads the desktop's settings, LANG and
// LANGUAGE on Linux, the browser's languages on the web), falling back to LANG when SDL names none.
#include "platform/internal/locale.h"
#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace sj {

std::string languageOf(const std::string& locale) {
    size_t letters = 0;
    while (letters < locale.size() && std::isalpha(static_cast<unsigned char>(locale[letters]))) ++letters;
    bool ends = letters == locale.size() || locale[letters] == '_' || locale[letters] == '-' || locale[letters] == '.' ||
                locale[letters] == '@';
    if (letters < 2 || letters > 3 || !ends) return {};
    std::string code = locale.substr(0, letters);
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return code == "c" ? std::string() : code;
}

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> out;
    auto add = [&out](const std::string& code) {
        if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    };
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l) add(languageOf(l->language));
        SDL_free(locales);
    }
    if (out.empty())
        if (const char* lang = std::getenv("LANG")) add(languageOf(lang));
    return out;
}

} // namespace sj
