// The shop's fixture room (0xf00) started on the GL backend with money:
// without scripted input, once the arrival has played and the shop's frame
// screen (0x60500000) is open, its panel (element 0x60500001, the demo's
// checker) covers its rectangle of the presented frame, where before the
// screen opened none of the checker's blue showed; and with presses put in
// as the room reaches each step (down twice, into the item list, item 3's
// offer, buy), the money display's digits read differently before and
// after item 3 is bought (5000, then 3000); and the entry lists' rows: the
// accessory list, every accessory owned, shows an owned row's sold mark
// (the checker) where its price would be, and the item list's first row
// its price digits, which showed nowhere before the list opened; and the
// offer panel: an owned accessory's offer shows its owned mark and no
// choices, item 3's offer its two choices and no mark; and item 3's
// description, read from the room's text file, fades in from its anchor
// below the panels and starts again after a switch of input device.

#include "DemoGameGl.h"

#include "app/AppStartup.h"
#include "app/DevPad.h"
#include "app/DevSave.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveRecord.h"
#include "hw/input/KeyCode.h"
#include "hw/os/DevSettings.h"
#include "ui/ChapterMenuScreens.h"
#include "ui/screen/cHudScreenChapter000.h"

#include "demodata/DemoShop.h"
#include "demodata/DemoShopScreens.h"
#include "room/cRf00.h"
#include "ui/ShopRoomScreens.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/ShopOffer.h"
#include "ui/menu/cShopEntryList.h"
#include "ui/screen/ShopScreens.h"
#include "ui/element/HudMenuInput.h"
#include "state/GameProgress.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"
#include "ui/screen/cHudScreenResult010.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kShopViewSettings[] = "shop-view-settings.txt";
// Frames after the frame screen is ready, for the opening fade to clear.
constexpr int kSettleFrames = 60;
constexpr int kPassesToMenu = 3000;

class DemoShopGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoShopGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : demodata::DemoShopFiles())
            files.push_back(std::move(f));
        const std::string settings = "[INIT_STAGE] f\n[INIT_ROOM] 0\n[DEV_MONEY] 5000\n";
        files.push_back({kShopViewSettings, fixtures::Bytes(settings.begin(), settings.end())});
        Start(files, kShopViewSettings);
    }
    static cHudScreen* FrameScreen() { return ReadyScreen(0x60500000u); }
    // The first visit's unlock notice takes a decide once it has shown for
    // its frames: pressed every 20th pass while it is open (a press it
    // takes closes it before the next).
    static void AnswerNotice(int pass)
    {
        if (pass % 20 == 0 && ReadyScreen(cHudScreenResult010::kScreenId) != nullptr)
            ShopRoomScreens::ScriptInput(0, HudMenuInput::kDecide, 0);
    }
    static cHudScreen* ReadyScreen(std::uint32_t id)
    {
        cHudScreen* s = HudSystem::FindScreen(id);
        return s != nullptr && s->IsReady() != 0 ? s : nullptr;
    }
};

class DemoShopBuyGl : public DemoShopGl {
protected:
    // Passes until the test holds (false at the limit).
    template <typename F>
    bool PassUntil(F done)
    {
        for (int i = 0; i < kPassesToMenu; ++i) {
            if (done())
                return true;
            AnswerNotice(i);
            if (AppMainLoopPass() == 0)
                return false;
        }
        return false;
    }
    void Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_NE(AppMainLoopPass(), 0);
    }
    // A press put in for the room's next frame.
    static void Press(std::uint32_t trigger, std::uint32_t direction)
    {
        ShopRoomScreens::ScriptInput(0, trigger, direction);
    }
    // The shop room stands in that menu mode and step, its countdown run out.
    static bool At(int mode, int step);
};

// The shop room's script.
const cRf00* ShopRoom()
{
    for (int slot = 0; slot < 8; ++slot)
        if (const auto* room = dynamic_cast<const cRf00*>(ScenarioManager::GetRoomScript(slot)))
            return room;
    return nullptr;
}

