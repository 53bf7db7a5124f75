#pragma once
// The face names the system uses ("楷体", "宋体", "隶书", "Monaco") mapped to installed free
// faces through Qt's font substitution, so a QFont asked for "楷体" draws with a Kai face.

#include <QString>
#include <QStringList>

namespace zerrin {

// Installs the substitutions; call once after the QGuiApplication exists.
void InstallFaceSubstitutes();

// The installed families that stand in for `face` (first found is used), for tests and the
// preferences dialog.
QStringList FaceStandIns(const QString& face);

}  // namespace zerrin
