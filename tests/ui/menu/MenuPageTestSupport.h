/*
 * Builds the world the option page tests run in and drives a page through it. SetUp writes layout
 * files in memory from one shared part list, registers them, points the save hooks at gSave and
 * resets the static menu, sound and progress state; TearDown undoes this before the base fixture
 * goes. Tests call Active to create a page, step it until it is ready, activate it and step it
 * into its list. They script saves through gSave and window replies through Answer, and read the
 * sounds played from cues. The hooks, input and menu state are global, so the set-up and tear-down
 * must stay paired.
 */
#pragma once
// The option pages over fixture layouts: every element they make gets a
// scene of the parts the pages name, the message window answers as
// scripted, the save calls are counted and scripted, and the option words
// start from their defaults with the platform flag clear.

#include "ui/element/ListTestSupport.h"

#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/menu/ControllerDiagram.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/MenuSave.h"
#include "ui/menu/cHudMenuPage.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace menu_test {

using namespace list_test;

// The save calls as the tests script them.
struct cSaveScript {
    // The defaults describe a save that works: folder set, request accepted, nothing running. A
    // test changes one of them to steer a page into another path; requests counts calls even when
    // accept is 0.
    int folderSet = 1;
    int accept = 1;
    int idle = 1;
    int requests = 0;
};
inline cSaveScript gSave;

// The option menu's layout, whose backdrop part has a colour of its own
// (bytes r, g, b, a).
constexpr std::uint32_t kOptionLayout = 0x60300000u;
// Must also be in PageParts, or SetUp finds no node to give the colour to.
constexpr std::uint32_t kOptionBackdropPart = 999;
constexpr std::array<float, 4> kOptionBackdropBytes{40.0f, 80.0f, 160.0f, 200.0f};

// Every fixture scene gets this same list, so a part that a page looks up in any of its layouts
// has to be added here. It is built once, on first use.
inline const std::vector<int>& PageParts()
{
    static const std::vector<int> parts = [] {
        std::vector<int> p = {1, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 20, 60, 61, 62, 100, 101, 102, 103, 104, 105, 106,
                              201, 202, 203, 211, 301, 311, 342, 387, 401, 402, 403, 411, 412, 413, 421, 422, 423,
                              431, 432, 433, 601, 700, 701, 702, 703, 903, 905, 911, 912, 920, 921, 930, 931, 980,
                              981, 999};
        for (int i = 800; i <= 805; ++i)
            p.push_back(i);
        for (int i = 810; i <= 815; ++i)
            p.push_back(i);
        for (int i : {821, 822, 831, 832, 841, 842})
            p.push_back(i);
        for (int i : {214, 215, 406, 407, 602, 603, 806, 807, 808, 809})
            p.push_back(i);
        for (int i : {18, 19, 26, 27, 28, 500, 501})
            p.push_back(i);
        return p;
    }();
    return parts;
}

