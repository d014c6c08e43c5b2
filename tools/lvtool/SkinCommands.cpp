/*
 * Adds the lui command with show, prepare and render subcommands, plus the form command. show
 * loads a skin and prints its windows, texts and actions as JSON. prepare prints one window's
 * prepared form text with its placeholders replaced. form parses a textual form description into a
 * node tree and prints it as JSON. render runs the separate lvskinrender program and passes its
 * exit status on. Skin strings are converted from Windows-1252 to UTF-8 on output, and placeholder
 * values from UTF-8 to Windows-1252 on input.
 */
#include "tools/lvtool/SkinCommands.h"

#include "platform/core/Cp1252.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/system/RunProgram.h"
#include "skin/FormText.h"
#include "skin/Placeholders.h"
#include "skin/SkinError.h"
#include "skin/uLVForms.h"
#include "tools/lvtool/Commands.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace lvtool {
namespace {

using Json = nlohmann::ordered_json;

// Skin texts are Windows-1252 bytes; JSON and the terminal take UTF-8.
std::string utf8(std::string_view bytes) {
    return lv::cp1252ToUtf8(bytes);
}

std::string dump(const Json& json) {
    // Indents by 2 and does not escape to ASCII. The replace handler substitutes invalid UTF-8
    // instead of throwing, so unconverted strings such as identifiers and node names still print.
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json luiJson(const lv::TLVForms& skin) {
    Json windows = Json::array();
    for (const auto& form : skin.Forms) {
        Json text = Json::array();
        for (const auto& line : form->Text) text.push_back(utf8(line));
        Json actions = Json::array();
        // Each action becomes an object with its control, its kind and its three parameters in a
        // fixed order.
        for (const auto& [control, action] : form->Actions.Items)
            actions.push_back({{"control", utf8(control)},
                               {"kind", action.Kind},
                               {"params", {utf8(action.Param1), utf8(action.Param2), utf8(action.Param3)}}});
        windows.push_back({{"name", utf8(form->Name)},
                           {"text", std::move(text)},
                           {"action_text", utf8(form->ActionText)},
                           {"actions", std::move(actions)}});
    }
    // The result is a single object whose only key is "windows", holding one entry per form in
    // skin order.
    return {{"windows", std::move(windows)}};
}

// Declared ahead because valueJson and propertiesJson call each other for collections.
Json propertiesJson(const std::vector<lv::skin::FormProperty>& properties);

Json valueJson(const lv::skin::FormValue& value) {
    using Kind = lv::skin::FormValue::Kind;
    switch (value.kind) {
    case Kind::Int:
        return value.integer;
    case Kind::Float:
        return value.real;
    case Kind::String:
        // String values are converted from Windows-1252, while identifiers on the next case are
        // emitted as they are.
        return utf8(value.text);
    case Kind::Ident:
        return value.text;
    case Kind::Set:
        return value.set;
    case Kind::Binary: {
        // Binary data prints as lowercase hex, two digits per byte: bytes 0x0A and 0xFF give
        // "0aff".
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(value.binary.size() * 2);
        for (const uint8_t byte : value.binary) {
            // The high nibble comes first, then the low nibble.
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 15];
        }
        return hex;
    }
    case Kind::List: {
        Json items = Json::array();
        for (const auto& item : value.list)
            items.push_back({{"kind", kindName(item.kind)}, {"value", valueJson(item)}});
        return items;
    }
    case Kind::Collection: {
        Json items = Json::array();
        for (const auto& item : value.collection) {
            Json entry = Json::object();
            // "order" appears only when the item has one; "properties" is always present, possibly
            // as an empty array.
            if (item.order) entry["order"] = *item.order;
            entry["properties"] = propertiesJson(item.properties);
            items.push_back(std::move(entry));
        }
        return items;
    }
    }
    // Reached only for a kind outside the listed cases, which then prints as JSON null.
    return nullptr;
}

Json propertiesJson(const std::vector<lv::skin::FormProperty>& properties) {
    Json out = Json::array();
    for (const auto& p : properties)
        out.push_back({{"name", p.name}, {"kind", kindName(p.value.kind)}, {"value", valueJson(p.value)}});
    return out;
}

Json nodeJson(const lv::skin::FormNode& node) {
    // The node's kind, name and class are written without Windows-1252 conversion.
    Json json = {{"kind", node.kind}, {"name", node.name}, {"class", node.className}};
    if (node.order) json["order"] = *node.order;
    json["properties"] = propertiesJson(node.properties);
    Json children = Json::array();
    // Children are converted recursively, so the depth of the recursion follows the depth of the
    // tree.
    for (const auto& child : node.children) children.push_back(nodeJson(child));
    json["children"] = std::move(children);
    return json;
}

struct PrepareArguments {
    std::string file, window, product, publisher, website;
};

struct RenderArguments {
    std::string file, window, out, product, publisher, website;
    std::vector<std::string> files;
};

// Building a window needs Qt, which lvtool does without: the Qt-linked lvskinrender beside it does the
// work, with the same arguments, and its status becomes ours.
int runSkinRenderer(const RenderArguments& a) {
    const std::filesystem::path renderer = lv::programFolder() / "lvskinrender";
    std::error_code error;
    // A missing renderer, or something other than a regular file at that path, becomes an
    // lv::Error and status 1 in main.
    if (!std::filesystem::is_regular_file(renderer, error))
        throw lv::Error("lui render needs lvskinrender beside lvtool (it is built with the Qt programs)");
    std::vector<std::string> args{renderer.string(), a.file, a.window, a.out};
    // Only non-empty options are forwarded, each as the flag followed by its value; an empty
    // --product is not passed at all.
    for (const auto& [flag, value] :
         {std::pair{"--product", &a.product}, std::pair{"--publisher", &a.publisher},
          std::pair{"--website", &a.website}})
        if (!value->empty()) args.insert(args.end(), {flag, *value});
    // --files goes last, followed by every name in the given order.
    if (!a.files.empty()) {
        args.push_back("--files");
        args.insert(args.end(), a.files.begin(), a.files.end());
    }
    const std::optional<int> status = lv::runProgram(args);
    // An empty optional from runProgram is reported as an error; otherwise the status is returned
    // unchanged.
    if (!status) throw lv::Error(renderer.string() + " did not run to its end");
    return *status;
}

// A skin or form text that is refused is reported as the reader words it, "line N: ...", so that
// scripts can match the line; other failures take lvtool's usual "lvtool: ..." form.
template <typename Command>
void reportingRefusals(Command&& command) {
    // Both refusal types print e.what() alone, without main's "lvtool: " prefix, then end with
    // status 1 through ExitStatus. Any other exception passes through to main.
    try {
        command();
    } catch (const lv::SkinError& e) {
        std::cerr << e.what() << '\n';
        throw ExitStatus{1};
    } catch (const lv::skin::FormError& e) {
        std::cerr << e.what() << '\n';
        throw ExitStatus{1};
    }
}

} // namespace

