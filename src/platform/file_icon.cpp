/*
 * Builds icons whose picture files are checked for existence when made but decoded only when first
 * drawn or sized. FileIcon drops missing files and hands the rest to an engine that fills a real
 * QIcon on first use and forwards drawing and sizing to it.
 */
#include "platform/file_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <optional>

namespace zerrin {
namespace {

class FileIconEngine final : public QIconEngine {
 public:
  explicit FileIconEngine(QList<QPair<QString, QSize>> files) : files_(std::move(files)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Loaded().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().actualSize(size, mode, state);
  }
  // The sizes the files were given at, as an icon with the files added says, without reading them.
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    // Other modes and states list no sizes, even though drawing in them still works through the
    // loaded icon.
    if (mode == QIcon::Normal && state == QIcon::Off)
      for (const auto& file : files_) sizes << file.second;
    return sizes;
  }
  bool isNull() override { return files_.isEmpty(); }
  // Copies only the file list, so a clone decodes the files again on its own first use.
  QIconEngine* clone() const override { return new FileIconEngine(files_); }
  QString key() const override { return QStringLiteral("zerrin-file-icon"); }

 private:
  // The first paint, pixmap or size request adds every file at its given size; later calls reuse
  // that icon.
  const QIcon& Loaded() {
    if (!loaded_) {
      loaded_.emplace();
      for (const auto& file : files_) loaded_->addFile(file.first, file.second);
    }
    return *loaded_;
  }

  const QList<QPair<QString, QSize>> files_;
  std::optional<QIcon> loaded_;
};

}  // namespace

QIcon FileIcon(const QList<QPair<QString, QSize>>& files) {
  QList<QPair<QString, QSize>> present;
  for (const auto& file : files)
    if (QFile::exists(file.first)) present << file;
  // With no file present the result is a null QIcon, not an engine with an empty list.
  return present.isEmpty() ? QIcon() : QIcon(new FileIconEngine(present));
}

}  // namespace zerrin
