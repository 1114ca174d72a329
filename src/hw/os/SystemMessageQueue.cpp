/*
 * Turns a poster's table into message box requests: the game language selects a row, the text is
 * built at once, and Hw::MessageBoxQueue receives it with the table and the Labels function. Since
 * Labels reads the table later, the table and its strings must stay valid until the box has been
 * shown.
 */
#include "hw/os/SystemMessageQueue.h"

#include "hw/os/HwOs.h"
#include "hw/os/MessageBoxQueue.h"

#include <cstdio>
#include <string>

namespace SystemMessageQueue {

namespace {

enum eLanguage : int { kJapanese = 0, kFrench = 4, kItalian = 6, kGerman = 3, kSpanish = 5 };

int (*gLanguage)() = GetLanguage;

const SystemMessageRow& Row(const SystemMessageTable* table) { return table->rows[LanguageRow(gLanguage())]; }

Hw::MessageBoxQueue::cLabels Labels(const void* context)
{
    const SystemMessageRow& row = Row(static_cast<const SystemMessageTable*>(context));
    return {row.caption ? row.caption : "", {row.button ? row.button : "", row.button2 ? row.button2 : ""}};
}

std::uint32_t Request(const SystemMessageTable* table, const char* text)
{
    // The table itself travels as the context that Labels casts back.
    return Hw::MessageBoxQueue::Request(Labels, table, text, table->kind == 1);
}

} // namespace

// Language codes are not row numbers: German is code 3 but row 4. Codes without a case, such as 1
// or 2, use row 1.
int LanguageRow(int language)
{
    switch (language) {
    case kJapanese: return 0;
    case kFrench: return 2;
    case kItalian: return 3;
    case kGerman: return 4;
    case kSpanish: return 5;
    default: return 1;
    }
}

void SetLanguageSource(int (*language)()) { gLanguage = language ? language : GetLanguage; }

void Startup()
{
    Hw::MessageBoxQueue::Init();
    // Ids start at 1 because the post functions return 0 for failure.
    Hw::MessageBoxQueue::SetNextId(1);
}

void Shutdown() {}

std::uint32_t Post(void*, const SystemMessageTable* table, va_list args)
{
    if (!table)
        return 0;
    // Zero-filled, so a row without a format posts an empty text; longer results are cut to 511
    // characters.
    char text[kSystemMessageText] = {};
    if (const char* format = Row(table).format)
        std::vsnprintf(text, sizeof text, format, args);
    return Request(table, text);
}

std::uint32_t PostFormatted(void* callback, const SystemMessageTable* table, ...)
{
    va_list args;
    va_start(args, table);
    const std::uint32_t id = Post(callback, table, args);
    va_end(args);
    return id;
}

std::uint32_t PostWithTableArgs(void* callback, const SystemMessageTable* table)
{
    if (!table)
        return 0;
    // All four are passed whatever the format uses; printf-style formatting ignores surplus
    // arguments.
    return PostFormatted(callback, table, table->args[0], table->args[1], table->args[2], table->args[3]);
}

std::uint32_t PostPlain(void*, const SystemMessageTable* table)
{
    if (!table)
        return 0;
    char text[kSystemMessageText] = {};
    if (const char* body = Row(table).format)
        std::snprintf(text, sizeof text, "%s", body);
    return Request(table, text);
}

void Step() { Hw::MessageBoxQueue::Step(); }

int GetState(std::uint32_t id) { return Hw::MessageBoxQueue::GetState(id); }

int GetResult(std::uint32_t id) { return Hw::MessageBoxQueue::GetResult(id); }

int Release(std::uint32_t id) { return Hw::MessageBoxQueue::Release(id); }

} // namespace SystemMessageQueue
