#pragma once
// The message records of the modal message boxes: a kind word and, per
// language, a caption and a wide-character format text; and the formatting
// of the current language's text that a request queues.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

struct MessageBoxRecord {
    struct Entry {
        const wchar_t* caption;
        const wchar_t* format;
    };
    static constexpr int kEntryCount = 6;

    std::int32_t kind; // 1: OK only, else OK and Cancel
    Entry entries[kEntryCount];
};

constexpr std::size_t kMessageBoxTextMax = 512;

// The entry of a game language code: 0 -> 0, 3 -> 4, 4 -> 2, 5 -> 5, 6 -> 3,
// any other -> 1.
int MessageBoxEntryIndex(int language);

struct MessageBoxText {
    const wchar_t* caption = nullptr;
    wchar_t text[kMessageBoxTextMax] = {};
    bool okOnly = false;
};

// Formats the language's entry of the record with the arguments (at most
// kMessageBoxTextMax - 1 characters, cut when longer). False for a record or
// entry without a format text.
bool MessageBoxFormat(MessageBoxText& out, const MessageBoxRecord* record, int language, ...);
bool MessageBoxFormatV(MessageBoxText& out, const MessageBoxRecord* record, int language, va_list args);

// UTF-8 of a wide text (wide characters are UTF-32 code points here);
// invalid code points become U+FFFD.
std::string MessageBoxToUtf8(const wchar_t* text);

// The facade of the message-box queue: the record's text in the current
// language, formatted with the arguments, queued as one box. 0 when the
// record has no text or every slot is busy. One player: the pad number
// chooses nothing.
std::uint32_t MessageBoxRequest(int pad, const MessageBoxRecord* record, ...);
// 0 queued or showing, 1 withdrawn, 2 answered; 3 for an unknown id.
int MessageBoxGetState(std::uint32_t id);
// 0 after OK, -1 otherwise and until answered; 3 for an unknown id.
int MessageBoxGetResult(std::uint32_t id);
// 1 when the box was done and its slot is freed, 2 while still queued or
// showing, 3 for an unknown id.
int MessageBoxRelease(std::uint32_t id);
