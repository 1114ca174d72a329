// HudWorkFactoryTable: 666 rows {id, creator} grouped by the class they
// build, then the terminator. Rows of classes that later steps build create
// the basic element until their step switches them.

#include "ui/element/HudWorkFactory.h"

#include "ui/element/cHudBasicWork.h"
#include "ui/element/cHudButtonGuide.h"
#include "ui/element/cHudGauge.h"
#include "ui/element/cHudIndicators.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/element/cHudListEntry.h"
#include "ui/element/cHudListItem.h"
#include "ui/element/cHudMenuWork.h"
#include "ui/element/cHudMessageWindow.h"
#include "ui/element/cHudNoticeElements.h"
#include "ui/element/cHudPointGauge.h"
#include "ui/element/cHudTextFrame.h"
#include "ui/element/cHudTimerDisplay.h"
#include "ui/element/cHudWeaponIcon.h"
// menu panels
#include "ui/element/cHudMenuBadge.h"
#include "ui/element/cHudRingMenu.h"
#include "ui/element/cHudChapterEndMenu.h"
#include "ui/element/cHudResultPanels.h"
#include "ui/element/cHudStageResult.h"
#include "ui/element/cHudChapterDetail.h"
#include "ui/element/cHudChapterList.h"
#include "ui/element/cHudChapterRecord.h"
#include "ui/element/cHudChapterSelect.h"
#include "ui/element/cHudNumberBrowser.h"
#include "ui/element/cHudRecordList.h"
#include "ui/element/cHudWeaponSetPanel.h"
#include "ui/element/cHudFileGrid.h"
#include "ui/element/cHudInfoPanel.h"
#include "ui/element/cHudTechniqueList.h"
#include "ui/element/cHudTrainingDisplay.h"
#include "ui/element/cHudRowSelector.h"
#include "ui/element/cHudItemList.h"
#include "ui/element/cHudPicturePanel.h"
#include "ui/element/cHudWeaponGrid.h"
// menu elements left: ranking header, equip grid, weapon pairs, combo demo, collection list
#include "ui/element/cHudCollectionList.h"
#include "ui/element/cHudComboDemo.h"
#include "ui/element/cHudEquipGrid.h"
#include "ui/element/cHudListToggleHint.h"
#include "ui/element/cHudRankingHeader.h"
#include "ui/element/cHudWeaponPairList.h"
#include "ui/hud/cHudSlideCard.h"
#include "ui/element/cHudPauseSubScreen.h"
#include "ui/element/cHudNotices.h"
#include "ui/element/cHudPrompts.h"
#include "ui/hud/TutorialPageWork.h"
#include "ui/hud/cHudDamageChunk.h"
#include "ui/hud/cHudMagicOrb.h"
#include "ui/hud/cHudSegmentedPlate.h"
// title panels
#include "ui/hud/cHudKeyHints.h"
#include "ui/hud/cHudMouseCursor.h"
#include "ui/hud/cItemShortcutPage.h"
#include "ui/hud/cSubMenuListPanel.h"
#include "ui/menu/cControllerDiagramPanel.h"
// The pause and notice menus.
#include "ui/menu/cHudNoticeMenu.h"
#include "ui/menu/cHudPauseMenu.h"
#include "ui/menu/cHudSubPauseMenu.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/menu/cPromptBar.h"
#include "ui/menu/cOptionBackdrop.h"
#include "ui/menu/cOptionCameraPage.h"
#include "ui/menu/cOptionConfirmPage.h"
#include "ui/menu/cOptionControlsPage.h"
#include "ui/menu/cOptionDisplayPage.h"
#include "ui/menu/cOptionGamePage.h"
#include "ui/menu/cOptionKeyConfigPage.h"
#include "ui/menu/cOptionMenuPage.h"
#include "ui/menu/cOptionSoundPage.h"
#include "ui/menu/cPageIndicator.h"
#include "ui/menu/cTitleDifficultyPanel.h"
#include "ui/menu/cTitleMenuPanel.h"
#include "ui/menu/cTitleSwitchPanel.h"
// extras, gallery, tutorial, jukebox and theatre panels
#include "ui/menu/cExtrasMenuPanel.h"
#include "ui/menu/cGalleryGridPanel.h"
#include "ui/menu/cHudValueCounter.h"
#include "ui/menu/cJukeboxList.h"
#include "ui/menu/cJukeboxRow.h"
#include "ui/menu/cTheatreList.h"
#include "ui/menu/cTheatreRow.h"
#include "ui/menu/cTutorialFramePanel.h"
#include "ui/menu/cTutorialPrompt.h"
// action buttons and charge gauges
#include "ui/hud/cHudActionButton.h"
#include "ui/hud/cHudActionButtonAlt.h"
#include "ui/hud/cHudActionPrompt.h"
#include "ui/hud/cHudButtonPrompt.h"
#include "ui/hud/cHudHoldPrompt.h"
// cockpit elements
#include "ui/hud/cHudBonusPanels.h"
#include "ui/hud/cHudCockpitPanels.h"
#include "ui/hud/cHudMashGauge.h"
#include "ui/hud/cHudPlayerAltPanel.h"
#include "ui/menu/cBonusShopPanel.h"
#include "ui/menu/cBonusShopRow.h"
// The shop panels and list elements.
#include "ui/menu/ShopPanels.h"
#include "ui/menu/cHudCompoundPanel.h"
#include "ui/menu/cHudPictureViewer.h"
#include "ui/menu/cHudSetSelectMenu.h"
// The set select menu's pages.
#include "ui/menu/cHudItemPage.h"
#include "ui/menu/cHudItemPageList.h"
#include "ui/menu/cHudItemSubPages.h"
#include "ui/menu/cHudSetSelectTailPages.h"
#include "ui/menu/cHudWeaponSetPage.h"
#include "ui/menu/cHudShortcutPanel.h"
#include "ui/menu/cShopEntryList.h"
#include "ui/menu/cShopItemGrid.h"
#include "ui/menu/cTechniqueHintPanel.h"
#include "ui/menu/cTextPlayerMarker.h"
#include "ui/menu/cRankingList.h"
#include "ui/menu/cRankingPanel.h"
#include "ui/menu/cRankingRow.h"
#include "ui/menu/cSaveMenuPanel.h"
#include "ui/menu/cSaveSlotRow.h"
#include "ui/hud/cHudChargeGauge.h"
#include "ui/hud/cHudChargeMeter.h"
#include "ui/hud/cHudDirectionPrompt.h"

