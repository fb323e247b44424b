/*
 * Sends tagged lines to the engine log and mirrors them in an on-screen text. The static calls
 * find the scene's Logger through a shared weak slot, filled by Awake or by the first call that
 * needs it, and without one they still reach the engine log. Exceptions come in through an engine
 * subscription instead; those raised on another thread wait in a locked list until the next Append
 * or Update.
 */
#include "framework/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Scene.h"

namespace Hollowpine {

namespace {

std::string Line(const std::string& tag, const std::string& message) {
    return "[" + tag + "] " + message;
}

int ChannelByte(float channel) {
    float clamped = std::clamp(channel, 0.0f, 1.0f);
    // Clamping keeps each channel within two hex digits; 0.5 gives 127.5, which rounds to 128, or
    // 80 in hex.
    return static_cast<int>(std::lround(clamped * 255.0f));
}

}  // namespace

Engine::WeakRef<Logger>& Logger::Slot() {
    static Engine::WeakRef<Logger> slot;
    return slot;
}

Logger* Logger::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // Covers messages logged before the component's Awake has filled the slot.
        if (Logger* found = Engine::FindObjectOfType<Logger>()) {
            slot = found;
            found->Subscribe();
        }
    }
    return slot.Get();
}

void Logger::Log(const std::string& tag, const std::string& message) {
    const std::string line = Line(tag, message);
    Engine::Log::Info(line);
    if (Logger* logger = Instance()) logger->Append(line);
}

void Logger::LogWarning(const std::string& tag, const std::string& message) {
    const std::string line = Line(tag, message);
    Engine::Log::Warning(line);
    if (Logger* logger = Instance())
        logger->Append(logger->enableTextColor ? AddColorTags(line, logger->warningColor) : line);
}

void Logger::LogError(const std::string& tag, const std::string& message) {
    const std::string line = Line(tag, message);
    Engine::Log::Error(line);
    if (Logger* logger = Instance())
        logger->Append(logger->enableTextColor ? AddColorTags(line, logger->errorColor) : line);
}

std::string Logger::AddColorTags(const std::string& text, Engine::Color color) {
    // Eight hex digits and the terminator; opaque red becomes <color=#FF0000FF>.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b), ChannelByte(color.a));
    return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

void Logger::Awake() {
    mainThread_ = std::this_thread::get_id();
    Logger* current = Slot().Get();
    if (current && current != this) {
        Engine::Log::Warning("[Logger] There is more than one Logger in the scene.");
        // A second Logger stays unsubscribed, so it does not show exceptions as well.
        return;
    }
    Slot() = this;
    Subscribe();
}

void Logger::Subscribe() {
    // Instance may have subscribed this object before its Awake ran; zero means there is no
    // subscription yet.
    if (subscription_ != 0) return;
    if (mainThread_ == std::thread::id()) mainThread_ = std::this_thread::get_id();
    subscription_ = Engine::Log::Subscribe(
        [this](Engine::LogType type, const std::string& message, const std::string& stack) {
            OnEngineMessage(type, message, stack);
        });
}

void Logger::OnEngineMessage(Engine::LogType type, const std::string& message,
                             const std::string& stack) {
    // The static log calls append their own lines, so only exceptions are taken from the engine's
    // messages.
    if (type != Engine::LogType::Exception) return;
    // Stack texts usually end with a line break; drop that one, keep every other character.
    std::string trace = stack;
    if (!trace.empty() && trace.back() == '\n') trace.pop_back();
    std::string line = message + "\n" + trace;
    if (enableTextColor) line = AddColorTags(line, errorColor);
    if (std::this_thread::get_id() == mainThread_) {
        Append(line);
    } else {
        std::lock_guard lock(pendingMutex_);
        pending_.push_back(std::move(line));
    }
}

void Logger::Append(const std::string& line) {
    // Parked lines go first, so they appear above the newer one.
    FlushPending();
    if (Engine::Text* text = logText.Get()) text->text = text->text + "\n" + line;
}

void Logger::FlushPending() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(pendingMutex_);
        // Swapping takes all the lines at once and keeps the lock short, with the text built
        // outside it. If the text object is gone, the lines are dropped.
        lines.swap(pending_);
    }
    if (Engine::Text* text = logText.Get())
        for (const std::string& line : lines)
            text->text = text->text + "\n" + line;
}

void Logger::Update() {
    FlushPending();
}

void Logger::OnDestroy() {
    if (subscription_ != 0) {
        Engine::Log::Unsubscribe(subscription_);
        subscription_ = 0;
    }
    // The slot is a weak handle: it reads as empty once this component is gone.
}

}  // namespace Hollowpine
