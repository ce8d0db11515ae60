/*
 * Checks that every source file includes only headers its folder is allowed to use. scanIncludes
 * collects the files under a root and hands them one by one to scanFile, which strips comments,
 * picks out the include lines and asks checkInclude for a verdict. Headers in angle brackets are
 * sorted into library groups and tested against a mask for the folder; quoted ones are judged by
 * the areas of both paths and, inside engine/, by folder order. An empty string means allowed
 * throughout, and any other string is the reason reported. The only state carried from line to
 * line is whether a block comment is open.
 */
#include "IncludeRule.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The engine's folders, lowest first: each may include itself and the
// folders before it.
constexpr std::array<std::string_view, 9> kEngineOrder = {"util",  "platform", "io",       "task", "input",
                                                          "sound", "graphics", "object", "app"};

// What the game may take from the host: types and constants, no services.
constexpr std::array<std::string_view, 5> kHostPlainTypes = {"host/math/", "host/HResult.h", "host/gpu/GpuTypes.h",
                                                             "host/input/KeyCode.h", "host/os/Message.h"};

// The one game file outside scenes/ that includes scenes/: it owns the HUD.
constexpr std::string_view kWorldContextFile = "world/WorldContext.cpp";

// A new top folder needs an entry here to be scanned and one in areaOf to get rules. With only
// this entry its files would be Area::None, held to standard headers and to the path form of
// quoted includes but to no folder limits.
constexpr std::array<std::string_view, 10> kScannedFolders = {"host",   "engine", "world", "characters", "items",
                                                              "scenes", "app",    "tools", "tests",      "bench"};

// Several folders can share an area: world, characters and items are all Game, tests and bench are
// Free and exempt. None stands for a path whose first part is no known folder.
enum class Area { Host, Engine, Game, Scenes, App, Tools, Free, None };

// Groups of headers in angle brackets.
enum Library : unsigned {
    // One bit for each group, so librariesAllowed can join groups into a mask and checkInclude can
    // test a header with a single &.
    Standard = 1u << 0,   // the C++ standard library
    Posix = 1u << 1,      // POSIX and Linux system calls
    Sdl = 1u << 2,
    Gl = 1u << 3,
    Png = 1u << 4,
    Iconv = 1u << 5,
    Sanitizer = 1u << 6,  // the compiler's sanitizer interface
    Other = 1u << 7,      // test and benchmark frameworks, zlib, anything else
};

// Only the C++ names count. A C spelling such as stdio.h is in neither list, ends up as Other and
// is refused outside tests/ and bench/.
constexpr std::string_view kStandardHeaders[] = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno", "cfenv",
    "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt", "compare", "complex",
    "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio",
    "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "filesystem",
    "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd",
    "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
    "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio", "regex",
    "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span", "sstream", "stack",
    "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream", "system_error", "thread",
    "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray",
    "variant", "vector", "version"};

// With glibc's malloc.h, for the heap tuning of the GL backend.
constexpr std::string_view kPosixHeaders[] = {"unistd.h", "fcntl.h",  "sched.h",   "spawn.h", "dirent.h", "dlfcn.h",
                                              "poll.h",   "signal.h", "pthread.h", "errno.h", "malloc.h"};

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal
    // instead of reading past its end.
    return text.substr(0, prefix.size()) == prefix;
}

template <class List>
bool contains(const List& list, std::string_view value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

Library libraryOf(std::string_view header)
{
    if (contains(kStandardHeaders, header)) {
        return Standard;
    }
    if (contains(kPosixHeaders, header) || startsWith(header, "sys/")) {
        return Posix;
    }
    // No slash in the prefix, so both "SDL.h" and "SDL2/SDL.h" match.
    if (startsWith(header, "SDL")) {
        return Sdl;
    }
    if (startsWith(header, "GL/")) {
        return Gl;
    }
    if (header == "png.h" || header == "pngconf.h") {
        return Png;
    }
    if (header == "iconv.h") {
        return Iconv;
    }
    if (startsWith(header, "sanitizer/")) {
        return Sanitizer;
    }
    return Other;
}

std::string_view topFolder(std::string_view path)
{
    // Without a slash find gives npos and the whole path comes back, so "Log.h" is its own top
    // folder and areaOf turns it into None.
    return path.substr(0, path.find('/'));
}

// The engine folder of a path under engine/ ("io" for engine/io/Log.h);
// empty for a file directly under engine/.
std::string_view engineFolder(std::string_view path)
{
    // The path must already be known to lie under engine/: the prefix is cut off unchecked, and
    // substr throws for a path shorter than it.
    const std::string_view rest = path.substr(std::string_view("engine/").size());
    const size_t slash = rest.find('/');
    return slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash);
}

// Position in the engine's order; -1 for a folder that has none.
int engineRank(std::string_view folder)
{
    const auto* it = std::find(kEngineOrder.begin(), kEngineOrder.end(), folder);
    return it == kEngineOrder.end() ? -1 : static_cast<int>(it - kEngineOrder.begin());
}

