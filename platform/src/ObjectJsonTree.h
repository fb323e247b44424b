#pragma once
// ObjectJson's values as a JSON tree, for platform code that builds larger documents around them.

#include <nlohmann/json.hpp>

#include "platform/ObjectMap.h"

namespace Platform {

nlohmann::ordered_json ToJsonTree(const ObjectMap& map);

}  // namespace Platform
