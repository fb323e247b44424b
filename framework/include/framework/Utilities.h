#pragma once
// Small helpers shared by the whole framework and the game. None of them keeps state.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "framework/JsonValue.h"

namespace Hollowpine {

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
    // Engine-bound helpers
    // ---------------------------------------------------------------------------------------
    // Helpers that need the running engine's scene, input, cameras or textures go here:
    //   WorldWidth, WorldHeight, XScale, YScale, MousePosition, MouseDown, MouseUp, MouseNone,
    //   GetCanvas, GetCanvasCamera, PrintList, SetAlpha, SetLayer, DestroyAllChildren,
    //   CreateTexture, SwitchToRectTransform, CallExternalAndroid.
    // Their sources belong in their own file under framework/src/, so that the helpers above
    // keep building and testing without an engine.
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
