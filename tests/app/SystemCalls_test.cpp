/*
 * Checks that the call tables through which lower systems reach higher ones are filled, and that
 * three object ports give the answers of real systems. The single test fetches each table from its
 * accessor, turns every listed entry into a name and a yes-or-no result, and then walks that list
 * so that each null entry is reported by name. It fills no table itself, so the entries have to be
 * in place before the test body starts. The port checks come last and do call through, since a
 * non-null entry alone does not show what answers behind it.
 */
#include "camera/CameraSystemCalls.h"
#include "file/cDatPack.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSystemSteps.h"
#include "save/SaveUiCalls.h"
#include "scene/ButtonMashHud.h"
#include "scene/ComboHud.h"
#include "scene/LoadingLayouts.h"
#include "scene/SceneEventCalls.h"
#include "scene/SceneHudCalls.h"
#include "scene/SceneSaveCalls.h"
#include "scene/SceneUi.h"
#include "sound/SoundSceneCalls.h"
#include "ui/element/UiEventCalls.h"

#include <gtest/gtest.h>

namespace {

// The owner value passed to ObjHasEffectBank below. Only its top bit is set, which makes
// 2147483648, one more than a signed 32-bit integer can hold, so both the constant and its literal
// are unsigned.
constexpr std::uint32_t kNoEffectOwner = 0x80000000u;

// One row of the check list. Storing the outcome of the null test instead of the entry lets calls
// of different signatures share one array. The rows are brace lists, filled by position, so the
// order of the two fields must match them.
struct cCall {
    // Printed only when the row fails, so it has to lead a reader to the right table. Rows from
    // the later tables carry a prefix: "hud playAll" is sceneHud.playAll, while "hudReset" without
    // the space is sceneUi.hudReset.
    const char* name;
    // Worked out once, when the array is built. It says that the entry holds something, not that
    // it holds the intended function.
    bool handedIn;
};

} // namespace