// Looks only at the first folder, so it serves for the including file and for the included header
// alike.
Area areaOf(std::string_view path)
{
    const std::string_view top = topFolder(path);
    if (top == "host") {
        return Area::Host;
    }
    if (top == "engine") {
        return Area::Engine;
    }
    if (top == "world" || top == "characters" || top == "items") {
        return Area::Game;
    }
    if (top == "scenes") {
        return Area::Scenes;
    }
    if (top == "app") {
        return Area::App;
    }
    if (top == "tools") {
        return Area::Tools;
    }
    if (top == "tests" || top == "bench") {
        return Area::Free;
    }
    return Area::None;
}

unsigned librariesAllowed(Area area)
{
    switch (area) {
    case Area::Host:
        return Standard | Posix | Sdl | Gl | Png | Iconv | Sanitizer;
    case Area::Engine:
        return Standard | Sanitizer;
    case Area::Tools:
        return Standard | Posix | Png;
    case Area::Free:
        // The only mask with the Other bit, so test frameworks and zlib are confined to this area.
        return ~0u;
    default:
        // Game, Scenes, App and None land here. Even app/ cannot name SDL or GL headers itself,
        // although it may include any host/ header.
        return Standard;
    }
}

bool isHostPlainType(std::string_view header)
{
    // An entry ending in a slash admits everything below that folder, the others only the exact
    // header: "host/math/Vec.h" passes, "host/gpu/Device.h" does not.
    return std::any_of(kHostPlainTypes.begin(), kHostPlainTypes.end(),
                       [&](std::string_view plain) { return plain.back() == '/' ? startsWith(header, plain)
                                                                                 : header == plain; });
}

std::string checkProjectInclude(std::string_view file, Area from, std::string_view header)
{
    if (from == Area::Free) {
        return "";
    }
    const Area to = areaOf(header);
    const std::string fromTop(topFolder(file));
    // A bare name is refused even when the header sits next to the file. Headers under app/ are
    // turned away here for every area but Free, so the cases below need not deal with them.
    if (to == Area::None || to == Area::App || header.find('/') == std::string_view::npos) {
        return "include by the path from the top (\"engine/io/Log.h\")";
    }
    const std::string toTop(topFolder(header));
    const std::string refused = fromTop + "/ may not include " + toTop + "/";
    switch (from) {
    case Area::Host:
        return to == Area::Host ? "" : refused;
    case Area::Engine: {
        if (to == Area::Host) {
            return "";
        }
        if (to != Area::Engine) {
            return refused;
        }
        const std::string_view fromFolder = engineFolder(file);
        const std::string_view toFolder = engineFolder(header);
        const int fromRank = engineRank(fromFolder);
        const int toRank = engineRank(toFolder);
        // Both ranks have to be checked before they are compared: -1 is below every real rank, so
        // an unlisted folder would otherwise pass as the lowest one.
        if (fromRank < 0) {
            return "engine/" + std::string(fromFolder) + " has no place in the engine's folder order";
        }
        if (toRank < 0) {
            return "engine/" + std::string(toFolder) + " has no place in the engine's folder order";
        }
        // With io at 2 and graphics at 6, graphics may include io, but io including graphics is
        // refused. Equal ranks pass, which lets a folder include itself.
        if (toRank > fromRank) {
            return "engine/" + std::string(fromFolder) + " may not include engine/" + std::string(toFolder) +
                   ", which comes after it in the engine's folder order";
        }
        return "";
    }
    // These three share their rules except in two places: app/ gets all of host/, and world/,
    // characters/ and items/ are kept out of scenes/.
    case Area::Game:
    case Area::Scenes:
    case Area::App:
        if (to == Area::Host) {
            return from == Area::App || isHostPlainType(header) ? ""
                                                                : "the game takes only the host's plain types";
        }
        if (to == Area::Engine || to == Area::Game) {
            return "";
        }
        if (to == Area::Scenes) {
            // The exception is matched on the full relative path, so it holds only if `file` is
            // given from the root with forward slashes.
            return from != Area::Game || file == kWorldContextFile ? "" : refused + " (only " + std::string(kWorldContextFile) + " does)";
        }
        // What is left here is a header under tools/, tests/ or bench/.
        return refused;
    case Area::Tools:
        return to == Area::Host || to == Area::Engine || to == Area::Tools ? "" : refused;
    case Area::Free:
    case Area::None:
        return "";
    }
    // Each case above returns, so only a value outside the enum could get this far.
    return "";
}

bool isSource(const std::filesystem::path& path)
{
    // The extension includes its dot and is compared with case, so "Foo.CPP" is not taken as a
    // source.
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c" || ext == ".inl";
}

