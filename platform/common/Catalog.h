// A compiled message catalog: the binary form (.mo) that gettext's msgfmt writes from a .po file.
// The build compiles each po/<code>.po into one and puts it among the program's resources; the
// window layer reads it from there with this class.
//
// The form, all numbers 32-bit in the writer's byte order (told by the magic number):
//
//   0  magic 0x950412de     12  offset O of the originals' table     20  hash table size
//   4  revision (0 or 1)    16  offset T of the translations' table  24  hash table offset
//   8  number N of messages
//
// Each table holds N entries of (length, offset) of a NUL-terminated string. Original i
// translates to translation i. An original with a context is "context\x04text"; one with a plural
// form is "singular\0plural", and its translation the forms joined by NULs. The message with the
// empty original is the catalog's header. The hash table is not used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace afx {

class Catalog {
public:
    Catalog() = default;
    // Reads the catalog in `bytes`, which must outlive this object. A catalog that breaks the
    // form anywhere (a bad magic number, a table or string outside the bytes) holds nothing, so
    // every look-up falls back to the program's own text.
    explicit Catalog(std::string_view bytes);

    // The translation of `text` in `context` ("" for none), UTF-8 as the catalog holds it; nothing
    // when the catalog has no such message or an empty translation (gettext's "untranslated").
    std::optional<std::string_view> Find(std::string_view context, std::string_view text) const;

    std::size_t Size() const { return m_messages.size(); }

private:
    std::unordered_map<std::string_view, std::string_view> m_messages;
};

// The key an original has in a catalog: "context\x04text", or `text` alone without a context.
std::string CatalogKey(std::string_view context, std::string_view text);

} // namespace afx
