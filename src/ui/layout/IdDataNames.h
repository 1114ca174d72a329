#pragma once
// Layout files by kind and number: the kinds, their names and the path in
// the folder of the game language, with the fallback to "us" and then
// "jp".

#include <cstddef>

enum IdDataKind : int {
    kIdKindCore = 0, // "core": the number is not used
    kIdKindGauge = 1,
    kIdKindActButton = 2,
    kIdKindCockpit = 3,
    kIdKindEff = 4,    // effect bank textures, never read from a file
    kIdKindObject = 5, // named by the object id
    kIdKindSubScreen = 6,
    kIdKindResult = 7,
    kIdKindChapter = 8,
    kIdKindTitle = 9,
    kIdKindTutorial = 10,
    kIdKindMessage = 11,
    kIdKindSave = 12,
    kIdKindDebug = 13,
    kIdKindGallery = 14,
    kIdKindNone = 15, // an empty entry
};

struct IdDataNameRow {
    int kind;
    const char* format; // "%s", or "%s%03x" with the number
    const char* prefix;
};

// The 14 named kinds (all but kind 5), ended by kind -1.
extern const IdDataNameRow IdDataNameTable[];

// The layout's name without folder or extension: kind 5 through the object
// id's name, the others through IdDataNameTable. 0 for a kind missing from
// the table or a name that does not fit.
int MakeLayoutName(char* buffer, std::size_t size, int kind, int number);
// "id\" + language folder + "\" + name + ".idd" for the first folder that
// holds the file: the game language's, then "us" (not for English or
// Japanese), then "jp" (not for Japanese). 0 when none does or the buffer
// (at least 8 characters) is too small. `tried`, when given, receives the
// paths looked at in vain (up to two), for the log.
int MakeLayoutPath(char* buffer, std::size_t size, int kind, int number, char (*tried)[64] = nullptr);
int LayoutFileExists(int kind, int number);

// The two letters of a game language: 0 "jp", 1 and 2 "us", 3 "gr",
// 4 "fr", 5 "sp", 6 "it"; "us" for any other.
const char* LayoutLanguageFolder(int language);
// The game language the paths use (GetLanguage unless a test gives its
// own; null gives it back).
void SetLayoutLanguageSource(int (*language)());
