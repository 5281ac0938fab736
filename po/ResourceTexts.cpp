// Writes the texts of the program's resources to translate as a gettext template (.pot) on
// standard output: every caption and control text of the dialog templates, every menu item and
// every string of the string table that res::IsTranslatable takes, each in the context of its
// resource's name, as the window layer looks them up (platform/common/Localized.cpp). A comment
// tells the translator where the text stands and how much room it has there.
#include "platform/ResourceFormat.h"
#include "platform/String.h"
#include "res/resource.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// One message of the template. Context and text together are its key, and comments holds one line
// for each place where that pair occurs.
struct Entry {
    std::wstring context;
    std::wstring text;
    std::vector<std::string> comments;
};

// A string as a .po file quotes it.
std::string Quoted(const std::wstring& text) {
    // The loop runs over UTF-8 bytes. Those of a multi-byte character are all 0x80 or above, so
    // they match no case and pass through unchanged. Escaping line breaks keeps each string on one
    // line of the output.
    std::string out = "\"";
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

// Whether a text holds a printf placeholder ("%d", "%ls"): the program formats it.
bool HasPlaceholder(const std::wstring& text) {
    // Stepping on by two takes "%%" as a pair, so its second half never starts a placeholder. In
    // "100%% %d" the find stops at 3, resumes at 5 and stops at 6, where the 'd' gives true. A
    // lone '%' at the end finishes the loop.
    for (std::size_t at = text.find(L'%'); at != std::wstring::npos && at + 1 < text.size();
         at = text.find(L'%', at + 2)) {
        if (text[at + 1] != L'%') {
            return true;
        }
    }
    return false;
}

std::string ControlKind(const res::ControlTemplate& c) {
    switch (c.kind) {
    case res::ControlClass::Button:
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out before the comparison; WS_TABSTOP or WS_GROUP would otherwise spoil the match.
        switch (c.style & BS_TYPEMASK) {
        case BS_AUTORADIOBUTTON:
            return "radio button";
        case BS_DEFPUSHBUTTON:
            return "default push button";
        default:
            return "push button";
        }
    case res::ControlClass::Edit:
        return "edit";
    case res::ControlClass::Static:
        return "static text";
    }
    return "control";
}

class Template {
public:
    void Add(const wchar_t* context, const wchar_t* text, std::string comment) {
        // The null test has to come first: menu separators and some picture controls have no text.
        if (text == nullptr || !res::IsTranslatable(text)) {
            return;
        }
        // Gettext rejects a second message with the same context and msgid, so a repeated text
        // only gains a comment. The same text under another dialog's name stays a separate
        // message.
        for (Entry& entry : m_entries) {
            if (entry.context == context && entry.text == text) {
                entry.comments.push_back(std::move(comment));
                return;
            }
        }
        m_entries.push_back({context, text, {std::move(comment)}});
    }

    void Write(std::FILE* out) const {
        // The message with the empty msgid is the catalogue's header. Its charset must agree with
        // the bytes ToUtf8 yields, and KARVELO_VERSION must be a string literal to join its
        // neighbours here.
        std::fputs("# The texts of the program's dialog templates, menu and string table.\n"
                   "msgid \"\"\n"
                   "msgstr \"\"\n"
                   "\"Project-Id-Version: Karvelo " KARVELO_VERSION "\\n\"\n"
                   "\"Report-Msgid-Bugs-To: karvelo@example.org\\n\"\n"
                   "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
                   "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
                   "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
                   "\"Language: \\n\"\n"
                   "\"MIME-Version: 1.0\\n\"\n"
                   "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                   "\"Content-Transfer-Encoding: 8bit\\n\"\n",
                   out);
        for (const Entry& entry : m_entries) {
            std::fputs("\n", out);
            for (const std::string& comment : entry.comments) {
                std::fprintf(out, "#. %s\n", comment.c_str());
            }
            // The reference names the file alone, so moving lines within it leaves the output
            // unchanged.
            std::fputs("#: res/Resources.cpp\n", out);
            if (HasPlaceholder(entry.text)) {
                std::fputs("#, c-format\n", out); // msgfmt checks the translation's placeholders
            }
            std::fprintf(out, "msgctxt %s\nmsgid %s\nmsgstr \"\"\n", Quoted(entry.context).c_str(),
                         Quoted(entry.text).c_str());
        }
    }

private:
    // In order of first appearance, which is also the order of the output.
    std::vector<Entry> m_entries;
};

} // namespace

int main() {
    Template pot;
    for (const res::DialogTemplate& dialog : res::AllDialogs()) {
        // Dialog units scale with the dialog's font, so a control's size tells the translator
        // little without it.
        const std::string font = ToUtf8(dialog.font.face) + ", " +
                                 std::to_string(dialog.font.pointSize) + " pt";
        pot.Add(dialog.name, dialog.caption, "The dialog's caption");
        for (const res::ControlTemplate& c : dialog.controls) {
            std::string comment = ControlKind(c);
            if (c.id != res::kNoId) {
                comment += ' ';
                comment += std::to_string(c.id);
            }
            // The import dialog's OK button gives "default push button 1, 50 x 14 dialog units in
            // MS Shell Dlg, 8 pt", then the note on layouts.
            comment += ", " + std::to_string(c.cx) + " x " + std::to_string(c.cy) +
                       " dialog units in " + font + "; a layout in res/Resources.cpp may widen it";
            pot.Add(dialog.name, c.text, comment);
        }
    }
    for (const res::MenuTemplate& menu : res::AllMenus()) {
        for (const res::MenuItem& item : menu.items) {
            pot.Add(menu.name, item.text,
                    (item.flags & MF_POPUP) ? "Pop-up menu of the menu bar"
                                            : "Command " + std::to_string(item.id) +
                                                  " on the menu bar");
            // Empty for a plain command. Only this one level of pop-ups is walked.
            for (const res::MenuItem& sub : item.popup) {
                pot.Add(menu.name, sub.text,
                        "Command " + std::to_string(sub.id) + " in the pop-up menu");
            }
        }
    }
    for (const res::StringEntry& string : res::AllStrings()) {
        pot.Add(res::kStringTableName, string.text,
                string.id == IDS_ABOUTBOX ? "The About item of the window's system menu"
                                          : "String " + std::to_string(string.id));
    }
    pot.Write(stdout);
    // The writes' own results are ignored; the stream's error flag stays set once a write has
    // failed, and becomes the exit code.
    return std::ferror(stdout) ? 1 : 0;
}
