#pragma once
// What the EPUB writer and reader share: the names inside the archive and the text rules of
// XML documents.

#include <string>
#include <string_view>

namespace zerrin::epub {

// The archive's fixed entries.
inline constexpr char kMimetype[] = "application/epub+zip";
inline constexpr char kContainerPath[] = "META-INF/container.xml";
inline constexpr char kEncryptionPath[] = "META-INF/encryption.xml";

// `text` as UTF-8 XML character data (with `quotes`, fit for an attribute value too): markup
// characters escaped, and characters XML does not allow (controls other than tab, line feed and
// carriage return, lone surrogates, U+FFFE and U+FFFF) dropped.
std::string XmlText(std::u16string_view text, bool quotes = false);

// `href` (a relative URL from a document in `folder`, "" or ending "/") resolved to an archive
// entry name: the fragment and query cut off, %-escapes decoded, "." and ".." folded. Empty when
// the name would leave the archive's root, is absolute, or names a scheme ("http:", "data:").
std::string ResolveHref(std::string_view folder, std::string_view href);

}  // namespace zerrin::epub
