// Builds one window of a skin offscreen, as it is shown, and saves its picture.
// Usage: lvskinrender FILE.lui WINDOW OUT.png [--product P] [--publisher C] [--website W] [--files F...]
// Thumbnail strips and previews show the given files. A refusal is one line on stderr and status 1.

#include "platform/core/Cp1252.h"
#include "skin/Placeholders.h"
#include "skin/uLVForms.h"
#include "ui/skin/SkinFormBuilder.h"
#include "ui/skin/uLVPreview.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Arguments {
    std::string skin, window, out;
    lv::PlaceholderValues values;
    std::vector<std::filesystem::path> files;
};

// Options may come before, between or after the three positional arguments; any other count throws
// the usage line. --files takes each following argument up to one starting with "--", so "--files
// a.jpg b.lvp --product P" adds two files.
Arguments parse(int argc, char** argv) {
    Arguments a;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last with no value throws.
        const auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        // Product, publisher and website are converted from UTF-8 to cp1252 before substitution.
        if (arg == "--product")
            a.values.ProductName = lv::utf8ToCp1252(next());
        else if (arg == "--publisher")
            a.values.Publisher = lv::utf8ToCp1252(next());
        else if (arg == "--website")
            a.values.Website = lv::utf8ToCp1252(next());
        else if (arg == "--files")
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
                a.files.emplace_back(argv[++i]);
        else
            positional.push_back(arg);
    }
    if (positional.size() != 3)
        throw std::runtime_error(
            "usage: FILE.lui WINDOW OUT.png [--product P] [--publisher C] [--website W] [--files F...]");
    a.skin = positional[0], a.window = positional[1], a.out = positional[2];
    return a;
}

} // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform so no display is needed, but an existing setting wins. It
    // must be set before QApplication is created.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    try {
        const Arguments a = parse(argc, argv);
        lv::TLVForms skin;
        skin.LoadFromFile(a.skin);
        // The window's form text is prepared and its placeholders are replaced before the window
        // is built from it.
        const std::string text =
            lv::ReplacePlaceholders(lv::PrepareFormText(skin.FindForm(a.window)), a.values);
        auto window = lv::ui::CreateFormFromText(text);
        window->applyTagVisibility();
        for (const auto& component : window->components) {
            // Each thumbnail strip gets the whole list with its first item selected. A preview
            // gets the first file only when files were given.
            if (auto* strip = qobject_cast<lv::ui::TLVThumbnail2*>(component.widget)) {
                strip->SetFiles(a.files);
                strip->SelectItem(0);
            } else if (auto* preview = qobject_cast<lv::ui::TLVPreview*>(component.widget);
                       preview && !a.files.empty()) {
                preview->SetFile(a.files.front());
            }
        }
        window->show();
        // Lets pending layout and paint events run before the grab.
        QApplication::processEvents();
        if (!window->grab().save(QString::fromStdString(a.out), "PNG"))
            throw std::runtime_error("Cannot write " + a.out);
    } catch (const std::exception& e) {
        // Any std::exception from parsing, loading, building or saving becomes one stderr line and
        // status 1.
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
