// The dialog templates, menus and strings of res/ in the window's language: the texts through the
// language's catalog, in the context of the resource's name, and the geometry of its layout.
#include "platform/Language.h"
#include "platform/String.h"
#include "platform/common/Backend.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace afx::backend {
namespace {

// A resource's text in the current language; texts in ASCII alone stay as they are.
const wchar_t* Translated(const wchar_t* context, const wchar_t* text) {
    return text != nullptr && res::IsTranslatable(text) ? TrCtx(context, text) : text;
}

struct LocalDialog {
    res::DialogTemplate tpl{};
    std::vector<res::ControlTemplate> controls;
};

struct LocalMenu {
    res::MenuTemplate menu{};
    std::vector<res::MenuItem> bar;
    std::vector<std::vector<res::MenuItem>> popups; // one list per item of the bar
};

std::unique_ptr<LocalDialog> Localize(const res::DialogTemplate& source) {
    auto local = std::make_unique<LocalDialog>();
    local->tpl = source;
    local->tpl.caption = Translated(source.name, source.caption);
    local->controls.assign(source.controls.begin(), source.controls.end());
    for (res::ControlTemplate& c : local->controls) {
        c.text = Translated(source.name, c.text);
    }
    if (const res::DialogLayout* layout = res::FindLayout(CurrentLanguage(), source.id)) {
        local->tpl.cx = layout->cx;
        local->tpl.cy = layout->cy;
        for (const res::ControlPlacement& p : layout->controls) {
            res::ControlTemplate& c = local->controls[static_cast<std::size_t>(p.index)];
            c.x = p.x;
            c.y = p.y;
            c.cx = p.cx;
            c.cy = p.cy;
        }
    }
    local->tpl.controls = local->controls;
    return local;
}

std::unique_ptr<LocalMenu> Localize(const res::MenuTemplate& source) {
    auto local = std::make_unique<LocalMenu>();
    local->menu = source;
    local->popups.resize(source.items.size());
    for (std::size_t i = 0; i < source.items.size(); ++i) {
        res::MenuItem item = source.items[i];
        item.text = Translated(source.name, item.text);
        for (res::MenuItem sub : item.popup) {
            sub.text = Translated(source.name, sub.text);
            local->popups[i].push_back(sub);
        }
        item.popup = local->popups[i];
        local->bar.push_back(item);
    }
    local->menu.items = local->bar;
    return local;
}

// Built once per language and resource, and kept for the program's life: windows hold on to the
// texts.
template <class Local, class Source> const Local& Cached(int id, const Source& source) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Local>> cache;
    auto key = std::make_pair(CurrentLanguage(), id);
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(std::move(key), Localize(source)).first;
    }
    return *found->second;
}

} // namespace

const res::DialogTemplate* LocalizedDialog(int id) {
    const res::DialogTemplate* source = res::FindDialog(id);
    if (source == nullptr || CurrentLanguage() == kSourceLanguage) {
        return source;
    }
    return &Cached<LocalDialog>(id, *source).tpl;
}

const res::MenuTemplate* LocalizedMenu(int id) {
    const res::MenuTemplate* source = res::FindMenu(id);
    if (source == nullptr || CurrentLanguage() == kSourceLanguage) {
        return source;
    }
    return &Cached<LocalMenu>(id, *source).menu;
}

const wchar_t* LocalizedString(UINT id) {
    return Translated(res::kStringTableName, res::FindString(id));
}

} // namespace afx::backend

BOOL CString::LoadString(UINT id) {
    const wchar_t* text = afx::backend::LocalizedString(id);
    m_text = text ? text : L"";
    return text != nullptr ? TRUE : FALSE;
}
