// The C runtime's locale. Only the character type category follows the user
// (for narrow file names and wide conversions); numbers stay in the "C"
// locale so the data tables read "1.5" on every machine.
#pragma once

namespace host {

// setlocale(LC_CTYPE, "") the first time, on the main thread; later calls do
// nothing. False when the user's locale is not available (then "C" stays).
bool setUserCharacterLocale();

} // namespace host
