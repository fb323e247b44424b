#pragma once
// Small helpers shared by the whole framework and the game. None of them keeps state.

#include <any>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "framework/JsonValue.h"

namespace Engine {
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
/// Named by Utilities::GetCanvasCamera only: the interface is drawn without cameras.
class Camera;
}  // namespace Engine

namespace Hollowpine {

/// A texture for the renderer to upload: its size, format and pixels (see
/// Utilities::CreateTexture).
struct TextureDescription {
    enum class Filter { Point, Bilinear };
    int width = 0;
    int height = 0;
    bool mipmaps = false;
    Filter filter = Filter::Point;
    /// 0xAARRGGBB per pixel, row by row from the bottom row up; width x height entries.
    std::vector<std::uint32_t> pixels;
};

/// A callback from TIn to TOut, for callers that store one; Map takes any callable.
template <class TOut, class TIn>
using MapFunc = std::function<TOut(TIn)>;
/// A predicate on T, for callers that store one; Filter takes any callable.
template <class T>
using FilterFunc = std::function<bool(T)>;

class Utilities {
public:
    Utilities() = delete;

    // ---------------------------------------------------------------------------------------
    // Easing and time
    // ---------------------------------------------------------------------------------------

    /// t cubed: starts slowly, ends fast.
    static float EaseIn(float t) { return t * t * t; }
    /// 1 - (1 - t) cubed: starts fast, settles at the end.
    static float EaseOut(float t) {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    /// Milliseconds since 1 January 1970 00:00 UTC, with fraction.
    static double SystemTimeInMilliseconds();

    // ---------------------------------------------------------------------------------------
    // Numbers, characters and vectors
    // ---------------------------------------------------------------------------------------

    /// 'A'..'Z' become 'a'..'z'; every other character (including bytes of UTF-8 sequences)
    /// is returned unchanged.
    static char CharToLower(char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    /// The greatest n above 1 that divides both a and b, or 1 when there is none, which
    /// includes every case where the smaller of the two is 1 or less (GCD(0, 5) is 1).
    static int GCD(int a, int b);
    /// v turned counter-clockwise by `degrees`.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);

    // ---------------------------------------------------------------------------------------
    // Lists
    // ---------------------------------------------------------------------------------------

    /// A new list holding func(item) for each item, in order.
    template <class TIn, class Func>
    static auto Map(const std::vector<TIn>& list, Func&& func)
        -> std::vector<std::decay_t<std::invoke_result_t<Func&, const TIn&>>> {
        std::vector<std::decay_t<std::invoke_result_t<Func&, const TIn&>>> result;
        result.reserve(list.size());
        for (const TIn& item : list)
            result.push_back(func(item));
        return result;
    }

    /// Removes, in place, every element for which func returns true (it drops the matches,
    /// it does not keep them). func is asked about the elements from the last to the first;
    /// the survivors keep their order.
    template <class T, class Func>
    static void Filter(std::vector<T>& list, Func&& func) {
        std::vector<bool> remove(list.size(), false);
        for (std::size_t i = list.size(); i-- > 0;)
            remove[i] = static_cast<bool>(func(list[i]));
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (remove[i]) continue;
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }

    /// True when both lists hold the same elements, in any order, counting repeats. Both lists
    /// are consumed: when the counts match, matched pairs are removed as the comparison goes,
    /// so a true result leaves both empty and a false one leaves what was not yet matched.
    /// Lists of different counts are left untouched.
    template <class T>
    static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
        if (list1.size() != list2.size()) return false;
        while (!list1.empty()) {
            const T& item = list1.back();
            std::size_t match = 0;
            while (match < list2.size() && !(list2[match] == item))
                ++match;
            if (match == list2.size()) return false;
            list2.erase(list2.begin() + static_cast<std::ptrdiff_t>(match));
            list1.pop_back();
        }
        return true;
    }

    template <class T>
    static void SwapValue(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

    // ---------------------------------------------------------------------------------------
    // Files and text
    // ---------------------------------------------------------------------------------------

    /// The first file in `directory` whose name without its last extension equals fileName
    /// ("level_01" finds "level_01.txt"); otherwise the first such file in each subdirectory
    /// in turn, depth first. Files and subdirectories are visited in order of their names.
    /// Nothing when not found or when `directory` cannot be read. Symbolic links to
    /// directories are not followed.
    static std::optional<std::filesystem::path> FindFile(std::string_view fileName,
                                                         const std::filesystem::path& directory);

    /// Every file under `path` whose name matches searchPattern, breadth first: the files of
    /// `path` itself, then those of its subdirectories, then of theirs, each directory's files
    /// and subdirectories in order of their names. Empty when `path` does not exist.
    /// Symbolic links to directories are not followed; unreadable directories are skipped.
    ///
    /// Pattern rule: the pattern is matched against the whole file name (not the path), case
    /// sensitively. '*' matches any run of characters, including none; '?' matches exactly one
    /// character (one UTF-8 character, not one byte); every other character matches itself.
    /// So "*.txt" finds "a.txt" and ".txt" but not "a.txt.bak" or "a.TXT"; "*" finds every
    /// file; "" finds none.
    static std::vector<std::filesystem::path> GetFilesRecursively(
        const std::filesystem::path& path, std::string_view searchPattern = "*");
    /// The pattern rule of GetFilesRecursively.
    static bool MatchesPattern(std::string_view fileName, std::string_view pattern);

    /// Splits the text at every line feed and each line at every delimiter: one list of fields
    /// per line. No quoting and no trimming: a carriage return stays at the end of a line's
    /// last field, a trailing line feed gives a last row holding one empty field, and an empty
    /// text gives one row holding one empty field.
    static std::vector<std::vector<std::string>> ParseCSVFile(std::string_view fileContents,
                                                              char delimiter);

    /// MD5 of the input's bytes as 32 lower-case hexadecimal digits. The bytes are hashed as
    /// given: for ASCII text that is the text's MD5; other text is hashed as its UTF-8 bytes.
    static std::string CalculateMD5Hash(std::string_view input);

    // ---------------------------------------------------------------------------------------
    // JSON
    // ---------------------------------------------------------------------------------------

    /// The JSON text of `data`, compact (no space, tab or line break outside strings), object
    /// keys in insertion order. Strings and keys are written byte for byte (UTF-8 untouched)
    /// except for the characters JSON requires escaped: '"' as \", '\' as \\, line feed \n,
    /// carriage return \r, tab \t, backspace \b, form feed \f, and the other control
    /// characters below 0x20 as \u00xx.
    ///
    /// With addQuoteEscapes set, the whole text comes out escaped once more for placing inside
    /// another JSON string: every quote mark is written \" and every backslash of the plain
    /// text is doubled, so {"a":"b"} becomes {\"a\":\"b\"}. The save file is written with it
    /// cleared.
    static std::string ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes);

    // ---------------------------------------------------------------------------------------
    // Engine-bound helpers (sources in UtilitiesEngine.cpp; they need the running engine)
    // ---------------------------------------------------------------------------------------

    /// The world's size. The interface is drawn without a camera and world units are screen
    /// pixels, so this is the size of the root canvas, which covers the display:
    /// Screen::width() by Screen::height().
    static float WorldWidth();
    static float WorldHeight();
    /// Screen width in pixels / 1080 and screen height in pixels / 1920.
    static float XScale();
    static float YScale();

    /// Position of the first touch (every pointer is a touch, the mouse included) when there is
    /// one, else (0, 0).
    static Engine::Vector2 MousePosition();
    /// The primary button went down this frame, or the first touch began this frame.
    static bool MouseDown();
    /// The primary button went up this frame, or the first touch ended this frame.
    static bool MouseUp();
    /// The primary button is not held and no touch is present.
    static bool MouseNone();

    /// Logs the elements' text forms joined by ", " at information level. Text forms: strings as
    /// they are, numbers as a stream writes them, bools "true"/"false", vectors "(x, y)" and
    /// "(x, y, z)", colours "(r, g, b, a)", anything else through its operator<<.
    template <class T>
    static void PrintList(const std::vector<T>& list) {
        std::string line;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) line += ", ";
            line += TextForm(list[i]);
        }
        LogInfo(line);
    }

