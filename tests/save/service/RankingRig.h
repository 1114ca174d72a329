/*
 * Gives the ranking tests a whole service to run against: a store in a new folder holding one
 * user, a client over it, a heap, and a message queue whose dialogs are answered in code. Control
 * is by hand: nothing moves until Frame runs the callbacks, the dialogs and the ranking requests
 * once, and Wait repeats that until a handle has a status. The dialog answer and count are
 * function statics shared by all tests of the program, so SetUp resets them.
 */
#pragma once
// The local client over a store in a temporary folder, the ranking
// requests, a heap for their downloads and the message dialogs answered
// with a chosen button.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/MessageBoxQueue.h"
#include "hw/os/SystemMessageQueue.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/TestFolder.h"
#include "save/RankingRequests.h"

namespace ranking_rig {

namespace fs = std::filesystem;

inline int& AnswerButton()
{
    static int button = 1;
    return button;
}

inline int& BoxesShown()
{
    static int shown = 0;
    return shown;
}

// Replaces the real message box: it counts the call and returns at once, so no test blocks on a
// dialog.
inline int AnswerBox(const char*, const char*, const char* const*, int)
{
    ++BoxesShown();
    return AnswerButton();
}

inline int EnglishRows()
{
    return 1;
}

constexpr std::uint64_t kUser = 0xC7;

class RankingRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = UniqueTestFolder("zv_ranking_");
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The user line must be on disk before OpenClient reads the folder; its number is kUser in
        // hexadecimal.
        std::ofstream(folder / Platform::LocalServiceStore::kFileName) << "user 00000000000000c7\n";
        OpenClient();
        ASSERT_EQ(heap.Create(4u << 20), 1);
        AnswerButton() = 1;
        BoxesShown() = 0;
        Hw::MessageBoxQueue::SetShowFunction(AnswerBox);
        SystemMessageQueue::SetLanguageSource(EnglishRows);
        SystemMessageQueue::Startup();
        ASSERT_EQ(RankingStartup(), 1);
    }
    void TearDown() override
    {
        RankingShutdown();
        RankingStartup(); // frees the upload record
        SystemMessageQueue::SetLanguageSource(nullptr);
        Hw::MessageBoxQueue::SetShowFunction(nullptr);
        CloseClient();
        fs::remove_all(folder);
    }
    void OpenClient()
    {
        ASSERT_TRUE(Platform::GetLocalServiceStore().Open(folder.string()));
        ASSERT_TRUE(Platform::ServiceStartup());
    }
    void CloseClient()
    {
        Platform::ClearServiceFaults();
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
    }
    void Frame()
    {
        Platform::ServiceRunCallbacks();
        SystemMessageQueue::Step();
        RankingUpdate();
    }
    // Frames until the handle reports; its status.
    std::int32_t Wait(std::uint32_t handle)
    {
        // Gives up after 200 frames, so a returned 0 means that no status came in that time.
        for (int i = 0; i < 200; ++i) {
            Frame();
            if (const std::int32_t status = RankingGetStatus(handle))
                return status;
        }
        return 0;
    }
    static RankingRequest Request(int board, int capacity)
    {
        RankingRequest r{};
        r.words[0] = board;
        r.words[1] = capacity;
        return r;
    }
    void WriteBoards(const std::string& text)
    {
        // The stream is a temporary, so the file is written and closed before the client is
        // reopened over it.
        std::ofstream(folder / "leaderboards.txt", std::ios::binary) << text;
        CloseClient();
        OpenClient();
    }
    fs::path folder;
    Hw::cHeapSystem heap;
};

} // namespace ranking_rig
