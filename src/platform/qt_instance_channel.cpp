#include "platform/qt_instance_channel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

namespace zerrin {
namespace {

// The temporary folder's entry for `programFolder` and this user, without the extension.
QString ChannelBase(const std::u16string& programFolder) {
  const QByteArray folder = QString::fromStdU16String(programFolder).toUtf8();
  const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
  return QDir(QDir::tempPath()).filePath(QStringLiteral("zerrin-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash)));
}

constexpr char kTaken[] = "ok\n";

}  // namespace

InstanceChannel::InstanceChannel(const std::u16string& programFolder)
    : socketPath_(ChannelBase(programFolder) + QStringLiteral(".socket")),
      lockPath_(ChannelBase(programFolder) + QStringLiteral(".lock")) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &InstanceChannel::Serve);
}

InstanceChannel::~InstanceChannel() {
  // The file stays: removing it could let two later starts lock two different files.
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool InstanceChannel::Claim() {
  // An advisory lock, not a file that says who holds it: the system drops it with its process,
  // and taking it writes nothing to the disk.
  const int fd = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (error == EWOULDBLOCK) return false;
    qWarning("zerrin: cannot lock %s (%s); running without a check for other windows", qPrintable(lockPath_),
             std::strerror(error));
    return true;
  }
  lockFd_ = fd;
  // Holding the lock, any socket at the path is a crashed owner's.
  QLocalServer::removeServer(socketPath_);
  if (!server_.listen(socketPath_))
    qWarning("zerrin: cannot listen on %s: %s", qPrintable(socketPath_), qPrintable(server_.errorString()));
  return true;
}

bool InstanceChannel::HandOver(const QString& file, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  // The owner takes the lock before it listens: wait for it a little.
  for (;;) {
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)))) break;
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  socket.write(file.toUtf8() + '\n');
  if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  QByteArray answer;
  while (!answer.endsWith('\n')) {
    if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return false;
    answer += socket.readAll();
  }
  return answer == kTaken;
}

void InstanceChannel::Serve() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      const QString file = QString::fromUtf8(socket->readLine()).chopped(1);
      socket->write(kTaken);
      socket->flush();
      socket->disconnectFromServer();
      emit fileHandedOver(file);
    });
  }
}

}  // namespace zerrin
