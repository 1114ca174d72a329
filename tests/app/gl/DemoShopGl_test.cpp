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

TEST_F(DemoShopGl, TheShopsFramePanelCoversItsRectangleOnceTheMenuOpens)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, 2));
    const demodata::cPicture before = Presented();
    ASSERT_GT(before.width, 0);
    int passes = 0;
    for (; passes < kPassesToMenu && FrameScreen() == nullptr; ++passes) {
        AnswerNotice(passes);
        ASSERT_NE(AppMainLoopPass(), 0);
    }
    ASSERT_NE(FrameScreen(), nullptr) << passes << " passes: the shop's menu never opened";
    for (int i = 0; i < kSettleFrames; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demodata::cPicture after = Presented();
    const demodata::cPixelRect r = demo_gl::ScreenRect(after, demodata::kDemoShopPanel);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    const int blueBefore = demo_gl::CheckerBlueTexels(before, r), blueAfter = demo_gl::CheckerBlueTexels(after, r);
    std::printf("shop panel %d,%d - %d,%d: checker blue %d before the menu, %d after (of %d)\n", r.x0, r.y0, r.x1, r.y1,
                blueBefore, blueAfter, area);
    // Half the checker's squares are blue.
    EXPECT_GE(blueAfter, area / 4) << "the panel's checker";
    EXPECT_LE(blueBefore, area / 50) << "the room alone";
}

TEST_F(DemoShopBuyGl, TheMoneyDigitsReadDifferentlyOnceItem3IsBought)
{
    if (IsSkipped())
        return;
    static constexpr std::uint32_t kItemList = 0x60503000u;
    // Passes for the list's money display to take the value.
    constexpr int kShown = 2;
    ShopRoomScreens::Reset();
    ASSERT_TRUE(PlayTo(1, 2));
    // Each press goes in once the room stands where it takes it (a pass
    // can run several game frames: the room's own words say where it is).
    const auto room = [] { return ShopRoom(); };
    const auto press = [](std::uint32_t trigger, std::uint32_t direction) {
        ShopRoomScreens::ScriptInput(0, trigger, direction);
    };
    const auto inList = [&](int money) {
        const cRf00* r = room();
        return r != nullptr && r->menuMode == cRf00::kItemList && r->menuStep == 2 && r->countdown == 0 &&
               gGameProgress.currency == money && ReadyScreen(kItemList) != nullptr;
    };
    ASSERT_TRUE(PassUntil([&] { return room() != nullptr && room()->menuMode == cRf00::kMainMenu && room()->menuStep == 2; }))
        << "the shop's menu never opened";
    for (int cursor = 1; cursor <= 2; ++cursor) {
        press(0, HudMenuInput::kDown);
        ASSERT_TRUE(PassUntil([&] { return room()->menuCursor == cursor; })) << cursor;
    }
    press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return inList(5000); })) << "the item list never opened";
    Passes(kShown);
    const demodata::cPicture before = Presented();
    press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return room()->menuMode == cRf00::kItemDialog && room()->menuStep == 1; }));
    press(0, HudMenuInput::kLeft);
    ASSERT_TRUE(PassUntil([&] { return room()->answerCursor == cRf00::kBuy; }));
    press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return inList(3000); })) << "item 3 was not bought, or the list did not come back";
    Passes(kShown);
    const demodata::cPicture after = Presented();
    const demodata::cPixelRect r = demo_gl::ScreenRect(after, demodata::kDemoShopMoney);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    const int changed = ChangedPixels(before, after, r);
    const demodata::cPixelRect panel = demo_gl::ScreenRect(after, demodata::kDemoShopPanel);
    const int panelChanged = ChangedPixels(before, after, panel);
    std::printf("shop money %d,%d - %d,%d: %d of %d pixels changed by the purchase (the frame's panel: %d)\n", r.x0, r.y0,
                r.x1, r.y1, changed, area, panelChanged);
    // One digit of eight changes, 5 to 3: the strokes they do not share.
    EXPECT_GE(changed, area / 100) << "the money's digits";
    EXPECT_LE(panelChanged, (panel.x1 - panel.x0) * (panel.y1 - panel.y0) / 50) << "the frame's panel stays";
    ShopRoomScreens::Reset();
}

