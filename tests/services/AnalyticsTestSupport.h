#pragma once
// A provider that records what reaches it, and a fixture that gives every test a fresh
// dispatcher, debug list and focus handler.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ObjectJson.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsDebug.h"
#include "services/analytics/AnalyticsHandler.h"

namespace LinkwellTest {

struct ReceivedEvent {
    std::string provider;
    std::string name;
    const Tarnwick::EventParams* map = nullptr;
    std::string params;  // the map's JSON as it arrived
};

class RecordingProvider : public Tarnwick::IAnalytics {
public:
    RecordingProvider(std::string id, std::vector<ReceivedEvent>& log)
        : id_(std::move(id)), log_(log) {}

    void SendCustomEvent(const std::string& eventName,
                         const Tarnwick::EventParams* param) override {
        log_.push_back({id_, eventName, param, param ? Platform::ToJson(*param) : "<none>"});
        if (fail) throw std::runtime_error("service down");
    }
    void OnMinimized(bool hasFocus) override { focus.push_back(hasFocus); }

    bool fail = false;
    std::vector<bool> focus;

private:
    std::string id_;
    std::vector<ReceivedEvent>& log_;
};

/// The dispatcher, the debug list and the focus handler back to the start of a run.
inline void ResetAnalytics() {
    Tarnwick::Analytics::Reset();
    Tarnwick::AnalyticsDebug::Reset();
    ::Linkwell::Analytics::AnalyticsHandler::Reset();
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAnalytics(); }
    void TearDown() override { ResetAnalytics(); }

    std::shared_ptr<RecordingProvider> Register(const std::string& id) {
        auto provider = std::make_shared<RecordingProvider>(id, received);
        Tarnwick::Analytics::RegisterProvider(provider);
        return provider;
    }

    std::vector<ReceivedEvent> received;
};

}  // namespace LinkwellTest
