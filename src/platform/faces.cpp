/*
 * Maps Windows and Mac font names that the program's text may request to faces commonly installed
 * on Linux, in order of preference, and registers these mappings with Qt.
 */
#include "platform/faces.h"

#include <QFont>

namespace zerrin {

QStringList FaceStandIns(const QString& face) {
  if (face == QStringLiteral("楷体") || face == QStringLiteral("KaiTi"))
    return {QStringLiteral("LXGW WenKai"), QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW")};
  if (face == QStringLiteral("宋体") || face == QStringLiteral("SimSun"))
    return {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK SC")};
  if (face == QStringLiteral("隶书") || face == QStringLiteral("LiSu"))
    return {QStringLiteral("AR PL UKai CN"), QStringLiteral("LXGW WenKai")};
  if (face == QStringLiteral("Monaco"))
    return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Mono")};
  return {};
}

void InstallFaceSubstitutes() {
  // The list must stay in step with the names FaceStandIns knows. Each name maps to that
  // function's list for it.
  for (const char* face : {"楷体", "KaiTi", "宋体", "SimSun", "隶书", "LiSu", "Monaco"}) {
    const QString name = QString::fromUtf8(face);
    QFont::insertSubstitutions(name, FaceStandIns(name));
  }
}

}  // namespace zerrin
