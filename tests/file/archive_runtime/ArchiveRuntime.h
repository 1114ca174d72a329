#pragma once
// Shared set-up of the archive library tests: a temporary data folder, the
// library started and stopped around each test, bounded waits.

#include "file/archive/CriFs.h"
#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsLoader.h"
#include "fixtures/CpkWriter.h"
#include "EventWait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace archive_test {

constexpr std::uint32_t kWaitMs = testwait::kHungAfterMs;

std::vector<fixtures::CpkEntry> SampleEntries();
std::string FullPath(const fixtures::CpkManifestEntry& m);
void WriteFile(const std::string& path, const fixtures::Bytes& bytes);

// Polls a bind until it leaves the binding status (bounded); its status.
int WaitBind(CriFsBinderId id);
// Polls a loader until it is not loading (bounded); its status.
int WaitLoad(CriFsLoaderHn loader);
// Loads a whole file into out (resized to the loaded size); the final status.
int LoadWhole(CriFsBinderHn binder, const std::string& path, std::int64_t size, fixtures::Bytes* out);

class cArchiveLibrary : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual CriFsConfiguration Config();

    std::string folder_;
};

} // namespace archive_test
