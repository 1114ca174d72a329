#pragma once
// The demo battle's scripted catch, throw and finisher: the line of the
// battle settings file that starts them ("[DEV_PAIRED] frame", src/app's
// DevPaired) once a soldier has come within reach after that frame of play.

#include <string>

namespace demodata {

inline constexpr int kBattlePairedFrame = 600;

std::string BattlePairedSettingsLine();

} // namespace demodata
