/*
 * Draws modal dialogs and toasts as canvases of their own above the game and offers them through a
 * plug-in class called by method name. CallStatic turns a name and its arguments into one of the
 * Show methods; the two dialog methods meet in BuildDialog, which builds the panel and gives it a
 * ModalDialog that handles closing. Open dialogs share one static list, whose order tells which is
 * topmost. Toasts go through a queue in the plug-in, where the end of one starts the next.
 * RegisterNativeDialogs has to run, with a class name in the settings, before the plug-in can be
 * found by name.
 */
#include "NativeDialogs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Theme.h"
#include "UiKit.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/UIAnimation.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "services/dialogs/AndroidNativeUI.h"
#include "services/settings/ServiceSettings.h"

namespace Linkwell {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::UIAnimation;
using namespace UiKit;

// Above the game's screens and popups; toasts above dialogs; the analytics debug list above all.
constexpr int kDialogOrder = 20000;
constexpr int kToastOrder = 25000;
constexpr float kPanelWidth = 860.0f;
constexpr float kFadeIn = 0.2f;
constexpr float kFadeOut = 0.15f;
// The panel starts at this share of its size, so 860 units of width begin at about 791.
constexpr float kGrowFrom = 0.92f;

// What BuildDialog needs for one button. An empty key leaves the caption as given, and an empty
// onPress makes a button that just closes the dialog.
struct DialogButton {
    std::string id;  // what the log calls it
    std::string caption;
    std::string key;  // translation key of the caption, when it has one
    bool primary = true;
    std::function<void()> onPress;
};

struct DialogText {
    std::string text;
    std::string key;  // shown translated (and following the language) when set
};

// Display pixels, origin top left, of a rectangle's centre.
Engine::Vector2 DisplayCentre(const Engine::RectTransform& rect) {
    Engine::Rect world = rect.WorldRect();
    float x = world.x + world.width * 0.5f;
    float y = world.y + world.height * 0.5f;
    // World y grows upward and display y downward, hence the flip: on a display 1080 pixels high,
    // a centre at y 200 is logged as 880.
    return {x, static_cast<float>(Engine::Screen::height()) - y};
}

/// One open dialog: closes on its buttons and, when it is the topmost, on the back key.
class ModalDialog : public Engine::Component {
public:
    // Dialogs in order of creation, the newest last. The references are weak and may outlive their
    // dialogs, so callers test Get() before using an entry.
    static std::vector<Engine::WeakRef<ModalDialog>>& Open() {
        static std::vector<Engine::WeakRef<ModalDialog>> open;
        return open;
    }

    static bool AnyOpen() {
        // A dialog that is fading out no longer counts as open, though its object lives until the
        // fade ends.
        for (auto& dialog : Open())
            if (ModalDialog* d = dialog.Get(); d && !d->closing_) return true;
        return false;
    }

    void Awake() override { Open().emplace_back(this); }
    void OnDestroy() override {
        auto& open = Open();
        // Walking backwards means an erase shifts just the entries already visited. References
        // that have died are swept out in the same pass.
        for (size_t i = open.size(); i-- > 0;)
            if (!open[i].Get() || open[i].Get() == this)
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
    }

    void Update() override {
        if (!closing_ && Engine::Input::GetBackKeyDown() && IsTopmost()) Close("back", {});
    }

    void Close(const std::string& id, const std::function<void()>& action) {
        // The flag stays set through the fade, so a second tap or a back key in that time cannot
        // run the action again.
        if (closing_) return;
        closing_ = true;
        auto* group = gameObject().GetComponent<Engine::CanvasGroup>();
        if (group) group->interactable = false;
        Engine::Log::Info("[NativeUI] Dialog closed by " + id);
        // The action runs before the fade and after closing_ is set. If it opens another dialog,
        // this one is already out of the count for AnyOpen and IsTopmost.
        if (action) action();
        // Without a canvas group there is nothing to fade, so the dialog goes at once.
        if (!group) {
            Engine::Destroy(gameObject());
            return;
        }
        UIAnimation& fade = UIAnimation::Alpha(*group, 0.0f, kFadeOut);
        fade.style = UIAnimation::Style::EaseIn;
        // The object has to last until the fade is over; destroying it then leads to OnDestroy,
        // which takes it off the list.
        fade.OnAnimationFinished = [](GameObject& root) { Engine::Destroy(root); };
        fade.Play();
    }

private:
    bool IsTopmost() const {
        const auto& open = Open();
        // The first live dialog from the end that is not closing decides the answer. With A, B and
        // C open and C fading out, B is the topmost.
        for (size_t i = open.size(); i-- > 0;)
            if (ModalDialog* d = open[i].Get(); d && !d->closing_) return d == this;
        return false;
    }