bool DemoShopBuyGl::At(int mode, int step)
{
    const cRf00* r = ShopRoom();
    return r != nullptr && r->menuMode == mode && r->menuStep == step && r->countdown == 0;
}

// Pixels of the rectangle whose colour differs by more than a margin in
// some channel.
int ChangedPixels(const demodata::cPicture& a, const demodata::cPicture& b, const demodata::cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min({r.y1, a.height, b.height}); ++y)
        for (int x = std::max(r.x0, 0); x < std::min({r.x1, a.width, b.width}); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
            const std::uint32_t p = a.pixels[i], q = b.pixels[i];
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 40) {
                    ++n;
                    break;
                }
        }
    return n;
}

// Texels of the price digits' tint (magenta: red and blue high, green low).
int PriceTintTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, p.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
                      blue = static_cast<int>(c & 0xFF);
            if (red > 150 && blue > 150 && green < red - 80 && green < blue - 80)
                ++n;
        }
    return n;
}

// Near-white texels (the text's glyphs).
int WhiteTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, p.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            if (((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200)
                ++n;
        }
    return n;
}

// The price rectangle of visible row `row` in the picture: the 1280 x 720
// UI fills the picture's width, centred in its height.
demodata::cPixelRect PriceRect(const demodata::cPicture& p, int row)
{
    const float s = static_cast<float>(p.width) / 1280.0f, top = (static_cast<float>(p.height) - 720.0f * s) * 0.5f;
    const demodata::cDemoScreenRect& r = demodata::kDemoShopRowPrice;
    const float dy = demodata::kDemoShopRowStep * static_cast<float>(row);
    return {static_cast<int>(r.x0 * s), static_cast<int>(top + (r.y0 + dy) * s), static_cast<int>(r.x1 * s),
            static_cast<int>(top + (r.y1 + dy) * s)};
}

} // namespace

