/*
 * Asks for the blog login. The form keeps OK disabled until site and user hold more than blanks,
 * and Login reads the fields back with site and user trimmed. AskBlogLogin runs a fresh dialog
 * modally and returns its login only when the dialog is accepted.
 */
#include "app/publish_ui/publish_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zerrin {
namespace {
// The size is passed, so the conversion does not depend on a terminating null.
QString ToQ(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
std::u16string FromQ(const QString& s) { return s.toStdU16String(); }
}  // namespace

CPublishDlg::CPublishDlg(QWidget* parent)
    : QDialog(parent),
      site_(new QLineEdit(this)),
      user_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      trust_(new QCheckBox(QStringLiteral("信任这个网站的证书（自签名的博客）"), this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("发布到博客"));
  // Object names let other code find these fields with findChild.
  site_->setObjectName(QStringLiteral("site"));
  user_->setObjectName(QStringLiteral("user"));
  password_->setObjectName(QStringLiteral("password"));
  trust_->setObjectName(QStringLiteral("trust"));
  site_->setPlaceholderText(QStringLiteral("example.com 或 https://example.com/xmlrpc.php"));
  password_->setEchoMode(QLineEdit::Password);
  site_->setMinimumWidth(320);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("博客地址"), site_);
  form->addRow(QStringLiteral("用户名"), user_);
  form->addRow(QStringLiteral("密码"), password_);
  form->addRow(QString(), trust_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons_);

  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Each edit of site or user checks again whether OK may be pressed.
  connect(site_, &QLineEdit::textChanged, this, &CPublishDlg::UpdateOk);
  connect(user_, &QLineEdit::textChanged, this, &CPublishDlg::UpdateOk);
  // Run once so that OK starts disabled while both fields are empty.
  UpdateOk();
}

void CPublishDlg::UpdateOk() {
  buttons_->button(QDialogButtonBox::Ok)
      ->setEnabled(!site_->text().trimmed().isEmpty() && !user_->text().trimmed().isEmpty());
}

void CPublishDlg::SetLogin(const BlogLogin& login) {
  site_->setText(ToQ(login.site));
  user_->setText(ToQ(login.user));
  password_->setText(ToQ(login.password));
  trust_->setChecked(login.trustServer);
}

BlogLogin CPublishDlg::Login() const {
  // The password is not trimmed, so leading or trailing spaces in it are kept.
  return {FromQ(site_->text().trimmed()), FromQ(user_->text().trimmed()), FromQ(password_->text()),
          trust_->isChecked()};
}

std::optional<BlogLogin> AskBlogLogin(QWidget* parent) {
  CPublishDlg dialog(parent);
  // Cancel, or closing the dialog, returns nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Login();
}

}  // namespace zerrin
