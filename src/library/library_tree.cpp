/*
 * Mirrors a folder on disk as an editable tree of folder items and ".xml" chapter items, and ties
 * the selected chapter to an editing page and to an autosave timer on the host. Items are filled
 * lazily: FillTreeNode lists one level fully and gives each sub-folder a single placeholder child,
 * which Expanding replaces with the real listing. LibraryTree keeps root_ (empty while no folder
 * is open), current_ (the names from the root down to the chapter on the page) and previous_.
 * OpenFolder comes first, and each step that replaces the page's chapter saves it beforehand.
 */
#include "library/library_tree.h"

#include <cstdio>

#include "library/library_names.h"
#include "platform/path.h"
#include "platform/wide_string.h"

namespace zerrin {
namespace {

constexpr std::u16string_view kXml = u".xml";

bool EndsWithXml(std::u16string_view text) {
  return text.size() >= kXml.size() && AsciiLower(text.substr(text.size() - kXml.size())) == kXml;
}

// Only the position of "_" is checked, not the digits. "ab12_x" counts as prefixed, and
// PrefixNumber then reads it as 0.
bool HasNumberPrefix(std::u16string_view text) { return text.size() > 4 && text[4] == u'_'; }

// The number of a "%04d_" prefix read as far as it goes ("0012_" -> 12, "ab12_" -> 0).
int PrefixNumber(std::u16string_view text) {
  int number = 0;
  for (std::size_t i = 0; i < 4 && i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    number = number * 10 + (text[i] - u'0');
  return number;
}

std::u16string Numbered(int number, std::u16string_view rest) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d_", number);
  std::u16string text(digits, digits + std::char_traits<char>::length(digits));
  return text + std::u16string(rest);
}

int IndexOf(const TreeItems& tree, TreeItem item) {
  const TreeItem parent = tree.Parent(item);
  if (!parent) return 0;
  for (int i = 0; i < tree.ChildCount(parent); ++i)
    if (tree.Child(parent, i) == item) return i;
  return -1;
}

TreeItem NextSibling(const TreeItems& tree, TreeItem item) {
  const TreeItem parent = tree.Parent(item);
  if (!parent) return nullptr;
  const int next = IndexOf(tree, item) + 1;
  return next < tree.ChildCount(parent) ? tree.Child(parent, next) : nullptr;
}

// Restores the autosave event however the autosave ends.
struct SetOnExit {
  ManualResetEvent& event;
  ~SetOnExit() { event.Set(); }
};

TreeItem ChildNamed(const TreeItems& tree, TreeItem parent, std::u16string_view name) {
  for (int i = 0; i < tree.ChildCount(parent); ++i)
    if (tree.Text(tree.Child(parent, i)) == name) return tree.Child(parent, i);
  return nullptr;
}

}  // namespace

// A ".xml" anywhere in the text, in any case, makes a chapter item, not only a ".xml" ending;
// "a.XML.bak" is one too.
bool IsChapterItemText(std::u16string_view text) { return ContainsNoCase(text, kXml); }

void FillTreeNode(TreeItems& tree, FileSystem& files, std::u16string_view folder, TreeItem parent, int depth,
                  bool fresh) {
  if (depth < 1 || !parent) return;
  // A refill (fresh false) leaves a node without children alone, since it never got a placeholder.
  // Otherwise the node's old children are removed before the folder is listed again.
  if (!fresh) {
    if (tree.ChildCount(parent) == 0) return;
    while (tree.ChildCount(parent) > 0) tree.Remove(tree.Child(parent, 0));
  }
  std::vector<std::u16string> folders;
  std::vector<std::u16string> chapters;
  for (const FolderEntry& entry : files.ListFolder(folder)) {
    // Hidden names are the temporary files of atomic writes and books still being imported.
    if (entry.name.empty() || entry.name[0] == u'.') continue;
    if (entry.isFolder) {
      folders.push_back(entry.name);
    } else if (IsChapterItemText(entry.name)) {
      chapters.push_back(entry.name);
    }
    // At the last level a node only has to show that it has content. The first folder or chapter
    // found becomes its single placeholder child, and the rest of the folder stays unread until
    // Expanding refills it. An empty folder gets no child and so is never refilled.
    if (fresh && depth == 1) {
      if (!folders.empty() || !chapters.empty()) {
        tree.Insert(parent, -1, folders.empty() ? chapters.front() : folders.front());
        return;
      }
    }
  }
  // With depth 2 from the callers, this level is listed whole and each sub-folder gets one
  // placeholder at depth 1. Folders are inserted before chapters.
  for (const std::u16string& name : folders) {
    const TreeItem item = tree.Insert(parent, -1, name);
    FillTreeNode(tree, files, JoinPath(folder, name), item, depth - 1, true);
  }
  for (const std::u16string& name : chapters) tree.Insert(parent, -1, name);
}

std::u16string ChapterTitle(std::u16string_view itemText) {
  if (EndsWithXml(itemText)) itemText.remove_suffix(kXml.size());
  return std::u16string(itemText);
}

RenameEdit StartRenameText(std::u16string_view itemText) {
  RenameEdit edit;
  std::u16string_view shown = itemText;
  if (IsChapterItemText(shown) && EndsWithXml(shown)) shown.remove_suffix(kXml.size());
  // The first five code units are kept as the prefix to put back when the rename finishes; then
  // all leading digits and underscores are stripped. "0012_风雪.xml" shows "风雪" with prefix "0012_".
  if (HasNumberPrefix(shown)) {
    edit.prefix = std::u16string(shown.substr(0, 5));
    while (!shown.empty() && ((shown[0] >= u'0' && shown[0] <= u'9') || shown[0] == u'_')) shown.remove_prefix(1);
  }
  edit.shown = std::u16string(shown);
  return edit;
}

std::u16string FinishRenameText(std::u16string_view typed, const RenameEdit& edit, bool chapter) {
  // Refused characters are dropped and the text is cut to kMaxNameBytes - 16 UTF-8 bytes before
  // the kept prefix is put back. An empty result tells Rename to refuse.
  std::u16string name = SafeNamePart(typed, kMaxNameBytes - 16);
  // A leading dot would hide the entry from every listing.
  while (!name.empty() && name[0] == u'.') name.erase(0, 1);
  if (name.empty()) return {};
  std::u16string text = edit.prefix + name;
  // A chapter gains ".xml" unless it already holds one somewhere, while a folder loses every
  // trailing ".xml".
  if (chapter) {
    if (!IsChapterItemText(text)) text += kXml;
  } else {
    while (EndsWithXml(text)) text.resize(text.size() - kXml.size());
  }
  if (text.size() > kMaxItemText) text.resize(kMaxItemText);
  if (!IsPlainName(text)) return {};
  return text;
}

// --- LibraryTree

std::vector<std::u16string> LibraryTree::NamesOf(TreeItem item) const {
  std::vector<std::u16string> names;
  // Walks up to, but not including, the root item, inserting at the front so the names run from
  // the root down. The root item itself gives an empty list.
  for (TreeItem at = item; at && items_.Parent(at); at = items_.Parent(at)) names.insert(names.begin(), items_.Text(at));
  return names;
}

std::u16string LibraryTree::FullPath(const std::vector<std::u16string>& names) const {
  std::u16string path = root_;
  for (const std::u16string& name : names) path = JoinPath(path, name);
  return path;
}

std::u16string LibraryTree::ChapterPathCreating(const std::vector<std::u16string>& names) {
  std::u16string path = root_;
  for (const std::u16string& name : names) {
    path = JoinPath(path, name);
    // Names after the first chapter are not joined, so the path ends at the chapter file.
    // CreateFolderPath is called with that path and its result is ignored.
    if (IsChapterItemText(name)) break;
  }
  (void)files_.CreateFolderPath(path);
  return path;
}

void LibraryTree::Reset() {
  if (root_.empty()) return;
  current_.clear();
  previous_.clear();
  page_.Empty();
  page_.SetEnabled(false);
}

bool LibraryTree::OpenFolder(std::u16string_view folder) {
  // Another folder replaces the chapter on the page: an edit is saved, never dropped.
  if (!page_.SaveChapter()) return false;
  Reset();
  root_ = std::u16string(WithoutTrailingSeparator(folder));
  items_.RemoveAll();
  const TreeItem root = items_.Insert(nullptr, -1, root_);
  FillTreeNode(items_, files_, root_, root, 2, true);
  return true;
}

bool LibraryTree::OpenRecent(std::u16string_view folder) {
  if (!folder.empty()) return OpenFolder(folder);
  if (!page_.SaveChapter()) return false;
  Reset();
  // An empty folder closes the tree. With root_ empty, Reset does nothing, Autosave saves nothing
  // and ItemAt finds nothing.
  root_.clear();
  return true;
}

void LibraryTree::Expanding(TreeItem item) {
  // Chapters, empty folders and the root are skipped. A folder that holds its placeholder gets the
  // real listing two levels deep.
  if (!item || !items_.Parent(item) || items_.ChildCount(item) == 0) return;
  FillTreeNode(items_, files_, FullPath(item), item, 2, false);
}

void LibraryTree::SelectionChanged(TreeItem item) {
  if (!item) return;
  const std::u16string text = items_.Text(item);
  if (!items_.Parent(item) || !IsChapterItemText(text)) {
    host_.ArmAutosave();
    return;
  }
  // The window title shows the parent item's text and the chapter title without ".xml". It is set
  // even when the same chapter is selected again.
  host_.SetWindowText(std::u16string(kWindowTextPrefix) + items_.Text(items_.Parent(item)) + u"------" +
                      ChapterTitle(text));
  std::vector<std::u16string> selected = NamesOf(item);
  // The chapter on the page was selected again: neither the page nor the timer is touched.
  if (selected == current_) return;
  host_.StopAutosave();
  previous_ = current_;
  current_ = std::move(selected);

  page_.SetEnabled(false);
  // The edited chapter goes back where it came from; its folders may have gone meanwhile.
  if (page_.Modified() && !previous_.empty()) (void)ChapterPathCreating(previous_);
  const Status opened = page_.OpenChapter(ChapterPathCreating(current_));
  if (!opened) {
    if (opened.error().code == ErrorCode::Cancelled) {
      // The edited chapter could not be saved and stays on the page.
      current_ = previous_;
    } else {
      host_.ShowMessage(opened.error().message);
    }
  }
  page_.SetEnabled(true);
  host_.ArmAutosave();
}

void LibraryTree::Autosave() {
  // The event stays reset for the length of the save. SetOnExit sets it again on every return
  // path.
  autosaveIdle_.Reset();
  SetOnExit idleAgain{autosaveIdle_};
  host_.StopAutosave();
  if (page_.Modified() && !root_.empty() && !current_.empty()) {
    (void)ChapterPathCreating(current_);
    page_.SetEnabled(false);
    // A failed save has been reported and keeps the chapter marked modified for the next try.
    (void)page_.SaveChapter();
    page_.SetEnabled(true);
  }
  host_.ArmAutosave();
}

TreeItem LibraryTree::TargetFolder(TreeItem selected) const {
  if (!selected) return nullptr;
  if (items_.Parent(selected) && IsChapterItemText(items_.Text(selected))) return items_.Parent(selected);
  return selected;
}

TreeItem LibraryTree::NewChapter(TreeItem selected) {
  const TreeItem target = TargetFolder(selected);
  if (!target) return nullptr;
  const int children = items_.ChildCount(target);
  int count = 0;
  // The new number is one past the count of leaf children or, when the last child has a number
  // prefix, one past that number. A last child "0007_x.xml" gives "0008_新文章.xml", added at the end
  // of the folder in the tree only.
  for (int i = 0; i < children; ++i)
    if (items_.ChildCount(items_.Child(target, i)) == 0) ++count;
  if (children > 0) {
    const std::u16string last = items_.Text(items_.Child(target, children - 1));
    if (HasNumberPrefix(last)) count = PrefixNumber(last);
  }
  return items_.Insert(target, -1, Numbered(count + 1, u"新文章.xml"));
}

TreeItem LibraryTree::NewChapterInFreshTree(TreeItem selected) {
  // As when another folder is opened, an edit is saved, never dropped.
  if (!page_.SaveChapter()) return nullptr;
  Reset();
  return NewChapter(selected);
}

TreeItem LibraryTree::NewFolder(TreeItem selected) {
  const TreeItem target = TargetFolder(selected);
  if (!target) return nullptr;
  int count = 0;
  while (count < items_.ChildCount(target) && !IsChapterItemText(items_.Text(items_.Child(target, count)))) ++count;
  return items_.Insert(target, count, Numbered(count + 1, u"新目录"));
}

bool LibraryTree::Rename(TreeItem item, const RenameEdit& edit, std::u16string_view typed) {
  if (!item || !items_.Parent(item)) return false;
  const std::u16string oldText = items_.Text(item);
  const bool chapter = IsChapterItemText(oldText);
  const std::u16string newText = FinishRenameText(typed, edit, chapter);
  if (newText.empty()) return false;
  // An unchanged name still gives a folder kept under its default name a place on disk. An
  // unchanged chapter name is refused.
  if (newText == oldText) return !chapter && MakeNewFolder(item);

  std::vector<std::u16string> names = NamesOf(item);
  const std::u16string oldPath = FullPath(names);
  names.back() = newText;
  const std::u16string newPath = FullPath(names);
  const std::size_t depth = names.size() - 1;
  // The item lies on the path of the chapter on the page when its ancestors and its own name match
  // current_ at its depth. Renaming it moves that chapter's file.
  const bool onCurrentPath = depth < current_.size() && current_[depth] == oldText &&
                             std::equal(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(depth), current_.begin());
  const auto refuse = [&](std::u16string_view why) {
    host_.ShowMessage(std::u16string(why) + newPath);
    return false;
  };

  // The page saves the edited chapter to where it was opened from: that must happen before the
  // move, and the page must then follow to the new place.
  if (onCurrentPath && !page_.SaveChapter()) return false;
  if (files_.FileExists(oldPath) || files_.FolderExists(oldPath)) {
    // Moving over another entry would destroy it.
    if (files_.FileExists(newPath) || files_.FolderExists(newPath)) return refuse(u"已有同名的文件或目录：");
    if (!files_.Rename(oldPath, newPath)) return refuse(u"无法更改名称：");
  } else if (!chapter) {
    if (!files_.CreateFolderPath(FolderPath(newPath))) return refuse(u"无法创建目录：");
  }
  items_.SetText(item, newText);
  if (onCurrentPath) {
    current_[depth] = newText;
    (void)page_.OpenChapter(ChapterPathCreating(current_));
  }
  return true;
}

bool LibraryTree::MakeNewFolder(TreeItem item) {
  // A new folder kept under its default name exists only in the tree until now.
  const std::u16string path = FullPath(item);
  if (files_.FolderExists(path)) return false;
  if (files_.CreateFolderPath(FolderPath(path))) return true;
  host_.ShowMessage(u"无法创建目录：" + path);
  return false;
}

bool LibraryTree::Delete(TreeItem item) {
  if (!item || !items_.Parent(item)) return false;
  // Only leaves can be deleted. A placeholder child counts, so a folder with unread content is
  // refused too.
  if (items_.ChildCount(item) > 0) {
    host_.ShowMessage(std::u16string(kDeleteFolderFirst));
    return false;
  }
  const std::vector<std::u16string> names = NamesOf(item);
  const std::u16string path = FullPath(names);
  const bool chapter = IsChapterItemText(items_.Text(item));
  const Status removed = chapter ? files_.RemoveFile(path) : files_.RemoveEmptyFolder(path);
  // A chapter never saved and a folder never created have nothing on disk.
  if (!removed && removed.error().code != ErrorCode::NotFound) {
    host_.ShowMessage(removed.error().message);
    return false;
  }
  items_.Remove(item);
  if (chapter && names == current_) {
    current_.clear();
    page_.Empty();
  }
  return true;
}

TreeItem LibraryTree::SearchScopeItem(TreeItem selected) const {
  if (!selected || !items_.Parent(selected)) return selected;
  const std::u16string text = items_.Text(selected);
  if (IsChapterItemText(text) || text == kSearchResultFolder) return items_.Parent(selected);
  return selected;
}

TreeItem LibraryTree::ShowSearchResults(TreeItem scope, std::u16string_view textName, std::u16string_view kindWord) {
  if (!scope) return nullptr;
  TreeItem results = items_.ChildCount(scope) > 0 ? items_.Child(scope, 0) : nullptr;
  // The results folder is kept as the scope's first child and is inserted at index 0 whenever the
  // first child is something else.
  if (!results || items_.Text(results) != kSearchResultFolder) results = items_.Insert(scope, 0, kSearchResultFolder);
  TreeItem text = ChildNamed(items_, results, textName);
  if (!text) text = items_.Insert(results, -1, textName);
  // An earlier result of the same kind under the same text is removed. A fresh listing of its
  // folder then takes its place at the end.
  if (const TreeItem earlier = ChildNamed(items_, text, kindWord)) items_.Remove(earlier);
  const TreeItem kind = items_.Insert(text, -1, kindWord);
  FillTreeNode(items_, files_, FullPath(kind), kind, 2, true);
  return kind;
}

TreeItem LibraryTree::ItemAt(std::u16string_view path) const {
  path = WithoutTrailingSeparator(path);
  TreeItem item = items_.Root();
  if (!item || root_.empty() || path.substr(0, root_.size()) != root_) return nullptr;
  std::u16string_view rest = path.substr(root_.size());
  if (!rest.empty() && rest[0] != u'/') return nullptr;  // a sibling folder sharing the prefix
  // Each step strips the leading "/" and looks up the next component among the children. With root
  // "/lib", "/lib/a/b" looks up "a" and then "b"; "/lib" itself gives the root item, and
  // "/library" fails the check above.
  while (item && !rest.empty()) {
    rest.remove_prefix(1);
    const std::size_t slash = rest.find(u'/');
    item = ChildNamed(items_, item, rest.substr(0, slash));
    rest = slash == std::u16string_view::npos ? std::u16string_view{} : rest.substr(slash);
  }
  return item;
}

TreeItem LibraryTree::NextChapter(TreeItem selected) const {
  if (!selected) return nullptr;
  TreeItem next = NextSibling(items_, selected);
  // Only one level up is tried when the item is the last child. The result then descends to a
  // first leaf, which may be a folder without children; it is null past the end.
  if (!next && items_.Parent(selected)) next = NextSibling(items_, items_.Parent(selected));
  while (next && items_.ChildCount(next) > 0) next = items_.Child(next, 0);
  return next;
}

}  // namespace zerrin
