/*
 * Hands files, folders and web addresses to the desktop through QDesktopServices, and turns each
 * failure into a Status whose message names the item. OpenFile and RevealFile first check that the
 * file exists. RevealFile asks a file manager over the session bus to select the item, when built
 * with QtDBus, and otherwise opens the item's folder. DesktopFolder and MountedVolumes return
 * folder paths made by AsFolder.
 */
#include "platform/qt_desktop_shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QString>
#include <QUrl>
#include <algorithm>

#ifdef ZERRIN_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#endif

#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// Separators become "/" first, so the folder path has the same form whatever separator Qt
// returned.
std::u16string AsFolder(const QString& path) {
  return FolderPath(FromQString(QDir::fromNativeSeparators(path)));
}

Status OpenUrl(const QUrl& url) {
  if (QDesktopServices::openUrl(url)) return Ok();
  return MakeError(ErrorCode::Unavailable, u"桌面无法打开：" + FromQString(url.toDisplayString()));
}

Status RequireFile(const QFileInfo& info) {
  if (info.exists()) return Ok();
  return MakeError(ErrorCode::NotFound, u"找不到文件：" + FromQString(info.filePath()));
}

#ifdef ZERRIN_HAVE_QTDBUS
// The freedesktop file-manager interface selects the item in its folder. False when the session
// has no bus or no file manager answers.
bool ShowItemOverDBus(const QUrl& file) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusInterface manager(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                         QStringLiteral("org.freedesktop.FileManager1"), bus);
  if (!manager.isValid()) return false;
  const QDBusMessage reply =
      manager.call(QStringLiteral("ShowItems"), QStringList{file.toString(QUrl::FullyEncoded)}, QString());
  // An error reply counts as failure, so RevealFile falls back to opening the folder.
  return reply.type() == QDBusMessage::ReplyMessage;
}
#endif

}  // namespace

Status QtDesktopShell::OpenFile(std::u16string_view path) {
  const QFileInfo info(ToQString(path));
  if (Status s = RequireFile(info); !s) return s;
  return OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

Status QtDesktopShell::OpenAddress(std::u16string_view address) {
  // StrictMode makes malformed text, such as a stray space or broken percent-encoding, invalid
  // instead of silently corrected. Text without a scheme, like a bare host name, is refused here
  // as well.
  const QUrl url(ToQString(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty())
    return MakeError(ErrorCode::InvalidArgument, u"不是有效的网址：" + std::u16string(address));
  const QString scheme = url.scheme().toLower();
  // Other schemes (file:, javascript:, custom handlers) could start programs or open local
  // files chosen by whoever wrote the text.
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
    return MakeError(ErrorCode::Refused, u"不打开此类网址：" + std::u16string(address));
  // http and https need a host: "http:foo" parses with a scheme but names no site. A mailto
  // address has no host and passes.
  if (scheme != QLatin1String("mailto") && url.host().isEmpty())
    return MakeError(ErrorCode::InvalidArgument, u"不是有效的网址：" + std::u16string(address));
  return OpenUrl(url);
}

Status QtDesktopShell::RevealFile(std::u16string_view path) {
  const QFileInfo info(ToQString(path));
  if (Status s = RequireFile(info); !s) return s;
#ifdef ZERRIN_HAVE_QTDBUS
  if (ShowItemOverDBus(QUrl::fromLocalFile(info.absoluteFilePath()))) return Ok();
#endif
  // Reached without QtDBus, or when no file manager answered: the containing folder opens, without
  // the item selected.
  return OpenUrl(QUrl::fromLocalFile(info.absolutePath()));
}

std::u16string QtDesktopShell::DesktopFolder() const {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // The desktop location may name a folder that does not exist; then the home folder is used
  // instead.
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return AsFolder(desktop);
  return AsFolder(QDir::homePath());
}

std::vector<std::u16string> QtDesktopShell::MountedVolumes() const {
  // The root is always there, also where the mount table does not show it (a chroot, some
  // containers).
  std::vector<std::u16string> roots = {u"/"};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) roots.push_back(AsFolder(volume.rootPath()));
  }
  // std::unique only drops neighbours, so sorting first is needed. "/" pushed above and found
  // again in the mount table then ends as one entry.
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return NameLess(a, b); });
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

}  // namespace zerrin
