#pragma once
// The record a character-picture block (kind 8) keeps in its `picture` field: where its picture
// is drawn. The view owns the record; placement only writes its square.

namespace zerrin {

struct CharPictureRecord {
  int number = 0;  // picture number (drawn as any numbered picture)
  int left = 0;
  int top = 0;
  int side = 0;
};

}  // namespace zerrin