    bool closing_ = false;
};

// Puts the given text in first, then adds a LocalizedText when there is a key. Text without a key,
// such as what ShowDialog is handed, stays exactly as given.
Engine::Text& AddDialogText(GameObject& parent, const char* name, const DialogText& content,
                            int size, Color color, bool bold) {
    GameObject& o = GameObject::Create(name, &parent);
    Engine::Text& text = AddText(o, content.text, size, color, TextAnchor::MiddleCenter, bold);
    if (!content.key.empty())
        o.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = content.key;
    return text;
}

// The back key closes it as a press of no button would: it runs no button's action.
void BuildDialog(const DialogText& title, const DialogText& message,
                 std::vector<DialogButton> buttons) {
    GameObject& root = GameObject::Create("NativeDialog");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    // The list is read before this dialog joins it, so the first dialog gets order 20000 and one
    // opened over it gets 20001.
    canvas.sortingOrder = kDialogOrder + static_cast<int>(ModalDialog::Open().size());
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    group.alpha = 0.0f;
    auto& dialog = root.AddComponent<ModalDialog>();

    // The dimmed game behind takes no input while the dialog is up.
    AddImage(Stretch("Backdrop", root), "", Color(0.0f, 0.0f, 0.0f, 0.6f), true);

    // The height of 400 is a starting value: the size fitter below replaces it with what the
    // title, message and button row need. The centred pivot keeps the panel in the middle as its
    // height changes and lets it grow evenly to all sides.
    GameObject& panel = Place("Panel", root, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, 400});
    panel.rectTransform().pivot = {0.5f, 0.5f};
    AddImage(panel, "ui/panel", Theme::Panel, true);
    auto& column = panel.AddComponent<Engine::VerticalLayoutGroup>();
    column.padding = {56, 56, 56, 48};
    column.spacing = 32;
    column.childForceExpandHeight = false;
    panel.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;

    AddDialogText(panel, "Title", title, 52, Theme::TextPrimary, true);
    AddDialogText(panel, "Message", message, 40, Theme::TextSecondary, false);

    GameObject& row = GameObject::Create("Buttons", &panel);
    row.AddComponent<Engine::LayoutElement>().preferredHeight = Theme::TouchTarget;
    auto& line = row.AddComponent<Engine::HorizontalLayoutGroup>();
    line.spacing = 24;
    // Right-to-left readers meet the buttons in mirrored order: the positive one comes last for
    // them too.
    if (Hollowpine::Localization::Instance().Language() == "Arabic")
        std::reverse(buttons.begin(), buttons.end());
    // The button listeners hold the dialog weakly, so a press that arrives after the dialog has
    // gone does nothing.
    Engine::WeakRef<ModalDialog> self(dialog);
    std::vector<std::pair<std::string, Engine::RectTransform*>> placed;
    for (DialogButton& b : buttons) {
        // The position given here is not the final one, as the row's layout group arranges the
        // buttons. That is why their places are read after the forced layout.
        Engine::Button& button = TextButton(row, "Button " + b.id, {0.5f, 0.5f}, {0, 0},
                                            {300, Theme::TouchTarget}, b.caption, b.key);
        if (!b.primary)
            if (auto* image = button.gameObject().GetComponent<Engine::Image>())
                image->color = Theme::PanelRaised;
        button.onClick.AddListener([self, id = b.id, action = b.onPress] {
            if (ModalDialog* d = self.Get()) d->Close(id, action);
        });
        placed.emplace_back(b.id, &button.gameObject().rectTransform());
    }

    // Lay it out now, so the log can say where the buttons are once the dialog has grown in.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root.rectTransform());
    Engine::Log::Info("[NativeUI] Dialog shown: " +
                      root.Find("Title")->GetComponent<Engine::Text>()->text);
    // Read before the grow animations are created, while the panel has its full scale. At 0.92 a
    // button that rests 200 pixels from the centre would be logged at 184, and a script's tap
    // could miss it.
    for (auto& [id, rect] : placed) {
        Engine::Vector2 at = DisplayCentre(*rect);
        Engine::Log::Info("[NativeUI] Dialog button " + id +
                          " x=" + std::to_string(static_cast<int>(std::lround(at.x))) +
                          " y=" + std::to_string(static_cast<int>(std::lround(at.y))));
    }