// Strips comments from one line, carrying an open block comment to the next.
// String and character literals are kept whole, so a "/*" inside one opens
// nothing.
std::string codeOf(const std::string& line, bool& inBlockComment)
{
    std::string code;
    for (size_t i = 0; i < line.size(); ++i) {
        if (inBlockComment) {
            if (line.compare(i, 2, "*/") == 0) {
                inBlockComment = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0) {
            break;
        }
        if (line.compare(i, 2, "/*") == 0) {
            inBlockComment = true;
            ++i;
            continue;
        }
        const char c = line[i];
        code.push_back(c);
        if (c == '"' || c == '\'') {
            // A literal left open ends with the line; unlike a block comment it is not carried
            // over.
            for (++i; i < line.size(); ++i) {
                code.push_back(line[i]);
                // A backslash and the character after it are copied as a pair, so an escaped quote
                // does not end the literal.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    code.push_back(line[++i]);
                } else if (line[i] == c) {
                    break;
                }
            }
        }
    }
    return code;
}

// The header and its bracket kind from a line of code that is an #include;
// false when the line is none. An include of any other shape gives an empty
// header.
bool parseInclude(const std::string& code, std::string& header, bool& angled)
{
    size_t i = code.find_first_not_of(" \t");
    if (i == std::string::npos || code[i] != '#') {
        return false;
    }
    i = code.find_first_not_of(" \t", i + 1);
    // Only the first seven letters are compared, so a longer word such as include_next also gets
    // past this test. It then finds no bracket and comes back with an empty header.
    if (i == std::string::npos || code.compare(i, 7, "include") != 0) {
        return false;
    }
    i = code.find_first_not_of(" \t", i + 7);
    // Cleared before the early return, since an empty header is how the caller learns that the
    // include has an unusual shape. `angled` is set only once a bracket has been found.
    header.clear();
    if (i == std::string::npos || (code[i] != '<' && code[i] != '"')) {
        return true;
    }
    angled = code[i] == '<';
    const size_t end = code.find(angled ? '>' : '"', i + 1);
    if (end != std::string::npos) {
        // In "#include <map>" the bracket is at 9 and its partner at 13, so three characters from
        // 10 are taken: "map". Without a closing bracket the header stays empty.
        header = code.substr(i + 1, end - i - 1);
    }
    return true;
}

void scanFile(const std::filesystem::path& path, const std::string& relative, IncludeScan& scan)
{
    std::ifstream in(path);
    std::string line;
    bool inBlockComment = false;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so the number is the 1-based line in the file.
        ++number;
        std::string header;
        bool angled = false;
        // codeOf has to run on every line, not only on likely includes, because it keeps
        // inBlockComment up to date.
        if (!parseInclude(codeOf(line, inBlockComment), header, angled)) {
            continue;
        }
        const std::string written = header.empty() ? line : (angled ? "<" + header + ">" : "\"" + header + "\"");
        // An include without a readable header, such as one through a macro, is a violation
        // everywhere except in tests/ and bench/. checkInclude is not asked about it, as there is
        // no header to judge.
        const std::string reason =
            header.empty() ? (areaOf(relative) == Area::Free ? "" : "an include names its header in quotes or brackets")
                           : checkInclude(relative, header, angled);
        if (!reason.empty()) {
            scan.violations.push_back({relative, number, written, reason});
        }
    }
}

}  // namespace

std::string checkInclude(std::string_view file, std::string_view header, bool angled)
{
    const Area from = areaOf(file);
    if (!angled) {
        return checkProjectInclude(file, from, header);
    }
    // Angle brackets are judged by library alone: a project header written as <engine/io/Log.h>
    // counts as Other and never reaches the folder rules.
    const Library library = libraryOf(header);
    if ((librariesAllowed(from) & library) != 0) {
        return "";
    }
    return std::string(topFolder(file)) + "/ may not include <" + std::string(header) + ">";
}

IncludeScan scanIncludes(const std::filesystem::path& root)
{
    IncludeScan scan;
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    for (std::string_view folder : kScannedFolders) {
        const std::filesystem::path top = root / folder;
        std::error_code ec;
        // The overload with an error code returns false for a missing folder instead of throwing,
        // so a root with only some of the folders can be scanned.
        if (!std::filesystem::is_directory(top, ec)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top, ec)) {
            if (entry.is_regular_file() && isSource(entry.path())) {
                // generic_string writes forward slashes on every platform, which topFolder and the
                // comparison with kWorldContextFile depend on.
                files.emplace_back(entry.path().lexically_relative(root).generic_string(), entry.path());
            }
        }
    }
    // Directory iteration has no fixed order; sorting by relative path makes the report the same
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& [relative, path] : files) {
        // Files without violations are listed too, so a caller can tell a scan that found nothing
        // wrong from one that read nothing.
        scan.files.push_back(relative);
        scanFile(path, relative, scan);
    }
    return scan;
}

std::string describe(const std::vector<IncludeViolation>& violations)
{
    std::ostringstream out;
    for (const IncludeViolation& v : violations) {
        // One line for each violation, for example: world/Map.cpp:12: #include <SDL.h>: world/ may
        // not include <SDL.h>. No violations give an empty string.
        out << v.file << ":" << v.line << ": #include " << v.include << ": " << v.reason << "\n";
    }
    return out.str();
}
