#pragma once
// The analytics facade. Call sites build their event names and properties and hand them to AnalyticsSDK,
// which does nothing with them; IAnalytics / AnalyticsController are a second route that nothing installs.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "framework/ads/AdsTypes.h"
#include "framework/singleton/Singleton.h"

namespace Zelt {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void InitAnalytics() = 0;
    virtual void SetProperty(const std::string& key, const std::any& value, PropertyType type) = 0;
    virtual void EventTrack(const std::string& name) = 0;
    virtual void EventTrack(const std::string& name, const std::string& key, const std::string& value) = 0;
};

class AnalyticsController {
public:
    static AnalyticsController& Instance() { return SingleTon<AnalyticsController>::Instance(); }
    IAnalytics* analyticsInstance() const { return analyticsInstance_.get(); }
    void SetAnalyticsInstance(std::unique_ptr<IAnalytics> a) { analyticsInstance_ = std::move(a); }
    // Installs and prepares `instance` when none is installed; otherwise nothing.
    void Init(std::unique_ptr<IAnalytics> instance);

private:
    std::unique_ptr<IAnalytics> analyticsInstance_;
};

class AnalyticsSDK {
public:
    static AnalyticsSDK& Instance() { return SingleTon<AnalyticsSDK>::Instance(); }

    // Whether an analytics event is to be built: always.
    static bool MarkFilter() { return true; }

    // Every operation returns at once and does nothing.
    void InitAnalytics() {}
    void SetProperty(const std::string&, const std::any&, PropertyType) {}
    void TimeEvent(const std::string&) {}
    void EventTrack(const std::string&) {}
    void EventTrack(const std::string&, const std::string&, const std::string&) {}
    void EventTrack(const std::string&, const std::string&, const std::any&) {}
    void EventTrack(const std::string&, const std::map<std::string, std::any>&) {}
};

}  // namespace Zelt