// One visit of the shop, each reading where the visit stands: the frame
// panel once the menu opens; on the menu, every accessory owned, the
// accessory list's sold mark and an owned accessory's offer; the item
// list's prices and item 3's offer; its description fading in and starting
// again after a device switch; then item 3 bought and the money digits.
TEST_F(DemoShopBuyGl, OneVisitShowsThePanelTheListsTheOffersTheDescriptionAndTheMoneyDigits)
{
    if (IsSkipped())
        return;
    // Passes for a screen's rows and panels to show, and for the money
    // display to take its value.
    constexpr int kShown = 12, kMoneyShown = 2;
    constexpr int kFaded = 120;
    constexpr std::uint32_t kAccessoryList = 0x60502000u, kItemList = 0x60503000u;
    ShopRoomScreens::Reset();
    ASSERT_TRUE(PlayTo(1, 2));
    const demodata::cPicture before = Presented();
    ASSERT_GT(before.width, 0);

    // The frame screen's panel covers its rectangle once the menu opens.
    int passes = 0;
    for (; passes < kPassesToMenu && FrameScreen() == nullptr; ++passes) {
        AnswerNotice(passes);
        ASSERT_NE(AppMainLoopPass(), 0);
    }
    ASSERT_NE(FrameScreen(), nullptr) << passes << " passes: the shop's menu never opened";
    Passes(kSettleFrames);
    {
        const demodata::cPicture after = Presented();
        const demodata::cPixelRect r = demo_gl::ScreenRect(after, demodata::kDemoShopPanel);
        const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
        const int blueBefore = demo_gl::CheckerBlueTexels(before, r), blueAfter = demo_gl::CheckerBlueTexels(after, r);
        std::printf("shop panel %d,%d - %d,%d: checker blue %d before the menu, %d after (of %d)\n", r.x0, r.y0, r.x1,
                    r.y1, blueBefore, blueAfter, area);
        // Half the checker's squares are blue.
        EXPECT_GE(blueAfter, area / 4) << "the panel's checker";
        EXPECT_LE(blueBefore, area / 50) << "the room alone";
    }

    // Each press goes in once the room stands where it takes it (a pass
    // can run several game frames: the room's own words say where it is).
    const auto onMenu = [] { return At(cRf00::kMainMenu, 2); };
    const auto listReady = [](int mode, std::uint32_t id) { return At(mode, 2) && ReadyScreen(id) != nullptr; };
    const auto offerShown = [](int mode, int step) {
        return At(mode, step) && ReadyScreen(ShopRoomIds::kDialog) != nullptr;
    };
    // The menu's cursor moved to the entry (Down or Up a press at a time).
    const auto cursorTo = [&](int entry) {
        while (ShopRoom()->menuCursor != entry) {
            const int from = ShopRoom()->menuCursor;
            Press(0, from < entry ? HudMenuInput::kDown : HudMenuInput::kUp);
            if (!PassUntil([&] { return ShopRoom()->menuCursor != from; }))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(PassUntil(onMenu)) << "the shop's menu never opened";
    ASSERT_EQ(ShopRoom()->menuCursor, 0);
    Passes(kShown);
    const demodata::cPicture menu = Presented();
    const auto measureOffer = [](const demodata::cPicture& p, const char* what) {
        const demodata::cPixelRect owned = demo_gl::ScreenRect(p, demodata::kDemoShopOfferOwned);
        const demodata::cPixelRect choices = demo_gl::ScreenRect(p, demodata::kDemoShopOfferChoices);
        const int ownedBlue = demo_gl::CheckerBlueTexels(p, owned), choiceTint = PriceTintTexels(p, choices);
        const int ownedArea = (owned.x1 - owned.x0) * (owned.y1 - owned.y0),
                  choiceArea = (choices.x1 - choices.x0) * (choices.y1 - choices.y0);
        std::printf("%s: owned mark blue %d of %d, choice tint %d of %d\n", what, ownedBlue, ownedArea, choiceTint,
                    choiceArea);
        return std::array<int, 4>{ownedBlue, ownedArea, choiceTint, choiceArea};
    };
    const std::array<int, 4> onMenuOffer = measureOffer(menu, "the menu");
    EXPECT_LE(onMenuOffer[0], onMenuOffer[1] / 50) << "no mark before the offer";
    EXPECT_LE(onMenuOffer[2], onMenuOffer[3] / 200) << "no choices before the offer";

    // Every accessory owned: the accessory list shows an owned row's sold
    // mark where its price would be.
    for (int id = 1; id < WeaponSetState::kAccessoryIds; ++id)
        gGameProgress.weaponSets.SetAccessoryOwned(id);
    ASSERT_TRUE(cursorTo(1));
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return listReady(cRf00::kAccessoryList, kAccessoryList); }))
        << "the accessory list never opened";
    Passes(kShown);
    {
        const demodata::cPicture accessories = Presented();
        auto* list = dynamic_cast<cHudScreenSubscr501*>(ReadyScreen(kAccessoryList));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->GetList(), nullptr) << "the list screen's track 1 holds the entry list (an entry list made: "
                                            << (HudWorkManager::Find(cShopEntryList::kId, -1) != nullptr) << ")";
        int owned = -1;
        for (int row = 0; row < cShopEntryList::kVisible && owned < 0; ++row) {
            const auto* r =
                dynamic_cast<const cShopEntryRow*>(list->GetList()->GetRow(list->GetList()->GetScrollTop() + row));
            if (r != nullptr && r->GetAvailability() == ShopOffer::kOwned)
                owned = row;
        }
        ASSERT_GE(owned, 0) << "no owned accessory among the visible rows";
        const demodata::cPixelRect sold = PriceRect(accessories, owned);
        const int soldArea = (sold.x1 - sold.x0) * (sold.y1 - sold.y0);
        const int soldBlue = demo_gl::CheckerBlueTexels(accessories, sold), soldTint = PriceTintTexels(accessories, sold);
        const int menuBlue = demo_gl::CheckerBlueTexels(menu, sold);
        std::printf("owned accessory row %d: checker blue %d (%d on the menu), price tint %d (of %d)\n", owned, soldBlue,
                    menuBlue, soldTint, soldArea);
        // The squeezed checker: about a quarter of its texels blue.
        EXPECT_GE(soldBlue, soldArea / 8) << "the sold mark";
        EXPECT_LE(menuBlue, soldArea / 50) << "no row before the list";
        EXPECT_LE(soldTint, soldArea / 50) << "no price on an owned entry";
    }

    // An owned accessory's offer: its mark, no choices.
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return offerShown(cRf00::kAccessoryDialog, 20); }))
        << "the first accessory's offer never opened as owned";
    Passes(kShown);
    const std::array<int, 4> ownedOffer = measureOffer(Presented(), "an owned accessory's offer");
    // Half the checker's squares are blue; the digits' strokes cover part of
    // their quads.
    EXPECT_GE(ownedOffer[0], ownedOffer[1] / 4) << "the owned mark";
    EXPECT_LE(ownedOffer[2], ownedOffer[3] / 200) << "no choices for an owned entry";

    // Back to the menu; the item list's first row shows its price digits,
    // which showed nowhere before the list opened.
    Press(HudMenuInput::kCancelA, 0);
    ASSERT_TRUE(PassUntil([] { return At(cRf00::kAccessoryList, 2); })) << "the offer did not go back to the list";
    Press(HudMenuInput::kCancelA, 0);
    ASSERT_TRUE(PassUntil(onMenu)) << "the list did not go back to the menu";
    ASSERT_TRUE(cursorTo(2));
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return listReady(cRf00::kItemList, kItemList); })) << "the item list never opened";
    Passes(kShown);
    {
        const demodata::cPicture items = Presented();
        const demodata::cPixelRect price = PriceRect(items, 0);
        const int area = (price.x1 - price.x0) * (price.y1 - price.y0);
        const int shown = PriceTintTexels(items, price), beforeList = PriceTintTexels(menu, price);
        std::printf("item list row 0 price %d,%d - %d,%d: tint %d, %d on the menu (of %d)\n", price.x0, price.y0,
                    price.x1, price.y1, shown, beforeList, area);
        // The digits' thin strokes over part of the rectangle.
        EXPECT_GE(shown, area / 100) << "the first item's price digits";
        EXPECT_LE(beforeList, area / 200) << "no price before the list";
    }

    // Item 3's offer: the choices, no mark; its description, read from the
    // room's text file, fades in from its anchor below the panels and
    // starts again after a switch of input device.
    const auto text = [](const demodata::cPicture& p) {
        return WhiteTexels(p, demo_gl::ScreenRect(p, demodata::kDemoShopOfferText));
    };
    const auto leftOfAnchor = [](const demodata::cPicture& p) {
        const demodata::cDemoScreenRect& t = demodata::kDemoShopOfferText;
        return WhiteTexels(p, demo_gl::ScreenRect(p, {0.0f, t.y0, demodata::kDemoShopOfferTextX - 20.0f, t.y1}));
    };
    const int textOnMenu = text(menu), leftOnMenu = leftOfAnchor(menu);
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return offerShown(cRf00::kItemDialog, 1); })) << "item 3's offer never opened";
    auto* offer = dynamic_cast<cHudScreenSubscr506*>(ReadyScreen(ShopRoomIds::kDialog));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetDescription(), 0x4f000090u);
    Passes(1);
    const int opened = text(Presented());
    Passes(kShown - 1);
    const std::array<int, 4> offered = measureOffer(Presented(), "an item's offer");
    EXPECT_GE(offered[2], offered[3] / 100) << "the two choices";
    EXPECT_LE(offered[0], offered[1] / 50) << "no owned mark on an entry on offer";
    Passes(kFaded - kShown + 1);
    const demodata::cPicture shownPicture = Presented();
    const int shown = text(shownPicture);
    const int left = leftOfAnchor(shownPicture);
    const int starts = offer->GetTextStarts();
    HudInputDevice = HudInputDevice == 1 ? 0 : 1;
    Passes(1);
    const int switched = text(Presented());
    Passes(kFaded);
    const int later = text(Presented());
    HudInputDevice = 0;
    {
        const demodata::cPixelRect r = demo_gl::ScreenRect(Presented(), demodata::kDemoShopOfferText);
        std::printf("offer text %d,%d - %d,%d: white %d on the menu, %d as the offer opens, %d shown (%d left of the "
                    "anchor, %d on the menu), %d after the switch, %d later (of %d)\n",
                    r.x0, r.y0, r.x1, r.y1, textOnMenu, opened, shown, left, leftOnMenu, switched, later,
                    (r.x1 - r.x0) * (r.y1 - r.y0));
    }
    // The glyphs' strokes: a few hundred texels over what the room shows.
    EXPECT_GE(shown, textOnMenu + 400) << "the description's glyphs";
    EXPECT_LE(opened, textOnMenu + 40) << "the text fades in";
    EXPECT_LE(left, leftOnMenu + 10) << "the text starts at its anchor, not centred on it";
    EXPECT_EQ(offer->GetTextStarts(), starts + 1) << "the switch restarts the text once";
    EXPECT_GE(switched, shown * 9 / 10) << "the restarted text keeps its place and alpha";
    EXPECT_GE(later, shown * 9 / 10) << "the whole text again";

    // Back in the list with 5000, item 3 bought: the money display's digits
    // read differently (5000, then 3000).
    const auto inList = [&](int money) {
        return listReady(cRf00::kItemList, kItemList) && gGameProgress.currency == money;
    };
    Press(HudMenuInput::kCancelA, 0);
    ASSERT_TRUE(PassUntil([&] { return inList(5000); })) << "the offer did not go back to the list";
    Passes(kMoneyShown);
    const demodata::cPicture unbought = Presented();
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([] { return At(cRf00::kItemDialog, 1); }));
    Press(0, HudMenuInput::kLeft);
    ASSERT_TRUE(PassUntil([] { return ShopRoom()->answerCursor == cRf00::kBuy; }));
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return inList(3000); })) << "item 3 was not bought, or the list did not come back";
    Passes(kMoneyShown);
    const demodata::cPicture bought = Presented();
    const demodata::cPixelRect r = demo_gl::ScreenRect(bought, demodata::kDemoShopMoney);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    const int changed = ChangedPixels(unbought, bought, r);
    const demodata::cPixelRect panel = demo_gl::ScreenRect(bought, demodata::kDemoShopPanel);
    const int panelChanged = ChangedPixels(unbought, bought, panel);
    std::printf("shop money %d,%d - %d,%d: %d of %d pixels changed by the purchase (the frame's panel: %d)\n", r.x0, r.y0,
                r.x1, r.y1, changed, area, panelChanged);
    // One digit of eight changes, 5 to 3: the strokes they do not share.
    EXPECT_GE(changed, area / 100) << "the money's digits";
    EXPECT_LE(panelChanged, (panel.x1 - panel.x0) * (panel.y1 - panel.y0) / 50) << "the frame's panel stays";
    ShopRoomScreens::Reset();
}

