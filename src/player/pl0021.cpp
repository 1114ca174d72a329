#include "player/pl0021.h"

#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "obj/cGameObj.h"

#include <cstdint>

namespace {

constexpr const char* kCompanionMotions[] = {
    nullptr,
    "em007e.dat\\pl0021_570.mot",
    "em007e.dat\\pl0021_573.mot",
    "em0090.dat\\pl0021_300.mot",
    "em0100.dat\\pl0021_574.mot",
    "em0200.dat\\pl0021_62b.mot",
    "em0200.dat\\pl0021_641.mot",
    "em0300.dat\\pl0021_684.mot",
    "em0400.dat\\pl0021_730.mot",
    "em0400.dat\\pl0021_735.mot",
    "em0500.dat\\pl0021_130.mot",
    "em0500.dat\\pl0021_140.mot",
    "em0600.dat\\pl0021_7dc.mot",
    "em0600.dat\\pl0021_7dd.mot",
};
constexpr const char* kCompanionDefault = "em002f.dat\\pl0021_660.mot";
constexpr int kCompanionTypes = static_cast<int>(sizeof(kCompanionMotions) / sizeof(kCompanionMotions[0]));

} // namespace

const char* pl0021::MotionPath(int type)
{
    if (type < 0 || type >= kCompanionTypes || kCompanionMotions[type] == nullptr)
        return kCompanionDefault;
    return kCompanionMotions[type];
}

void pl0021::PlayScene(cGameObj* companion, int type)
{
    if (companion == nullptr)
        return;
    std::uint32_t size = 0;
    void* data = FindFile(MotionPath(type), &size);
    if (data == nullptr)
        return;
    const MotFile m = MotFile::Make(data, size);
    if (m.IsValid())
        companion->motion.Play(m, 0.0f, 0.0f, companion->GetTimeScale(), 0, 0);
}