class cPages : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        HudCursorPool::Start();
        // Ids sharing a data kind and file number are gathered as scenes of one file, so each file
        // is written and registered once with all its scenes.
        std::map<std::pair<int, int>, std::vector<fixtures::IddScene>> files;
        for (std::uint32_t id :
             {0x60300000u, 0x60301000u, 0xB0200000u, 0x60300120u, 0x60300130u, 0x60300110u, 0x60300201u, 0x60300103u,
              0x60300010u, 0x60300006u, 0x60101000u, 0x60102000u, 0x60103000u, 0x60104000u,
              0x60300170u, 0x60300180u, 0x60300007u, 0x60300160u}) {
            auto& scenes = files[{HudId::GetDataKind(id), HudId::GetFileNumber(id)}];
            scenes.push_back(Numbered(static_cast<std::uint32_t>(HudId::DecodeScene(id)), PageParts()));
            // The scene just appended is still the last one, so back() is the option menu's own
            // scene and no other layout gets the colour.
            if (id == kOptionLayout)
                for (fixtures::IddNode& node : scenes.back().nodes)
                    if (node.number == kOptionBackdropPart) {
                        fixtures::IddColorBlockSpec colour;
                        colour.base = kOptionBackdropBytes;
                        node.blocks[Idd::kBlockF] = colour.Image();
                    }
        }
        for (auto& [key, scenes] : files) {
            fixtures::IddSpec spec;
            spec.scenes = std::move(scenes);
            // The registration is given a pointer into these bytes. Holding them through
            // unique_ptr keeps each Bytes object in place while the vector grows.
            layoutFiles.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
            ASSERT_EQ(IdDataManager::RegisterData(key.first, key.second, layoutFiles.back()->data(),
                                                  layoutFiles.back()->size()),
                      1);
        }
        gSave = cSaveScript{};
        // The lambdas capture nothing and read gSave at call time, so a test can change the script
        // in the middle of a run.
        MenuSave::SetHooks({[] { return gSave.folderSet; },
                            [] {
                                ++gSave.requests;
                                return gSave.accept;
                            },
                            [] { return gSave.idle; }});
        MenuContext::Get().Reset();
        MenuBackdrop::Reset();
        ControllerDiagram::Release();
        HudSystem::SetScriptedAnswer(0);
        HudSystem::ClearWindowCalls();
        SetPlatformSettingsFlag(0);
        cGameProgress::ResetCameraOptions();
        cGameProgress::ResetOptionsB();
        cGameProgress::ResetSoundSettings();
        gGameProgress.optionsC = 0;
        // Installed last, so cues starts without sounds from the set-up. The observer captures
        // this fixture, and only play calls are kept, not other kinds.
        previous = SoundSetSeObserver([this](const SoundSeCall& c) {
            if (c.kind == SoundSeCall::kPlay)
                cues.push_back(c.cue);
        });
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture, so it is replaced before anything else is
        // torn down and before the object ends.
        SoundSetSeObserver(previous);
        HudSystem::SetScriptedAnswer(-1);
        HudSystem::CloseMessageWindow();
        HudSystem::CloseButtonGuide(1);
        MenuBusyIndicator::Close();
        MenuHelpLine::Close();
        MenuValueCursor::Release();
        MenuBackdrop::Reset();
        ControllerDiagram::Release();
        MenuSave::SetHooks({});
        MenuContext::Get().Reset();
        HudCursorPool::End();
        // Pointer and click are globals that pages read as input; a leftover click would act in
        // the next test.
        MenuPointer = {};
        HudPointerClick = 0;
        cListElements::TearDown();
    }
    template <typename T>
    T* Make(std::uint32_t id, int priority = 40)
    {
        auto* page = dynamic_cast<T*>(HudWorkManager::Create(id, priority, -1));
        // EXPECT is used because ASSERT needs a void function. A wrong type is reported and null
        // returned, which callers must handle.
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Frames until the page is ready (at most `frames`); true when it is.
    static bool RunToReady(cHudMenuPage* page, int frames = 20)
    {
        // A page that is ready at once takes no step at all.
        for (int i = 0; i < frames && page->IsReady() == 0; ++i)
            StepWith(page);
        return page->IsReady() != 0;
    }
    // Ready, activated and one frame into its list.
    template <typename T>
    T* Active(std::uint32_t id)
    {
        T* page = Make<T>(id);
        if (page == nullptr || !RunToReady(page))
            return nullptr;
        page->Activate();
        // Waits at most 12 frames for state 2. Running out is not reported here; the page is
        // returned as it is.
        for (int i = 0; i < 12 && page->GetState() != 2; ++i)
            StepWith(page);
        StepWith(page);
        // Drops the sounds of opening and activation, so a test sees only those its own input
        // causes.
        cues.clear();
        return page;
    }
    static void Answer(int answer) { HudSystem::SetScriptedAnswer(answer); }

    std::vector<std::unique_ptr<fixtures::Bytes>> layoutFiles;
    std::vector<int> cues;
    SoundSeObserver previous;
};

} // namespace menu_test
