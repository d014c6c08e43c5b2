#pragma once

// The real services of the creator program: the saver runtime's windows for the previews and the Qt
// file choosers. One file, so that wiring another runtime in is a change here only.

#include "creator/ui/CreatorServices.h"

class QWidget;

namespace lv {

TCreatorServices creatorRuntimeServices(DialogService& dialogs);
TCreatorChoosers qtCreatorChoosers(QWidget* parent);

// A skin window built from its description with the project's names and pictures: captured (built
// off screen, drawn into an image, freed) or shown modally until it is closed.
std::optional<TSkinCapture> showSkinWindowLocally(const TLVForms& skin, const TLVCProject& project,
                                                  std::string_view windowName, bool capture, QWidget* host);

} // namespace lv
