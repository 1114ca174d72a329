#pragma once
// The demo packs of the full-body weapons (codes 6 and 14: wp0002 and
// wp0041, wp0036 and wp0042, with the set packs wp00a2, wp00ac and wp00ad;
// codes 7 and 15: wp0004 and wp0045, wp0037 and wp0046, with wp00a4, wp00ae
// and wp00af; code 8: wp0005 with wp00a5) and of the code-18 holder wp0034: small models on the demo
// figure's skeleton whose boxes sit on the bones the weapons link to the
// player's hands and feet, a looping motion per neutral code and the banks
// of the effects the classes start.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The packs by name ("wp0002.dat" ...).
struct cFullBodyPack {
    const char* name;
    fixtures::Bytes bytes;
};
std::vector<cFullBodyPack> FullBodyWeaponPacks();
// "wp00ac.dat" and "wp00ae.dat", their hand banks' looks drawn or not.
fixtures::Bytes Code6HandSetPack(bool muzzleShown);
fixtures::Bytes Gun7HandSetPack(bool blowsShown);
// "wp00ad.dat", the look of the dive's landing drawn or not.
fixtures::Bytes Code6FootSetPack(bool landingShown);
// "wp0034.dat", the look of its first string hit's effect drawn or not.
fixtures::Bytes Code18HolderPack(bool looksShown);
// The battle room with hand and foot weapon code 14 or 15 (`scripts/run
// --demo code14`, `code15`): the codes through "[DEV_HAND_CODE]" and
// "[DEV_FOOT_CODE]", which no start key names.
inline constexpr char kCode14SettingsName[] = "demo-code14-settings.txt";
inline constexpr char kCode15SettingsName[] = "demo-code15-settings.txt";
// The packs under "data/wp/" of the game folder and the two settings files.
std::vector<cGameFile> DemoFullBodyWeaponFiles();

} // namespace demodata
