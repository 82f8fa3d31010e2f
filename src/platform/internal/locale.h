// The player's languages, most preferred first, as two-letter lower-case codes ("de", "pt"): what the
// system reports through SDL, else the LANG variable; an empty list when neither names a language.
#pragma once
#include "platform/internal/engine_only.h"
#include <string>
#include <vector>

namespace sj {

std::vector<std::string> preferredLanguages();

// The language part of a locale name ("pt_BR.UTF-8", "de-AT", "fr"), lower case; empty for "C", "POSIX"
// or anything that does not start with two or three letters.
std::string languageOf(const std::string& locale);

} // namespace sj
