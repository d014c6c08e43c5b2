#pragma once

// The real services of the creator program: the saver runtime's windows for the previews and the Qt
// file choosers. One file, so that wiring another runtime in is a change here only.

#include "creator/ui/CreatorServices.h"

class QWidget;

namespace lv {

TCreatorServices creatorRuntimeServices(DialogService& dialogs);
TCreatorChoosers qtCreatorChoosers(QWidget* parent);

// The runtime's ShowSkinWindow; a capture gets small copies of the first pictures only.
std::optional<TSkinCapture> showSkinWindowOfRuntime(const TLVForms& skin, const TLVCProject& project,
                                                    std::string_view windowName, bool capture, QWidget* host);

} // namespace lv