TEST_F(DemoShopBuyGl, TheListRowsShowThePricesAndAnOwnedEntryItsSoldMark)
{
    if (IsSkipped())
        return;
    constexpr int kShown = 12;
    ShopRoomScreens::Reset();
    ASSERT_TRUE(PlayTo(1, 2));
    const auto room = [] { return ShopRoom(); };
    const auto press = [](std::uint32_t trigger, std::uint32_t direction) {
        ShopRoomScreens::ScriptInput(0, trigger, direction);
    };
    const auto inList = [&](int mode, std::uint32_t id) {
        const cRf00* r = room();
        return r != nullptr && r->menuMode == mode && r->menuStep == 2 && r->countdown == 0 && ReadyScreen(id) != nullptr;
    };
    const auto onMenu = [&] { return room() != nullptr && room()->menuMode == cRf00::kMainMenu && room()->menuStep == 2; };
    ASSERT_TRUE(PassUntil(onMenu)) << "the shop's menu never opened";
    Passes(kShown);
    const demodata::cPicture menu = Presented();
    for (int id = 1; id < WeaponSetState::kAccessoryIds; ++id)
        gGameProgress.weaponSets.SetAccessoryOwned(id);
    press(0, HudMenuInput::kDown);
    ASSERT_TRUE(PassUntil([&] { return room()->menuCursor == 1; }));
    press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return inList(cRf00::kAccessoryList, 0x60502000u); })) << "the accessory list never opened";
    Passes(kShown);
    const demodata::cPicture accessories = Presented();
    auto* list = dynamic_cast<cHudScreenSubscr501*>(ReadyScreen(0x60502000u));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetList(), nullptr) << "the list screen's track 1 holds the entry list (an entry list made: "
                                        << (HudWorkManager::Find(cShopEntryList::kId, -1) != nullptr) << ")";
    int owned = -1;
    for (int row = 0; row < cShopEntryList::kVisible && owned < 0; ++row) {
        const auto* r = dynamic_cast<const cShopEntryRow*>(list->GetList()->GetRow(list->GetList()->GetScrollTop() + row));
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

    press(HudMenuInput::kCancelA, 0);
    ASSERT_TRUE(PassUntil(onMenu)) << "the list did not go back to the menu";
    press(0, HudMenuInput::kDown);
    ASSERT_TRUE(PassUntil([&] { return room()->menuCursor == 2; }));
    press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return inList(cRf00::kItemList, 0x60503000u); })) << "the item list never opened";
    Passes(kShown);
    const demodata::cPicture items = Presented();
    const demodata::cPixelRect price = PriceRect(items, 0);
    const int area = (price.x1 - price.x0) * (price.y1 - price.y0);
    const int shown = PriceTintTexels(items, price), before = PriceTintTexels(menu, price);
    std::printf("item list row 0 price %d,%d - %d,%d: tint %d, %d on the menu (of %d)\n", price.x0, price.y0, price.x1,
                price.y1, shown, before, area);
    // The digits' thin strokes over part of the rectangle.
    EXPECT_GE(shown, area / 100) << "the first item's price digits";
    EXPECT_LE(before, area / 200) << "no price before the list";
    ShopRoomScreens::Reset();
}

TEST_F(DemoShopBuyGl, TheOfferPanelShowsAnOwnedEntrysMarkOrTheChoicesOfOneOnOffer)
{
    if (IsSkipped())
        return;
    constexpr int kOfferShown = 12;
    ShopRoomScreens::Reset();
    ASSERT_TRUE(PlayTo(1, 2));
    const auto offerShown = [](int mode, int step) {
        return At(mode, step) && ReadyScreen(ShopRoomIds::kDialog) != nullptr;
    };
    const auto onMenu = [] { return At(cRf00::kMainMenu, 2); };
    const auto measure = [](const demodata::cPicture& p, const char* what) {
        const demodata::cPixelRect owned = demo_gl::ScreenRect(p, demodata::kDemoShopOfferOwned);
        const demodata::cPixelRect choices = demo_gl::ScreenRect(p, demodata::kDemoShopOfferChoices);
        const int ownedBlue = demo_gl::CheckerBlueTexels(p, owned), choiceTint = PriceTintTexels(p, choices);
        const int ownedArea = (owned.x1 - owned.x0) * (owned.y1 - owned.y0),
                  choiceArea = (choices.x1 - choices.x0) * (choices.y1 - choices.y0);
        std::printf("%s: owned mark blue %d of %d, choice tint %d of %d\n", what, ownedBlue, ownedArea, choiceTint,
                    choiceArea);
        return std::array<int, 4>{ownedBlue, ownedArea, choiceTint, choiceArea};
    };
    ASSERT_TRUE(PassUntil(onMenu)) << "the shop's menu never opened";
    Passes(kOfferShown);
    const std::array<int, 4> menu = measure(Presented(), "the menu");

    // An owned accessory's offer: its mark, no choices.
    for (int id = 1; id < WeaponSetState::kAccessoryIds; ++id)
        gGameProgress.weaponSets.SetAccessoryOwned(id);
    Press(0, HudMenuInput::kDown);
    ASSERT_TRUE(PassUntil([&] { return ShopRoom()->menuCursor == 1; }));
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return At(cRf00::kAccessoryList, 2); })) << "the accessory list never opened";
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return offerShown(cRf00::kAccessoryDialog, 20); }))
        << "the first accessory's offer never opened as owned";
    Passes(kOfferShown);
    const std::array<int, 4> owned = measure(Presented(), "an owned accessory's offer");
    // Half the checker's squares are blue; the digits' strokes cover part of
    // their quads.
    EXPECT_GE(owned[0], owned[1] / 4) << "the owned mark";
    EXPECT_LE(owned[2], owned[3] / 200) << "no choices for an owned entry";
    EXPECT_LE(menu[0], menu[1] / 50) << "no mark before the offer";
    EXPECT_LE(menu[2], menu[3] / 200) << "no choices before the offer";

    // Back to the menu; item 3's offer: the choices, no mark.
    Press(HudMenuInput::kCancelA, 0);
    ASSERT_TRUE(PassUntil([&] { return At(cRf00::kAccessoryList, 2); })) << "the offer did not go back to the list";
    Press(HudMenuInput::kCancelA, 0);
    ASSERT_TRUE(PassUntil(onMenu)) << "the list did not go back to the menu";
    Press(0, HudMenuInput::kDown);
    ASSERT_TRUE(PassUntil([&] { return ShopRoom()->menuCursor == 2; }));
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return At(cRf00::kItemList, 2); })) << "the item list never opened";
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([&] { return offerShown(cRf00::kItemDialog, 1); })) << "the item's offer never opened";
    Passes(kOfferShown);
    const std::array<int, 4> offered = measure(Presented(), "an item's offer");
    EXPECT_GE(offered[2], offered[3] / 100) << "the two choices";
    EXPECT_LE(offered[0], offered[1] / 50) << "no owned mark on an entry on offer";
    ShopRoomScreens::Reset();
}