void addLuiCommand(CLI::App& app) {
    auto* lui = app.add_subcommand("lui", "Inspect skins (.lui)");
    lui->require_subcommand(1);

    auto* show = lui->add_subcommand("show", "Print a skin's windows and actions as JSON");
    auto file = std::make_shared<std::string>();
    show->add_option("file", *file, "the .lui file")->required();
    show->callback([file] {
        // Loading and printing both happen inside the wrapper, so a refused skin is reported in
        // the reader's own words.
        reportingRefusals([&] {
            lv::TLVForms skin;
            skin.LoadFromFile(*file);
            std::cout << dump(luiJson(skin)) << '\n';
        });
    });

    auto* prepare = lui->add_subcommand("prepare", "Print a window's description as it is built");
    auto args = std::make_shared<PrepareArguments>();
    prepare->add_option("file", args->file, "the .lui file")->required();
    prepare->add_option("window", args->window, "the window's name")->required();
    prepare->add_option("--product", args->product, "replaces <ScreensaverName>");
    prepare->add_option("--publisher", args->publisher, "replaces <CompanyName>");
    prepare->add_option("--website", args->website, "replaces <Website>");
    prepare->callback([args] {
        reportingRefusals([&] {
            lv::TLVForms skin;
            skin.LoadFromFile(args->file);
            // Values are converted to Windows-1252 to match the skin's bytes before replacement,
            // and the result is converted back to UTF-8 for output. An omitted option is passed as
            // an empty string.
            const lv::PlaceholderValues values{lv::utf8ToCp1252(args->product),
                                               lv::utf8ToCp1252(args->publisher),
                                               lv::utf8ToCp1252(args->website)};
            const std::string text = PrepareFormText(skin.FindForm(args->window));
            // No newline is added after the text.
            std::cout << utf8(lv::ReplacePlaceholders(text, values));
        });
    });

    auto* render = lui->add_subcommand("render", "Build a window offscreen and save its picture (PNG)");
    auto renderArgs = std::make_shared<RenderArguments>();
    render->add_option("file", renderArgs->file, "the .lui file")->required();
    render->add_option("window", renderArgs->window, "the window's name")->required();
    render->add_option("out", renderArgs->out, "the picture to write")->required();
    render->add_option("--product", renderArgs->product, "replaces <ScreensaverName>");
    render->add_option("--publisher", renderArgs->publisher, "replaces <CompanyName>");
    render->add_option("--website", renderArgs->website, "replaces <Website>");
    render->add_option("--files", renderArgs->files,
                       "pictures and projects for thumbnail strips and previews");
    render->callback([renderArgs] {
        // A non-zero status from the renderer becomes lvtool's exit status; zero lets the command
        // end normally.
        if (const int status = runSkinRenderer(*renderArgs); status != 0) throw ExitStatus{status};
    });
}

void addFormCommand(CLI::App& app) {
    auto* form = app.add_subcommand("form", "Print the tree of a textual form description as JSON");
    auto file = std::make_shared<std::string>();
    form->add_option("file", *file, "the form description")->required();
    form->callback([file] {
        // Read outside reportingRefusals with the skin size limit, so read failures take main's
        // usual "lvtool: ..." form.
        const auto bytes = lv::readFile(*file, lv::TLVForms::kMaxFileBytes);
        reportingRefusals([&] {
            // Views the bytes as text without copying; bytes stays alive for the whole parse
            // because both are local to this callback.
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            std::cout << dump(nodeJson(lv::skin::parseFormText(text))) << '\n';
        });
    });
}

} // namespace lvtool
