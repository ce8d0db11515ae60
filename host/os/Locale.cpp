/*
 * Sets the character locale once and remembers whether that worked.
 */
#include "host/os/Locale.h"

#include <clocale>

namespace host {

bool setUserCharacterLocale()
{
    static const bool set = std::setlocale(LC_CTYPE, "") != nullptr;
    return set;
}

} // namespace host
