/*
 * Builds the path of a layout file from its kind and number and looks for the file in up to three
 * language folders. MakeLayoutPath writes the root, the folder and the name into the caller's
 * buffer once, then overwrites only the two folder letters for each fallback. The language comes
 * from GetLanguage or from the function set in its place, asked once per path.
 */
#include "ui/layout/IdDataNames.h"

#include "file/FileSystem.h"
#include "file/ObjectId.h"
#include "hw/os/HwOs.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

// Searched from the top until kind -1, so that row must stay last. Kind 1 with number 0x1a gives
// "gauge01a".
const IdDataNameRow IdDataNameTable[] = {
    {kIdKindCore, "%s", "core"},         {kIdKindGauge, "%s%03x", "gauge"},   {kIdKindActButton, "%s%03x", "actbutton"},
    {kIdKindCockpit, "%s%03x", "cockpit"}, {kIdKindEff, "%s%03x", "eff"},     {kIdKindSubScreen, "%s%03x", "subscr"},
    {kIdKindResult, "%s%03x", "result"}, {kIdKindChapter, "%s%03x", "chapter"}, {kIdKindTitle, "%s%03x", "title"},
    {kIdKindTutorial, "%s%03x", "tutorial"}, {kIdKindMessage, "%s%03x", "msg"}, {kIdKindSave, "%s%03x", "save"},
    {kIdKindDebug, "%s%03x", "debug"},   {kIdKindGallery, "%s%03x", "gallery"}, {-1, nullptr, nullptr},
};

namespace {

// Indexed by language. Each entry must have exactly two letters, because MakeLayoutPath swaps them
// in place.
constexpr const char* kFolders[] = {"jp", "us", "us", "gr", "fr", "sp", "it"};
constexpr const char kRoot[] = "id\\";
constexpr const char kExtension[] = ".idd";
// "id\" and the two letters: where the letters go.
constexpr std::size_t kLettersAt = sizeof kRoot - 1;
constexpr std::size_t kShortestBuffer = 8;
constexpr int kJapanese = 0;

int (*gLanguage)() = nullptr;

int Language()
{
    return gLanguage != nullptr ? gLanguage() : GetLanguage();
}

void Note(char (*tried)[64], int& n, const char* path)
{
    if (tried != nullptr && n < 2)
        std::snprintf(tried[n++], 64, "%s", path);
}

} // namespace

const char* LayoutLanguageFolder(int language)
{
    return language >= 0 && language < static_cast<int>(std::size(kFolders)) ? kFolders[language] : "us";
}

void SetLayoutLanguageSource(int (*language)())
{
    gLanguage = language;
}

int MakeLayoutName(char* buffer, std::size_t size, int kind, int number)
{
    if (buffer == nullptr || size == 0)
        return 0;
    if (kind == kIdKindObject)
        return MakeObjectName(buffer, size, number);
    for (const IdDataNameRow* row = IdDataNameTable; row->kind != -1; ++row) {
        if (row->kind != kind)
            continue;
        // Kind 0 ignores the number; %03x prints it as unsigned.
        const int n = std::snprintf(buffer, size, row->format, row->prefix, static_cast<unsigned>(number));
        // snprintf returns the length it wanted, so a result equal to size already means a cut
        // name: "core" needs 5 characters.
        return n >= 0 && static_cast<std::size_t>(n) < size ? 1 : 0;
    }
    return 0;
}

int MakeLayoutPath(char* buffer, std::size_t size, int kind, int number, char (*tried)[64])
{
    if (buffer == nullptr || size < kShortestBuffer)
        return 0;
    const int language = Language();
    std::snprintf(buffer, size, "%s%s\\", kRoot, LayoutLanguageFolder(language));
    const std::size_t used = std::strlen(buffer);
    if (!MakeLayoutName(buffer + used, size - used, kind, number))
        return 0;
    const std::size_t named = std::strlen(buffer);
    if (size - named <= sizeof kExtension - 1)
        return 0;
    std::memcpy(buffer + named, kExtension, sizeof kExtension);
    int n = 0;
    if (Hw::FileExists(buffer))
        return 1;
    Note(tried, n, buffer);
    if (language == kJapanese)
        return 0;
    for (const char* letters : {"us", "jp"}) {
        // Skips the folder already tried: languages 1 and 2 start in "us" and go straight to "jp",
        // while 3 goes from "gr" to "us" to "jp".
        if (std::memcmp(buffer + kLettersAt, letters, 2) == 0)
            continue;
        std::memcpy(buffer + kLettersAt, letters, 2);
        if (Hw::FileExists(buffer))
            return 1;
        Note(tried, n, buffer);
    }
    return 0;
}

int LayoutFileExists(int kind, int number)
{
    char path[64];
    return MakeLayoutPath(path, sizeof path, kind, number);
}
