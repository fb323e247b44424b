/*
 * Keeps a timed list of analytics events and draws it as a scrollable box over the game. Analytics
 * adds entries as finished text, and AnalyticsDebugHost counts them down and refreshes the view in
 * each Update. The data and the view are separate static states: a version number in the first
 * tells the second when its lines are stale. The view's objects belong to the scene and are held
 * by weak references, so the box is built again when they are gone.
 */
#include "services/analytics/AnalyticsDebug.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "platform/ObjectJson.h"

namespace Tarnwick {
namespace {

// Frame times add up in floats: an entry whose time is within a millisecond of the end is done,
// so that 1800 frames of 1/60 s take a 30-second entry away exactly in the 1800th.
constexpr float kTimeTolerance = 1e-3f;

// Above every screen and popup of the game.
constexpr int kSortingOrder = 30000;

struct DebugState {
    bool enabled = false;
    int eventShowTime = 30;
    std::vector<AnalyticsDebugData> data;
    Engine::Vector2 logScrollPosition{0.0f, 0.0f};
    // Bumped whenever the list changes, so OnGui rebuilds its texts only then.
    std::uint64_t version = 0;
};

DebugState& State() {
    static DebugState state;
    return state;
}

// The view of the list, made by the first OnGui in a scene.
struct DebugView {
    Engine::WeakRef<Engine::GameObject> root;
    Engine::WeakRef<Engine::GameObject> content;
    Engine::WeakRef<Engine::ScrollRect> scroll;
    std::vector<Engine::WeakRef<Engine::Text>> lines;
    // The State().version the lines were last filled from; any difference from the current one
    // makes OnGui refill them.
    std::uint64_t shownVersion = 0;
};

DebugView& View() {
    static DebugView view;
    return view;
}

template <class T>
std::string Shortest(T value) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value,
    // whatever the locale. It adds no terminating zero, hence the end pointer below.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void BuildView(DebugView& view) {
    using Engine::GameObject;
    GameObject& root = GameObject::Create("AnalyticsDebug");
    root.AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;

    GameObject& box = GameObject::Create("Box", &root);
    Engine::RectTransform& br = box.rectTransform();
    // Anchored to the bottom edge at full width with the pivot at its own foot, so the box covers
    // the heights from 100 to 500.
    br.anchorMin = {0.0f, 0.0f};
    br.anchorMax = {1.0f, 0.0f};
    br.pivot = {0.5f, 0.0f};
    br.anchoredPosition = {0.0f, 100.0f};
    br.sizeDelta = {0.0f, 400.0f};
    Engine::Image& frame = box.AddComponent<Engine::Image>();
    frame.color = Engine::Color(0.0f, 0.0f, 0.0f, 0.6f);  // takes the drags that scroll it
    auto& scroll = box.AddComponent<Engine::ScrollRect>();
    scroll.horizontal = false;

    GameObject& viewport = GameObject::Create("Viewport", &box);
    viewport.rectTransform().StretchToParent();
    viewport.AddComponent<Engine::RectMask2D>();
    GameObject& content = GameObject::Create("Content", &viewport);
    Engine::RectTransform& cr = content.rectTransform();
    // Pinned to the top of the viewport with the pivot at the top, so the list grows downwards as
    // the size fitter raises its height.
    cr.anchorMin = {0.0f, 1.0f};
    cr.anchorMax = {1.0f, 1.0f};
    cr.pivot = {0.5f, 1.0f};
    cr.sizeDelta = {0.0f, 0.0f};
    auto& list = content.AddComponent<Engine::VerticalLayoutGroup>();
    list.padding = {16, 16, 8, 8};
    list.spacing = 4;
    list.childForceExpandHeight = false;
    content.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    scroll.viewport = &viewport;

    // Drops the line references of an earlier view, so ShowEntries creates new lines under the new
    // content.
    view = DebugView{};
    view.root = &root;
    view.content = &content;
    view.scroll = &scroll;
    // Differs from the current version on purpose, so the lines are filled in the same OnGui. At
    // version 0 the unsigned subtraction wraps to the largest value, which still differs.
    view.shownVersion = State().version - 1;
}

void ShowEntries(DebugView& view) {
    Engine::GameObject* content = view.content.Get();
    if (!content) return;
    const auto& data = State().data;
    // Lines are only ever added. When the list shrinks, the spare ones are switched off below and
    // used again later.
    while (view.lines.size() < data.size()) {
        Engine::GameObject& line = Engine::GameObject::Create("Entry", content);
        Engine::Text& text = line.AddComponent<Engine::Text>();
        text.fontSize = 50;
        text.color = Engine::Color::White();
        text.alignment = Engine::TextAnchor::UpperLeft;
        text.raycastTarget = false;
        view.lines.emplace_back(&text);
    }
    // Newest first.
    for (size_t i = 0; i < view.lines.size(); ++i) {
        Engine::Text* text = view.lines[i].Get();
        if (!text) continue;
        bool used = i < data.size();
        text->gameObject().SetActive(used);
        if (used) text->text = data[data.size() - 1 - i].Message;
    }
    view.shownVersion = State().version;
}

}  // namespace