    UIAnimation& fade = UIAnimation::Alpha(group, 0.0f, 1.0f, kFadeIn);
    fade.style = UIAnimation::Style::EaseOut;
    fade.Play();
    Engine::RectTransform& grown = panel.rectTransform();
    // Width and height are separate animations; they need the same range, duration and style to
    // keep the panel's proportions while it grows.
    for (UIAnimation* grow : {&UIAnimation::ScaleX(grown, kGrowFrom, 1.0f, kFadeIn),
                              &UIAnimation::ScaleY(grown, kGrowFrom, 1.0f, kFadeIn)}) {
        grow->style = UIAnimation::Style::EaseOut;
        grow->Play();
    }
}

/// One toast: fades in, holds, fades out, then goes and lets the next one come.
class ToastView : public Engine::Component {
public:
    // The onGone callback is how the queue moves on: it is called once, at the end of Run, and a
    // toast that is destroyed earlier never calls it.
    ToastView(std::string text, std::function<void()> onGone)
        : text_(std::move(text)), onGone_(std::move(onGone)) {}

    void Start() override { StartRoutine(Run()); }

private:
    // A toast's whole life as one routine: 0.25 s fading in, 2 s held and 0.35 s fading out, 2.6 s
    // in all.
    Engine::Routine Run() {
        auto* group = gameObject().GetComponent<Engine::CanvasGroup>();
        UIAnimation& in =
            UIAnimation::Alpha(*group, 0.0f, 1.0f, DesktopNativeUI::kToastFadeInSeconds);
        in.style = UIAnimation::Style::EaseOut;
        in.Play();
        // Play does not hold up the routine, so this wait covers the fade in as well as the hold,
        // 2.25 s together.
        co_await Engine::WaitForSeconds{DesktopNativeUI::kToastFadeInSeconds +
                                        DesktopNativeUI::kToastHoldSeconds};
        UIAnimation& out = UIAnimation::Alpha(*group, 0.0f, DesktopNativeUI::kToastFadeOutSeconds);
        out.style = UIAnimation::Style::EaseIn;
        out.Play();
        co_await Engine::WaitForSeconds{DesktopNativeUI::kToastFadeOutSeconds};
        Engine::Log::Info("[NativeUI] Toast gone: " + text_);
        Engine::Destroy(gameObject());
        if (onGone_) onGone_();
    }

    std::string text_;
    std::function<void()> onGone_;
};

}  // namespace

std::string Translated(const std::string& key, const std::string& fallback) {
    return Hollowpine::LocalizedText::LocalizeOr(key, false, fallback);
}

DesktopNativeUI::DesktopNativeUI(std::string storeUrl) : storeUrl_(std::move(storeUrl)) {}

// Both the name and the number of arguments must match. ShowToast with two arguments returns
// false, just like an unknown name. True means the call was recognised, not that something was
// shown, since the dialogs give up silently when there is no scene.
bool DesktopNativeUI::CallStatic(const std::string& method, const std::vector<std::string>& args) {
    if (method == "ShowDialog" && args.size() == 3) {
        ShowDialog(args[0], args[1], args[2]);
        return true;
    }
    if (method == "ShowToast" && args.size() == 1) {
        ShowToast(args[0]);
        return true;
    }
    if (method == "ShowRate" && args.empty()) {
        ShowRate();
        return true;
    }
    return false;
}

void DesktopNativeUI::ShowDialog(const std::string& title, const std::string& message,
                                 const std::string& buttonLabel) {
    if (!Engine::Scene::Current()) return;
    // The plug-in's one button is called "ok": the player reads it in their language.
    DialogButton ok{buttonLabel, buttonLabel, buttonLabel == "ok" ? "Button.Ok" : "", true, {}};
    // The label "ok" becomes the translation of Button.Ok, or "OK" when there is none. Another
    // label, say "Retry", has no key and is shown as it came.
    if (!ok.key.empty()) ok.caption = Translated(ok.key, "OK");
    BuildDialog({title, {}}, {message, {}}, {ok});
}

