#pragma once
// Paths as the program holds them and as the disk holds them. The program's paths are wide
// strings with "/" between folders; on disk a name is any bytes. Names that are UTF-8 (nearly
// all) convert as text; any byte that is not part of valid UTF-8 becomes the lone surrogate
// U+DC80..U+DCFF (U+DC00 + the byte) and turns back into that byte, so every name on disk
// survives the round trip and can be opened, listed, searched and renamed.

#include <string>
#include <string_view>

namespace zerrin {

// The bytes of a name or path on disk as the program's string. Never fails.
std::u16string PathFromBytes(std::string_view bytes);
// The bytes on disk of a path given as the program's string: UTF-8, with each U+DC80..U+DCFF
// turned back into its byte. A lone surrogate of any other kind (no name on disk gives one)
// becomes U+FFFD's bytes.
std::string PathToBytes(std::u16string_view path);

// A name as a person reads it: each byte that was not UTF-8 shown as U+FFFD.
std::u16string ReadableName(std::u16string_view name);

// Building and taking apart the program's paths ("/" between folders).
// `folder` + "/" + `name`, with one "/" whatever `folder` ends with; an empty `folder` gives
// `name` alone.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
// The program names a folder by its path ending with "/" (ListFolderSorted, CreateFolderPath
// and the library take folders so). `path` with exactly one "/" at its end; "" gives "/".
std::u16string FolderPath(std::u16string_view path);
// `path` without its trailing separators ("/" itself stays).
std::u16string_view WithoutTrailingSeparator(std::u16string_view path);
// What comes before the last "/" ("" when there is none; "/" for a name in the root).
std::u16string_view ParentPath(std::u16string_view path);
// What comes after the last "/".
std::u16string_view PathName(std::u16string_view path);
// The name's ending from its last "." on (".txt"), "" when it has none; the leading dot of a
// hidden name (".update-x") is no ending.
std::u16string_view PathExtension(std::u16string_view path);

}  // namespace zerrin
