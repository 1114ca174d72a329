// The local service store's text: loaded as the store opens it, written
// back and loaded again, which must give the same state; the name stays
// within what the client copies.

#include "platform/service/LocalServiceStore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Platform::LocalServiceStore store;
    store.Load(reinterpret_cast<const char*>(data), size);
    if (std::strlen(store.PersonaName()) > Platform::LocalServiceStore::kMaxPersonaName)
        std::abort();
    const std::string text = store.Text();
    Platform::LocalServiceStore again;
    again.Load(text.data(), text.size());
    if (again.Text() != text || again.UserId() != store.UserId() ||
        std::strcmp(again.PersonaName(), store.PersonaName()) != 0 || again.UnlockedCount() != store.UnlockedCount())
        std::abort();
    return 0;
}
