/*
 * Builds the About dialog: a heading with the program's version, a fixed Chinese description of
 * what the program can do now, and a single OK button that closes it. Every widget is parented to
 * the dialog, so all of them are destroyed with it.
 */
#include "app/about_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#ifndef ZERRIN_VERSION
// Used only when the build does not define ZERRIN_VERSION, so the heading still shows a version.
#define ZERRIN_VERSION "0.0.0"
#endif

namespace zerrin {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("关于 Zerrin"));
  auto* layout = new QVBoxLayout(this);
  // The version goes into the rich-text heading through arg(), replacing %1.
  auto* name = new QLabel(QStringLiteral("<h2>Zerrin %1</h2>").arg(QStringLiteral(ZERRIN_VERSION)), this);
  auto* about = new QLabel(QStringLiteral("读、排、存中文小说的书房。\n\n"
                                          "现在能做的：\n"
                                          "· 把 TXT 小说（GB18030、UTF-8 或 UTF-16）导入藏书库，按章节切分：zerrin import\n"
                                          "· 列出藏书库，打印章节文字：zerrin list、zerrin cat\n"
                                          "· 在页面上按行阅读章节，点选文字、滚轮翻动：zerrin --open 章节文件\n"
                                          "· 把章节画成图片，横排或竖排：zerrin render\n"
                                          "· 首选项：字号、字体、窗口名称、锁屏密码\n\n"
                                          "藏书库的浏览、编辑、朗读、搜索、网页与动画导出和博客发布正在路上。"),
                           this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // The OK button's accepted signal ends the dialog through accept(), so exec() returns
  // QDialog::Accepted.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(name);
  layout->addWidget(about);
  layout->addWidget(buttons);
}

}  // namespace zerrin
