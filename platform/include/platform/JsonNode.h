#pragma once
// Read-only view of one node of a parsed JSON document: the save file, the level files and the
// in-progress snapshots are all read through it.
//
// A node either holds a value or is "nothing". Reading never throws and never crashes: asking a
// node for something it does not have gives a default, so game code can read optional keys of an
// older save without checking each one first.
//
// Nodes are cheap to copy. Every node shares ownership of its document, so a child stays valid
// after its parent and the node returned by Parse are gone.
//
// Results by kind of node (a JSON null reads exactly like a missing node):
//
//   call        | nothing | object   | array    | string            | number         | boolean
//   ------------+---------+----------+----------+-------------------+----------------+---------
//   AsInt       | 0       | 0        | 0        | its number, or 0  | see below      | 1 / 0
//   AsDouble    | 0       | 0        | 0        | its number, or 0  | the number     | 1 / 0
//   AsBool      | false   | false    | false    | "true" / "false"  | not zero       | value
//   AsString    | ""      | ""       | ""       | the text          | "42", "2.5"    | "true"
//   ToString    | none    | ""       | ""       | the text          | "42", "2.5"    | "true"
//   AsArray     | empty   | empty    | children | empty             | empty          | empty
//   AsObject    | empty   | members  | empty    | empty             | empty          | empty
//   Count       | 0       | members  | elements | 0                 | 0              | 0
//
// - Numbers held as text ("42", " -7 ", "3.5", "1e3") read as those numbers; text that is not a
//   whole number literal ("42abc", "0x10", "", "nan") reads as 0. Surrounding spaces, tabs and
//   line breaks are ignored; text beyond the range of a double reads as 0.
// - AsInt truncates toward zero (3.9 gives 3, -3.9 gives -3) and saturates at the 32-bit range
//   (1e12 gives 2147483647), so a damaged value never wraps around into a negative count.
// - AsBool of text accepts "true" and "false" in any letter case, surrounded by spaces; any other
//   text is false.
// - ToString differs from AsString only for nothing: a missing node gives none, not "".

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class JsonNode {
public:
    /// Documents nested deeper than this are rejected by Parse, so that a damaged or hostile
    /// file cannot exhaust the stack of the code that walks it.
    static constexpr int kMaxDepth = 512;

    /// A node that is nothing.
    JsonNode() = default;

    /// Parses a whole JSON text. Gives no tree when the text is not valid JSON (empty text,
    /// trailing characters, comments, invalid UTF-8) or nests deeper than kMaxDepth. If a key
    /// occurs twice in one object, the last value counts, at the position of the first.
    static std::optional<JsonNode> Parse(std::string_view text);

    /// True for a missing node (or a JSON null).
    bool IsNothing() const;
    explicit operator bool() const { return !IsNothing(); }
    friend bool operator==(const JsonNode& node, std::nullptr_t) { return node.IsNothing(); }

    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    /// True when this is an object with a member named key (even if its value is null).
    bool HasKey(std::string_view key) const;
    /// The member named key; nothing when absent or when this is not an object.
    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](const char* key) const {
        return key == nullptr ? JsonNode() : (*this)[std::string_view(key)];
    }
    /// Element `index` of an array, or the value of member number `index` of an object in
    /// document order; nothing when out of range or for any other kind.
    JsonNode operator[](int index) const;
    /// Number of elements of an array or members of an object; 0 for everything else.
    int Count() const;

    std::int32_t AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    bool AsBool() const;
    /// The node's text value (see the table above).
    std::string AsString() const;
    /// The text value, or none for a missing node.
    std::optional<std::string> ToString() const;
    std::vector<JsonNode> AsArray() const;
    /// Members of an object in document order.
    std::vector<std::pair<std::string, JsonNode>> AsObject() const;

    /// Compact JSON text of the node, for logs; "" for nothing.
    std::string ToJson() const;

    /// Iterates the children in order: the elements of an array, the member values of an
    /// object; nothing for any other kind.
    class Iterator;
    Iterator begin() const;
    Iterator end() const;

private:
    // Points at the node's value inside its document and shares ownership of the whole
    // document (an aliasing shared_ptr); empty for nothing.
    explicit JsonNode(std::shared_ptr<const void> node) : node_(std::move(node)) {}
    std::shared_ptr<const void> node_;
};

class JsonNode::Iterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = JsonNode;
    using difference_type = std::ptrdiff_t;
    using reference = JsonNode;
    using pointer = void;

    Iterator() = default;
    JsonNode operator*() const { return parent_[index_]; }
    Iterator& operator++() {
        ++index_;
        return *this;
    }
    Iterator operator++(int) {
        Iterator old = *this;
        ++index_;
        return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

private:
    friend class JsonNode;
    Iterator(JsonNode parent, int index) : parent_(std::move(parent)), index_(index) {}
    JsonNode parent_;
    int index_ = 0;
};

inline JsonNode::Iterator JsonNode::begin() const {
    return Iterator(*this, 0);
}
inline JsonNode::Iterator JsonNode::end() const {
    return Iterator(*this, Count());
}

}  // namespace Platform
