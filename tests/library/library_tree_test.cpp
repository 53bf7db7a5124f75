// The library tree's logic over an in-memory tree, a real folder and a fake page.

#include "library/library_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/file_system.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace zerrin {
namespace {

struct Node {
  std::u16string text;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
};

class MemoryTree final : public TreeItems {
 public:
  TreeItem Root() const override { return Id(root_.get()); }
  TreeItem Parent(TreeItem item) const override { return Id(N(item)->parent); }
  int ChildCount(TreeItem item) const override { return static_cast<int>(N(item)->children.size()); }
  TreeItem Child(TreeItem item, int index) const override { return Id(N(item)->children.at(index).get()); }
  std::u16string Text(TreeItem item) const override { return N(item)->text; }
  void SetText(TreeItem item, std::u16string_view text) override { N(item)->text = text; }
  TreeItem Insert(TreeItem parent, int index, std::u16string_view text) override {
    auto node = std::make_unique<Node>();
    node->text = text;
    Node* raw = node.get();
    if (!parent) {
      root_ = std::move(node);
      return Id(raw);
    }
    raw->parent = N(parent);
    auto& list = N(parent)->children;
    list.insert(index < 0 ? list.end() : list.begin() + index, std::move(node));
    return Id(raw);
  }
  void Remove(TreeItem item) override {
    auto& list = N(item)->parent->children;
    std::erase_if(list, [&](const auto& n) { return n.get() == N(item); });
  }
  void RemoveAll() override { root_.reset(); }

  // The tree as "text(child,child)" for comparisons.
  std::u16string Dump(TreeItem item) const {
    std::u16string out = Text(item);
    if (ChildCount(item) == 0) return out;
    out += u"(";
    for (int i = 0; i < ChildCount(item); ++i) out += (i ? u"," : u"") + Dump(Child(item, i));
    return out + u")";
  }
  TreeItem Find(std::u16string_view text, TreeItem from = nullptr) const {
    if (!from) from = Root();
    if (Text(from) == text) return from;
    for (int i = 0; i < ChildCount(from); ++i)
      if (TreeItem found = Find(text, Child(from, i))) return found;
    return nullptr;
  }

 private:
  static Node* N(TreeItem item) { return reinterpret_cast<Node*>(item); }
  static TreeItem Id(Node* node) { return reinterpret_cast<TreeItem>(node); }
  std::unique_ptr<Node> root_;
};

// A page that holds one text; saving writes it to the file it was opened from.
class FakePage final : public TreePage {
 public:
  explicit FakePage(FileSystem& files) : files_(files) {}
  bool Modified() const override { return modified; }
  bool SaveChapter() override {
    ++saves;
    if (!modified) return true;
    if (onSave) onSave();
    if (!files_.WriteFile(path, text)) return false;
    modified = false;
    return true;
  }
  Status OpenChapter(const std::u16string& at) override {
    if (!SaveChapter()) return MakeError(ErrorCode::Cancelled);
    path = at;
    const Result<std::string> read = files_.ReadFile(at);
    text = read ? *read : std::string();
    ++opens;
    return Ok();
  }
  void Empty() override {
    modified = false;
    text.clear();
    path.clear();
  }
  void SetEnabled(bool on) override { enabled = on; }

  std::string text;
  std::u16string path;
  bool modified = false;
  bool enabled = true;
  int saves = 0;
  int opens = 0;
  std::function<void()> onSave;

