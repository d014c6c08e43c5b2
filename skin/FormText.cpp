/*
 * Parses the textual form descriptions that skins use into a FormNode tree with a
 * recursive-descent Parser. document expects exactly one object block with only whitespace after
 * it. object reads a keyword, an optional name, a class name and an optional [n] order, then
 * properties and nested objects until end. value dispatches on its first character to strings,
 * numbers, sets, binary data, lists, collections or identifiers. Objects, properties, values, set
 * elements and collection items are counted against limits.maxElements, and objects, lists and
 * collections against limits.maxDepth. Oversized or deeply nested input therefore ends in a
 * FormError, which carries the line that advance keeps counting.
 */
#include "skin/FormText.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Cp1252.h"

#include <charconv>
#include <cstdlib>

namespace lv::skin {
namespace {

// ASCII only, whatever locale the program runs in: a window's text must not parse differently.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isIdentStart(char c) {
    // An identifier starts with a letter or underscore; digits may follow only after that.
    return (asciiLower(c) >= 'a' && asciiLower(c) <= 'z') || c == '_';
}
bool isIdentChar(char c) {
    return isIdentStart(c) || isDigit(c);
}
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool sameText(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(a, b);
}

// A `#nnn` character: Windows-1252 byte for code points it has, '?' for the rest.
char characterByte(int64_t code) {
    // Codes up to 0xFF are taken as the byte itself, and codes above 0xFFFF give '?'. A code in
    // between is packed into three bytes in UTF-8 form and converted with utf8ToCp1252, and a
    // conversion that throws lv::Error gives '?'. For example, #8364 goes this way.
    if (code <= 0xFF) return static_cast<char>(code);
    if (code > 0xFFFF) return '?';
    std::string utf8;
    utf8 += static_cast<char>(0xE0 | (code >> 12));
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
    try {
        return lv::utf8ToCp1252(utf8)[0];
    } catch (const lv::Error&) {
        return '?';
    }
}

class Parser {
  public:
    Parser(std::string_view text, const FormLimits& limits) : text_(text), limits_(limits) {}

    // Leading whitespace is allowed. The first word must be object, inherited or inline in any
    // case, and only whitespace may follow the final end.
    FormNode document() {
        skipSpace();
        const std::string keyword = peekIdent();
        if (!isObjectKeyword(keyword)) fail("expected \"object\"");
        FormNode root = object();
        skipSpace();
        if (pos_ < text_.size()) fail("unexpected text after the last \"end\"");
        return root;
    }

  private:
    [[noreturn]] void fail(const std::string& message) const { throw FormError(line_, message); }

    static bool isObjectKeyword(std::string_view word) {
        return sameText(word, "object") || sameText(word, "inherited") || sameText(word, "inline");
    }

    // Returns '\0' past the end. Every character test rejects it, so loops that stop on a failed
    // test also stop at the end of the text.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool atEnd() const { return pos_ >= text_.size(); }

