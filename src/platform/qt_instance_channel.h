#pragma once
// One window per program folder. The first start for a folder owns it (a lock on a file, which
// the system lets go when the owner ends, crashed or not) and listens on a local socket; a later start for the same folder
// hands its file to the owner and ends, instead of opening a second window that would later
// write its own settings over the first's.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <string>

namespace zerrin {

class InstanceChannel final : public QObject {
  Q_OBJECT

 public:
  // `programFolder` is absolute and ends with "/"; the channel's lock and socket lie in the
  // temporary folder under a name made from it and the user.
  explicit InstanceChannel(const std::u16string& programFolder);
  ~InstanceChannel() override;
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  // True when this process owns the folder from now on and listens for later starts; false when
  // a running process owns it. A stale lock or socket left by a crash is taken over. When the
  // lock cannot be made at all (a read-only temporary folder) the process runs as the owner.
  bool Claim();

  // Hands `file` (absolute; empty to only bring the window forward) to the owner, retrying while
  // the owner is still starting. True once the owner has taken it.
  bool HandOver(const QString& file, int timeoutMs = 10000);

  const QString& socketPath() const { return socketPath_; }

 signals:
  // In the owner: a later start handed over `file` (empty: show the window).
  void fileHandedOver(const QString& file);

 private:
  void Serve();

  QString socketPath_;
  QString lockPath_;
  int lockFd_ = -1;  // open, and locked, while this process owns the folder
  QLocalServer server_;
};

}  // namespace zerrin