 private:
  FileSystem& files_;
};

class FakeHost final : public TreeHost {
 public:
  void SetWindowText(const std::u16string& text) override { title = text; }
  void ArmAutosave() override {
    ++arms;
    timerRuns = true;
  }
  void StopAutosave() override {
    ++stops;
    timerRuns = false;
  }
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  std::u16string title;
  int arms = 0;
  int stops = 0;
  bool timerRuns = false;
  std::vector<std::u16string> messages;
};

void Write(const std::u16string& path, std::string_view bytes = "x") {
  ASSERT_TRUE(CreateFolderPath(path));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
}

class LibraryTreeTest : public ::testing::Test {
 protected:
  LibraryTreeTest() {
    root = WithoutTrailingSeparator(folder.folder());
    Write(folder.File(u"书/0001_a.xml"), "A");
    Write(folder.File(u"书/0002_b.xml"), "B");
    Write(folder.File(u"书/卷一/0001_c.xml"), "C");
    std::filesystem::create_directories(folder.path() / "书/空");
    Write(folder.File(u"书/notes.txt"));
  }
  TreeItem Item(std::u16string_view text) { return items.Find(text); }
  // Opens the fixture's root and expands 书, as the user would.
  void OpenBook() {
    ASSERT_TRUE(tree.OpenFolder(folder.folder()));
    tree.Expanding(Item(u"书"));
  }
  // The book open, its first chapter on the page and edited.
  void EditFirstChapter() {
    OpenBook();
    tree.SelectionChanged(Item(u"0001_a.xml"));
    page.text = "edited";
    page.modified = true;
  }

