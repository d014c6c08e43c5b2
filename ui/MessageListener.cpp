#include "ui/MessageListener.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

namespace lv::ui {

MessageListener::MessageListener(std::string title, std::function<void(const TWindowMessage&)> onMessage,
                                 QObject* parent)
    : QObject(parent), title_(std::move(title)), onMessage_(std::move(onMessage)),
      server_(new QLocalServer(this)) {
    const QString path = QString::fromStdString(WindowMessageSocket(title_).string());
    {
        // A socket that answers belongs to a live window; one that does not is left from a crash.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(100)) return;
    }
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) return;
    connect(server_, &QLocalServer::newConnection, this, [this] { acceptConnections(); });
}

MessageListener::~MessageListener() {
    if (server_->isListening()) {
        const QString path = server_->fullServerName();
        server_->close();
        QLocalServer::removeServer(path);
    }
}

bool MessageListener::listening() const {
    return server_->isListening();
}

void MessageListener::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->bytesAvailable() >= static_cast<qint64>(kWindowMessageBytes)) {
                const QByteArray bytes = socket->read(kWindowMessageBytes);
                const TWindowMessage message =
                    DecodeWindowMessage(reinterpret_cast<const uint8_t*>(bytes.constData()));
                // Delivered from the event loop, as a posted message is: a receiver that lets events
                // run may otherwise see this socket go away under it.
                QMetaObject::invokeMethod(
                    this, [this, message] { onMessage_(message); }, Qt::QueuedConnection);
            }
        });
    }
}

} // namespace lv::ui
