// The player's languages, most preferred first, as two-letter codes ("de", "pt"): from the system's
// preferred locales (SDL reads the desktop's LANGUAGE, LC_ALL, LC_MESSAGES and LANG; a browser's languages).
#pragma once
#include <string>
#include <vector>

namespace sj {

std::vector<std::string> preferredLanguages();

} // namespace sj