namespace {

// The chapter menu room with chapter 2 cleared, played by keys: the keys'
// lines added to its settings (a key held 4 frames from the next one).
class DemoShopMenuGl : public DemoShopGl {
protected:
    void SetUp() override
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : demodata::DemoShopFiles()) {
            if (f.path == demodata::kShopMenuSettingsName)
                settings_.assign(f.bytes.begin(), f.bytes.end());
            files.push_back(std::move(f));
        }
        Start(files, demodata::kShopMenuSettingsName);
    }
    // The cleared chapter's key is the developer save's for the process:
    // read again from empty settings, so later tests record nothing. The
    // shop's request kept the chapter menu's checkpoint, which a later
    // game's continue would go back to: zeroed, as the program starts.
    void TearDown() override
    {
        DevSettings::SetText("", 0);
        DevSettings::Parse();
        DevSave::AfterStartupLoad();
        std::memset(GetCheckpointCopy(), 0, kChapterRecordSize);
        DemoShopGl::TearDown();
    }
    void Tap(int key)
    {
        const std::string text = settings_ + "[DEV_KEYS] 1 4 " + std::to_string(key) + "\n";
        DevSettings::SetText(text.c_str(), text.size());
        DevSettings::Parse();
        DevPad::Configure();
    }
    std::string settings_;
};

} // namespace