namespace HudWorkFactory {

namespace {

constexpr Creator kMakeBasic = Make<cHudWorkSimple>;
constexpr Creator kMakePromptBar = Make<cPromptBar>;
constexpr Creator kMakePause = Make<cHudPauseSubScreen>;
constexpr Creator kMakePlain = Make<cHudWork>;
constexpr Creator kMakeCockpit = Make<cHudSlideCard>;
constexpr Creator kMakeCursor = Make<cHudCursor>;
constexpr Creator kMakeListItem = Make<cHudListItem>;

constexpr cRow HudWorkFactoryTable[kRows + 1] = {
    // cHudWorkSimple
    {0x2u, kMakeBasic}, {0x3u, kMakeBasic}, {0x4u, kMakeBasic}, {0x20u, kMakeBasic}, {0x22u, kMakeBasic}, {0x31u, kMakeBasic},
    {0x32u, kMakeBasic}, {0x49u, kMakeBasic}, {0x51u, kMakeBasic}, {0x52u, kMakeBasic}, {0x55u, kMakeBasic}, {0x97u, kMakeBasic},
    {0x201u, kMakeBasic}, {0x202u, kMakeBasic}, {0x301u, kMakeBasic}, {0x303u, kMakeBasic}, {0x304u, kMakeBasic}, {0x311u, kMakeBasic},
    {0x401u, kMakeBasic}, {0x403u, kMakeBasic}, {0x405u, kMakeBasic}, {0x406u, kMakeBasic}, {0x407u, kMakeBasic}, {0x411u, kMakeBasic},
    {0x404u, kMakeBasic}, {0x412u, kMakeBasic}, {0x800u, kMakeBasic}, {0x801u, kMakeBasic}, {0x30000005u, kMakeBasic},
    {0x30000006u, kMakeBasic}, {0x30000007u, kMakeBasic}, {0x30000008u, kMakeBasic}, {0x30000010u, kMakeBasic}, {0x30000012u, kMakeBasic},
    {0x30000013u, kMakeBasic}, {0x30000014u, kMakeBasic}, {0x30000015u, kMakeBasic}, {0x30000017u, kMakeBasic}, {0x30000018u, kMakeBasic},
    {0x30000025u, kMakeBasic}, {0x30000026u, kMakeBasic}, {0x30000028u, kMakeBasic}, {0x30000029u, kMakeBasic}, {0x30000030u, kMakeBasic},
    {0x30000040u, kMakeBasic}, {0x30000501u, kMakeBasic}, {0x30000020u, kMakeBasic}, {0x30000021u, kMakeBasic}, {0x30030000u, kMakeBasic},
    {0x30030010u, kMakeBasic}, {0x30030011u, kMakeBasic}, {0x30031000u, kMakeBasic}, {0x30031001u, kMakeBasic}, {0x20000000u, kMakeBasic},
    {0x20000001u, kMakeBasic}, {0x20000002u, kMakeBasic}, {0x20000003u, kMakeBasic}, {0x20000004u, kMakeBasic}, {0x20000005u, kMakeBasic},
    {0x20000006u, kMakeBasic}, {0x20000007u, kMakeBasic}, {0x20000008u, kMakeBasic}, {0x20000009u, kMakeBasic}, {0x20000010u, kMakeBasic},
    {0x20000011u, kMakeBasic}, {0x20000013u, kMakeBasic}, {0x20000014u, kMakeBasic}, {0x20000015u, kMakeBasic}, {0x20000016u, kMakeBasic},
    {0x20000017u, kMakeBasic}, {0x20000021u, kMakeBasic}, {0x20000022u, kMakeBasic}, {0x20000023u, kMakeBasic}, {0x20000030u, kMakeBasic},
    {0x20000105u, kMakeBasic}, {0x20000106u, kMakeBasic}, {0x20000107u, kMakeBasic}, {0x20000110u, kMakeBasic}, {0x20000121u, kMakeBasic},
    {0x20000122u, kMakeBasic}, {0x10000000u, kMakeBasic}, {0x10000006u, kMakeBasic}, {0x10000010u, kMakeBasic}, {0x10000020u, kMakeBasic},
    {0x10000021u, kMakeBasic}, {0x10000023u, kMakeBasic}, {0x10000024u, kMakeBasic}, {0x10000025u, kMakeBasic}, {0x10000026u, kMakeBasic},
    {0x10000027u, kMakeBasic}, {0x10000028u, kMakeBasic}, {0x10000029u, kMakeBasic}, {0x10000040u, kMakeBasic}, {0x10000041u, kMakeBasic},
    {0x10000042u, kMakeBasic}, {0x10000101u, kMakeBasic}, {0x10000103u, kMakeBasic}, {0x10000201u, kMakeBasic}, {0x10000202u, kMakeBasic},
    {0x10000203u, kMakeBasic}, {0x10000204u, kMakeBasic}, {0x10000205u, kMakeBasic}, {0x10000206u, kMakeBasic}, {0x10000302u, kMakeBasic},
    {0x10000303u, kMakeBasic}, {0x10000304u, kMakeBasic}, {0x10000305u, kMakeBasic}, {0x10000401u, kMakeBasic}, {0x10000402u, kMakeBasic},
    {0x10000501u, kMakeBasic}, {0x10000700u, kMakeBasic}, {0x10010001u, kMakeBasic}, {0x10010002u, kMakeBasic}, {0x10010005u, kMakeBasic},
    {0x10010006u, kMakeBasic}, {0x10010007u, kMakeBasic}, {0x10010010u, kMakeBasic}, {0x10010015u, kMakeBasic}, {0x10010100u, kMakeBasic},
    {0x10020001u, kMakeBasic}, {0x10020003u, kMakeBasic}, {0x10020004u, kMakeBasic}, {0x10020005u, kMakeBasic}, {0x10020006u, kMakeBasic},
    {0x10020007u, kMakeBasic}, {0x10020008u, kMakeBasic}, {0x10020009u, kMakeBasic}, {0x10020010u, kMakeBasic}, {0x10020011u, kMakeBasic},
    {0x10020015u, kMakeBasic}, {0x10020020u, kMakeBasic}, {0x10020021u, kMakeBasic}, {0x10020032u, kMakeBasic}, {0x10020101u, kMakeBasic},
    {0x10020102u, kMakeBasic}, {0x10050000u, kMakeBasic}, {0x10050001u, kMakeBasic}, {0x70000013u, kMakeBasic}, {0x70000015u, kMakeBasic},
    {0x70000016u, kMakeBasic}, {0x70000020u, kMakeBasic}, {0x70000022u, kMakeBasic}, {0x70000023u, kMakeBasic}, {0x70000024u, kMakeBasic},
    {0x70000030u, kMakeBasic}, {0x70000031u, kMakeBasic}, {0x70010000u, kMakeBasic}, {0x70010001u, kMakeBasic}, {0x70010002u, kMakeBasic},
    {0x70010003u, kMakeBasic}, {0x70010004u, kMakeBasic}, {0x70010005u, kMakeBasic}, {0x70100001u, kMakeBasic}, {0x70100010u, kMakeBasic},
    {0x70101000u, kMakeBasic}, {0x70102000u, kMakeBasic}, {0x70103000u, kMakeBasic}, {0x70104000u, kMakeBasic}, {0x70105000u, kMakeBasic},
    {0x70106000u, kMakeBasic}, {0x70107000u, kMakeBasic}, {0x70108000u, kMakeBasic}, {0x70109000u, kMakeBasic}, {0x7010A000u, kMakeBasic},
    {0x7010B000u, kMakeBasic}, {0x7010C000u, kMakeBasic}, {0x7010D000u, kMakeBasic}, {0x7010E000u, kMakeBasic}, {0x7010F000u, kMakeBasic},
    {0x70800000u, kMakeBasic}, {0x70800001u, kMakeBasic}, {0x70800002u, kMakeBasic}, {0x70800003u, kMakeBasic}, {0x70800004u, kMakeBasic},
    {0x70800005u, kMakeBasic}, {0x70800006u, kMakeBasic}, {0x70800010u, kMakeBasic}, {0x70800011u, kMakeBasic}, {0x70800012u, kMakeBasic},
    {0x70800015u, kMakeBasic}, {0x70800020u, kMakeBasic}, {0x70800021u, kMakeBasic}, {0x70800022u, kMakeBasic}, {0x70800023u, kMakeBasic},
    {0x70800024u, kMakeBasic}, {0x70800025u, kMakeBasic}, {0x70800030u, kMakeBasic}, {0x70800040u, kMakeBasic}, {0x70800041u, kMakeBasic},
    {0x80000000u, kMakeBasic}, {0x80000020u, kMakeBasic}, {0x80000021u, kMakeBasic}, {0x80000022u, kMakeBasic}, {0x80000023u, kMakeBasic},
    {0x80000024u, kMakeBasic}, {0x80000025u, kMakeBasic}, {0x80000026u, kMakeBasic}, {0x80000027u, kMakeBasic}, {0x80000028u, kMakeBasic},
    {0x80000029u, kMakeBasic}, {0x80000030u, kMakeBasic}, {0x80000031u, kMakeBasic}, {0x80000032u, kMakeBasic}, {0x80000033u, kMakeBasic},
    {0x80000034u, kMakeBasic}, {0x80100000u, kMakeBasic}, {0x80100005u, kMakeBasic}, {0x80100008u, kMakeBasic}, {0x80100009u, kMakeBasic},
    {0x80100011u, kMakeBasic}, {0x80100013u, kMakeBasic}, {0x80100014u, kMakeBasic}, {0x80100020u, kMakeBasic}, {0x80100022u, kMakeBasic},
    {0x80100024u, kMakeBasic}, {0x80100026u, kMakeBasic}, {0x80100040u, kMakeBasic}, {0x80100041u, kMakeBasic}, {0x50000020u, kMakeBasic},
    {0x50002000u, kMakeBasic}, {0x50003000u, kMakeBasic}, {0x50004000u, kMakeBasic}, {0x50005000u, kMakeBasic}, {0x50006000u, kMakeBasic},
    {0x50100010u, kMakeBasic}, {0x50100012u, kMakeBasic}, {0x50100013u, kMakeBasic}, {0x50100014u, kMakeBasic}, {0x50100015u, kMakeBasic},
    {0x50100020u, kMakeBasic}, {0x50100021u, kMakeBasic}, {0x50100030u, kMakeBasic}, {0x50100040u, kMakeBasic}, {0x50100042u, kMakeBasic},
    {0x50100044u, kMakeBasic}, {0x50100050u, kMakeBasic}, {0x50100051u, kMakeBasic}, {0x50100052u, kMakeBasic}, {0x50200000u, kMakeBasic},
    {0x50500001u, kMakeBasic}, {0x50500015u, kMakeBasic}, {0x50500020u, kMakeBasic}, {0x50800002u, kMakeBasic}, {0x50900011u, kMakeBasic},
    {0x50900013u, kMakeBasic}, {0x60000000u, kMakeBasic}, {0x60000099u, kMakeBasic}, {0x60000110u, kMakeBasic}, {0x60000111u, kMakeBasic},
    {0x60010006u, kMakeBasic}, {0x60010007u, kMakeBasic}, {0x60010020u, kMakeBasic}, {0x60010030u, kMakeBasic}, {0x60100001u, kMakeBasic},
    {0x60100002u, kMakeBasic}, {0x60100003u, kMakeBasic}, {0x60100004u, kMakeBasic}, {0x60100005u, kMakeBasic}, {0x60100006u, kMakeBasic},
    {0x60100007u, kMakeBasic}, {0x60100009u, kMakeBasic}, {0x60100011u, kMakeBasic}, {0x60100012u, kMakeBasic}, {0x60100013u, kMakeBasic},
    {0x60100015u, kMakeBasic}, {0x60100018u, kMakeBasic}, {0x60100024u, kMakeBasic}, {0x60100025u, kMakeBasic}, {0x60100026u, kMakeBasic},
    {0x60100030u, kMakeBasic}, {0x60100032u, kMakeBasic}, {0x60100033u, kMakeBasic}, {0x60100034u, kMakeBasic}, {0x60100038u, kMakeBasic},
    {0x60100039u, kMakeBasic}, {0x60100040u, kMakeBasic}, {0x60100041u, kMakeBasic}, {0x60100042u, kMakeBasic}, {0x60100043u, kMakeBasic},
    {0x60100046u, kMakeBasic}, {0x60100047u, kMakeBasic}, {0x60100050u, kMakeBasic}, {0x60100051u, kMakeBasic}, {0x60100053u, kMakeBasic},
    {0x60100054u, kMakeBasic}, {0x60200000u, kMakeBasic}, {0x60200001u, kMakeBasic}, {0x60200002u, kMakeBasic}, {0x60200003u, kMakeBasic},
    {0x60200004u, kMakeBasic}, {0x60200005u, kMakeBasic}, {0x60200006u, kMakeBasic}, {0x60200007u, kMakeBasic}, {0x60200009u, kMakeBasic},
    {0x60200010u, kMakeBasic}, {0x60200011u, kMakeBasic}, {0x60200012u, kMakeBasic}, {0x60200013u, kMakeBasic}, {0x60200014u, kMakeBasic},
    {0x60200015u, kMakeBasic}, {0x60B20017u, kMakeBasic}, {0x60B20006u, kMakeBasic}, {0x60B20007u, kMakeBasic}, {0x60300000u, kMakeBasic},
    {0x60300001u, kMakeBasic}, {0x60300003u, kMakeBasic}, {0x60300004u, kMakeBasic}, {0x60300005u, kMakeBasic}, {0x60300010u, kMakeBasic},
    {0x60300020u, kMakeBasic}, {0x60300030u, kMakeBasic}, {0x60300100u, kMakeBasic}, {0x60300101u, kMakeBasic}, {0x60300102u, kMakeBasic},
    {0x60300103u, kMakeBasic}, {0x60300104u, kMakeBasic}, {0x60300105u, kMakeBasic}, {0x60300106u, kMakeBasic}, {0x60300110u, kMakeBasic},
    {0x60300111u, kMakeBasic}, {0x60300120u, kMakeBasic}, {0x60300130u, kMakeBasic}, {0x60300140u, kMakeBasic}, {0x60300150u, kMakeBasic},
    {0x60300160u, kMakeBasic}, {0x60300185u, kMakeBasic}, {0x60300200u, kMakeBasic}, {0x60300201u, kMakeBasic}, {0x60300903u, kMakeBasic},
    {0x60300904u, kMakeBasic}, {0x60300905u, kMakeBasic}, {0x60500110u, kMakeBasic}, {0x60500102u, kMakeBasic}, {0x60900001u, kMakeBasic},
    {0x60900010u, kMakeBasic}, {0x60900011u, kMakeBasic}, {0x60900100u, kMakeBasic}, {0x60900024u, kMakeBasic}, {0x60900030u, kMakeBasic},
    {0xF0000000u, kMakeBasic}, {0xF0000901u, kMakeBasic}, {0xF0000902u, kMakeBasic}, {0xF0000903u, kMakeBasic}, {0xA0001000u, kMakeBasic},
    {0xA0001001u, kMakeBasic}, {0xA0001002u, kMakeBasic}, {0xA0001003u, kMakeBasic}, {0xA0001012u, kMakeBasic}, {0xA0100000u, kMakeBasic},
    {0xA0200016u, kMakeBasic}, {0xA0200017u, kMakeBasic}, {0xA0200018u, kMakeBasic}, {0xA0200025u, kMakeBasic}, {0xA0200026u, kMakeBasic},
    {0xA0200101u, kMakeBasic}, {0xA0200102u, kMakeBasic}, {0xA0200104u, kMakeBasic}, {0xA0200030u, kMakeBasic}, {0xB0000001u, kMakeBasic},
    {0xB0000002u, kMakeBasic}, {0xB0200000u, kMakeBasic}, {0x90000010u, kMakeBasic}, {0x90200000u, kMakeBasic}, {0x90202000u, kMakeBasic},
    {0x90203000u, kMakeBasic},
    // cHudSprite
    {0x1u, Make<cHudSprite>},
    // cHudStatusIcon
    {0x5u, Make<cHudStatusIcon>},
    // cHudCountPopup
    {0x6u, Make<cHudCountPopup>}, {0x30u, Make<cHudCountPopup>},
    // cHudTimedNotice
    {0x9u, Make<cHudTimedNotice>},
    // cHudTallyPrompt
    {0x60u, Make<cHudTallyPrompt>}, {0x50400000u, Make<cHudTallyPrompt>},
    // cHudChoicePrompt
    {0x61u, Make<cHudChoicePrompt>},
    // cHudWork itself
    {0x11u, kMakePlain},
    // cHudTimerDisplay
    {0x14u, Make<cHudTimerDisplay>},
    // cHudStaticPicture
    {0x25u, Make<cHudStaticPicture>}, {0x26u, Make<cHudStaticPicture>},
    // cHudPairNotice
    {0x53u, Make<cHudPairNotice>},
    // cHudMouseCursor
    {0x80u, Make<cHudMouseCursor>},
    // cHudTwoKeyHint
    {0x101u, Make<cHudTwoKeyHint>},
    // cHudCaption
    {0x250u, Make<cHudCaption>},
    // cHudTextFrame
    {0x300u, Make<cHudTextFrame>},
    // cHudMessageWindow
    {0x302u, Make<cHudMessageWindow>},
    // cHudSingleKeyHint
    {0x305u, Make<cHudSingleKeyHint>},
    // cHudItemNotice
    {0x906u, Make<cHudItemNotice>},
    // cHudComboList
    {0x400u, Make<cHudComboList>},
    // cHudHelpIcon
    {0x408u, Make<cHudHelpIcon>},
    // cHudKeyIcon
    {0x440u, Make<cHudKeyIcon>},
    // cHudAcquireNotice
    {0x902u, Make<cHudAcquireNotice>},
    // cHudInfoPage
    {0x903u, Make<cHudInfoPage>},
    // cHudIconHolder
    {0x1100u, Make<cHudIconHolder>},
    // cHudComboRow
    {0x1400u, Make<cHudComboRow>},
    // the class of 0x421
    {0x421u, Make<cHudRowSelector>},
    // cHudItemCursor
    {0x700u, Make<cHudItemCursor>}, {0x702u, Make<cHudItemCursor>},
    // cHudItemFrame
    {0x701u, Make<cHudItemFrame>},
    // cHudGauge
    {0x30000000u, Make<cHudGauge>}, {0x30000011u, Make<cHudGauge>}, {0x30000016u, Make<cHudGauge>},
    {0x30000019u, Make<cHudGauge>},
    // cHudDamageChunk
    {0x30000022u, Make<cHudDamageChunk>},
    // cHudLagOverlay
    {0x30000023u, Make<cHudLagOverlay>},
    // cHudMagicOrb
    {0x30000027u, Make<cHudMagicOrb>},
    // cHudSegmentedPlate
    {0x30000100u, Make<cHudSegmentedPlate>},
    // cHudSpinPieces
    {0x20000012u, Make<cHudSpinPieces>},
    // the class of 0x20000018 (HUD parts, subsystem 21)
    {0x20000018u, Make<cHudSegmentBar>},
    // the class of 0x20000019 (HUD parts, subsystem 21)
    {0x20000019u, Make<cHudChargeGauge>},
    // cHudPointGauge
    {0x20000020u, Make<cHudPointGauge>},
    // the class of 0x20000100 (HUD parts, subsystem 21)
    {0x20000100u, Make<cHudActionButton>},
    // the class of 0x20000101 (HUD parts, subsystem 21)
    {0x20000101u, Make<cHudActionButtonAlt>},
    // the class of 0x20000102 (HUD parts, subsystem 21)
    {0x20000102u, Make<cHudButtonPrompt>},
    // the class of 0x20000103 (HUD parts, subsystem 21)
    {0x20000103u, Make<cHudActionKeyPrompt>},
    // the class of 0x20000104 (HUD parts, subsystem 21)
    {0x20000104u, Make<cHudActionPrompt>},
    // the class of 0x20000108 (HUD parts, subsystem 22)
    {0x20000108u, Make<cHudActionPromptKey>},
    // the class of 0x20000109 (HUD parts, subsystem 21)
    {0x20000109u, Make<cHudChargeMeter>},
    // the class of 0x20000111 (HUD parts, subsystem 21)
    {0x20000111u, Make<cHudChargeFlash>},
    // the class of 0x20000112 (HUD parts, subsystem 21)
    {0x20000112u, Make<cHudMashBurst>},
    // the class of 0x20000113 (HUD parts, subsystem 21)
    {0x20000113u, Make<cHudHoldPrompt>},
    // the class of 0x20000115 (HUD parts, subsystem 22)
    {0x20000115u, Make<cHudActionPromptKeyAlt>},
    // the class of 0x20000120 (HUD parts, subsystem 21)
    {0x20000120u, Make<cHudDirectionPrompt>},
    // the class of 0x10000005 (HUD parts, subsystem 21)
    {0x10000005u, Make<cHudMashGauge>},
    // cHudTwoWaySelector
    {0x10000022u, Make<cHudTwoWaySelector>},
    // the class of 0x10000030 (HUD parts, subsystem 21)
    {0x10000030u, Make<cHudProgressDial>},
    // cHudAlphaHold
    {0x10000102u, Make<cHudAlphaHold>},
    // cHudModeLamp
    {0x10000301u, Make<cHudModeLamp>},
    // cHudPartTracker
    {0x10000311u, Make<cHudPartTracker>},
    // the class of 0x10010000 (HUD parts, subsystem 21)
    {0x10010000u, Make<cHudPlayerAltPanel>},
    // the class of 0x10010011 (HUD parts, subsystem 22)
    {0x10010011u, Make<cHudButtonHint>},
    // the class of 0x10010020 (HUD parts, subsystem 21)
    {0x10010020u, Make<cHudCountPanel>}, {0x10010021u, Make<cHudCountPanel>},
    // the class of 0x10020000 (HUD parts, subsystem 21)
    {0x10020000u, Make<cBonusShopPanel>},
    // the class of 0x10020002 (HUD parts, subsystem 22)
    {0x10020002u, Make<cHudBonusGameHint>},
    // the class of 0x10020012 (HUD parts, subsystem 21)
    {0x10020012u, Make<cBonusShopRow>},
    // the class of 0x10020013 (HUD parts, subsystem 21)
    {0x10020013u, Make<cHudBonusItemInfo>},
    // the class of 0x10020014 (HUD parts, subsystem 22)
    {0x10020014u, Make<cHudBonusShopHint>},
    // the class of 0x10020022 (HUD parts, subsystem 21)
    {0x10020022u, Make<cHudBonusValue>},
    // the class of 0x10020023 (HUD parts, subsystem 22)
    {0x10020023u, Make<cHudBonusKeyHint>},
    // the class of 0x10020024 (HUD parts, subsystem 21)
    {0x10020024u, Make<cHudBonusTally>},
    // the class of 0x10020025 (HUD parts, subsystem 21)
    {0x10020025u, Make<cHudBonusMessage>},
    // the class of 0x10020031 (HUD parts, subsystem 21)
    {0x10020031u, Make<cHudBonusOffer>},
    // the class of 0x10200000 (HUD parts, subsystem 21)
    {0x10200000u, kMakeCockpit},
    // cHudChapterTwoKeyHint
    {0x70000010u, Make<cHudChapterTwoKeyHint>},
    // cHudChapterRow
    {0x70000011u, Make<cHudChapterRow>},
    // the class of 0x70000012 (HUD parts, subsystem 21)
    {0x70000012u, Make<cHudChapterList>},
    // cHudCursor
    {0x70000014u, kMakeCursor}, {0x50500100u, kMakeCursor}, {0x50500101u, kMakeCursor}, {0x50800004u, kMakeCursor}, {0x50800020u, kMakeCursor},
    {0x50801020u, kMakeCursor}, {0x60000101u, kMakeCursor}, {0x60000102u, kMakeCursor}, {0x60010021u, kMakeCursor}, {0x60010031u, kMakeCursor},
    {0x60020030u, kMakeCursor}, {0x60038007u, kMakeCursor}, {0x60038008u, kMakeCursor}, {0x60039100u, kMakeCursor}, {0x60040100u, kMakeCursor},
    {0x60100010u, kMakeCursor}, {0x60100020u, kMakeCursor}, {0x60100048u, kMakeCursor}, {0x60100049u, kMakeCursor}, {0x60200008u, kMakeCursor},
    {0x60B10011u, kMakeCursor}, {0x60B10021u, kMakeCursor}, {0x60B20011u, kMakeCursor}, {0x60500101u, kMakeCursor}, {0xB0000005u, kMakeCursor},
    // cHudChapterDetail
    {0x70000021u, Make<cHudChapterDetail>},
    // cHudChapterSelect
    {0x70000050u, Make<cHudChapterSelect>},
    // cHudChapterEndMenu
    {0x70010100u, Make<cHudChapterEndMenu>},
    // cHudChapterModeHint
    {0x70700010u, Make<cHudChapterModeHint>},
    // cHudChapterRecord
    {0x70800016u, Make<cHudChapterRecord>}, {0x70800017u, Make<cHudChapterRecord>},
    // cHudNumberBrowser
    {0x70900000u, Make<cHudNumberBrowser>},
    // cHudIdleWork
    {0x70FFF001u, Make<cHudIdleWork>},
    // cHudListItem
    {0x80100006u, kMakeListItem}, {0x50500005u, kMakeListItem}, {0x60038002u, kMakeListItem}, {0x60038004u, kMakeListItem}, {0x60038022u, kMakeListItem},
    {0x60039010u, kMakeListItem}, {0x60039011u, kMakeListItem}, {0x60039013u, kMakeListItem}, {0x60039014u, kMakeListItem}, {0x60039015u, kMakeListItem},
    {0x60039016u, kMakeListItem}, {0x60039017u, kMakeListItem}, {0x60039018u, kMakeListItem}, {0x60039019u, kMakeListItem}, {0x60040010u, kMakeListItem},
    {0x60040011u, kMakeListItem}, {0x60040013u, kMakeListItem}, {0x60040014u, kMakeListItem}, {0x60040015u, kMakeListItem}, {0x60040016u, kMakeListItem},
    {0x60040017u, kMakeListItem}, {0x60040018u, kMakeListItem}, {0x60040019u, kMakeListItem}, {0x60100000u, kMakeListItem}, {0x60100008u, kMakeListItem},
    {0x60100036u, kMakeListItem}, {0x60100037u, kMakeListItem}, {0x60100045u, kMakeListItem}, {0x60500011u, kMakeListItem}, {0x60501011u, kMakeListItem},
    {0xB0000003u, kMakeListItem},
    // cTutorialPageList
    {0x80100007u, Make<cTutorialPageList>},
    // cTutorialPrompt
    {0x80100010u, Make<cTutorialPrompt>},
    // the class of 0x80100012 (HUD parts, subsystem 21)
    {0x80100012u, Make<TutorialPageWork>},
    // cTutorialPrompt
    {0x80100021u, Make<cTutorialPrompt>},
    // cTutorialPrompt
    {0x80100023u, Make<cTutorialPrompt>},
    // cTutorialPrompt
    {0x80100025u, Make<cTutorialPrompt>},
    // cTutorialPrompt
    {0x80100030u, Make<cTutorialPrompt>},
    // cTutorialPrompt
    {0x80100031u, Make<cTutorialPrompt>},
    // cTutorialFramePanel
    {0x80100100u, Make<cTutorialFramePanel>},
    // cHudTrainingDisplay
    {0x80100200u, Make<cHudTrainingDisplay>},
    // cHudStaticResult
    {0x50000010u, Make<cHudStaticResult>}, {0x50000011u, Make<cHudStaticResult>}, {0x50001000u, Make<cHudStaticResult>},
    {0x50001001u, Make<cHudStaticResult>}, {0x50001002u, Make<cHudStaticResult>},
    // cHudChapterBanner
    {0x50100011u, Make<cHudChapterBanner>},
    // cHudSampleResult
    {0x50100054u, Make<cHudSampleResult>},
    // cHudStageResult
    {0x50100100u, Make<cHudStageResult>},
    // cHudRankingHeader
    {0x50500000u, Make<cHudRankingHeader>}, {0x50500002u, kMakePromptBar},
    // cRankingList
    {0x50500010u, Make<cRankingList>},
    // cRankingPanel
    {0x50500998u, Make<cRankingPanel>},
    // cRankingRow
    {0x50500999u, Make<cRankingRow>},
    // cHudRecordList
    {0x50800012u, Make<cHudRecordList>}, {0x50801012u, Make<cHudRecordList>},
    // cHudRecordTotal
    {0x50800013u, Make<cHudRecordTotal>}, {0x50801013u, Make<cHudRecordTotal>},
    // cHudRecordRow
    {0x50800014u, Make<cHudRecordRow>}, {0x50800016u, Make<cHudRecordRow>}, {0x50800017u, Make<cHudRecordRow>},
    // cHudRecordBoard
    {0x50800015u, Make<cHudRecordBoard>},
    // cHudWeaponSetPanel
    {0x60010003u, Make<cHudWeaponSetPanel>},
    // cHudEquipGrid
    {0x60010015u, Make<cHudEquipGrid>},
    // cHudWeaponIcon
    {0x60010022u, Make<cHudWeaponIcon>}, {0x60010032u, Make<cHudWeaponIcon>},
    // cHudItemList
    {0x60020006u, Make<cHudItemList>},
    // cHudItemRow
    {0x60020007u, Make<cHudItemRow>},
    // cHudMenuWork itself
    {0x60020011u, Make<cHudMenuWork>},
    // cHudFileGrid
    {0x60035001u, Make<cHudFileGrid>}, {0x60036001u, Make<cHudFileGrid>}, {0x60037001u, Make<cHudFileGrid>},
    // cHudFileCell
    {0x60035002u, Make<cHudFileCell>}, {0x60036002u, Make<cHudFileCell>}, {0x60037002u, Make<cHudFileCell>},
    // cHudTechniqueList
    {0x60038001u, Make<cHudTechniqueList>},
    // cHudComboDemo
    {0x60038003u, Make<cHudComboDemo>}, {0x60038009u, Make<cHudComboDemo>},
    // cHudWeaponPairList
    {0x60038021u, Make<cHudWeaponPairList>},
    // cHudListEntry
    {0x60038999u, Make<cHudListEntry>},
    // cHudCollectionList
    {0x60039001u, Make<cHudCollectionList>}, {0x60040001u, Make<cHudCollectionList>},
    // cHudWeaponGrid
    {0x60039003u, Make<cHudWeaponGrid>}, {0x60040003u, Make<cHudWeaponGrid>},
    // cHudSubPauseMenu
    {0x60000900u, Make<cHudSubPauseMenu>},
    // cHudSetSelectMenu
    {0x60099000u, Make<cHudSetSelectMenu>},
    // cHudWeaponSetPage
    {0x60099010u, Make<cHudWeaponSetPage>},
    // cHudItemPage
    {0x60099020u, Make<cHudItemPage>},
    // the class of 0x60099030
    {0x60099030u, Make<cHudBrowsePage>},
    // the class of 0x60099040
    {0x60099040u, Make<cHudBrowsePage>},
    // the class of 0x60099050
    {0x60099050u, Make<cHudBrowsePage>},
    // cHudExitPage
    {0x60099060u, Make<cHudExitPage>},
    // cHudPictureViewer
    {0x60099100u, Make<cHudPictureViewer>},
    // cHudCompoundPage
    {0x60100014u, Make<cHudCompoundPage>},
    // cHudCompoundPanel
    {0x60100016u, Make<cHudCompoundPanel>},
    // cHudShortcutPanel
    {0x60100017u, Make<cHudShortcutPanel>},
    // cHudItemPageRow
    {0x60100019u, Make<cHudItemPageRow>},
    // cHudItemViewPage
    {0x60100021u, Make<cHudItemViewPage>},
    // cHudItemPageList
    {0x60100022u, Make<cHudItemPageList>},
    // cItemShortcutPage
    {0x60100023u, Make<cItemShortcutPage>},
    // cSubMenuListPanel
    {0x60100027u, Make<cSubMenuListPanel>}, {0x60100028u, Make<cSubMenuListPanel>},
    {0x60100031u, Make<cSubMenuListPanel>},
    {0x60100035u, Make<cSubMenuListPanel>},
    {0x60100044u, Make<cSubMenuListPanel>},
    // cControllerDiagramPanel
    {0x60101000u, Make<cControllerDiagramPanel>}, {0x60102000u, Make<cControllerDiagramPanel>},
    {0x60103000u, Make<cControllerDiagramPanel>}, {0x60104000u, Make<cControllerDiagramPanel>},
    // cShopTabPanel
    {0x60200100u, Make<cShopTabPanel>},
    // cShopItemGrid
    {0x60200101u, Make<cShopItemGrid>},
    // cShopItemDetail
    {0x60200102u, Make<cShopItemDetail>},
    // cHudValueCounter
    {0x60500005u, Make<cHudValueCounter>},
    // cHudMenuBadge
    {0x60B10005u, Make<cHudMenuBadge>}, {0x60B10015u, Make<cHudMenuBadge>}, {0x60B20005u, Make<cHudMenuBadge>},
    {0x60B20014u, Make<cHudMenuBadge>}, {0x60B20015u, Make<cHudMenuBadge>}, {0x60B20016u, Make<cHudMenuBadge>},
    {0x60B30010u, Make<cHudMenuBadge>},
    // cHudRingMenu
    {0x60B10900u, Make<cHudRingMenu>},
    // cHudInfoPanel
    {0x60B00020u, Make<cHudInfoPanel>}, {0x60B00021u, Make<cHudInfoPanel>},
    // the class of 0x60B00900 (HUD parts, subsystem 21)
    {0x60B00900u, Make<cHudPauseMenu>},
    // cHudPicturePanel
    {0x60B00925u, Make<cHudPicturePanel>}, {0x60B00926u, Make<cHudPicturePanel>},
    // the class of 0x60300002 (HUD parts, subsystem 21)
    {0x60300002u, Make<cOptionBackdrop>},
    // the class of 0x60300006 (HUD parts, subsystem 22)
    {0x60300006u, kMakeBasic},
    // cPageIndicator
    {0x60300007u, Make<cPageIndicator>},
    // the class of 0x60300180 (HUD parts, subsystem 22)
    {0x60300180u, kMakeBasic},
    // the class of 0x60300181 (HUD parts, subsystem 22)
    {0x60300181u, kMakeBasic},
    // the class of 0x60300182 (HUD parts, subsystem 22)
    {0x60300182u, kMakeBasic},
    // the class of 0x60300170 (HUD parts, subsystems 21 and 22)
    {0x60300170u, kMakeBasic},
    // the class of 0x60300171 (HUD parts, subsystem 22)
    {0x60300171u, kMakeBasic},
    // the class of 0x60300810 (HUD parts, subsystem 21)
    {0x60300810u, Make<cOptionMenuPage>},
    // the class of 0x60300811 (HUD parts, subsystem 21)
    {0x60300811u, Make<cOptionControlsPage>},
    // the class of 0x60300812 (HUD parts, subsystem 21)
    {0x60300812u, Make<cOptionCameraPage>},
    // the class of 0x60300813 (HUD parts, subsystem 21)
    {0x60300813u, Make<cOptionSoundPage>},
    // cOptionGamePage
    {0x60300814u, Make<cOptionGamePage>},
    // cOptionKeyConfigPage
    {0x60300815u, Make<cOptionKeyConfigPage>},
    // cOptionDisplayPage
    {0x60300816u, Make<cOptionDisplayPage>},
    // cHudPauseSubScreen
    {0x60300900u, kMakePause}, {0x60300901u, kMakePause},
    // the class of 0x60300902 (HUD parts, subsystem 21)
    {0x60300902u, Make<cOptionConfirmPage>},
    // cShopEntryList
    {0x60500010u, Make<cShopEntryList>},
    // cShopEntryRow
    {0x60500990u, Make<cShopEntryRow>},
    // cTechniqueHintPanel
    {0x60500030u, Make<cTechniqueHintPanel>},
    // cExtrasMenuPanel
    {0x60900000u, Make<cExtrasMenuPanel>},
    // cGalleryGridPanel
    {0x60900015u, Make<cGalleryGridPanel>},
    // cJukeboxList
    {0x60900022u, Make<cJukeboxList>},
    // cJukeboxRow
    {0x60900023u, Make<cJukeboxRow>},
    // cTheatreList
    {0x60900031u, Make<cTheatreList>},
    // cTheatreRow
    {0x60900032u, Make<cTheatreRow>},
    // the class of 0x60890900 (HUD parts, subsystem 21)
    {0x60890900u, Make<cHudNoticeMenu>},
    // cHudTitleMenu
    {0xA0000000u, Make<cHudTitleMenu>},
    // cPromptBar
    {0xA0001005u, kMakePromptBar}, {0xA0001006u, kMakePromptBar}, {0xA0001007u, kMakePromptBar},
    // cTitleDifficultyPanel
    {0xA0001010u, Make<cTitleDifficultyPanel>},
    // cTitleMenuPanel
    {0xA0200015u, Make<cTitleMenuPanel>},
    // cTitleSwitchPanel
    {0xA0500000u, Make<cTitleSwitchPanel>}, {0xA0500010u, Make<cTitleSwitchPanel>},
    // cPromptBar
    {0xB0000000u, kMakePromptBar},
    // cSaveSlotList
    {0xB0000004u, Make<cSaveSlotList>},
    // cSaveSlotRow
    {0xB0000099u, Make<cSaveSlotRow>},
    // cSaveMenuPanel
    {0xB0000100u, Make<cSaveMenuPanel>}, {0xB0000200u, Make<cSaveMenuPanel>},
    // the class of 0x90000100
    {0x90000100u, Make<cHudPlaceholderWork>},
    // cTextPlayerMarker
    {0x90201000u, Make<cTextPlayerMarker>},
    // cHudButtonIcon
    {0x90500105u, Make<cHudButtonIcon>}, {0x90500106u, Make<cHudButtonIcon>}, {0x90500109u, Make<cHudButtonIcon>},
    // the class of 0x90500107
    {0x90500107u, Make<cHudPlainIcon>}, {0x90500108u, Make<cHudPlainIcon>},
    // the class of 0x10000015 (HUD parts, subsystem 22)
    {0x10000015u, Make<cHudAccessoryMarkElement>},
    // cHudKeyPairHint
    {0x310u, Make<cHudKeyPairHint>},
    // cHudButtonGuide
    {0x312u, Make<cHudButtonGuide>},
    // cHudListToggleHint
    {0x402u, Make<cHudListToggleHint>},
    // cHudChapterKeyHint
    {0x70100015u, Make<cHudChapterKeyHint>},
    // cPromptBar
    {0x50901034u, kMakePromptBar},
    // cPromptBar
    {0x60900020u, kMakePromptBar},
    // cPromptBar
    {0x60900021u, kMakePromptBar},
    // cPromptBar
    {0x60B00002u, kMakePromptBar},
    // cPromptBar
    {0x60B00200u, kMakePromptBar},
    // cPromptBar
    {0x60501025u, kMakePromptBar},
    // cPromptBar
    {0x60501100u, kMakePromptBar},
    // cPromptBar
    {0x60500026u, kMakePromptBar},
    // The second rows of 0x401 and 0x60900001 (the first wins).
    {0x401u, kMakeBasic}, {0x60900001u, kMakeBasic},
    {kTerminator, kMakeBasic},
};

} // namespace

const cRow* Table()
{
    return HudWorkFactoryTable;
}

} // namespace HudWorkFactory
