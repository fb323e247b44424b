#pragma once
// The registry of popups by id, the stack of popups that are open (the last one on top), and the
// device back key for them (the screen manager asks CloseActivePopup first).
//
//   auto& popups = managers.AddComponent<PopupManager>(std::vector<PopupInfo>{
//       {"level_complete", &levelCompletePopup}, {"settings", &settingsPopup}});
//   PopupManager::Instance()->Show("level_complete", Popup::Data{moves}, onClosed);
//
// Every registered popup is initialised (hidden) when the manager is created, in list order, or
// when it is registered later with AddPopup.

#include <string>
#include <utility>
#include <vector>

#include "engine/WeakRef.h"
#include "framework/Popup.h"
#include "framework/SingletonComponent.h"

namespace Hollowpine {

struct PopupInfo {
    std::string popupId;
    Engine::WeakRef<Popup> popup;
};

class PopupManager : public SingletonComponent<PopupManager> {
public:
    static constexpr const char* TypeName = "PopupManager";

    PopupManager() = default;
    explicit PopupManager(std::vector<PopupInfo> infos) : popupInfos(std::move(infos)) {}

    std::vector<PopupInfo> popupInfos;

    /// Registers one more popup and initialises it.
    void AddPopup(const std::string& popupId, Popup& popup);

    void Show(const std::string& id);
    void Show(const std::string& id, std::optional<Popup::Data> inData);
    /// Shows the popup of that id and, when it opened, puts it on top of the open stack. An
    /// unknown id logs "[PopupController] Popup with id <id> does not exist" and does nothing.
    void Show(const std::string& id, std::optional<Popup::Data> inData,
              Popup::PopupClosed popupClosed);
    /// The first popup registered under that id that still exists, or nullptr (no log).
    Popup* GetPopupById(const std::string& id) const;
    /// The back key: false when no popup is open. Otherwise the topmost popup closes (cancelled)
    /// when it allows the back key, hears OnBackButton either way, and the key is used up.
    bool CloseActivePopup();
    /// Removes a closing popup from the open stack (the topmost entry that is it).
    void OnPopupHiding(Popup& popup);

    /// The open popups that still exist, the topmost last.
    std::vector<Popup*> ActivePopups() const;

    void Awake() override;

private:
    std::vector<Engine::WeakRef<Popup>> activePopups_;
};

}  // namespace Hollowpine
