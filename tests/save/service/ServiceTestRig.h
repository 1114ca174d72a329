#pragma once
// The service layer over a save folder of its own: the platform client
// started, a default heap for the reads, message boxes answered and
// recorded instead of shown, and a loop that steps the frames until a
// request reports.

#include "EventWait.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/MessageBoxQueue.h"
#include "hw/os/SystemMessageQueue.h"
#include "platform/os/FileCalls.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/TestFolder.h"
#include "save/ServiceLayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace servicetest {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline std::vector<std::string>& Shown()
{
    static std::vector<std::string> captions;
    return captions;
}

inline int RecordBox(const char* caption, const char*, const char* const*, int)
{
    Shown().push_back(caption);
    return 0;
}

inline int English()
{
    return 1;
}

inline Bytes Pattern(std::size_t size, std::uint8_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13 + (i >> 9));
    return bytes;
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = UniqueTestFolder("zv_save_");
        fs::remove_all(root);
        saves = root / "save";
        fs::create_directories(saves);
        ServiceSetSavePath((saves.string() + "/").c_str());
        ASSERT_EQ(heap.Create(4u << 20), 1);
        previousHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(&heap);
        Shown().clear();
        Hw::MessageBoxQueue::SetShowFunction(RecordBox);
        SystemMessageQueue::SetLanguageSource(English);
        SystemMessageQueue::Startup();
        ASSERT_TRUE(Platform::ServiceStartup());
        ASSERT_EQ(ServiceStartup(), 1);
    }
    void TearDown() override
    {
        ServiceShutdown();
        Platform::ServiceShutdown();
        Platform::SetServiceRemoteStorage(nullptr);
        Platform::ResetFileCalls();
        ServiceSetSavePath("");
        Hw::MessageBoxQueue::SetShowFunction(nullptr);
        SystemMessageQueue::SetLanguageSource(nullptr);
        Hw::SetDefaultHeap(previousHeap);
        fs::remove_all(root);
    }

    // One frame: the client's callbacks, the boxes (when shown), the layer.
    void Frame(bool showBoxes = true)
    {
        Platform::ServiceRunCallbacks();
        if (showBoxes)
            SystemMessageQueue::Step();
        ServiceUpdate();
    }
    // Frames until the request reports (the I/O thread given time between
    // them); its status, 0 when it did not report within the bound.
    std::int32_t Wait(ServiceHandle handle, std::uint32_t* out = nullptr)
    {
        std::int32_t status = 0;
        testwait::Until([&] { return (status = ServiceGetStatus(out, handle)) != 0; },
                        [this] {
                            Frame();
                            std::this_thread::sleep_for(std::chrono::microseconds(200));
                        });
        return status;
    }
    ServiceFileDesc Desc(const char* name, void* data, std::uint32_t size, ServiceCheckCallback check = nullptr)
    {
        ServiceFileDesc d{};
        std::snprintf(d.name, sizeof d.name, "%s", name);
        d.data = data;
        d.size = size;
        d.check = check;
        return d;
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

    fs::path root, saves;
    Hw::cHeapSystem heap;
    Hw::cHeap* previousHeap = nullptr;
};

} // namespace servicetest
