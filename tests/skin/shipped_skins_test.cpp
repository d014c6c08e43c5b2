// The bundled skins: both load, every window reads as a form after preparation, and every control
// bound to a command exists and is shown (bit 0 of its Tag).

#include "skin/FormText.h"
#include "skin/Placeholders.h"
#include "skin/uLVForms.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace lv {
namespace {

// Maps every node name in the tree, root included, to its Tag, or to 0 when it has none.
// std::function lets the lambda call itself, and a later node with the same name overwrites an
// earlier one.
std::map<std::string, int64_t> tagsByName(const skin::FormNode& root) {
    std::map<std::string, int64_t> tags;
    std::function<void(const skin::FormNode&)> walk = [&](const skin::FormNode& node) {
        const auto* tag = node.findProperty("Tag");
        tags[node.name] = tag ? tag->value.integer : 0;
        for (const auto& child : node.children) walk(child);
    };
    walk(root);
    return tags;
}

TEST(ShippedSkins, LoadAndBindOnlyShownControls) {
    const std::filesystem::path stage = LV_STAGE_PATH;
    for (const char* name : {"Classic.lui", "Night.lui"}) {
        SCOPED_TRACE(name);
        TLVForms skin;
        skin.LoadFromFile(stage / "GUI" / name);
        const TLVForm& main = skin.FindForm("MainWindow");
        EXPECT_NE(skin.FindFormOrNull("About"), nullptr);
        std::map<int32_t, int> kinds;
        for (const auto& [control, action] : main.Actions.Items) ++kinds[action.Kind];
        // kinds gives 0 for a command never seen, so each of these eight commands must be bound
        // exactly once in the main window.
        for (const int32_t kind : {akOpenUrl, akShowWindow, akNextPicture, akPreviousPicture,
                                   akPreviewSelectedFile, akOpenSetting, akCloseWindow, akSetAsWallpaper})
            EXPECT_EQ(kinds[kind], 1) << "command " << kind;
        EXPECT_EQ(main.Actions.Find("btnAbout")->Param1, "About");
        EXPECT_EQ(main.Actions.Find("lblWebsite")->Param1, "<Website>");

        for (const auto& form : skin.Forms) {
            const std::string text =
                ReplacePlaceholders(PrepareFormText(*form), {"Jo's", "Acme", "http://x/"});
            // The doubled apostrophe shows that the name was placed inside a quoted string of the
            // prepared description.
            EXPECT_NE(text.find("Jo''s"), std::string::npos);
            const auto tags = tagsByName(skin::parseFormText(text));
            for (const auto& [control, action] : form->Actions.Items) {
                ASSERT_TRUE(tags.contains(control)) << control;
                // A bound control must exist in the parsed text and have bit 0 of its Tag set; for
                // example, Tag 5 passes and Tag 4 fails.
                EXPECT_EQ(tags.at(control) & 1, 1) << control;
            }
        }
    }
}

} // namespace
} // namespace lv
