// Developer settings text: parse it as start-up does, then read every item
// back and the game-start options from it.

#include "hw/os/DevSettings.h"
#include "hw/os/DevStartOptions.h"

#include <cstdlib>
#include <cstring>
#include <string>

constexpr int kTypedReads = 12;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const std::size_t taken = DevSettings::SetText(text, size);
    DevSettings::Parse();
    const int count = DevSettings::GetItemCount();
    if (count < 0 || count > DevSettings::kMaxItems)
        std::abort();
    for (int i = 0; i < count; ++i) {
        const DevSettings::cItem* item = DevSettings::GetItem(i);
        if (item == nullptr || DevSettings::Find(item->key) == nullptr)
            std::abort();
        // Keys and values are pieces of the text, cut in place.
        for (const char* piece : {item->key, item->value})
            if (memmem(text, taken, piece, std::strlen(piece)) == nullptr)
                std::abort();
        // Every look-up walks the items, so the typed reads stay on a few.
        if (i >= kTypedReads)
            continue;
        const std::string key = item->key;
        DevSettings::GetInt(key.c_str(), 0);
        DevSettings::GetUInt(key.c_str(), 0);
        DevSettings::GetHex(key.c_str(), 0);
        DevSettings::GetFloat(key.c_str(), 0.0f);
        DevSettings::GetVector(key.c_str(), DevSettings::cVector{});
        DevSettings::GetBool(key.c_str(), 0);
        if (DevSettings::GetString(key.c_str()) == nullptr)
            std::abort();
    }
    DevSettings::ReadStartOptions();
    return 0;
}