    void advance() {
        const char c = text_[pos_++];
        // A CR counts as a line break only when no LF follows it. CR LF, a lone CR and a lone LF
        // therefore each add exactly one line.
        if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
    }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) advance();
    }

    void expect(char c, const std::string& what) {
        skipSpace();
        if (peek() != c) fail("expected " + what);
        advance();
    }

    void count() {
        // elements_ is never reset, so the limit applies to the whole document, not to each
        // object.
        if (++elements_ > limits_.maxElements) fail("too many objects and values");
    }

    struct DepthGuard {
        Parser& parser;
        // Depth is raised on entry to object, list and collection and lowered when the guard
        // leaves scope. A throw here aborts the whole parse, so the count left behind is never
        // read.
        explicit DepthGuard(Parser& p) : parser(p) {
            if (++parser.depth_ > parser.limits_.maxDepth) parser.fail("nested too deeply");
        }
        ~DepthGuard() { --parser.depth_; }
    };

    std::string peekIdent() const {
        // Reads without moving pos_. It returns an empty string when the next character cannot
        // start an identifier, which lets callers test for keywords before consuming anything.
        size_t end = pos_;
        if (end < text_.size() && isIdentStart(text_[end]))
            while (end < text_.size() && isIdentChar(text_[end])) ++end;
        return std::string(text_.substr(pos_, end - pos_));
    }

    // An identifier, optionally dotted (Font.Name, Form1.Button1).
    std::string ident(const char* what) {
        skipSpace();
        if (!isIdentStart(peek())) fail(std::string("expected ") + what);
        std::string name;
        for (;;) {
            while (isIdentChar(peek())) {
                name += peek();
                advance();
            }
            // A dot joins the name only when an identifier start follows it directly. Font.Name is
            // read whole, while in "a." the dot is left for the caller.
            if (peek() == '.' && pos_ + 1 < text_.size() && isIdentStart(text_[pos_ + 1])) {
                name += '.';
                advance();
                continue;
            }
            return name;
        }
    }

    std::optional<int64_t> orderModifier() {
        skipSpace();
        if (peek() != '[') return std::nullopt;
        advance();
        skipSpace();
        // number() also accepts signs and $hex, so [$10] and [-1] are valid orders. A float such
        // as [1.5] is rejected.
        const FormValue value = number();
        if (value.kind != FormValue::Kind::Int) fail("expected an integer order");
        expect(']', "\"]\"");
        return value.integer;
    }

    FormNode object() {
        DepthGuard guard(*this);
        count();
        FormNode node;
        node.line = line_;
        // The keyword was already checked by each caller through peekIdent; it is stored
        // lower-cased.
        node.kind = ident("\"object\"");
        node.kind = asciiLowerCase(node.kind);
        std::string first = ident("a class name");
        skipSpace();
        // In "Name: Class" both parts are kept. A lone word is the class name and leaves name
        // empty, which the missing-end message then falls back on.
        if (peek() == ':') {
            advance();
            node.name = std::move(first);
            node.className = ident("a class name");
        } else {
            node.className = std::move(first);
        }
        node.order = orderModifier();
        for (;;) {
            skipSpace();
            if (atEnd()) fail("\"end\" missing for " + (node.name.empty() ? node.className : node.name));
            const std::string word = peekIdent();
            // end is matched in any case. A word that is neither end nor an object keyword,
            // including an empty one, is parsed as a property.
            if (sameText(word, "end")) {
                ident("\"end\"");
                return node;
            }
            if (isObjectKeyword(word))
                node.children.push_back(object());
            else
                node.properties.push_back(property());
        }
    }

    FormProperty property() {
        count();
        FormProperty prop;
        prop.line = line_;
        prop.name = ident("a property name");
        expect('=', "\"=\" after " + prop.name);
        prop.value = value();
        return prop;
    }

    FormValue value() {
        skipSpace();
        const char c = peek();
        // Each value counts once here, and list items count again through their own value calls. A
        // property "X = (1 2)" therefore uses four elements: the property, the list and its two
        // items.
        count();
        if (c == '\'' || c == '#') return string();
        // A sign or $ sends the value to number(). An identifier such as True or clRed becomes an
        // Ident value that holds its dotted text.
        if (isDigit(c) || c == '-' || c == '+' || c == '$') return number();
        if (c == '[') return set();
        if (c == '{') return binary();
        if (c == '(') return list();
        if (c == '<') return collection();
        if (isIdentStart(c)) {
            FormValue v;
            v.kind = FormValue::Kind::Ident;
            v.line = line_;
            v.text = ident("a value");
            return v;
        }
        if (atEnd()) fail("a value is missing at the end of the text");
        fail("unexpected character in a value");
    }

    // Quoted segments and #nnn characters, joined over lines by "+".
    FormValue string() {
        FormValue v;
        v.kind = FormValue::Kind::String;
        v.line = line_;
        for (;;) {
            stringSegments(v.text);
            skipSpace();
            // Adjacent segments such as 'a'#13#10'b' join inside stringSegments. Across whitespace
            // or line breaks a + is required; without it the string ends.
            if (peek() != '+') return v;
            advance();
            skipSpace();
            if (peek() != '\'' && peek() != '#') fail("expected a string after \"+\"");
        }
    }

    void stringSegments(std::string& out) {
        for (;;) {
            if (peek() == '\'') {
                const int startLine = line_;
                advance();
                for (;;) {
                    // A quoted segment may not cross a line break, and the error reports the line
                    // where the segment opened.
                    if (atEnd() || peek() == '\r' || peek() == '\n')
                        throw FormError(startLine, "unterminated string");
                    const char ch = peek();
                    advance();
                    if (ch != '\'') {
                        out += ch;
                    } else if (peek() == '\'') {
                        out += '\'';
                        advance();
                    } else {
                        break;
                    }
                }
            } else if (peek() == '#') {
                advance();
                int64_t code = 0;
                if (peek() == '$') {
                    advance();
                    if (hexValue(peek()) < 0) fail("expected a character number after \"#\"");
                    // Reading stops as soon as code passes 0x10FFFF, so a long digit run cannot
                    // overflow int64. The range check below then rejects it, for example #1114112.
                    while (hexValue(peek()) >= 0 && code <= 0x10FFFF) {
                        code = code * 16 + hexValue(peek());
                        advance();
                    }
                } else {
                    if (!isDigit(peek())) fail("expected a character number after \"#\"");
                    while (isDigit(peek()) && code <= 0x10FFFF) {
                        code = code * 10 + (peek() - '0');
                        advance();
                    }
                }
                if (code > 0x10FFFF) fail("character number out of range");
                out += characterByte(code);
            } else {
                return;
            }
        }
    }

    FormValue number() {
        FormValue v;
        v.line = line_;
        const size_t start = pos_;
        if (peek() == '-' || peek() == '+') advance();
        if (peek() == '$') {
            advance();
            const size_t digits = pos_;
            while (hexValue(peek()) >= 0) advance();
            if (pos_ == digits) fail("expected hex digits after \"$\"");
            // More than 16 hex digits cannot fit 64 bits. Up to 16 are accumulated unsigned and
            // cast, so values with the top bit set wrap: $FFFFFFFFFFFFFFFF reads as -1.
            if (pos_ - digits > 16) fail("number out of range");
            uint64_t magnitude = 0;
            for (size_t i = digits; i < pos_; ++i) magnitude = magnitude * 16 + hexValue(text_[i]);
            const bool negative = text_[start] == '-';
            v.kind = FormValue::Kind::Int;
            v.integer = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
            return v;
        }
        if (!isDigit(peek())) fail("expected a number");
        while (isDigit(peek())) advance();
        bool isFloat = false;
        // A dot counts only when a digit follows it, so "1." leaves the dot unread while 1.5
        // becomes a float.
        if (peek() == '.' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1])) {
            isFloat = true;
            advance();
            while (isDigit(peek())) advance();
        }
        // An e without digits after it, or after its sign, is rewound, so 2e stays the integer 2
        // and leaves e for the caller.
        if (peek() == 'e' || peek() == 'E') {
            const size_t save = pos_;
            advance();
            if (peek() == '-' || peek() == '+') advance();
            if (isDigit(peek())) {
                isFloat = true;
                while (isDigit(peek())) advance();
            } else {
                pos_ = save;
            }
        }
        const std::string_view written = text_.substr(start, pos_ - start);
        if (isFloat) {
            v.kind = FormValue::Kind::Float;
            v.real = std::strtod(std::string(written).c_str(), nullptr);
            // Single, currency, date and double markers.
            if (std::string_view("sScCdDfF").find(peek()) != std::string_view::npos && peek() != '\0')
                advance();
            return v;
        }
        v.kind = FormValue::Kind::Int;
        // from_chars does not accept a leading +, so it is stripped; a leading - is accepted.
        // Anything outside int64, such as 9223372036854775808, fails as out of range.
        const std::string_view digits = written.front() == '+' ? written.substr(1) : written;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), v.integer);
        if (result.ec != std::errc()) fail("number out of range");
        return v;
    }

    FormValue set() {
        FormValue v;
        v.kind = FormValue::Kind::Set;
        v.line = line_;
        advance(); // [
        skipSpace();
        // [] is an empty set and counts no elements.
        if (peek() == ']') {
            advance();
            return v;
        }
        for (;;) {
            skipSpace();
            count();
            if (isDigit(peek()) || peek() == '-') {
                const size_t start = pos_;
                number();
                // Numbers in a set keep their written text, not their value: [-1, $2] stores "-1"
                // and "$2". The $ case arrives only through ident.
                v.set.emplace_back(text_.substr(start, pos_ - start));
            } else {
                v.set.push_back(ident("a set element"));
            }
            skipSpace();
            if (peek() == ']') {
                advance();
                return v;
            }
            if (peek() != ',') fail("expected \",\" or \"]\" in a set");
            advance();
        }
    }

    FormValue binary() {
        FormValue v;
        v.kind = FormValue::Kind::Binary;
        v.line = line_;
        const int startLine = line_;
        advance(); // {
        int high = -1;
        for (;;) {
            skipSpace();
            if (atEnd()) throw FormError(startLine, "unterminated binary data");
            const char c = peek();
            // Whitespace, including line breaks, may appear between any two hex digits, even
            // inside one byte: {4 1} gives the single byte 0x41.
            if (c == '}') break;
            const int digit = hexValue(c);
            if (digit < 0) fail("unexpected character in binary data");
            advance();
            if (high < 0) {
                high = digit;
            } else {
                v.binary.push_back(static_cast<uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        if (high >= 0) fail("odd number of hex digits in binary data");
        advance(); // }
        return v;
    }

    FormValue list() {
        DepthGuard guard(*this);
        FormValue v;
        v.kind = FormValue::Kind::List;
        v.line = line_;
        const int startLine = line_;
        advance(); // (
        for (;;) {
            skipSpace();
            // An unterminated list reports the line of its opening bracket, not the end of the
            // text.
            if (atEnd()) throw FormError(startLine, "unterminated list");
            if (peek() == ')') {
                advance();
                return v;
            }
            // Items are values with no separator between them, so (1 'a' X) holds three.
            v.list.push_back(value());
        }
    }

    FormValue collection() {
        DepthGuard guard(*this);
        FormValue v;
        v.kind = FormValue::Kind::Collection;
        v.line = line_;
        const int startLine = line_;
        advance(); // <
        for (;;) {
            skipSpace();
            if (atEnd()) throw FormError(startLine, "unterminated collection");
            if (peek() == '>') {
                advance();
                return v;
            }
            // A collection holds only item ... end blocks, each with an optional [n] order and
            // nothing but properties. A nested object keyword would be read as a property name.
            if (!sameText(peekIdent(), "item")) fail("expected \"item\" or \">\" in a collection");
            count();
            FormValue::Item item;
            item.line = line_;
            ident("\"item\"");
            item.order = orderModifier();
            for (;;) {
                skipSpace();
                if (atEnd()) throw FormError(item.line, "\"end\" missing for a collection item");
                if (sameText(peekIdent(), "end")) {
                    ident("\"end\"");
                    break;
                }
                item.properties.push_back(property());
            }
            v.collection.push_back(std::move(item));
        }
    }

    // A view: the text must outlive the Parser, which parseFormText guarantees by using it within
    // a single call.
    std::string_view text_;
    FormLimits limits_;
    // pos_ indexes text_ and line_ is 1-based. depth_ and elements_ are the running counts checked
    // against limits_.
    size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
    int64_t elements_ = 0;
};

} // namespace

// The first match in document order wins, compared without regard to ASCII case. Returns null when
// no property has that name.
const FormProperty* FormNode::findProperty(std::string_view propertyName) const {
    for (const auto& p : properties)
        if (sameText(p.name, propertyName)) return &p;
    return nullptr;
}

// Throws FormError with a line number on any syntax or limit failure. The Parser is used for one
// document and then dropped.
FormNode parseFormText(std::string_view text, const FormLimits& limits) {
    return Parser(text, limits).document();
}

// Every enumerator has a case, so the final return is reached only for a value outside the
// enumeration.
const char* kindName(FormValue::Kind kind) {
    switch (kind) {
    case FormValue::Kind::Int:
        return "int";
    case FormValue::Kind::Float:
        return "float";
    case FormValue::Kind::String:
        return "string";
    case FormValue::Kind::Ident:
        return "ident";
    case FormValue::Kind::Set:
        return "set";
    case FormValue::Kind::Binary:
        return "binary";
    case FormValue::Kind::List:
        return "list";
    case FormValue::Kind::Collection:
        return "collection";
    }
    return "";
}

} // namespace lv::skin