    /// Keeps the graphic's red, green and blue and sets its alpha.
    static void SetAlpha(Engine::Graphic& graphic, float alpha);
    /// Sets the render layer of the object and, when asked, of all its descendants, depth first.
    static void SetLayer(Engine::GameObject& object, int layer, bool applyToChildren);
    /// Destroys every child of `parent`, last child first. Destruction happens at the end of the
    /// frame, as for every Engine::Destroy: until then the children are still there.
    static void DestroyAllChildren(Engine::GameObject& parent);
    /// The first canvas from the rectangle's object up through its parents, or nullptr.
    static Engine::Canvas* GetCanvas(const Engine::RectTransform& transform);
    /// The camera of the canvas above `canvasChild`. The interface of this game is drawn without
    /// cameras (every canvas is a screen overlay), so there is never one: always nullptr.
    static Engine::Camera* GetCanvasCamera(const Engine::RectTransform& canvasChild);

    /// A texture of width x height pixels, every pixel `color`, 32-bit ARGB, no mipmaps, point
    /// filtering. The renderer uploads textures itself, so this records the description (and
    /// the pixels) for it to upload once. Nothing, with an error line, when a side is below 1.
    static std::shared_ptr<TextureDescription> CreateTexture(int width, int height,
                                                             Engine::Color color);

    /// The pivot point of `from` in the local space of `to`, relative to `to`'s pivot: the
    /// screen position of from's pivot (no camera) converted into `to`'s local space.
    static Engine::Vector2 SwitchToRectTransform(const Engine::RectTransform& from,
                                                 const Engine::RectTransform& to);

    /// Calls the named method on the Android activity. There is no Android activity on the
    /// desktop: the call does nothing but log one information line naming the method.
    static void CallExternalAndroid(const std::string& methodName,
                                    const std::vector<std::any>& args = {});
    /// The form that returns the method's result as TReturn: on the desktop TReturn{}, after
    /// the same information line.
    template <class TReturn>
    static TReturn CallExternalAndroid(const std::string& methodName,
                                       const std::vector<std::any>& args = {}) {
        CallExternalAndroid(methodName, args);
        return TReturn{};
    }

private:
    static void LogInfo(const std::string& line);

    static std::string TextForm(const std::string& s) { return s; }
    static std::string TextForm(const char* s) { return s ? s : ""; }
    static std::string TextForm(bool b) { return b ? "true" : "false"; }
    static std::string TextForm(Engine::Vector2 v);
    static std::string TextForm(Engine::Vector3 v);
    static std::string TextForm(Engine::Color c);
    template <class T>
    static std::string TextForm(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

/// Rotation of 2D vectors, as Utilities::Rotate.
class Vector2Extension {
public:
    Vector2Extension() = delete;
    /// v turned counter-clockwise by `degrees`.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) {
        return Utilities::Rotate(v, degrees);
    }
};

}  // namespace Hollowpine
