// Developer settings text: parse it as start-up does, then read every item
// back, the game-start options, the pad and key scripts and the rows of
// numbers from it.

#include "hw/input/KeyCode.h"
#include "hw/input/PadScript.h"
#include "hw/os/DevSettings.h"
#include "hw/os/DevStartOptions.h"
#include "platform/input/InputDevice.h"

#include <cstdlib>
#include <cstring>
#include <string>

constexpr int kTypedReads = 12;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    // The returned count bounds the piece search below, so a key or value must come from the part
    // of the text that was taken.
    const std::size_t taken = DevSettings::SetText(text, size);
    DevSettings::Parse();
    const int count = DevSettings::GetItemCount();
    if (count < 0 || count > DevSettings::kMaxItems)
        std::abort();
    // With a repeated key, Find may answer with another item, so only a null answer is an error.
    // An empty value passes the piece search, because memmem finds an empty needle at once.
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
    constexpr int kSteps = 32;
    Hw::cPadScriptStep steps[kSteps];
    const int n = Hw::ParsePadScript(DevSettings::GetString("DEV_PAD"), steps, kSteps);
    // A result of -1 is allowed and simply skips the loop below; the key script follows the same
    // rule.
    if (n < -1 || n > kSteps)
        std::abort();
    for (int i = 0; i < n; ++i) {
        const Hw::cPadScriptStep& s = steps[i];
        // The stick ranges are written as negated comparisons so that a NaN, which fails every
        // comparison, aborts as well.
        if (s.start < 0 || s.frames < 0 || !(s.x >= -1.0f && s.x <= 1.0f) || !(s.y >= -1.0f && s.y <= 1.0f))
            std::abort();
        std::uint32_t bits = 0;
        float x = 0.0f, y = 0.0f;
        Hw::PadScriptStateAt(steps, n, s.start, &bits, &x, &y);
        // Steps may overlap, so the state may hold more bits than this step's own: for step bits
        // 4, a state of 6 passes and 2 aborts. A step of zero frames is never held, so it is not
        // checked.
        if (s.frames > 0 && (bits & s.bits) != s.bits)
            std::abort();
    }
    Hw::cKeyScriptStep keys[kSteps];
    const int k = Hw::ParseKeyScript(DevSettings::GetString("DEV_KEYS"), keys, kSteps);
    if (k < -1 || k > kSteps)
        std::abort();
    for (int i = 0; i < k; ++i) {
        const Hw::cKeyScriptStep& s = keys[i];
        // Code 0 is refused as well, which leaves 1 to kKeyCodeCount - 1.
        if (s.start < 0 || s.frames < 0 || s.code <= 0 || s.code >= Hw::kKeyCodeCount)
            std::abort();
        // The buffer starts out zeroed for each step, and a step with frames must add at least one
        // key at its own start frame.
        std::uint8_t read[Platform::kKeyBufferSize] = {};
        if (s.frames > 0 && Hw::AddKeyScriptToRead(keys, k, s.start, read, Platform::kKeyBufferSize) <= 0)
            std::abort();
    }
    constexpr int kRows = 16;
    int rows[kRows][3];
    int bad = -1;
    // Unlike the script parsers, this one may not return a negative count. Since bad starts at -1,
    // the check also catches a call that never sets it.
    const int r = DevSettings::ParseTriples(DevSettings::GetString("DEV_ACTIONS"), rows, kRows, &bad);
    if (r < 0 || r > kRows || bad < 0)
        std::abort();
    return 0;
}
