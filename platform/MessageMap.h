// Message maps: per window or application class, a table that binds a window message - or, for
// WM_COMMAND, a notification code and a control or command identifier - to a member function of
// that class.
//
// A class lists its entries once, in the order they are searched, and names the map of its base
// class; a message no entry of the chain takes gets the window's default processing, except a
// command, which is offered to the application object's map first. The handler
// types are checked when the table is compiled: a command handler takes nothing, a system-command
// handler takes (UINT, LPARAM), a drag-icon query returns HCURSOR.
//
//     const afx::MessageMapBase* CMyDlg::GetMessageMap() const {
//         static const auto map = afx::MakeMessageMap<CMyDlg>(CDialogEx::GetMessageMap(), {
//             afx::OnPaint(&CMyDlg::OnPaint),
//             afx::OnCommand(BN_CLICKED, IDC_GO, &CMyDlg::OnBnClickedGo),
//         });
//         return &map;
//     }
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <utility>
#include <variant>

class CCmdTarget;

namespace afx {

class MessageMapBase {
public:
    explicit MessageMapBase(const MessageMapBase* base) : m_base(base) {}
    MessageMapBase(const MessageMapBase&) = delete;
    MessageMapBase& operator=(const MessageMapBase&) = delete;

    const MessageMapBase* Base() const { return m_base; }

    // Runs the handler bound to this message on `target`, if this map has one; true when it did.
    virtual bool Dispatch(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT& result) const = 0;

protected:
    ~MessageMapBase() = default;

private:
    const MessageMapBase* m_base;
};

template <class T> struct MessageEntry {
    using Command = void (T::*)();
    using CommandRange = void (T::*)(UINT);
    using SysCommand = void (T::*)(UINT, LPARAM);
    using QueryIcon = HCURSOR (T::*)();

    UINT message;
    UINT code; // WM_COMMAND only: notification code (0 for menu commands and shortcuts,
               // BN_CLICKED, EN_CHANGE)
    UINT id;   // WM_COMMAND only: control or command identifier, the first of a range
    std::variant<Command, SysCommand, QueryIcon, CommandRange> handler;
    UINT lastId = 0; // WM_COMMAND with a CommandRange handler: the last identifier of the range
};

// WM_COMMAND with notification `code` from control or menu command `id`.
template <class T> MessageEntry<T> OnCommand(UINT code, UINT id, void (T::*handler)()) {
    return {WM_COMMAND, code, id, handler};
}
// WM_COMMAND with notification `code` from any command `first` to `last`: handler(id).
template <class T>
MessageEntry<T> OnCommandRange(UINT code, UINT first, UINT last, void (T::*handler)(UINT)) {
    return {WM_COMMAND, code, first, handler, last};
}
// WM_SYSCOMMAND: handler(nID, lParam).
template <class T> MessageEntry<T> OnSysCommand(void (T::*handler)(UINT, LPARAM)) {
    return {WM_SYSCOMMAND, 0, 0, handler};
}
template <class T> MessageEntry<T> OnPaint(void (T::*handler)()) {
    return {WM_PAINT, 0, 0, handler};
}
// WM_CLOSE: the close box, Alt+F4 and the system menu's Close.
template <class T> MessageEntry<T> OnClose(void (T::*handler)()) {
    return {WM_CLOSE, 0, 0, handler};
}
template <class T> MessageEntry<T> OnQueryDragIcon(HCURSOR (T::*handler)()) {
    return {WM_QUERYDRAGICON, 0, 0, handler};
}

template <class T, std::size_t N> class MessageMap final : public MessageMapBase {
public:
    MessageMap(const MessageMapBase* base, std::array<MessageEntry<T>, N> entries)
        : MessageMapBase(base), m_entries(std::move(entries)) {}

    bool Dispatch(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam,
                  LRESULT& result) const override {
        for (const MessageEntry<T>& entry : m_entries) {
            if (entry.message != message) {
                continue;
            }
            const auto* range = std::get_if<typename MessageEntry<T>::CommandRange>(&entry.handler);
            if (message == WM_COMMAND &&
                (entry.code != HiWord(wParam) || (range == nullptr && entry.id != LoWord(wParam)) ||
                 (range != nullptr &&
                  (LoWord(wParam) < entry.id || LoWord(wParam) > entry.lastId)))) {
                continue;
            }
            // The map is reached only through T's GetMessageMap, so target is a T.
            T& self = static_cast<T&>(target);
            result = 0;
            if (auto* command = std::get_if<typename MessageEntry<T>::Command>(&entry.handler)) {
                (self.*(*command))();
            } else if (range != nullptr) {
                (self.*(*range))(LoWord(wParam));
            } else if (auto* sys =
                           std::get_if<typename MessageEntry<T>::SysCommand>(&entry.handler)) {
                (self.*(*sys))(static_cast<UINT>(wParam), lParam);
            } else if (auto* query =
                           std::get_if<typename MessageEntry<T>::QueryIcon>(&entry.handler)) {
                result = reinterpret_cast<LRESULT>((self.*(*query))());
            }
            return true;
        }
        return false;
    }

private:
    std::array<MessageEntry<T>, N> m_entries;
};

template <class T, std::size_t N>
MessageMap<T, N> MakeMessageMap(const MessageMapBase* base, MessageEntry<T> (&&entries)[N]) {
    return MessageMap<T, N>(base, std::to_array(std::move(entries)));
}

// A class whose map has no entries of its own.
template <class T> const MessageMapBase* EmptyMessageMap(const MessageMapBase* base) {
    struct Empty final : MessageMapBase {
        using MessageMapBase::MessageMapBase;
        bool Dispatch(CCmdTarget&, UINT, WPARAM, LPARAM, LRESULT&) const override { return false; }
    };
    static const Empty map(base);
    return &map;
}

} // namespace afx

// What takes messages and commands through message maps: the windows and the application object.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler that the maps of this object's class chain bind to command `id` with
    // notification `code` (0 for a menu command); TRUE when one did.
    BOOL OnCmdMsg(UINT id, int code);

protected:
    virtual const afx::MessageMapBase* GetMessageMap() const { return nullptr; }

    // Offers the message to the maps of this object's class chain, the most derived first; true
    // when one of them handled it.
    bool DispatchToMaps(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};
