#pragma once
// An icon made of picture files of known sizes, read when the icon is first drawn or asked for
// its pixels rather than when it is made: an icon that is replaced before any window shows it
// costs no decoding. Files that do not exist are left out; with none the icon is null.

#include <QIcon>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

namespace zerrin {

QIcon FileIcon(const QList<QPair<QString, QSize>>& files);

}  // namespace zerrin
