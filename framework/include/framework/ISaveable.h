#pragma once
// A component that keeps part of the game's state in the save file. Its section is the object its
// Save() returns, stored in the file under its SaveId().
//
// The contract, as every saveable follows it: when the component is created it first calls
// SaveManager::Instance()->Register(*this) and then reads its section with LoadSave(*this). When
// that gives nothing (first run, section missing, or the file could not be read) the component
// keeps its built-in defaults; otherwise it reads its keys from the node. Save() is called on the
// main thread each time the file is written and must describe the whole current state, since the
// file is rewritten whole. When the component is destroyed it calls
// SaveManager::Instance()->Unregister(*this) (if SaveManager::Exists()), which takes its section
// one last time and keeps it in the file.

#include <string>

#include "framework/JsonValue.h"

namespace Hollowpine {

class ISaveable {
public:
    virtual ~ISaveable() = default;

    /// The key of the section; unique among the registered saveables.
    virtual std::string SaveId() const = 0;
    /// A fresh map describing the current state, keys in the order they should be written.
    virtual JsonObject Save() = 0;
};

}  // namespace Hollowpine
