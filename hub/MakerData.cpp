#include "hub/MakerData.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

bool AndroidJavaClass::CallStaticBool(const std::string& method) {
    ++calls[method];
    auto it = answers.find(method);
    return it != answers.end() && it->second;
}

MakerData::MakerData() : androidBridge(engine::Device::ApplicationId() + ".VessaCallAndroid") {}

bool MakerData::isSplashShowed() {
    engine::Log::Info("获取开屏状态");
    if (splashShowed) return true;
    bool answer = androidBridge.CallStaticBool("checkSplashShowed");
    if (answer) splashShowed = true;
    engine::Log::Info(std::string("获取开屏状态") + (answer ? "True" : "False"));
    return answer;
}
