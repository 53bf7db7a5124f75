#include "app/about_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#ifndef ZERRIN_VERSION
#define ZERRIN_VERSION "0.0.0"
#endif

namespace zerrin {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("关于 Zerrin"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("<h2>Zerrin %1</h2>").arg(QStringLiteral(ZERRIN_VERSION)), this);
  auto* about = new QLabel(QStringLiteral("读小说、排版、朗读与发布中文小说的书房。\n"
                                          "导入 TXT 小说到藏书库，分章阅读、编辑、朗读、搜索，\n"
                                          "导出彩色网页、图片与动画，并发布到博客。"),
                           this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(name);
  layout->addWidget(about);
  layout->addWidget(buttons);
}

}  // namespace zerrin