// The program links every system, so every call a lower system asks of a
// higher one is handed in: a static initialiser never written, or one in a
// file the linker leaves out, leaves its call silent.
TEST(SystemCalls, TheProgramHandsInEveryCallTheLowerSystemsAsk)
{
    // Read through const references, because the test must observe what start-up left in the
    // tables and not alter it.
    const cObjSystemSteps& steps = ObjSystemSteps();
    const cCameraSystemCalls& camera = CameraSystemCalls();
    const cSoundSceneCalls& sound = SoundSceneCalls();
    const cUiEventCalls& uiEvent = UiEventCalls();
    const cSaveUiCalls& saveUi = SaveUiCalls();
    const cSceneSaveCalls& sceneSave = SceneSaveCalls();
    // Its fields have general names such as update, stop and play, which is why its rows are
    // labelled "event update" and so on.
    const cSceneEventCalls& sceneEvent = SceneEventCalls();
    const cSceneUiCalls& sceneUi = SceneUiCalls();
    const cSceneHudCalls& sceneHud = SceneHudCalls();
    // Combo calls are spread over two tables: steps holds comboUpdate and comboAttackHit, this one
    // the entry, point and tally calls. A failure in one says nothing about the other.
    const cComboHudCalls& combo = ComboHudCalls();
    // Separate from the mashInit, mashShutdown and mashUpdate entries of steps. Its rows also
    // cover prompts, the popup, currency and the counter, all under the "mash" prefix.
    const cButtonMashHudCalls& mash = ButtonMashHudCalls();
    // Holds a nested group, layouts, beside its own hud calls. The group's entries are compared
    // one at a time, so a half-filled group still fails by name.
    const cLoadingLayoutCalls& loading = LoadingLayoutCalls();
    // The rows are written by hand, so a field added to one of the tables is checked only once it
    // has a row here. The array takes its size from the list, and the loop below needs no change
    // when a row is added. Building it only compares entries with null and calls none of them, so
    // an empty entry cannot crash the test at this point.
    const cCall calls[] = {
        {"uiLockInit", steps.uiLockInit != nullptr},
        {"uiFullScreen3DWord", steps.uiFullScreen3DWord != nullptr},
        {"mashInit", steps.mashInit != nullptr},
        {"mashShutdown", steps.mashShutdown != nullptr},
        {"mashUpdate", steps.mashUpdate != nullptr},
        {"comboUpdate", steps.comboUpdate != nullptr},
        {"comboAttackHit", steps.comboAttackHit != nullptr},
        {"markersInit", steps.markersInit != nullptr},
        {"markersShutdown", steps.markersShutdown != nullptr},
        {"markersUpdate", steps.markersUpdate != nullptr},
        {"markerCount", steps.markerCount != nullptr},
        {"markerAdd", steps.markerAdd != nullptr},
        {"markersCloseFor", steps.markersCloseFor != nullptr},
        {"discoveryMark", steps.discoveryMark != nullptr},
        {"layoutIsReady", steps.layoutIsReady != nullptr},
        {"layoutRelease", steps.layoutRelease != nullptr},
        {"gaugeCreate", steps.gaugeCreate != nullptr},
        {"gaugeRelease", steps.gaugeRelease != nullptr},
        {"gaugeSetFocus", steps.gaugeSetFocus != nullptr},
        {"sceneFlagTest", camera.sceneFlagTest != nullptr},
        {"effectHeightAt", camera.effectHeightAt != nullptr},
        {"specialGameMode", sound.specialGameMode != nullptr},
        {"lastRoom", sound.lastRoom != nullptr},
        {"entryFadeKind", sound.entryFadeKind != nullptr},
        {"roomIntroPlaying", sound.roomIntroPlaying != nullptr},
        {"subScreenClosed", sound.subScreenClosed != nullptr},
        {"battleRunning", sound.battleRunning != nullptr},
        {"cutsceneRunning", uiEvent.cutsceneRunning != nullptr},
        {"cutscenePause", uiEvent.cutscenePause != nullptr},
        {"interfaceUp", saveUi.interfaceUp != nullptr},
        {"openMessageWindow", saveUi.openMessageWindow != nullptr},
        {"openNoticeWindow", saveUi.openNoticeWindow != nullptr},
        {"messageWindowOpen", saveUi.messageWindowOpen != nullptr},
        {"enableMessageWindowChoice", saveUi.enableMessageWindowChoice != nullptr},
        {"messageWindowState", saveUi.messageWindowState != nullptr},
        {"closeMessageWindow", saveUi.closeMessageWindow != nullptr},
        {"openAchievementNotice", saveUi.openAchievementNotice != nullptr},
        {"closeAchievementNotice", saveUi.closeAchievementNotice != nullptr},
        {"achievementNoticeOpen", saveUi.achievementNoticeOpen != nullptr},
        {"setCheckpointRequest", sceneSave.setCheckpointRequest != nullptr},
        {"checkpointRequest", sceneSave.checkpointRequest != nullptr},
        {"processCheckpointRequest", sceneSave.processCheckpointRequest != nullptr},
        {"setCheckpointPoint", sceneSave.setCheckpointPoint != nullptr},
        {"captureCheckpoint", sceneSave.captureCheckpoint != nullptr},
        {"captureCheckpointFrom", sceneSave.captureCheckpointFrom != nullptr},
        {"clearCheckpointCapture", sceneSave.clearCheckpointCapture != nullptr},
        {"refreshCheckpointCopy", sceneSave.refreshCheckpointCopy != nullptr},
        {"requestSaveContinue", sceneSave.requestSaveContinue != nullptr},
        {"uploadRankingScore", sceneSave.uploadRankingScore != nullptr},
        {"event startup", sceneEvent.startup != nullptr},
        {"event update", sceneEvent.update != nullptr},
        {"event lateUpdate", sceneEvent.lateUpdate != nullptr},
        {"event stop", sceneEvent.stop != nullptr},
        {"event playerShutdown", sceneEvent.playerShutdown != nullptr},
        {"event enablePreload", sceneEvent.enablePreload != nullptr},
        {"event roomPreloadReady", sceneEvent.roomPreloadReady != nullptr},
        {"event play", sceneEvent.play != nullptr},
        {"event playParallel", sceneEvent.playParallel != nullptr},
        {"event isPlaying", sceneEvent.isPlaying != nullptr},
        {"event currentIsPlaying", sceneEvent.currentIsPlaying != nullptr},
        {"event currentNumber", sceneEvent.currentNumber != nullptr},
        {"event playerCounter", sceneEvent.playerCounter != nullptr},
        {"hudReset", sceneUi.hudReset != nullptr},
        {"hudSetOff", sceneUi.hudSetOff != nullptr},
        {"hudSetTarget", sceneUi.hudSetTarget != nullptr},
        {"playSetUp", sceneUi.playSetUp != nullptr},
        {"flowSetBits", sceneUi.flowSetBits != nullptr},
        {"flowClearBits", sceneUi.flowClearBits != nullptr},
        {"flowCanOpen", sceneUi.flowCanOpen != nullptr},
        {"menuPollOpen", sceneUi.menuPollOpen != nullptr},
        {"layoutKickHalves", sceneUi.layoutKickHalves != nullptr},
        {"layoutJoinKickedHalves", sceneUi.layoutJoinKickedHalves != nullptr},
        {"roomStart", sceneUi.roomStart != nullptr},
        {"roomRelease", sceneUi.roomRelease != nullptr},
        {"messageRoomRelease", sceneUi.messageRoomRelease != nullptr},
        {"hud createWork", sceneHud.createWork != nullptr},
        {"hud releaseWork", sceneHud.releaseWork != nullptr},
        {"hud closeWork", sceneHud.closeWork != nullptr},
        {"hud playAll", sceneHud.playAll != nullptr},
        {"hud partDone", sceneHud.partDone != nullptr},
        {"hud playPartReverse", sceneHud.playPartReverse != nullptr},
        {"hud closeAfter", sceneHud.closeAfter != nullptr},
        {"hud showGauge", sceneHud.showGauge != nullptr},
        {"hud holdFlag", sceneHud.holdFlag != nullptr},
        {"hud screenStateFlags", sceneHud.screenStateFlags != nullptr},
        {"hud openGuidePanel", sceneHud.openGuidePanel != nullptr},
        {"hud openItemPanel", sceneHud.openItemPanel != nullptr},
        {"hud playMessage", sceneHud.playMessage != nullptr},
        {"hud messageStyle", sceneHud.messageStyle != nullptr},
        {"hud setMessageStyle", sceneHud.setMessageStyle != nullptr},
        {"hud requestMessageFile", sceneHud.requestMessageFile != nullptr},
        {"hud isMessageFileReady", sceneHud.isMessageFileReady != nullptr},
        {"hud releaseMessageFile", sceneHud.releaseMessageFile != nullptr},
        {"hud subtitlePlay", sceneHud.subtitlePlay != nullptr},
        {"hud subtitleShows", sceneHud.subtitleShows != nullptr},
        {"hud subtitleSetSelector", sceneHud.subtitleSetSelector != nullptr},
        {"hud subtitleStop", sceneHud.subtitleStop != nullptr},
        {"hud battleBannerOpen", sceneHud.battleBannerOpen != nullptr},
        {"hud continueScreenWord", sceneHud.continueScreenWord != nullptr},
        {"hud continueScreenArgument", sceneHud.continueScreenArgument != nullptr},
        {"combo finishEntry", combo.finishEntry != nullptr},
        {"combo addEntry", combo.addEntry != nullptr},
        {"combo setPoints", combo.setPoints != nullptr},
        {"combo setPendingPoints", combo.setPendingPoints != nullptr},
        {"combo requestTally", combo.requestTally != nullptr},
        {"combo endTally", combo.endTally != nullptr},
        {"mash setMashParams", mash.setMashParams != nullptr},
        {"mash clearMashCount", mash.clearMashCount != nullptr},
        {"mash openMashGauge", mash.openMashGauge != nullptr},
        {"mash finishMashBoth", mash.finishMashBoth != nullptr},
        {"mash mashGaugeShowNumber", mash.mashGaugeShowNumber != nullptr},
        {"mash requestActionPrompt", mash.requestActionPrompt != nullptr},
        {"mash actionPromptSuccess", mash.actionPromptSuccess != nullptr},
        {"mash cancelActionPrompt", mash.cancelActionPrompt != nullptr},
        {"mash showPopup", mash.showPopup != nullptr},
        {"mash currencySetTarget", mash.currencySetTarget != nullptr},
        {"mash currencyAddPending", mash.currencyAddPending != nullptr},
        {"mash currencyStartCounting", mash.currencyStartCounting != nullptr},
        {"mash currencyIsBusy", mash.currencyIsBusy != nullptr},
        {"mash counterLayerMode", mash.counterLayerMode != nullptr},
        {"mash setCounterHighlight", mash.setCounterHighlight != nullptr},
        {"loading hudSetDisabled", loading.hudSetDisabled != nullptr},
        {"loading hudPostStartRequest", loading.hudPostStartRequest != nullptr},
        {"loading hudManagerResetAll", loading.hudManagerResetAll != nullptr},
        {"loading layouts.request", loading.layouts.request != nullptr},
        {"loading layouts.requestWait", loading.layouts.requestWait != nullptr},
        {"loading layouts.isReady", loading.layouts.isReady != nullptr},
        {"loading layouts.release", loading.layouts.release != nullptr},
    };
    // EXPECT, not ASSERT, so the walk goes on after a failure. If mashInit and lastRoom were both
    // null, one run would name both, and the port checks after the loop would still run.
    for (const cCall& call : calls)
        EXPECT_TRUE(call.handedIn) << call.name;
    // The ports answer as their systems do, not as the silent defaults.
    EXPECT_NE(ObjCurrentCameraView(), nullptr) << "the camera manager's current camera";
    // The test loads no effects beforehand, so it asks about an owner whose answer does not depend
    // on any. The comparison is with exactly 1; another non-zero answer would fail too.
    EXPECT_EQ(ObjHasEffectBank(kNoEffectOwner), 1) << "the effect banks answer 1 for no owner";
    // The empty pack is a temporary that lives only until this statement ends. Having nothing to
    // register must count as success here, so the expected answer is 1 and not 0.
    EXPECT_EQ(ObjSoundRegisterObjectBank(cDatPack{}, 0), 1) << "the sound banks answer 1 for a pack without one";
}
