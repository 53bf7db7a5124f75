#pragma once
// The document class of the single-document shell. It holds nothing: chapter files are read
// and written by the page view, never through a document object.

namespace zerrin {

class CImportDoc final {
 public:
  CImportDoc() = default;
  CImportDoc(const CImportDoc&) = delete;
  CImportDoc& operator=(const CImportDoc&) = delete;
};

}  // namespace zerrin
