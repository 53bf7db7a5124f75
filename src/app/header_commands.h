#pragma once
// The header menu's commands that act on the page and the library tree: the page's button style
// (switched between 1 and 2, or set to 1 before the product's web page opens in the browser)
// and a new chapter in a freshly reset tree. Plain C++: the frame hands in what they act on.

#include <string>

#include "app/command_table.h"

namespace zerrin {

class DesktopShell;
class MessageBox;

namespace command {
inline constexpr int kSwitchButtonStyle = 33471;     // button style 1 <-> 2
inline constexpr int kProductWebPage = 33469;        // button style 1, then the product's web page
inline constexpr int kNewChapterInFreshTree = 32810; // tree reset, then its new chapter
}  // namespace command

// What the commands change; the frame passes them on to the page and the tree.
class HeaderCommandTarget {
 public:
  virtual ~HeaderCommandTarget() = default;
  virtual int ButtonStyle() const = 0;
  // The page takes the style and repaints.
  virtual void SetButtonStyle(int style) = 0;
  // The tree reset as before opening a folder, then its new-chapter command.
  virtual void NewChapterInFreshTree() = 0;
};

struct HeaderCommandPorts {
  HeaderCommandTarget& target;
  DesktopShell& shell;       // opens the web page
  MessageBox& messages;      // says why it could not be opened
  std::u16string settingsPath;  // the web page's address is read from it at each use
};

// Adds the three commands to the header menu of `table`. The target, the shell and the message
// box must outlive the table.
void AddHeaderCommands(CommandTable& table, const HeaderCommandPorts& ports);

}  // namespace zerrin
