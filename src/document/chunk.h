#pragma once
// The chunk model: the one node type of everything the page view shows (the chapter and the
// view's own drawn screens), and charItem, one character of a character block.
//
// Ownership: a chunk owns its children (reached from `first` by taking `down` when set, else
// `next`), its charItem list and its face name; deleting a node deletes all of that. A root is
// owned by whoever created it (hold it in a ChunkPtr). Links are plain pointers and are not
// validated: passing nodes of different trees is a caller error. Single-threaded.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zerrin {

struct chunk;

// Node kinds (`type`).
enum ChunkType : std::int16_t {
  kCharBlock = 7,       // 字符数据块: a paragraph line or a line of a drawn screen; holds charItems
  kCharPictureBlock = 8,  // 字图数据块
  kPictureBlock = 9,      // 图像数据块
  kFreeTextColumn = 10,   // 自由文本列, holds charItems
  kFreeTextBox = 11,      // 自由文本框, holds charItems
  kGroupNode = 18,        // navigation passes through to its first child
  kSeparator = 19,
  kContainer = 20,
};

// True for the kinds whose `firstChar` list holds characters (7, 10, 11).
bool HoldsCharacters(const chunk& node);

struct charItem {
  double left = 0, top = 0, right = 0, bottom = 0;  // the cell; right = left + size
  std::int32_t size = 0;
  std::int32_t reserved1 = 0;
  void* reserved2 = nullptr;
  std::int16_t fMark = 0;  // number of the "[F%d]" run, 0 = none
  char16_t ch = 0;         // the code unit; 13 ends a paragraph
  char16_t low = 0;        // low surrogate when `ch` is a high surrogate, else 0
  std::int16_t reserved3 = 0;
  std::int32_t selected = 0;
  std::int16_t tMark = 0;  // number of the "[T%d]" run, 0 = none
  charItem* prev = nullptr;
  charItem* next = nullptr;
  chunk* owner = nullptr;
};

struct chunk {
  chunk() = default;
  chunk(const chunk&) = delete;
  chunk& operator=(const chunk&) = delete;
  // Frees the children, the charItem list and the face name.
  virtual ~chunk();

  std::int32_t index = -1;  // item number of a drawn-list entry
  std::int32_t reserved1 = 0;
  std::int16_t code = 0;  // non-zero: program source text, drawn at the code font size
  std::int16_t reserved2 = 0;
  std::int16_t effect = 0;
  std::int16_t slipStyle = 0;
  std::int16_t flashMode = 1;
  std::int16_t type = 0;  // ChunkType
  std::int16_t level = 0;  // a root is 1
  std::int16_t line = 0;   // chapter: annotation line style; drawn screen: picture number
  std::int32_t size = 0;   // character size in pixels
  std::int16_t x = 0;
  std::int32_t y = 0;
  std::int16_t right = 0;
  std::int32_t bottom = 0;
  std::int16_t width = 0;
  std::int32_t height = 0;
  std::u16string fontName;  // empty: the view's current face
  std::int16_t ver = 0;
  std::int16_t hLine = 0;
  // Working fields of animated screens.
  std::int32_t work1 = 0, work2 = 0;
  std::int16_t work3 = 0;
  std::uint8_t work4[8] = {};
  std::int16_t work5 = 0;
  std::int32_t work6 = 0, work7 = 0;
  std::int16_t angle = 0;  // root: text rotation in degrees
  std::int16_t angleStep = 0;
  std::int16_t pl = -1;    // decoration picture of a paragraph
  std::int32_t hidden = 0;
  std::int32_t vertical = 0;  // root: 1 = columns right to left
  std::int32_t reserved3 = 9;
  std::int32_t reserved4 = 0;
  chunk* next = nullptr;    // next sibling in the main direction
  chunk* prev = nullptr;
  chunk* up = nullptr;      // previous sibling in the cross direction
  chunk* down = nullptr;    // next sibling in the cross direction
  chunk* parent = nullptr;
  chunk* first = nullptr;         // containers: first child
  charItem* firstChar = nullptr;  // character blocks: first character
  void* picture = nullptr;        // kinds 8 and 9: the picture record (owned by the view)
  std::int32_t work8 = 0;
  void* selItem = nullptr;  // a drawn list's selected entry
  void* object = nullptr;   // a layer-list entry: the layer it stands for
  std::int16_t layerKind = 0;  // 1 文, 2 挂件, 3 背景, 4 出屏条
  std::int16_t auxR = 0, auxG = 0, auxB = 0;
  std::int16_t mainR = 0, mainG = 0, mainB = 255;
  std::int32_t work9 = 0;  // animation counter pair: limit (low 16 bits), count (high 16 bits)
  std::int32_t work10 = 0, work11 = 0;
  std::int32_t flagA = 0, flagB = 0;
};

// A drawn button: a character block of level 3 with `line` = 1. The meaning of the added fields
// belongs to the button bars; they are carried with their initial values.
struct ButtonChunk final : chunk {
  ButtonChunk();
  std::u16string caption;
  std::int16_t state = 0;
  std::int32_t param1 = 0, param2 = 0;
  std::int16_t small1 = 1, small2 = 2;
  std::int16_t small3 = 3;
  float scale = 1.0f;
  std::int16_t boxWidth = 50, boxHeight = 50;
};

// A drawn scroll thumb: a character block of level 3 whose `size` and `width` are its width.
struct StrollButtonChunk final : chunk {
  explicit StrollButtonChunk(int thumbWidth);
  std::int32_t value1 = 0, value2 = 0, value3 = 0;
};

struct ChunkDeleter {
  void operator()(chunk* node) const;
};
// Owner of a root (or of any node not yet linked into a tree).
using ChunkPtr = std::unique_ptr<chunk, ChunkDeleter>;

}  // namespace zerrin
