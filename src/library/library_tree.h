#pragma once
// The library tree: one folder of chapter files shown as a tree of its folders and chapters,
// with the chapter shown on the page kept in step with the selected item. The items live in a
// tree window; this logic sees them through TreeItems, the page through TreePage and the main
// window through TreeHost, so all of it runs in tests without a window.
//
// An item's text is the name of its file or folder on disk; the root item's text is the root
// folder. Items whose name contains ".xml" are chapters, the others folders.

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system_port.h"
#include "platform/manual_reset_event.h"
#include "platform/result.h"

namespace zerrin {

struct TreeItemTag;
using TreeItem = TreeItemTag*;  // an item of the tree window; null for none

class TreeItems {
 public:
  virtual ~TreeItems() = default;
  // The top-level item; null when the tree is empty.
  virtual TreeItem Root() const = 0;
  // Null for the root item.
  virtual TreeItem Parent(TreeItem item) const = 0;
  virtual int ChildCount(TreeItem item) const = 0;
  virtual TreeItem Child(TreeItem item, int index) const = 0;
  virtual std::u16string Text(TreeItem item) const = 0;
  virtual void SetText(TreeItem item, std::u16string_view text) = 0;
  // A new item below `parent` at `index` (-1: last); with a null parent, the root item.
  virtual TreeItem Insert(TreeItem parent, int index, std::u16string_view text) = 0;
  // Removes the item with everything below it.
  virtual void Remove(TreeItem item) = 0;
  virtual void RemoveAll() = 0;
};

// The page view as the tree drives it.
class TreePage {
 public:
  virtual ~TreePage() = default;
  virtual bool Modified() const = 0;
  // Saves an edited chapter where it was opened from; false when the save failed (the page
  // has reported it and keeps the chapter marked modified).
  virtual bool SaveChapter() = 0;
  // Opens the chapter file at `path` (a missing file gives an empty chapter saved there later).
  // The edited chapter is saved first; Cancelled when that failed.
  virtual Status OpenChapter(const std::u16string& path) = 0;
  // Leaves the page without a chapter, dropping what it showed.
  virtual void Empty() = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

// The main window as the tree needs it.
class TreeHost {
 public:
  virtual ~TreeHost() = default;
  virtual void SetWindowText(const std::u16string& text) = 0;
  // (Re)starts the six-minute autosave timer.
  virtual void ArmAutosave() = 0;
  virtual void StopAutosave() = 0;
  virtual void ShowMessage(const std::u16string& text) = 0;
};

inline constexpr int kAutosaveMilliseconds = 360000;
inline constexpr std::u16string_view kWindowTextPrefix = u"Zerrin  ";
inline constexpr std::u16string_view kDeleteFolderFirst = u"请先删除此目录下的所有文件";
// Names typed for a rename are cut to this many characters.
inline constexpr std::size_t kMaxItemText = 200;

bool IsChapterItemText(std::u16string_view text);

// Adds the folders, then the chapter files, of `folder` below `parent`, each group sorted by
// name; every sub-folder is filled `depth - 1` deep. With `fresh` false the parent's children
// are replaced, and a parent without children is left alone. At depth 1 a fresh fill adds only
// the first entry: enough to give the item its expand button.
void FillTreeNode(TreeItems& tree, FileSystem& files, std::u16string_view folder, TreeItem parent, int depth,
                  bool fresh);

// The chapter name the window text shows: `itemText` without its ".xml" ending.
std::u16string ChapterTitle(std::u16string_view itemText);

// What the rename box shows of an item, and the number prefix ("0003_") put back afterwards.
struct RenameEdit {
  std::u16string shown;
  std::u16string prefix;
};
RenameEdit StartRenameText(std::u16string_view itemText);
// The item text after a rename: `typed` made safe as a name, the prefix put back in front, and
// ".xml" added for a chapter or removed for a folder. Empty when nothing of the name is left.
std::u16string FinishRenameText(std::u16string_view typed, const RenameEdit& edit, bool chapter);

class LibraryTree final {
 public:
  LibraryTree(TreeItems& items, FileSystem& files, TreePage& page, TreeHost& host)
      : items_(items), files_(files), page_(page), host_(host) {}

  const std::u16string& rootFolder() const { return root_; }
  // Names from the first level below the root down to the selected chapter.
  const std::vector<std::u16string>& currentChapterPath() const { return current_; }
  const std::vector<std::u16string>& previousChapterPath() const { return previous_; }
  // Signalled while no autosave runs; typing waits on it.
  const ManualResetEvent& autosaveIdle() const { return autosaveIdle_; }

  // Shows `folder` (its root item and two levels). An edited chapter is saved first; false
  // when that failed, and then nothing changes.
  bool OpenFolder(std::u16string_view folder);
  // A recent entry: an empty one closes nothing but leaves the tree without a root folder.
  bool OpenRecent(std::u16string_view folder);
  // Before `item` expands: its children are read again.
  void Expanding(TreeItem item);
  // The selected item changed.
  void SelectionChanged(TreeItem item);
  // The autosave timer fired.
  void Autosave();

  // New items below the selected folder (or the selected chapter's folder); the window selects
  // them and starts renaming. Null when nothing is selected.
  TreeItem NewChapter(TreeItem selected);
  TreeItem NewFolder(TreeItem selected);
  // A new chapter after the tree is reset as for opening a folder: the chapter on the page is
  // saved (null, and nothing changes, when that fails), the page emptied and disabled, the
  // chapter paths forgotten; then NewChapter.
  TreeItem NewChapterInFreshTree(TreeItem selected);
  // Ends a rename: the item takes the new name and its file or folder moves. A failure is
  // shown and the old name stays. False when the old name was kept.
  bool Rename(TreeItem item, const RenameEdit& edit, std::u16string_view typed);
  // Deletes an item without children with its file or empty folder; the item stays when that
  // fails. False when nothing was deleted.
  bool Delete(TreeItem item);
  // The item the next-chapter command selects, or null.
  TreeItem NextChapter(TreeItem selected) const;

  // The item a search of `selected` covers: the folder of a chapter, the folder that holds a
  // results folder "0000_类别", else `selected` itself.
  TreeItem SearchScopeItem(TreeItem selected) const;
  // After a search of `scope` has written its result files into
  // scope/0000_类别/`textName`/`kindWord`: the results folder first below the scope, the search
  // text's item below it, and the kind's item made afresh (an earlier one goes with everything
  // below it) with the files read from disk. Returns the kind's item, to be expanded.
  TreeItem ShowSearchResults(TreeItem scope, std::u16string_view textName, std::u16string_view kindWord);

  // The item of the file or folder at `path` (the root folder or below it) as far as the tree
  // shows it; null when it shows no such item.
  TreeItem ItemAt(std::u16string_view path) const;

  // The names from the first level below the root down to `item`.
  std::vector<std::u16string> NamesOf(TreeItem item) const;
  // The root folder followed by `names`.
  std::u16string FullPath(const std::vector<std::u16string>& names) const;
  std::u16string FullPath(TreeItem item) const { return FullPath(NamesOf(item)); }

 private:
  void Reset();
  // The chapter path of `names` up to its first chapter name, its folders created.
  std::u16string ChapterPathCreating(const std::vector<std::u16string>& names);
  TreeItem TargetFolder(TreeItem selected) const;
  bool MakeNewFolder(TreeItem item);

  TreeItems& items_;
  FileSystem& files_;
  TreePage& page_;
  TreeHost& host_;
  std::u16string root_;
  std::vector<std::u16string> current_;
  std::vector<std::u16string> previous_;
  ManualResetEvent autosaveIdle_{true};
};

}  // namespace zerrin
