/*
 * Builds a sheet from one of two sources, picked by its name, and answers questions about its cues
 * from the runtime's tables. Create allocates and runs Load; when that fails it unloads and frees
 * the sheet, as Destroy does for a live one. Load passes the cue sheet handle and a new sound
 * object to bank_ in one step, so the queries and Unload all go through that single holder.
 */
#include "sound/SoundCueSheet.h"

#include "cue/AcbTables.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExSoundObject.h"
#include "file/cDatPack.h"
#include "hw/memory/HwHeap.h"
#include "hw/sound/SoundPlayerList.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kPackMagic[4] = {'D', 'A', 'T', '\0'};
constexpr const char* kVoiceSheetTag = "pl0000";
// The music banks name their wave banks in full.
constexpr const char* kFullPathBanks[] = {"bgm\\BGM000.awb", "bgm\\BGM001.awb"};
// A name of at most 255 characters plus "se\", a four-character extension and the terminator needs
// 263 bytes, which fits the 264 here.
constexpr std::size_t kPathSize = SoundCueSheet::kNameSize + 8;
// Every player of a sheet counts its voice limits in the sheet's object.
constexpr CriAtomExSoundObjectConfig kSoundObjectConfig = {1};

bool IsDatPack(const void* pack, std::uint32_t size)
{
    // The size test comes first so that a short block is never read past its end; the magic's zero
    // byte is compared too.
    return pack && size >= sizeof kPackMagic && std::memcmp(pack, kPackMagic, sizeof kPackMagic) == 0;
}

bool IsFullPathBank(const char* name)
{
    for (const char* bank : kFullPathBanks)
        if (std::strcmp(name, bank) == 0)
            return true;
    return false;
}

} // namespace

SoundCueSheet* SoundCueSheet::Create(void* pack, std::uint32_t packSize, const char* name, CriFsBinderHn binder)
{
    // A full heap gives a null sheet, which skips Load and is returned as it is.
    SoundCueSheet* sheet = Hw::New<SoundCueSheet>(SoundListGetHeap());
    if (sheet && !sheet->Load(pack, packSize, name, binder)) {
        sheet->Unload();
        Hw::Delete(sheet);
        return nullptr;
    }
    return sheet;
}

void SoundCueSheet::Destroy(SoundCueSheet* sheet)
{
    if (!sheet)
        return;
    sheet->Unload();
    Hw::Delete(sheet);
}

bool SoundCueSheet::Load(void* pack, std::uint32_t packSize, const char* name, CriFsBinderHn binder)
{
    if (!IsDatPack(pack, packSize))
        return true;
    if (!name)
        name = "";
    char awbPath[kPathSize];
    if (IsFullPathBank(name))
        std::snprintf(awbPath, sizeof awbPath, "%s", name);
    else
        std::snprintf(awbPath, sizeof awbPath, "se\\%s.awb", name);
    CriAtomExAcbHn acb = nullptr;
    // The tag may stand anywhere in the name. On this path both files come through the binder, the
    // pack's members are not read and image_ stays null.
    if (std::strstr(name, kVoiceSheetTag)) {
        char acbPath[kPathSize];
        std::snprintf(acbPath, sizeof acbPath, "se\\%s.acb", name);
        acb = criAtomExAcb_LoadAcbFile(binder, acbPath, binder, awbPath, nullptr, 0);
    } else {
        const cDatPack view(pack, packSize);
        image_ = view.GetData(0);
        imageSize_ = image_ ? view.GetSize(0) : 0;
        if (image_)
            acb = criAtomExAcb_LoadAcbData(image_, static_cast<std::int32_t>(imageSize_), nullptr, awbPath, nullptr, 0);
    }
    std::snprintf(name_, sizeof name_, "%s", name);
    if (!acb) {
        Unload();
        return false;
    }
    bank_.Hold(acb, criAtomExSoundObject_Create(&kSoundObjectConfig, nullptr, 0));
    return true;
}

void SoundCueSheet::Unload()
{
    bank_.Release();
}

bool SoundCueSheet::IsCueNameMissing(const char* name) const
{
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(bank_.Sheet());
    // Without tables every name counts as missing, and so does a null name.
    return !t || !name || t->CueIndexByName(name) < 0;
}

bool SoundCueSheet::IsCueIdMissing(std::int32_t id) const
{
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(bank_.Sheet());
    return !t || t->CueIndexById(id) < 0;
}

int SoundCueSheet::WaveformChannels(std::int32_t id) const
{
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(bank_.Sheet());
    AcbWaveformInfo info;
    return t && t->WaveformInfoById(id, &info, nullptr) ? info.channels : 0;
}