// Turns the parameters into text at once and keeps no pointer to them, since Analytics reuses its
// own map for later events. An event "Start" with level 3 reads "Start: level: 3; ", and without
// parameters "Start: ".
AnalyticsDebugData::AnalyticsDebugData(const std::string& eventName, const EventParams* params,
                                       float showTime)
    : ShowTime(showTime), Message(eventName + ": ") {
    if (!params) return;
    for (const auto& [key, value] : *params)
        Message += key + ": " + AnalyticsDebug::ValueText(value) + "; ";
}

bool AnalyticsDebug::Enabled() {
    return State().enabled;
}
void AnalyticsDebug::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
int AnalyticsDebug::EventShowTime() {
    return State().eventShowTime;
}
void AnalyticsDebug::SetEventShowTime(int seconds) {
    State().eventShowTime = seconds;
}
const std::vector<AnalyticsDebugData>& AnalyticsDebug::Data() {
    return State().data;
}

void AnalyticsDebug::SetAnalyticsDebugData(AnalyticsDebugData data) {
    State().data.push_back(std::move(data));
    ++State().version;
}

void AnalyticsDebug::AdvanceTimers() {
    AdvanceTimers(Engine::Time::deltaTime());
}

void AnalyticsDebug::AdvanceTimers(float elapsedSeconds) {
    auto& data = State().data;
    // Backwards, so that removing an entry leaves the ones still to visit in place.
    for (size_t i = data.size(); i-- > 0;) {
        data[i].ShowTime -= elapsedSeconds;
        // The comparison also takes out an entry that is already overdue, for example after one
        // very long frame.
        if (data[i].ShowTime <= kTimeTolerance) {
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(i));
            ++State().version;
        }
    }
}

void AnalyticsDebug::OnGui() {
    DebugView& view = View();
    Engine::GameObject* root = view.root.Get();
    // Disabling only hides the box. The entries keep counting down, and a changed version
    // refreshes the lines when it is shown again.
    if (!State().enabled) {
        if (root) root->SetActive(false);
        return;
    }
    if (!root) {
        // Without a scene there is nowhere to build the view; the next call tries again.
        if (!Engine::Scene::Current()) return;
        BuildView(view);
        root = view.root.Get();
    }
    root->SetActive(true);
    if (view.shownVersion != State().version) ShowEntries(view);
    if (Engine::GameObject* content = view.content.Get())
        State().logScrollPosition = content->rectTransform().anchoredPosition;
}

Engine::Vector2 AnalyticsDebug::LogScrollPosition() {
    return State().logScrollPosition;
}

// The kind is found first because any_cast by value or reference throws unless the type matches
// exactly. A null or an unlisted type gives empty text.
std::string AnalyticsDebug::ValueText(const std::any& value) {
    switch (Platform::KindOf(value)) {
        case Platform::ValueKind::String:
            return std::any_cast<const std::string&>(value);
        case Platform::ValueKind::Int32:
        case Platform::ValueKind::Int64:
        case Platform::ValueKind::Int16:
            return std::to_string(Platform::IntegerOf(value));
        case Platform::ValueKind::Bool:
            return std::any_cast<bool>(value) ? "True" : "False";
        case Platform::ValueKind::Double:
            return Shortest(std::any_cast<double>(value));
        // Floats are not widened to double: 0.1f would then print as 0.10000000149011612 instead
        // of 0.1.
        case Platform::ValueKind::Float:
            return Shortest(std::any_cast<float>(value));
        case Platform::ValueKind::Char:
            return std::string(1, std::any_cast<char>(value));
        case Platform::ValueKind::Map:
            return Platform::ToJson(value);
        case Platform::ValueKind::Null:
        case Platform::ValueKind::Other:
            break;
    }
    return {};
}

void AnalyticsDebug::Reset() {
    State() = DebugState{};
    // Clearing the references alone would leave the box in the scene, so its root is destroyed
    // before the view is forgotten.
    if (Engine::GameObject* root = View().root.Get()) Engine::Destroy(*root);
    View() = DebugView{};
}

void AnalyticsDebugHost::Update() {
    // Timers run first, so an entry that ends in this frame is already gone from the box drawn
    // after it.
    AnalyticsDebug::AdvanceTimers();
    AnalyticsDebug::OnGui();
}

}  // namespace Tarnwick
