/*
 * Holds a cue sheet and sound object loaded elsewhere and answers questions about the sheet's
 * cues. Hold makes the bank ready, a lookup by name resolves to an id first, and Release gives
 * both objects back.
 */
#include "sound/CueBank.h"

#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomExSoundObject.h"

namespace {

// Never asks the runtime about an id it would report as invalid.
int LoopsById(CriAtomExAcbHn sheet, std::int32_t id)
{
    // An unknown name arrives here as a negative id and so counts as looping, just like a negative
    // length from the runtime.
    if (sheet == nullptr || id < 0)
        return 1;
    return criAtomExAcb_GetCueLengthById(sheet, id) < 0 ? 1 : 0;
}

} // namespace

void CueBank::Clear()
{
    sheet_ = nullptr;
    group_ = nullptr;
    flags_ = 0;
}

void CueBank::Hold(CriAtomExAcbHn sheet, CriAtomExSoundObjectHn group)
{
    sheet_ = sheet;
    group_ = group;
    SetFlags(kReady);
}

CriAtomExPlayerHn CueBank::CreatePlayer()
{
    return criAtomExPlayer_Create(nullptr, nullptr, 0);
}

int CueBank::IsCueLooping(const char* name) const
{
    if (sheet_ == nullptr || name == nullptr)
        return 1;
    return LoopsById(sheet_, criAtomExAcb_GetCueIdByName(sheet_, name));
}

std::uint32_t CueBank::GetCueInfoWord(std::int32_t id) const
{
    CriAtomExCueInfo info;
    if (sheet_ == nullptr || id < 0 || !criAtomExAcb_GetCueInfoById(sheet_, id, &info))
        return 0;
    return info.work;
}

void CueBank::Release()
{
    // Only the ready bit goes; the other flags survive, unlike in Clear. Nulling both handles lets
    // the destructor run this again without a second release.
    ClearFlags(kReady);
    if (sheet_ != nullptr)
        criAtomExAcb_Release(sheet_);
    sheet_ = nullptr;
    if (group_ != nullptr)
        criAtomExSoundObject_Destroy(group_);
    group_ = nullptr;
}

int CueReference::IsCueLooping(std::int32_t id) const
{
    return LoopsById(sheet, id);
}
