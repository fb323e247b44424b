#pragma once
// How the board is drawn for this player, kept in the save file as the section
// "display_settings": for now one switch, "line_symbols", that draws a small symbol on every
// line's end points and along its path so that lines can be told apart without their colours.
// Off until the player turns it on in the settings popup.

#include "engine/ui/Event.h"
#include "framework/ISaveable.h"
#include "framework/SingletonComponent.h"

namespace Hollowpine {

class DisplaySettings : public SingletonComponent<DisplaySettings>, public ISaveable {
public:
    static constexpr const char* TypeName = "DisplaySettings";

    /// The switch changed: its new state.
    Engine::Event<bool> onLineSymbolsChanged;

    bool LineSymbols() const { return lineSymbols_; }
    /// Setting the switch to what it already is does nothing. Reaches the disk with the next save.
    void SetLineSymbols(bool isOn);

    std::string SaveId() const override { return "display_settings"; }
    JsonObject Save() override;

    void Awake() override;
    void OnDestroy() override;

private:
    bool lineSymbols_ = false;
};

}  // namespace Hollowpine