// From the chapter menu's extended menu by keys alone: its first entry,
// SHOP, decided with Return, sends the game to the shop room, whose first
// visit's notice Return answers; then the shop's frame panel (the demo's
// checker) covers its rectangle, where the chapter menu showed none of it,
// and Down moves the shop menu's cursor.
TEST_F(DemoShopMenuGl, TheChapterMenusShopEntryOpensTheShopPanelByKeys)
{
    if (IsSkipped())
        return;
    constexpr int kMenuRoom = 0xa10, kPolled = 60;
    ShopRoomScreens::Reset();
    // The start-up load as the program makes it: the cleared chapter's key
    // is read there.
    ASSERT_EQ(AppPrepareFirstFrame(), 1);
    int passes = 0;
    for (; passes < kPassesToMenu && (SceneManager::GetRoomId() != kMenuRoom || ChapterMenuScreen::State().polls < kPolled);
         ++passes)
        ASSERT_NE(AppMainLoopPass(), 0);
    ASSERT_EQ(SceneManager::GetRoomId(), kMenuRoom) << "the chapter menu room";
    ASSERT_GE(ChapterMenuScreen::State().polls, kPolled) << "the chapter menu polled";
    auto* menu = dynamic_cast<cHudScreenChapter000*>(HudSystem::FindScreen(ChapterMenuIds::kMenu));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->IsExtended(), 1) << "chapter 2 cleared: the extended menu";
    const demodata::cPicture before = Presented();
    // Return until the menu takes it (a press while its entries show
    // themselves first only cuts that short).
    for (int i = 0; i < 6 && ChapterMenuScreen::State().choice < 0; ++i) {
        Tap(kKeyEnter);
        for (int k = 0; k < 40; ++k)
            ASSERT_NE(AppMainLoopPass(), 0);
    }
    ASSERT_EQ(ChapterMenuScreen::State().choice, 1) << "SHOP chosen";
    for (passes = 0; passes < kPassesToMenu && FrameScreen() == nullptr; ++passes) {
        // The notice takes a decide once it has shown for its frames.
        if (passes % 20 == 0 && ReadyScreen(cHudScreenResult010::kScreenId) != nullptr)
            Tap(kKeyEnter);
        ASSERT_NE(AppMainLoopPass(), 0);
    }
    ASSERT_EQ(SceneManager::GetRoomId(), demodata::kShopRoom) << "SHOP leads to the shop room";
    ASSERT_NE(FrameScreen(), nullptr) << passes << " passes: the shop's menu never opened";
    for (int i = 0; i < kSettleFrames; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demodata::cPicture after = Presented();
    const demodata::cPixelRect r = demo_gl::ScreenRect(after, demodata::kDemoShopPanel);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    const int blueBefore = demo_gl::CheckerBlueTexels(before, r), blueAfter = demo_gl::CheckerBlueTexels(after, r);
    std::printf("shop from the chapter menu: checker blue %d on the menu, %d in the shop (of %d)\n", blueBefore,
                blueAfter, area);
    EXPECT_GE(blueAfter, area / 4) << "the shop's panel";
    EXPECT_LE(blueBefore, area / 50) << "the chapter menu alone";
    // The shop's own menu takes the keys too: Down moves its cursor.
    ASSERT_NE(ShopRoom(), nullptr);
    ASSERT_EQ(ShopRoom()->menuCursor, 0);
    for (int i = 0; i < 6 && ShopRoom()->menuCursor == 0; ++i) {
        Tap(kKeyDown);
        for (int k = 0; k < 20; ++k)
            ASSERT_NE(AppMainLoopPass(), 0);
    }
    EXPECT_EQ(ShopRoom()->menuCursor, 1) << "Down on the shop's menu";
    ShopRoomScreens::Reset();
}
