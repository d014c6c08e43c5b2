/*
 * Sends a message to the process listening on the socket named after a title: connect, send the
 * twelve bytes, close. DecodeWindowMessage reads the same layout on the receiving side.
 */
#include "platform/system/WindowMessage.h"

#include "platform/core/FileDescriptor.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Paths.h"

#include <array>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace lv {

std::filesystem::path WindowMessageSocket(std::string_view title) {
    return privateTempFolder() / (std::string(title) + ".socket");
}

bool PostWindowMessage(std::string_view title, const TWindowMessage& message) {
    const std::string path = WindowMessageSocket(title).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its NUL; a longer path cannot be addressed and gives false.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Connecting fails when nobody listens on that socket, which is the usual false.
    if (!fd.valid() || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    // Bytes 0 to 3 hold the message, 4 to 7 wParam and 8 to 11 lParam, each little-endian.
    std::array<uint8_t, kWindowMessageBytes> bytes{};
    writeLe32(bytes.data(), message.Message);
    writeLeInt32(bytes.data() + 4, message.WParam);
    writeLeInt32(bytes.data() + 8, message.LParam);
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of SIGPIPE; a short send also
    // counts as failure.
    return ::send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

TWindowMessage DecodeWindowMessage(const uint8_t* bytes) {
    return {readLe32(bytes), readLeInt32(bytes + 4), readLeInt32(bytes + 8)};
}

} // namespace lv
