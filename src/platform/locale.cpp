// Preferred languages through SDL, reduced to lower-case language codes without region or duplicates.
#include "platform/locale.h"
#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace sj {

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (SDL_Locale* l = locales; l && l->language; ++l) {
        std::string code(l->language);
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    }
    SDL_free(locales);
    return out;
}

} // namespace sj
