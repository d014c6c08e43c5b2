/*
 * Answers message and input boxes from queues filled beforehand, oldest first. Each request is
 * recorded so a test can check what was asked.
 */
#include "support/ScriptedDialogs.h"

namespace lv {

DialogAnswer ScriptedDialogs::messageBox(MessageKind kind, const std::string& text, MessageButtons buttons) {
    shown_.push_back({kind, buttons, text});
    // With no queued answer, an OK-only box gets Ok and any other button set gets No.
    if (answers_.empty()) return buttons == MessageButtons::Ok ? DialogAnswer::Ok : DialogAnswer::No;
    const DialogAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& caption, const std::string& prompt,
                                                     const std::string& /*value*/) {
    prompts_.push_back(caption + ": " + prompt);
    if (inputs_.empty()) return std::nullopt;
    std::optional<std::string> text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

} // namespace lv
