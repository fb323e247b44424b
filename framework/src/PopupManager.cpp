/*
 * Finds popups by id and keeps a stack of the open ones, newest last. Show stacks a popup only if
 * Popup::Show accepted it, and Popup::OnHiding calls OnPopupHiding to take it off again.
 */
#include "framework/PopupManager.h"

#include "framework/Logger.h"

namespace Hollowpine {

void PopupManager::Awake() {
    SingletonComponent::Awake();
    activePopups_.clear();
    for (PopupInfo& info : popupInfos)
        if (Popup* popup = info.popup.Get()) popup->Initialize();
}

void PopupManager::AddPopup(const std::string& popupId, Popup& popup) {
    popupInfos.push_back({popupId, &popup});
    popup.Initialize();
}

void PopupManager::Show(const std::string& id) {
    Show(id, std::nullopt, nullptr);
}

void PopupManager::Show(const std::string& id, std::optional<Popup::Data> inData) {
    Show(id, std::move(inData), nullptr);
}

void PopupManager::Show(const std::string& id, std::optional<Popup::Data> inData,
                        Popup::PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (!popup) {
        Logger::LogError("PopupController", "Popup with id " + id + " does not exist");
        return;
    }
    if (popup->Show(std::move(inData), std::move(popupClosed))) activePopups_.emplace_back(popup);
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
    // Ids are not checked for duplicates when added, so the first live match wins. An entry whose
    // popup was destroyed is passed over, which lets a new popup use the same id.
    for (const PopupInfo& info : popupInfos)
        if (info.popupId == id)
            if (Popup* popup = info.popup.Get()) return popup;
    return nullptr;
}

bool PopupManager::CloseActivePopup() {
    // Popups destroyed while open leave no trace on the stack.
    while (!activePopups_.empty() && !activePopups_.back())
        activePopups_.pop_back();
    if (activePopups_.empty()) return false;
    // Copied, because Hide takes the entry off the stack. Its callback may also destroy the popup,
    // hence the second lookup before OnBackButton.
    Engine::WeakRef<Popup> top = activePopups_.back();
    if (top->CanAndroidBackClosePopup()) top->Hide(true);
    if (Popup* popup = top.Get()) popup->OnBackButton();
    // True even when the popup refuses to close, so the key does not reach the screen underneath.
    return true;
}

void PopupManager::OnPopupHiding(Popup& popup) {
    for (auto it = activePopups_.rbegin(); it != activePopups_.rend(); ++it)
        if (it->Get() == &popup) {
            // base() points one past the element a reverse iterator stands for, so the iterator is
            // moved on first. With three entries and a match at index 1, next(it).base() is
            // begin() + 1.
            activePopups_.erase(std::next(it).base());
            return;
        }
}

std::vector<Popup*> PopupManager::ActivePopups() const {
    std::vector<Popup*> out;
    for (auto& ref : activePopups_)
        if (Popup* popup = ref.Get()) out.push_back(popup);
    return out;
}

}  // namespace Hollowpine