  test::TempFolder folder{"zerrin-tree"};
  std::u16string root;
  MemoryTree items;
  test::FaultyFileSystem files;
  FakePage page{files};
  FakeHost host;
  LibraryTree tree{items, files, page, host};
};

TEST_F(LibraryTreeTest, OpeningFillsTwoLevelsFoldersFirstWithPlaceholders) {
  ASSERT_TRUE(tree.OpenFolder(folder.folder()));
  EXPECT_EQ(tree.rootFolder(), root);
  // The root's children, each sub-folder with one placeholder (its first entry by name).
  EXPECT_EQ(items.Dump(items.Root()), root + u"(书(0001_a.xml))");

  // Expanding 书 reads it two levels deep: folders first, 卷一 with its placeholder, the empty
  // folder without; notes.txt is left out.
  tree.Expanding(Item(u"书"));
  EXPECT_EQ(items.Dump(Item(u"书")), u"书(卷一(0001_c.xml),空,0001_a.xml,0002_b.xml)");
  Write(folder.File(u"书/卷一/0000_d.xml"));
  tree.Expanding(Item(u"卷一"));
  EXPECT_EQ(items.Dump(Item(u"卷一")), u"卷一(0000_d.xml,0001_c.xml)");
  // An item without children is left alone, and the root is never refilled.
  tree.Expanding(Item(u"空"));
  EXPECT_EQ(items.ChildCount(Item(u"空")), 0);
  tree.Expanding(items.Root());
  EXPECT_EQ(items.Dump(items.Root()), root + u"(书(卷一(0000_d.xml,0001_c.xml),空,0001_a.xml,0002_b.xml))");
}

TEST_F(LibraryTreeTest, FillRespectsDepth) {
  const TreeItem top = items.Insert(nullptr, -1, root);
  FillTreeNode(items, files, root, top, 0, true);
  EXPECT_EQ(items.ChildCount(top), 0);
  FillTreeNode(items, files, root, top, 1, true);
  EXPECT_EQ(items.Dump(top), root + u"(书)");
  // Not fresh: the children are replaced; three levels reach 卷一's placeholder.
  FillTreeNode(items, files, root, top, 3, false);
  EXPECT_EQ(items.Dump(top), root + u"(书(卷一(0001_c.xml),空,0001_a.xml,0002_b.xml))");
  // Not fresh and without children: nothing is read.
  const TreeItem empty = items.Insert(top, -1, u"卷二");
  FillTreeNode(items, files, root + u"/书", empty, 2, false);
  EXPECT_EQ(items.ChildCount(empty), 0);
}

TEST_F(LibraryTreeTest, SelectingSavesTheEditedChapterAndLoadsTheNext) {
  OpenBook();
  tree.SelectionChanged(Item(u"0001_a.xml"));
  EXPECT_EQ(page.text, "A");
  EXPECT_EQ(host.title, std::u16string(kWindowTextPrefix) + u"书------0001_a");
  EXPECT_EQ(tree.currentChapterPath(), (std::vector<std::u16string>{u"书", u"0001_a.xml"}));
  EXPECT_TRUE(page.enabled);

  // The previous chapter's folder vanished meanwhile: it is made again for the save.
  page.text = "edited";
  page.modified = true;
  std::filesystem::remove_all(folder.path() / "书");
  tree.SelectionChanged(Item(u"0001_c.xml"));
  EXPECT_EQ(ReadFileBytes(folder.File(u"书/0001_a.xml")), "edited");
  EXPECT_EQ(page.path, root + u"/书/卷一/0001_c.xml");
  EXPECT_EQ(tree.previousChapterPath(), (std::vector<std::u16string>{u"书", u"0001_a.xml"}));
  EXPECT_TRUE(FolderExists(folder.File(u"书/卷一")));

  // The same chapter again: nothing is opened and the timer is left as it runs.
  const int opens = page.opens;
  const int arms = host.arms, stops = host.stops;
  tree.SelectionChanged(Item(u"0001_c.xml"));
  EXPECT_EQ(page.opens, opens);
  EXPECT_EQ(host.arms, arms);
  EXPECT_EQ(host.stops, stops);
  EXPECT_TRUE(host.timerRuns);

  // A folder only re-arms the timer; the shown chapter selected after it leaves it running.
  tree.SelectionChanged(Item(u"卷一"));
  EXPECT_EQ(host.arms, arms + 1);
  EXPECT_EQ(page.opens, opens);
  tree.SelectionChanged(Item(u"0001_c.xml"));
  EXPECT_TRUE(host.timerRuns);
  EXPECT_EQ(page.opens, opens);
}

TEST_F(LibraryTreeTest, AFailedSaveKeepsTheEditedChapter) {
  EditFirstChapter();
  files.FailWritesContaining(u"0001_a");
  tree.SelectionChanged(Item(u"0002_b.xml"));
  EXPECT_TRUE(page.modified);
  EXPECT_EQ(page.text, "edited");
  EXPECT_EQ(tree.currentChapterPath(), (std::vector<std::u16string>{u"书", u"0001_a.xml"}));
  // Nor does another folder drop it.
  EXPECT_FALSE(tree.OpenFolder(folder.File(u"书/卷一")));
  EXPECT_EQ(tree.rootFolder(), root);
  files.FailWritesContaining(u"");
  EXPECT_TRUE(tree.OpenFolder(folder.File(u"书/卷一")));
  EXPECT_EQ(ReadFileBytes(folder.File(u"书/0001_a.xml")), "edited");
  EXPECT_TRUE(tree.currentChapterPath().empty());
}

TEST(ChapterTitle, DropsExactlyTheXmlEnding) {
  EXPECT_EQ(ChapterTitle(u"0001_mail.xml"), u"0001_mail");
  EXPECT_EQ(ChapterTitle(u"0002_x.XML"), u"0002_x");
  EXPECT_EQ(ChapterTitle(u"l.xml.xml"), u"l.xml");
}

TEST_F(LibraryTreeTest, AutosaveWritesOnlyAnEditAndHoldsTheEventMeanwhile) {
  OpenBook();
  tree.SelectionChanged(Item(u"0002_b.xml"));
  bool idleDuringSave = true;
  page.onSave = [&] { idleDuringSave = tree.autosaveIdle().IsSet(); };

  const int saves = page.saves;
  tree.Autosave();
  EXPECT_EQ(ReadFileBytes(folder.File(u"书/0002_b.xml")), "B");
  EXPECT_TRUE(tree.autosaveIdle().IsSet());

  page.text = "typed";
  page.modified = true;
  const int arms = host.arms;
  tree.Autosave();
  EXPECT_EQ(ReadFileBytes(folder.File(u"书/0002_b.xml")), "typed");
  EXPECT_FALSE(idleDuringSave);
  EXPECT_TRUE(tree.autosaveIdle().IsSet());
  EXPECT_EQ(host.arms, arms + 1);
  EXPECT_GT(page.saves, saves);
}

TEST_F(LibraryTreeTest, NewItemsAreNumberedAfterTheirSiblings) {
  Write(folder.File(u"新/0012_第十二章.xml"));
  Write(folder.File(u"两卷/甲/0001_x.xml"));
  Write(folder.File(u"两卷/乙/0001_y.xml"));
  Write(folder.File(u"两卷/0001_z.xml"));
  OpenBook();
  tree.Expanding(Item(u"新"));
  tree.Expanding(Item(u"两卷"));

  const TreeItem chapter = tree.NewChapter(Item(u"0012_第十二章.xml"));
  EXPECT_EQ(items.Text(chapter), u"0013_新文章.xml");
  EXPECT_EQ(items.Parent(chapter), Item(u"新"));
  EXPECT_FALSE(FileExists(folder.File(u"新/0013_新文章.xml")));

  const TreeItem sub = tree.NewFolder(Item(u"两卷"));
  EXPECT_EQ(items.Dump(Item(u"两卷")), u"两卷(乙(0001_y.xml),甲(0001_x.xml),0003_新目录,0001_z.xml)");
  EXPECT_EQ(items.Text(sub), u"0003_新目录");

  // Without numbered children the count of childless children is used.
  EXPECT_EQ(items.Text(tree.NewChapter(Item(u"空"))), u"0001_新文章.xml");
  EXPECT_EQ(tree.NewChapter(nullptr), nullptr);
}

TEST_F(LibraryTreeTest, ANewChapterInAFreshTreeSavesTheEditThenForgetsThePageAndItsPaths) {
  EditFirstChapter();

  // A save that fails leaves everything as it was.
  files.FailWritesContaining(u"0001_a");
  EXPECT_EQ(tree.NewChapterInFreshTree(Item(u"0001_a.xml")), nullptr);
  EXPECT_TRUE(page.modified);
  EXPECT_EQ(page.text, "edited");
  EXPECT_EQ(tree.currentChapterPath(), (std::vector<std::u16string>{u"书", u"0001_a.xml"}));
  EXPECT_EQ(items.ChildCount(Item(u"书")), 4);

  files.FailWritesContaining(u"");
  const TreeItem made = tree.NewChapterInFreshTree(Item(u"0001_a.xml"));
  EXPECT_EQ(ReadFileBytes(folder.File(u"书/0001_a.xml")), "edited");
  EXPECT_TRUE(page.path.empty()) << "the page was emptied";
  EXPECT_FALSE(page.enabled);
  EXPECT_TRUE(tree.currentChapterPath().empty());
  EXPECT_TRUE(tree.previousChapterPath().empty());
  EXPECT_EQ(items.Text(made), u"0003_新文章.xml");
  EXPECT_EQ(items.Parent(made), Item(u"书"));

  // Selecting the new item (as the window does) starts an empty chapter there and frees the page.
  tree.SelectionChanged(made);
  EXPECT_EQ(page.path, root + u"/书/0003_新文章.xml");
  EXPECT_TRUE(page.enabled);
}

TEST(RenameText, KeepsThePrefixAndCleansTheName) {
  const RenameEdit edit = StartRenameText(u"0003_风雪.xml");
  EXPECT_EQ(edit.shown, u"风雪");
  EXPECT_EQ(edit.prefix, u"0003_");
  struct Case {
    std::u16string_view typed;
    bool chapter;
    std::u16string_view expected;
  };
  for (const Case& c : {Case{u"山神庙", true, u"0003_山神庙.xml"}, Case{u"a/../b", true, u"0003_a..b.xml"},
                        Case{u"x.xml", false, u"0003_x"}, Case{u"..", false, u""}, Case{u"a\u0001b", false, u"0003_ab"},
                        Case{u"/", true, u""}}) {
    EXPECT_EQ(FinishRenameText(c.typed, edit, c.chapter), c.expected) << std::string(c.typed.begin(), c.typed.end());
  }
  EXPECT_EQ(FinishRenameText(u"..", RenameEdit{}, false), u"");
  EXPECT_EQ(StartRenameText(u"卷一").shown, u"卷一");
}

TEST_F(LibraryTreeTest, RenameMovesTheFileAndFollowsTheCurrentChapter) {
  OpenBook();
  tree.SelectionChanged(Item(u"0001_a.xml"));
  page.text = "unsaved";
  page.modified = true;
  ASSERT_TRUE(tree.Rename(Item(u"0001_a.xml"), StartRenameText(u"0001_a.xml"), u"山神庙"));
  EXPECT_FALSE(FileExists(folder.File(u"书/0001_a.xml")));
  EXPECT_EQ(ReadFileBytes(folder.File(u"书/0001_山神庙.xml")), "unsaved");
  EXPECT_EQ(tree.currentChapterPath().back(), u"0001_山神庙.xml");
  EXPECT_EQ(page.path, root + u"/书/0001_山神庙.xml");

  // A folder on the current path: later saves go below its new name.
  ASSERT_TRUE(tree.Rename(Item(u"书"), StartRenameText(u"书"), u"新书"));
  EXPECT_EQ(tree.currentChapterPath().front(), u"新书");
  page.text = "later";
  page.modified = true;
  tree.Autosave();
  EXPECT_EQ(ReadFileBytes(folder.File(u"新书/0001_山神庙.xml")), "later");
  EXPECT_FALSE(FolderExists(folder.File(u"书")));

  // A new folder is made on disk when its rename ends, also when it keeps its default name.
  const TreeItem made = tree.NewFolder(Item(u"新书"));
  ASSERT_TRUE(tree.Rename(made, StartRenameText(items.Text(made)), u"番外"));
  EXPECT_TRUE(FolderExists(folder.File(u"新书/0003_番外")));
  const TreeItem kept = tree.NewFolder(Item(u"新书"));
  const RenameEdit keptEdit = StartRenameText(items.Text(kept));
  ASSERT_TRUE(tree.Rename(kept, keptEdit, keptEdit.shown));
  EXPECT_TRUE(FolderExists(folder.File(u"新书/0004_新目录")));
  // A chapter kept under its name is left as it is.
  EXPECT_FALSE(tree.Rename(Item(u"0002_b.xml"), StartRenameText(u"0002_b.xml"), u"b"));
  EXPECT_TRUE(host.messages.empty());
}

// Names on disk that are not UTF-8 reach the tree as lone surrogates U+DC80..U+DCFF; renaming
// such an item moves exactly that file or folder, and a name may keep such a byte.
TEST_F(LibraryTreeTest, ItemsWhoseNamesAreNotUtf8OpenAndRename) {
  const std::filesystem::path odd = folder.path() / "\xb5\xda\xff";
  std::filesystem::create_directories(odd);
  ASSERT_TRUE(WriteFileAtomic(FromPath(odd / "0001_\xfe.xml"), "odd"));
  const std::u16string oddFolder = u"\xDCB5\xDCDA\xDCFF";
  ASSERT_TRUE(tree.OpenFolder(folder.folder()));
  tree.Expanding(Item(oddFolder));
  ASSERT_TRUE(Item(u"0001_\xDCFE.xml"));
  tree.SelectionChanged(Item(u"0001_\xDCFE.xml"));
  EXPECT_EQ(page.text, "odd");

  ASSERT_TRUE(tree.Rename(Item(u"0001_\xDCFE.xml"), StartRenameText(u"0001_\xDCFE.xml"), u"山神庙"));
  EXPECT_EQ(ReadFileBytes(FromPath(odd / "0001_山神庙.xml")), "odd");
  ASSERT_TRUE(tree.Rename(Item(oddFolder), StartRenameText(oddFolder), u"新\xDCFF"));
  EXPECT_EQ(ReadFileBytes(FromPath(folder.path() / "新\xff" / "0001_山神庙.xml")), "odd");
  EXPECT_FALSE(std::filesystem::exists(odd));
}

TEST_F(LibraryTreeTest, AFailedRenameKeepsTheOldName) {
  OpenBook();
  files.FailWritesContaining(u"0002_b");
  EXPECT_FALSE(tree.Rename(Item(u"0002_b.xml"), StartRenameText(u"0002_b.xml"), u"c"));
  EXPECT_NE(Item(u"0002_b.xml"), nullptr);
  EXPECT_TRUE(FileExists(folder.File(u"书/0002_b.xml")));
  ASSERT_EQ(host.messages.size(), 1u);
  files.FailWritesContaining(u"");

  // Moving onto another chapter would destroy it.
  EXPECT_FALSE(tree.Rename(Item(u"0002_b.xml"), RenameEdit{}, u"0001_a"));
  EXPECT_EQ(ReadFileBytes(folder.File(u"书/0001_a.xml")), "A");
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(LibraryTreeTest, DeleteRefusesItemsWithChildrenAndKeepsWhatFailsOnDisk) {
  OpenBook();
  EXPECT_FALSE(tree.Delete(Item(u"卷一")));  // holds its placeholder
  EXPECT_EQ(host.messages, std::vector<std::u16string>{std::u16string(kDeleteFolderFirst)});
  EXPECT_TRUE(FileExists(folder.File(u"书/卷一/0001_c.xml")));

  tree.SelectionChanged(Item(u"0001_a.xml"));
  files.FailWritesContaining(u"0001_a");
  EXPECT_FALSE(tree.Delete(Item(u"0001_a.xml")));
  EXPECT_NE(Item(u"0001_a.xml"), nullptr);
  files.FailWritesContaining(u"");

  EXPECT_TRUE(tree.Delete(Item(u"0001_a.xml")));
  EXPECT_EQ(Item(u"0001_a.xml"), nullptr);
  EXPECT_FALSE(FileExists(folder.File(u"书/0001_a.xml")));
  EXPECT_TRUE(tree.currentChapterPath().empty());
  EXPECT_TRUE(page.path.empty());

  EXPECT_TRUE(tree.Delete(Item(u"空")));
  EXPECT_FALSE(FolderExists(folder.File(u"书/空")));
  // A chapter never saved has no file and goes all the same.
  EXPECT_TRUE(tree.Delete(tree.NewChapter(Item(u"书"))));
}

TEST_F(LibraryTreeTest, NextChapterWalksSiblingsThenTheParentsSibling) {
  Write(folder.File(u"书2/子/0001_e.xml"));
  OpenBook();
  tree.Expanding(Item(u"书2"));
  EXPECT_EQ(tree.NextChapter(Item(u"0001_a.xml")), Item(u"0002_b.xml"));
  // Last of 书: the parent's sibling, down to its first item without children.
  EXPECT_EQ(tree.NextChapter(Item(u"0002_b.xml")), Item(u"0001_e.xml"));
  // Last of the last folder: nothing.
  EXPECT_EQ(tree.NextChapter(Item(u"0001_e.xml")), nullptr);
}

// A search of a chapter covers its folder; its results appear first below that folder, and a
// repeated search of the same text and kind replaces its node with what is on disk now.
TEST_F(LibraryTreeTest, SearchResultsGoFirstBelowTheScopeAndARepeatReplacesThem) {
  OpenBook();
  const TreeItem book = Item(u"书");
  EXPECT_EQ(tree.SearchScopeItem(Item(u"0001_a.xml")), book);
  EXPECT_EQ(tree.SearchScopeItem(book), book);
  EXPECT_EQ(tree.ItemAt(root + u"/书/"), book);
  EXPECT_EQ(tree.ItemAt(root), items.Root());
  EXPECT_EQ(tree.ItemAt(root + u"/书/卷一/0001_c.xml"), Item(u"0001_c.xml"));
  EXPECT_EQ(tree.ItemAt(root + u"x/书"), nullptr);
  EXPECT_EQ(tree.ItemAt(root + u"/书/卷二"), nullptr);

  Write(folder.File(u"书/0000_类别/青山/词/青山_000.xml"), "R");
  const TreeItem kind = tree.ShowSearchResults(book, u"青山", u"词");
  EXPECT_EQ(items.Dump(book), u"书(0000_类别(青山(词(青山_000.xml))),卷一(0001_c.xml),空,0001_a.xml,0002_b.xml)");
  EXPECT_EQ(tree.FullPath(kind), root + u"/书/0000_类别/青山/词");
  EXPECT_EQ(tree.SearchScopeItem(Item(u"0000_类别")), book);

  std::filesystem::remove(folder.path() / "书/0000_类别/青山/词/青山_000.xml");
  Write(folder.File(u"书/0000_类别/青山/词/青山_001.xml"), "R");
  Write(folder.File(u"书/0000_类别/青山/词/青山_002.xml"), "R");
  tree.ShowSearchResults(book, u"青山", u"句");
  tree.ShowSearchResults(book, u"青山", u"词");
  EXPECT_EQ(items.Dump(Item(u"0000_类别")), u"0000_类别(青山(句,词(青山_001.xml,青山_002.xml)))");
}

}  // namespace
}  // namespace zerrin
