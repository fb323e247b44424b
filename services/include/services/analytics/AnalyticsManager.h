#pragma once
// Activates two of the analytics services and owns the "analytics_manager" section of the save
// file:
//
//   {"incrementalLevelsStart": [..], "incrementalLevelsEnd": [..]}
//
// both arrays always written (empty as []), each set's strings in the order they were first
// added. What the sets are meant to hold is not settled: they are carried from the file to the
// file and nothing else reads them.
//
// When created: registers as the singleton and with the save manager, activates the social
// service (initialising it first when it is not yet), connects the attribution service with
// attributionKey, then reads its section. On every resume from the background it activates the
// social service and connects attribution again.

#include <string>
#include <vector>

#include "framework/ISaveable.h"
#include "framework/SingletonComponent.h"

namespace Hollowpine::Linkwell {

/// A set of strings that enumerates in the order its members were first added.
class OrderedStringSet {
public:
    /// False when the value was already there.
    bool Add(const std::string& value);
    bool Contains(const std::string& value) const;
    const std::vector<std::string>& Values() const { return values_; }
    std::size_t Size() const { return values_.size(); }
    void Clear() { values_.clear(); }

private:
    std::vector<std::string> values_;
};

class AnalyticsManager : public SingletonComponent<AnalyticsManager>, public ISaveable {
public:
    static constexpr const char* TypeName = "AnalyticsManager";
    static constexpr const char* nameJsonKeyStart = "incrementalLevelsStart";
    static constexpr const char* nameJsonKeyEnd = "incrementalLevelsEnd";

    /// The attribution key of the settings file.
    AnalyticsManager();
    explicit AnalyticsManager(std::string attributionKey);

    /// The key the attribution service is connected with.
    std::string attributionKey;
    OrderedStringSet incrementalLevelsStart;
    OrderedStringSet incrementalLevelsEnd;

    std::string SaveId() const override { return "analytics_manager"; }
    JsonObject Save() override;
    /// Reads the section; false (the sets left empty) when the save has none.
    bool LoadSave();
    void ConnectAttribution();

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void ActivateSocial();
};

}  // namespace Hollowpine::Linkwell
