#pragma once

// Reader for textual form descriptions: `object Name: TClass` blocks with typed properties and nested
// objects, as skin windows are stored. The reader only builds a tree; what the properties mean is up to
// the window builder. Text is taken as Windows-1252 bytes; strings keep those bytes.

#include "platform/core/Errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv::skin {

// Malformed form text; the message starts with "line N: ".
class FormError : public Error {
  public:
    FormError(int line, const std::string& message)
        : Error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

struct FormProperty;

struct FormValue {
    enum class Kind { Int, Float, String, Ident, Set, Binary, List, Collection };

    // One `item ... end` of a collection, with its optional `[n]` order.
    struct Item {
        std::optional<int64_t> order;
        std::vector<FormProperty> properties;
        int line = 0;
    };

    Kind kind = Kind::Int;
    int line = 0;
    int64_t integer = 0;
    double real = 0;
    std::string text;             // String (bytes), Ident
    std::vector<std::string> set; // Set elements as written
    std::vector<uint8_t> binary;  // Binary
    std::vector<FormValue> list;  // List
    std::vector<Item> collection; // Collection
};

struct FormProperty {
    std::string name; // dotted, as written (Font.Name)
    FormValue value;
    int line = 0;
};

struct FormNode {
    std::string kind; // "object", "inherited" or "inline", lower-case
    std::string name; // may be empty
    std::string className;
    std::optional<int64_t> order;
    std::vector<FormProperty> properties;
    std::vector<FormNode> children;
    int line = 0;

    const FormProperty* findProperty(std::string_view propertyName) const; // without regard to case
};

// Limits against hostile text: the tree never grows past what a real window needs.
struct FormLimits {
    int maxDepth = 100;           // objects, lists and collections inside each other
    int64_t maxElements = 200000; // objects, properties and values in all
};

// Reads one object block (and nothing but white space after it); throws FormError.
FormNode parseFormText(std::string_view text, const FormLimits& limits = {});

const char* kindName(FormValue::Kind kind);

} // namespace lv::skin
