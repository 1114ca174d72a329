/*
 * Fills two tables of function pointers, one for the option page to act on gamma and HUD, one for
 * the message code to read its settings. The readers look into gGameProgress at each call, so a
 * changed option counts without installing again.
 */
#include "app/GameOptionAppHooks.h"

#include "render/DisplayGamma.h"
#include "state/GameProgress.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/menu/cOptionGamePage.h"
#include "ui/mess/MessPath.h"

namespace {

// The game page's words of the progress record, which the system data keeps.
int SubtitleLanguageOption() { return gGameProgress.optionValue; }
int VoiceLanguageOption() { return gGameProgress.voiceSelection != 0 ? 1 : 0; }
// The switch is the top bit alone: 0x80000000 gives 1, 0x7fffffff gives 0.
int SubtitlesOption() { return (gGameProgress.optionsD & 0x80000000u) != 0 ? 1 : 0; }

} // namespace

void InstallGameOptionAppHooks()
{
    GameOptionHooks hooks;
    hooks.setGamma = SetScreenGamma;
    hooks.setHudStyle = HudSetStyleWord;
    hooks.restartHud = HudManagerRestartAll;
    cOptionGamePage::SetHooks(hooks);
    cMessSettings mess;
    mess.subtitleLanguage = SubtitleLanguageOption;
    mess.voiceLanguage = VoiceLanguageOption;
    mess.subtitlesOn = SubtitlesOption;
    SetMessSettings(mess);
}
