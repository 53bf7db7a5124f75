#pragma once
// The dialog that asks for the blog before the first run: site address, user name, password and
// whether to trust the site's certificate when it does not verify (off unless ticked). What it
// returns is kept in memory for the program's run only.

#include <QDialog>
#include <optional>

#include "publish/publish_run.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;

namespace zerrin {

class CPublishDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CPublishDlg(QWidget* parent = nullptr);

  void SetLogin(const BlogLogin& login);
  BlogLogin Login() const;

 private:
  void UpdateOk();

  QLineEdit* site_;
  QLineEdit* user_;
  QLineEdit* password_;
  QCheckBox* trust_;
  QDialogButtonBox* buttons_;
};

// Shows the dialog modally; nullopt when it is cancelled.
std::optional<BlogLogin> AskBlogLogin(QWidget* parent);

}  // namespace zerrin
