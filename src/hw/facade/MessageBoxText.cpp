/*
 * Turns a message record into a queued message box in the current language. A request runs in one
 * pass: it chooses the language's entry, formats it into a local buffer, converts caption and text
 * to UTF-8 and hands both to the queue. The id that comes back is the key for polling the state,
 * reading the result and releasing the slot.
 */
#include "hw/facade/MessageBoxText.h"

#include <cwchar>

#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "hw/os/MessageBoxQueue.h"

int MessageBoxEntryIndex(int language)
{
    switch (language) {
    case 0:
        return 0;
    case 3:
        return 4;
    case 4:
        return 2;
    case 5:
        return 5;
    case 6:
        return 3;
    default:
        // Codes 1 and 2 and any unknown or negative code share entry 1, so the index stays within
        // the record's six entries.
        return 1;
    }
}

bool MessageBoxFormatV(MessageBoxText& out, const MessageBoxRecord* record, int language, va_list args)
{
    // Cleared before the checks, so a false return leaves a null caption and an empty text rather
    // than the previous message.
    out = MessageBoxText{};
    const MessageBoxRecord::Entry* entry = record ? &record->entries[MessageBoxEntryIndex(language)] : nullptr;
    if (!entry || !entry->format) {
        HwDebugPrint("[HW::MessageBox] message without text");
        return false;
    }
    // This is the record's own pointer, not a copy, so the record must outlive the result.
    out.caption = entry->caption ? entry->caption : L"";
    out.okOnly = record->kind == 1;
    // A text that does not fit is cut; vswprintf leaves the buffer undefined
    // then, so it is terminated here.
    if (std::vswprintf(out.text, kMessageBoxTextMax, entry->format, args) < 0)
        out.text[kMessageBoxTextMax - 1] = L'\0';
    return true;
}

bool MessageBoxFormat(MessageBoxText& out, const MessageBoxRecord* record, int language, ...)
{
    va_list args;
    va_start(args, language);
    const bool ok = MessageBoxFormatV(out, record, language, args);
    va_end(args);
    return ok;
}

std::string MessageBoxToUtf8(const wchar_t* text)
{
    constexpr char32_t kReplacement = 0xFFFD;
    std::string out;
    // A null text gives an empty string, just as an empty one does.
    for (const wchar_t* at = text; at && *at; ++at) {
        char32_t c = static_cast<char32_t>(*at);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+3042 takes this branch: 0xE0 | 3, 0x80 | 1 and 0x80 | 2 give the bytes E3 81 82.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::uint32_t MessageBoxRequest(int pad, const MessageBoxRecord* record, ...)
{
    (void)pad;
    MessageBoxText text;
    va_list args;
    va_start(args, record);
    const bool formatted = MessageBoxFormatV(text, record, GetLanguage(), args);
    // Ended before the test, so the failing path closes the list too.
    va_end(args);
    if (!formatted)
        return 0;
    return Hw::MessageBoxQueue::Request(MessageBoxToUtf8(text.caption), MessageBoxToUtf8(text.text), text.okOnly);
}

int MessageBoxGetState(std::uint32_t id) { return Hw::MessageBoxQueue::GetState(id); }

int MessageBoxGetResult(std::uint32_t id) { return Hw::MessageBoxQueue::GetResult(id); }

int MessageBoxRelease(std::uint32_t id) { return Hw::MessageBoxQueue::Release(id); }
