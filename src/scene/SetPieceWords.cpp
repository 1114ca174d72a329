#include "scene/SetPieceWords.h"

std::atomic<cGameObj*> gPartnerCharacter{nullptr};
std::atomic<std::uint32_t> flightScriptFlags{0};
