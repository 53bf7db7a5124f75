// Links Qt Widgets (and so loads it and its dependencies at start) and prints a line, as
// `zerrin --version` does.

#include <QWidget>
#include <cstdio>

int main() {
  // A use of Qt Widgets the linker cannot drop, so the library is loaded as in a real program.
  const QMetaObject* const widgets = &QWidget::staticMetaObject;
  std::printf("qt_print_line %s\n", widgets->className());
  return 0;
}
