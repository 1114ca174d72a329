/*
 * Picks the language for a message kind, writes the path and tests the folders in turn until one
 * holds the file. The settings are one shared copy whose hooks are asked at each call, so a
 * language change shows in the next path built.
 */
#include "ui/mess/MessPath.h"

#include "file/FileSystem.h"
#include "hw/os/HwOs.h"
#include "ui/mess/MessKindTable.h"

#include <cstdio>
#include <cstring>

namespace {

cMessSettings gMessSettings;

int MesPathExists(const char* path)
{
    return gMessSettings.fileExists != nullptr ? gMessSettings.fileExists(path) : Hw::FileExists(path);
}

// The folder code sits after "mess\".
constexpr std::size_t kLanguageAt = 5;

// Overwrites the two letters in place, which works because every folder code has exactly two; the
// rest of the path stays as it is.
void SetMesLanguage(char* buffer, const char* code)
{
    buffer[kLanguageAt] = code[0];
    buffer[kLanguageAt + 1] = code[1];
}

} // namespace

void SetMessSettings(const cMessSettings& settings)
{
    gMessSettings = settings;
}

const cMessSettings& GetMessSettings()
{
    return gMessSettings;
}

int MessGameLanguage()
{
    return gMessSettings.gameLanguage != nullptr ? gMessSettings.gameLanguage() : GetLanguage();
}

int MessSubtitleLanguage()
{
    return gMessSettings.subtitleLanguage != nullptr ? gMessSettings.subtitleLanguage() : -1;
}

int MessVoiceLanguage()
{
    return gMessSettings.voiceLanguage != nullptr ? gMessSettings.voiceLanguage() : 0;
}

int MessSubtitlesOn()
{
    return gMessSettings.subtitlesOn != nullptr ? gMessSettings.subtitlesOn() : 1;
}

int GetTextLanguage()
{
    const int subtitle = MessSubtitleLanguage();
    return subtitle != -1 ? subtitle : MessGameLanguage();
}

int MesPathLanguage(int kind)
{
    // Only the two event kinds follow the subtitle language; other kinds keep to the game language
    // even when subtitles differ.
    if (kind == kMessEvent || kind == kMessRoomEvent) {
        const int subtitle = MessSubtitleLanguage();
        if (subtitle != -1)
            return subtitle;
    }
    return MessGameLanguage();
}

// Reads the current folder from the path itself, so repeated calls walk on and end at "jp". The
// path is changed before each test, so after a 0 it can already name the "jp" folder.
int NextMesFallback(char* path)
{
    if (path == nullptr || std::strncmp(path, "mess\\", kLanguageAt) != 0 || path[kLanguageAt] == '\0' ||
        path[kLanguageAt + 1] == '\0')
        return 0;
    const bool english = path[kLanguageAt] == 'u' && path[kLanguageAt + 1] == 's';
    const bool japanese = path[kLanguageAt] == 'j' && path[kLanguageAt + 1] == 'p';
    if (japanese)
        return 0;
    if (!english) {
        SetMesLanguage(path, "us");
        if (MesPathExists(path))
            return 1;
    }
    SetMesLanguage(path, "jp");
    return MesPathExists(path) ? 1 : 0;
}

int BuildMesPath(char* buffer, std::size_t size, int kind, int number)
{
    if (buffer == nullptr || size < 8)
        return 0;
    buffer[0] = '\0';
    const int language = MesPathLanguage(kind);
    const int head = std::snprintf(buffer, size, "mess\\%s\\", MessLanguageCode(language));
    if (head <= 0 || static_cast<std::size_t>(head) >= size)
        return 0;
    if (FormatMesName(buffer + head, size - head, kind, number) == 0) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t used = std::strlen(buffer);
    // This case has no fallback: event 0x1a gives "mess\jp\ev1a_jp.mes" or nothing.
    if (kind == kMessEvent && MessVoiceLanguage() == 0 && language == 0) {
        if (size - used < 8)
            return 0;
        // Eight bytes are the seven characters and the terminator, as the five of ".mes" are
        // below.
        std::memcpy(buffer + used, "_jp.mes", 8);
        return MesPathExists(buffer) ? 1 : 0;
    }
    if (size - used < 5)
        return 0;
    std::memcpy(buffer + used, ".mes", 5);
    if (MesPathExists(buffer))
        return 1;
    // Language 0 has just tried the "jp" folder, so there is nothing left to fall back to.
    if (language == 0)
        return 0;
    // Languages 1 and 2 already use "us" and skip to "jp". Language 3 with room 0x100 tries
    // "mess\gr\r100.mes", then the same name under "us" and "jp". On failure the buffer keeps the
    // last path tried.
    if (language != 1 && language != 2) {
        SetMesLanguage(buffer, "us");
        if (MesPathExists(buffer))
            return 1;
    }
    SetMesLanguage(buffer, "jp");
    return MesPathExists(buffer) ? 1 : 0;
}

int MessFileExists(int kind, int number)
{
    char path[kMesPathSize];
    return BuildMesPath(path, sizeof path, kind, number);
}
