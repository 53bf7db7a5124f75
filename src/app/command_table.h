#pragma once
// The program's numbered commands: one table of number, name, keys and handler that the main
// window's dispatcher, its shortcuts and its menus all read. Plain C++; the window turns `keys`
// into shortcuts and `name` into menu items. Interface thread only.

#include <functional>
#include <string>
#include <vector>

namespace zerrin {

namespace command {
inline constexpr int kAbout = 57664;        // the About dialog
inline constexpr int kPreferences = 33408;  // the preferences dialog
inline constexpr int kOnlineUpdate = 33410; // the update dialog
inline constexpr int kClose = 33437;        // close the main window (shut-down)
}  // namespace command

// The two menus of the page: the header menu (right click on the bars) and the page menu.
enum class CommandMenu { Header, Page };

struct CommandEntry {
  // Each member states its default ({} too), so an initializer names only the members that differ.
  int id = 0;
  std::u16string name{};  // menu text; empty for a command no menu offers
  std::string keys{};     // portable key text such as "Alt+F4", several apart by ";"; empty for none
  std::function<void()> handler{};
  bool separatorBefore = false;  // in the menu
  CommandMenu menu = CommandMenu::Header;
};

class CommandTable final {
 public:
  // A number added again replaces the earlier entry in its place.
  void Add(CommandEntry entry);
  // Numbers the window accepts and does nothing for.
  void Ignore(std::initializer_list<int> ids);

  // Runs the handler of `id`; false for a number not in the table.
  bool Dispatch(int id) const;
  const CommandEntry* Find(int id) const;
  // The entries a menu offers (those with a name), in the order they were added.
  std::vector<const CommandEntry*> MenuEntries() const;
  std::vector<const CommandEntry*> MenuEntries(CommandMenu menu) const;
  const std::vector<CommandEntry>& entries() const { return entries_; }

 private:
  std::vector<CommandEntry> entries_;
};

}  // namespace zerrin
