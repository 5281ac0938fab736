/*
 * Turns the bytes of a compiled message catalog into a hash map from original to translation, and
 * answers look-ups from it. The constructor checks the header through Reader, which settles the
 * byte order from the magic number before any other word is read, then walks both string tables in
 * step. Map keys and values are views into the caller's bytes, so no text is copied and those
 * bytes must stay alive. Look-ups build the same context-and-text key that the catalog stores.
 */
#include "platform/common/Catalog.h"

#include <cstdint>

namespace afx {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

// The catalog's bytes read as 32-bit numbers in its own byte order, every read checked against
// the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool Word(std::uint64_t at, std::uint32_t& value) const {
        // Comparing `at` with the size first keeps the unsigned subtraction from wrapping; with 20
        // bytes, a word at 16 is readable and one at 17 is not.
        if (at > m_bytes.size() || m_bytes.size() - at < 4) {
            return false;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + at);
        value = m_bigEndian ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                               std::uint32_t{p[2]} << 8 | p[3])
                            : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                               std::uint32_t{p[1]} << 8 | p[0]);
        return true;
    }

    // Entry i of the table at `table`: the string it points to, up to its first NUL (a plural
    // original or translation gives its first form).
    bool String(std::uint64_t table, std::uint64_t i, std::string_view& text) const {
        std::uint32_t length = 0;
        std::uint32_t offset = 0;
        // The arithmetic is 64-bit, so a table offset near the 32-bit limit runs past the end and
        // is refused instead of wrapping round to the start.
        if (!Word(table + 8 * i, length) || !Word(table + 8 * i + 4, offset)) {
            return false;
        }
        if (offset > m_bytes.size() || m_bytes.size() - offset < std::uint64_t{length}) {
            return false;
        }
        text = m_bytes.substr(offset, length);
        if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
            text = text.substr(0, nul);
        }
        return true;
    }

    // Call this before any other read, since it sets the byte order. A big-endian file starts 95
    // 04 12 de, which the initial little-endian reading gives as 0xde120495, the swapped magic.
    bool ReadMagic() {
        std::uint32_t magic = 0;
        if (!Word(0, magic)) {
            return false;
        }
        if (magic == kMagicSwapped) {
            m_bigEndian = !m_bigEndian;
            return true;
        }
        return magic == kMagic;
    }

private:
    std::string_view m_bytes;
    bool m_bigEndian = false;
};

} // namespace

Catalog::Catalog(std::string_view bytes) {
    Reader reader(bytes);
    std::uint32_t revision = 0;
    std::uint32_t count = 0;
    std::uint32_t originals = 0;
    std::uint32_t translations = 0;
    // The high half of the revision is the major number: 0x00010001 passes, 0x00020000 is refused.
    if (!reader.ReadMagic() || !reader.Word(4, revision) || (revision >> 16) > 1 ||
        !reader.Word(8, count) || !reader.Word(12, originals) || !reader.Word(16, translations)) {
        return;
    }
    // Each message takes 16 bytes of tables: a count beyond that cannot be real.
    if (count > bytes.size() / 16) {
        return;
    }
    std::unordered_map<std::string_view, std::string_view> messages;
    messages.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original;
        std::string_view translation;
        if (!reader.String(originals, i, original) || !reader.String(translations, i, translation)) {
            // Entries gathered so far are in the local map only, so leaving here keeps m_messages
            // empty.
            return;
        }
        if (!original.empty() && !translation.empty()) {
            // When an original occurs twice, emplace keeps the first translation.
            messages.emplace(original, translation);
        }
    }
    m_messages = std::move(messages);
}

std::optional<std::string_view> Catalog::Find(std::string_view context,
                                              std::string_view text) const {
    if (m_messages.empty()) {
        return std::nullopt;
    }
    // The key needs to live only for this look-up; the result views the catalog's bytes, not this
    // string.
    const std::string key = CatalogKey(context, text);
    const auto found = m_messages.find(key);
    if (found == m_messages.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string CatalogKey(std::string_view context, std::string_view text) {
    if (context.empty()) {
        return std::string(text);
    }
    std::string key;
    key.reserve(context.size() + 1 + text.size());
    key.append(context);
    key += '\x04';
    key.append(text);
    return key;
}

} // namespace afx
