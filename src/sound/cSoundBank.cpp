/*
 * Ties a cue table, the cue sheet made from its pack and the sounds playing from them to one
 * lifetime. Create opens the table, then the sheet, then derives name and flags; its failures and
 * the destructor both go through Destroy, which takes down sounds, sheet and table in that order.
 */
#include "sound/cSoundBank.h"

#include "sound/SoundCueSheet.h"
#include "sound/cSoundObj.h"

#include <cstring>
#include <functional>

namespace {

constexpr std::uint32_t kCoreUnpausedCues[] = {0, 1, 9, 13, 14, 238};
constexpr std::uint32_t kCoreRefusedCues[] = {87, 90, 185, 186, 187, 188, 190};

bool HasPrefix(const char* s, const char* prefix)
{
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

} // namespace

cSoundBank::~cSoundBank()
{
    Destroy();
}

bool cSoundBank::Create(void* block, std::uint32_t size, std::int32_t kind, const char* name, CriFsBinderHn binder)
{
    // A bank that still holds a cue sheet fails here too and loses that sheet and its sounds, so
    // Destroy must come before a second Create.
    if (!table_.Open(block, size, kind) || table_.Pack() == nullptr || cueSheet_ != nullptr) {
        Destroy();
        return false;
    }
    if (name == nullptr)
        name = table_.OwnerName();
    cueSheet_ = SoundCueSheet::Create(table_.Pack(), table_.PackSize(), name, binder);
    if (cueSheet_ == nullptr) {
        Destroy();
        return false;
    }
    flags_ = kRecordPlays;
    std::memset(name_, 0, sizeof name_);
    // At most 15 bytes go into the zeroed array, so name_ stays terminated.
    std::memcpy(name_, name, strnlen(name, kNameSize - 1));
    // Cut to "pl0000" before the player voice test below, which compares whole names.
    if (std::strcmp(name_, "pl0000_JP") == 0)
        name_[std::strcspn(name_, "_JP")] = '\0';
    for (const char* voice : {"pl0000", "pl0020", "pl0023"})
        if (std::strcmp(name_, voice) == 0)
            flags_ |= kPlayerVoice;
    const bool core = std::strcmp(name_, "core") == 0;
    if (!core && !HasPrefix(name_, "pl") && !HasPrefix(name_, "em") && !HasPrefix(name_, "wp") &&
        !HasPrefix(name_, "et"))
        flags_ |= kSecondary;
    if (core) {
        for (std::uint32_t cue : kCoreUnpausedCues)
            table_.OrFlags(cue, SdxFlags::kNoScenePause);
        for (std::uint32_t cue : kCoreRefusedCues)
            table_.OrFlags(cue, SdxFlags::kRefusedInEvents);
    }
    return true;
}

void cSoundBank::Destroy()
{
    // Each sound stops at once as it releases its player.
    while (cSoundObj* sound = firstSound_) {
        // The link is read before the delete frees the sound that holds it.
        firstSound_ = sound->Next();
        delete sound;
    }
    lastSound_ = nullptr;
    SoundCueSheet::Destroy(cueSheet_);
    cueSheet_ = nullptr;
    table_.Clear();
}

bool cSoundBank::Matches(const char* name) const
{
    if (name == nullptr)
        return false;
    const std::size_t n = std::strlen(name);
    if (std::strncmp(name_, name, n) != 0)
        return false;
    const char* rest = name_ + n;
    // "pl0020" matches a bank named pl0020_jp, but "pl00" does not, since "20_jp" is left over.
    return *rest == '\0' || std::strcmp(rest, "_jp") == 0 || std::strcmp(rest, "_JP") == 0;
}

bool cSoundBank::IsLoaded() const
{
    return cueSheet_ != nullptr && cueSheet_->IsLoaded();
}

bool cSoundBank::BlockIn(const void* start, const void* end) const
{
    const void* b = table_.Block();
    // The range excludes end. The function objects order pointers even when they belong to
    // different blocks.
    return b != nullptr && std::greater_equal<const void*>()(b, start) && std::less<const void*>()(b, end);
}

bool cSoundBank::IsKeptAtRoomEnd() const
{
    return std::strcmp(name_, "core") == 0 || std::strcmp(name_, "et1300") == 0;
}
