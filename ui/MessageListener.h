#pragma once

// The receiving side of platform/system/WindowMessage: while it exists, messages posted to its title
// arrive on the GUI thread through the callback.

#include "platform/system/WindowMessage.h"

#include <QObject>
#include <functional>
#include <string>

class QLocalServer;

namespace lv::ui {

class MessageListener : public QObject {
    Q_OBJECT
  public:
    // Listens for the title unless another live window already owns it (then nothing arrives here).
    MessageListener(std::string title, std::function<void(const TWindowMessage&)> onMessage,
                    QObject* parent = nullptr);
    ~MessageListener() override;
    bool listening() const;

  private:
    void acceptConnections();

    std::string title_;
    std::function<void(const TWindowMessage&)> onMessage_;
    QLocalServer* server_;
};

} // namespace lv::ui
