/*
 * Plays a sound effect chosen by three words of the effect entry. Start checks those words and
 * resets the play state, the first Update picks a bank name and starts the sound, and Release uses
 * the id kept from that call to stop a loop. A cue that ends up without a bank name stays silent.
 */
#include "esp/type/EspSoundCue.h"

#include "esp/EspBankTable.h"
#include "file/ObjectId.h"
#include "sound/SoundApi.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kBankKinds = 4;
constexpr std::uint32_t kLoopTypes = 2;
constexpr int kLoop = 1;
constexpr float kStopFrames = 3.0f;
constexpr int kNameSize = 16;

} // namespace

int EspSoundCue::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                       const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    cue = Word(0);
    bankKind = Word(1);
    loopType = Word(2);
    // The unsigned cast turns a negative word into a huge value, so one comparison rejects both -1
    // and 4.
    if (static_cast<std::uint32_t>(bankKind) >= kBankKinds) {
        Report("WK1[%x]（鳴らすタイプ）が不正です。(注：2番の親モデルの番号で鳴らすモードは未実装です。)",
               static_cast<unsigned>(bankKind));
        return 0;
    }
    if (static_cast<std::uint32_t>(loopType) >= kLoopTypes) {
        Report("WK2[%x]（ループタイプ）が不正です。", static_cast<unsigned>(loopType));
        return 0;
    }
    played = 0;
    soundId = 0;
    return 1;
}

void EspSoundCue::Update()
{
    EspParticle::Update();
    if (played == 0) {
        // Set before the name is looked up, so a failed lookup is reported once and not retried on
        // later updates.
        played = 1;
        char name[kNameSize] = {};
        if (bankKind == kBankRoom || bankKind == kBankCore) {
            std::snprintf(name, sizeof name, "%s", bankKind == kBankRoom ? "room" : "core");
        } else if (bankKind == kBankOwner) {
            const int id = EspManager::ValidateObjectOwnerId(ownerId);
            if (id == -1) {
                char owner[kNameSize] = {};
                EspManager::GetOwnerName(ownerId, owner, sizeof owner);
                Report("eff[%s]はObjIdが取得できません", owner);
            } else if (MakeObjectName(name, sizeof name, id) == 0) {
                name[0] = 0;
            }
        }
        // Empty for kBankNone too, which passes Start's check and plays nothing.
        if (name[0] != 0) {
            if (cObj* parent = Parent())
                soundId = SoundPlaySeOnObject(name, cue, parent, -1);
            else
                soundId = SoundPlaySeAt(name, cue, &worldPos, -1.0f);
        }
    }
    if (loopType != kLoop)
        Kill();
}

void EspSoundCue::Release()
{
    if (loopType == kLoop)
        SoundStop(soundId, kStopFrames);
}
