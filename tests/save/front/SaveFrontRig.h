#pragma once
// The save front over a save folder of its own: the platform client with a
// known user, the service layer and its I/O thread, the sequencer and the
// kinds set up, the chapter slots on a heap of the test's own, message
// boxes answered (the last button unless a test says otherwise) and their
// captions recorded, and a loop that steps frames until the sequencer is
// idle.

#include "EventWait.h"
#include "fixtures/SaveRecordWriter.h"
#include "fixtures/ServiceStoreWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/MessageBoxQueue.h"
#include "hw/os/SystemMessageQueue.h"
#include "platform/os/FileCalls.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/TestFolder.h"
#include "save/ChapterData.h"
#include "save/SaveFront.h"
#include "save/SaveOperations.h"
#include "save/SaveRecord.h"
#include "save/SaveSequencer.h"
#include "save/ServiceLayer.h"
#include "state/GameProgress.h"
#include "ui/HudMessageWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace savefronttest {

namespace fs = std::filesystem;
using fixtures::Bytes;
using fixtures::SaveRecordSpec;

constexpr std::uint64_t kUser = 0x0123456789abcdefull;

struct cBoxes {
    std::vector<std::string> shown;
    int answer = 1; // the button every box gets
};

inline cBoxes& Boxes()
{
    static cBoxes boxes;
    return boxes;
}

inline int AnswerBox(const char* caption, const char*, const char* const*, int count)
{
    Boxes().shown.push_back(caption);
    return Boxes().answer < count ? Boxes().answer : count - 1;
}

inline int English()
{
    return 1;
}

inline Bytes ChapterRecord(std::uint8_t seed, std::uint64_t owner = kUser)
{
    SaveRecordSpec spec;
    spec.seed = seed;
    spec.owner = owner;
    return fixtures::BuildSaveRecord(spec);
}

inline Bytes SystemRecord(std::uint8_t seed, std::uint64_t owner = kUser)
{
    SaveRecordSpec spec;
    spec.format = SaveRecordSpec::kSystem;
    spec.seed = seed;
    spec.owner = owner;
    return fixtures::BuildSaveRecord(spec);
}

inline Bytes ProgressBytes()
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&gGameProgress);
    return Bytes(p, p + sizeof gGameProgress);
}

inline Bytes ChapterPart()
{
    const Bytes all = ProgressBytes();
    return Bytes(all.begin() + kSystemRecordSize, all.end());
}

class SaveFrontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeFolder();
        Begin();
    }
    void TearDown() override
    {
        if (begun)
            End();
        fs::remove_all(root);
    }
    void MakeFolder()
    {
        root = UniqueTestFolder("zv_savefront_");
        fs::remove_all(root);
        saves = root / "save";
        fs::create_directories(saves);
    }
    // The layers up; the progress record at its defaults.
    void Begin()
    {
        begun = true;
        ServiceSetSavePath((saves.string() + "/").c_str());
        ASSERT_EQ(heap.Create(16u << 20), 1);
        previousHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(&heap);
        Boxes() = cBoxes{};
        Hw::MessageBoxQueue::SetShowFunction(AnswerBox);
        SystemMessageQueue::SetLanguageSource(English);
        SystemMessageQueue::Startup();
        fixtures::ServiceStoreSpec store;
        store.userId = kUser;
        const std::string text = fixtures::BuildServiceStore(store);
        Platform::GetLocalServiceStore().Load(text.data(), text.size());
        ASSERT_TRUE(Platform::ServiceStartup());
        ASSERT_EQ(ServiceStartup(), 1);
        ASSERT_EQ(SaveFront::Init(), 1);
        ASSERT_EQ(SaveSequencer::Init(), 1);
        ASSERT_EQ(ChapterData::Allocate(&heap), 1);
        HudClearMessageWindowCalls();
        HudSetMessageWindowAnswer(2);
        HudSetRunning(true);
    }
    void End()
    {
        ChapterData::Free();
        ServiceShutdown();
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
        Platform::ResetFileCalls();
        ServiceSetSavePath("");
        Hw::MessageBoxQueue::SetShowFunction(nullptr);
        SystemMessageQueue::SetLanguageSource(nullptr);
        Hw::SetDefaultHeap(previousHeap);
        heap.Destroy();
        HudSetMessageWindowAnswer(2);
        cGameProgress::Clear();
        begun = false;
    }

    // One frame: the client's callbacks, the boxes, the save frame step.
    void Frame()
    {
        Platform::ServiceRunCallbacks();
        SystemMessageQueue::Step();
        SaveFrameStep();
    }
    // Frames until the sequencer is idle (the I/O thread given time between
    // them); the frames it took, or -1 once the cap that ends a hung run
    // has passed.
    int RunUntilIdle()
    {
        int frames = 0;
        const bool idle = testwait::Until([&] { return frames > 0 && IsSaveIdle(); },
                                          [&] {
                                              if (frames > 0)
                                                  std::this_thread::sleep_for(std::chrono::microseconds(100));
                                              Frame();
                                              ++frames;
                                          });
        return idle ? frames : -1;
    }
    void Put(const char* name, const Bytes& bytes)
    {
        std::ofstream(saves / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes Contents(const char* name)
    {
        std::ifstream in(saves / name, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), {});
    }
    bool Exists(const char* name) { return fs::exists(saves / name); }
    std::vector<std::uint32_t> Notices()
    {
        std::vector<std::uint32_t> ids;
        for (const HudMessageWindowCall& c : HudMessageWindowCalls())
            ids.push_back(c.messageId);
        return ids;
    }
    // A known pattern over the progress record's chapter part.
    void FillChapterPart(std::uint8_t seed)
    {
        auto* p = reinterpret_cast<std::uint8_t*>(&gGameProgress) + kSystemRecordSize;
        for (std::size_t i = 0; i < kChapterRecordSize; ++i)
            p[i] = static_cast<std::uint8_t>(seed + i * 3);
        gGameProgress.checkpoint.chapterEndWord = 0; // not a cleared game
    }

    fs::path root, saves;
    Hw::cHeapSystem heap;
    Hw::cHeap* previousHeap = nullptr;
    bool begun = false;
};

} // namespace savefronttest