TEST_F(DemoShopBuyGl, TheOffersDescriptionFadesInFromItsAnchorAndStartsAgainAfterADeviceSwitch)
{
    if (IsSkipped())
        return;
    constexpr int kFaded = 120;
    ShopRoomScreens::Reset();
    ASSERT_TRUE(PlayTo(1, 2));
    ASSERT_TRUE(PassUntil([] { return At(cRf00::kMainMenu, 2); })) << "the shop's menu never opened";
    Passes(12);
    const auto text = [](const demodata::cPicture& p) {
        return WhiteTexels(p, demo_gl::ScreenRect(p, demodata::kDemoShopOfferText));
    };
    const demodata::cPicture menu = Presented();
    const int onMenu = text(menu);
    for (int cursor = 1; cursor <= 2; ++cursor) {
        Press(0, HudMenuInput::kDown);
        ASSERT_TRUE(PassUntil([&] { return ShopRoom()->menuCursor == cursor; })) << cursor;
    }
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([] { return At(cRf00::kItemList, 2); })) << "the item list never opened";
    Press(HudMenuInput::kDecide, 0);
    ASSERT_TRUE(PassUntil([] { return At(cRf00::kItemDialog, 1) && ReadyScreen(ShopRoomIds::kDialog) != nullptr; }))
        << "item 3's offer never opened";
    auto* offer = dynamic_cast<cHudScreenSubscr506*>(ReadyScreen(ShopRoomIds::kDialog));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetDescription(), 0x4f000090u);
    Passes(1);
    const int opened = text(Presented());
    Passes(kFaded);
    const demodata::cPicture shownPicture = Presented();
    const int shown = text(shownPicture);
    const auto leftOfAnchor = [](const demodata::cPicture& p) {
        const demodata::cDemoScreenRect& t = demodata::kDemoShopOfferText;
        return WhiteTexels(p, demo_gl::ScreenRect(p, {0.0f, t.y0, demodata::kDemoShopOfferTextX - 20.0f, t.y1}));
    };
    const int left = leftOfAnchor(shownPicture), leftOnMenu = leftOfAnchor(menu);
    const int starts = offer->GetTextStarts();
    HudInputDevice = HudInputDevice == 1 ? 0 : 1;
    Passes(1);
    const int switched = text(Presented());
    Passes(kFaded);
    const int later = text(Presented());
    HudInputDevice = 0;
    const demodata::cPixelRect r = demo_gl::ScreenRect(Presented(), demodata::kDemoShopOfferText);
    std::printf("offer text %d,%d - %d,%d: white %d on the menu, %d as the offer opens, %d shown (%d left of the "
                "anchor, %d on the menu), %d after the switch, %d later (of %d)\n",
                r.x0, r.y0, r.x1, r.y1, onMenu, opened, shown, left, leftOnMenu, switched, later,
                (r.x1 - r.x0) * (r.y1 - r.y0));
    // The glyphs' strokes: a few hundred texels over what the room shows.
    EXPECT_GE(shown, onMenu + 400) << "the description's glyphs";
    EXPECT_LE(opened, onMenu + 40) << "the text fades in";
    EXPECT_LE(left, leftOnMenu + 10) << "the text starts at its anchor, not centred on it";
    EXPECT_EQ(offer->GetTextStarts(), starts + 1) << "the switch restarts the text once";
    EXPECT_GE(switched, shown * 9 / 10) << "the restarted text keeps its place and alpha";
    EXPECT_GE(later, shown * 9 / 10) << "the whole text again";
    ShopRoomScreens::Reset();
}
