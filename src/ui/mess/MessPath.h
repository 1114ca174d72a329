#pragma once
// The path of a message file: "mess\<language>\<name>.mes" for the game
// language (the subtitle language for event texts), falling back to the
// "us" and "jp" folders; Japanese event texts with Japanese voices take the
// "_jp" name alone.

#include <cstddef>

// The settings the paths and the subtitle player read; each hook may stay
// null (game language: the platform's; subtitle language -1; voices 0;
// subtitles on).
struct cMessSettings {
    int (*gameLanguage)() = nullptr;
    int (*subtitleLanguage)() = nullptr; // -1: follow the game language
    int (*voiceLanguage)() = nullptr;    // 0: Japanese voices
    int (*subtitlesOn)() = nullptr;
    int (*fileExists)(const char* path) = nullptr; // default: the file system's test
};
void SetMessSettings(const cMessSettings& settings);
const cMessSettings& GetMessSettings();

int MessGameLanguage();
int MessSubtitleLanguage();
int MessVoiceLanguage();
int MessSubtitlesOn();
// The subtitle language when it is not -1, else the game language.
int GetTextLanguage();

constexpr std::size_t kMesPathSize = 64;

// 1 when the path of an existing file was written.
int BuildMesPath(char* buffer, std::size_t size, int kind, int number);
int MessFileExists(int kind, int number);
// The language folder a kind's path asks for first (the text language for
// event texts, else the game language).
int MesPathLanguage(int kind);
// Moves a built path to the next folder of its fallback ("us", then "jp")
// that holds the file: 1 when moved, 0 when no folder is left.
int NextMesFallback(char* path);