void DesktopNativeUI::ShowRate() {
    if (!Engine::Scene::Current()) return;
    // The press handler keeps its own copy of the address, so it does not depend on the plug-in
    // still existing when the button is pressed.
    std::string url = storeUrl_;
    DialogButton later{"later", Translated("Rate.Later", "Not now"), "Rate.Later", false, {}};
    DialogButton rate{"rate", Translated("Button.Rate", "Rate"), "Button.Rate", true, [url] {
                          // The address is checked at the press, not when the dialog is built:
                          // without one the dialog still appears, and Rate logs a warning and
                          // closes it.
                          if (url.empty()) {
                              Engine::Log::Warning("[NativeUI] No store address is set");
                              return;
                          }
                          Engine::Application::OpenURL(url);
                      }};
    BuildDialog({Translated("Rate.Title", "Enjoying the game?"), "Rate.Title"},
                {Translated("Rate.Message", ""), "Rate.Message"}, {later, rate});
}

void DesktopNativeUI::ShowToast(const std::string& text) {
    toasts_.push_back(text);
    // While a toast is up, the text just waits in the queue and that toast's end callback starts
    // it. Of three texts sent together, the first shows at once and the others follow in order.
    if (!currentToast_.Get()) ShowNextToast();
}

void DesktopNativeUI::ShowNextToast() {
    // With no scene the texts stay queued, and the next ShowToast call tries again from the front.
    if (toasts_.empty() || !Engine::Scene::Current()) return;
    std::string text = std::move(toasts_.front());
    toasts_.pop_front();

    GameObject& root = GameObject::Create("NativeToast");
    root.AddComponent<Engine::Canvas>().sortingOrder = kToastOrder;
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    // Invisible from the moment it is created, because the fade in does not begin until
    // ToastView's Start.
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;

    // A pill as wide as its text (up to most of the screen), above the bottom edge.
    constexpr float kPadX = 48.0f, kPadY = 28.0f, kMaxWidth = 900.0f;
    GameObject& pill = Place("Pill", root, {0.5f, 0.0f}, {0, 200}, {kMaxWidth, 100});
    // Lighter than every panel of the dark theme, so it stands out over any screen.
    AddImage(pill, "ui/button", Color(Theme::Outline.r, Theme::Outline.g, Theme::Outline.b, 0.97f));
    GameObject& label = Place("Label", pill, {0.5f, 0.5f}, {0, 0}, {kMaxWidth - 2 * kPadX, 60});
    label.rectTransform().pivot = {0.5f, 0.5f};
    Engine::Text& t = AddText(label, text, 38, Theme::TextPrimary, TextAnchor::MiddleCenter);
    // The order of measuring matters: the width is settled first, then the label is given that
    // width so that preferredHeight counts the lines as they will wrap. A text 300 wide gives a
    // pill of 396; a long one is held to 804 and wraps in a pill of 900.
    float width = std::min(t.preferredWidth(), kMaxWidth - 2 * kPadX);
    label.rectTransform().sizeDelta = {width, 60};
    float height = t.preferredHeight();
    label.rectTransform().sizeDelta = {width, height};
    pill.rectTransform().sizeDelta = {width + 2 * kPadX, height + 2 * kPadY};

    Engine::Log::Info("[NativeUI] Toast shown: " + text);
    // A waiting toast must not keep the plug-in alive, so it holds a weak pointer. This needs the
    // plug-in to be owned by a shared_ptr; otherwise the pointer is empty and the queue stops
    // after one toast.
    std::weak_ptr<DesktopNativeUI> weak = weak_from_this();
    root.AddComponent<ToastView>(text, [weak] {
        if (auto self = weak.lock()) {
            // Cleared by hand before moving on. If the reference still led to the finished toast
            // and the queue was empty, the next ShowToast would queue its text with nothing left
            // to start it.
            self->currentToast_ = Engine::WeakRef<GameObject>();
            self->ShowNextToast();
        }
    });
    currentToast_ = &root;
}

bool DesktopNativeUI::IsDialogOpen() {
    return ModalDialog::AnyOpen();
}

void RegisterNativeDialogs() {
    using Hollowpine::Linkwell::ServiceSettings;
    std::string name = ServiceSettings::Text("native_ui", "plugin_class");
    if (name.empty()) {
        Engine::Log::Warning("[NativeUI] No plug-in class is set: native dialogs stay off");
        return;
    }
    // Created with make_shared because ShowNextToast relies on weak_from_this. An empty store
    // address is accepted here and matters only when Rate is pressed.
    Platform::NativePlugins::Register(
        name, std::make_shared<DesktopNativeUI>(ServiceSettings::Text("native_ui", "store_url")));
    Hollowpine::Linkwell::AndroidNativeUI::Plugin::Reset();
}

}  // namespace Linkwell
