/*
 * Builds the demo files on the first call and keeps them.
 */
#include "demodata/DemoGameFilesOnce.h"

namespace demodata {

const std::vector<cGameFile>& DemoGameFilesOnce()
{
    static const std::vector<cGameFile> files = DemoGameFiles();
    return files;
}

} // namespace demodata
