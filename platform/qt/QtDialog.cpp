/*
 * Builds a dialog's window from its template and carries the traffic between its widgets and the
 * program's dialog object. The constructor lays out the menu strip, the client area and the system
 * menu, then gives each control a widget and a handle record that the widget's connections
 * capture. What the user does goes to the owner as WM_COMMAND or WM_SYSCOMMAND, so the program's
 * message map comes before any default action. In the other direction, texts and messages for a
 * control act on the widget in its record and do nothing once that widget is gone. The destructor
 * has to cut the connections while the records still exist.
 */
#include "QtDialog.h"
#include "platform/common/Backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace qtbackend {

namespace {

// A static control that only draws: the white rectangle with its sunken frame.
class WhiteRect : public QWidget {
public:
    WhiteRect(QWidget* parent, DWORD style, DWORD exStyle)
        : QWidget(parent), m_border((style & WS_BORDER) != 0),
          m_sunken((exStyle & WS_EX_CLIENTEDGE) != 0),
          m_raised((exStyle & WS_EX_DLGMODALFRAME) != 0) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect();
        // The frames are drawn from the outside in, and each one shrinks r for the next. With all
        // three, a rectangle 100 pixels wide goes to 96, 94 and then 92, the width left for the
        // white fill.
        if (m_raised) { // the outer modal frame: light top-left, dark bottom-right
            p.setPen(QColor(255, 255, 255));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(QColor(105, 105, 105));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            r.adjust(2, 2, -2, -2);
        }
        if (m_sunken) { // the client edge: dark top-left, light bottom-right
            p.setPen(QColor(160, 160, 160));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(QColor(240, 240, 240));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        }
        if (m_border) {
            p.setPen(QColor(100, 100, 100));
            // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
            // height, so it gets a rectangle one smaller to stay inside r.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        p.fillRect(r, Qt::white);
    }

private:
    bool m_border, m_sunken, m_raised;
};

// A multi-line edit: Enter starts a new line (ES_WANTRETURN), lines wrap at the right edge and
// there are no scroll bars.
class MultiLineEdit : public QPlainTextEdit {
public:
    explicit MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves on to the next control, as in the rest of the dialog, instead of going into
        // the text.
        setTabChangesFocus(true);
    }
};

// Win32 removes a single '&' (the mnemonic prefix) from a static's or button's text.
QString WithoutPrefix(const QString& text) {
    QString out;
    // The character after an '&' is copied unexamined, so a doubled one leaves one: "&OK" gives
    // "OK", "A&&B" gives "A&B". An '&' at the very end has nothing to mark and stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

} // namespace

LineEdit::LineEdit(QWidget* parent, bool digitsOnly, std::function<void()> focusTaken)
    : QLineEdit(parent), m_digitsOnly(digitsOnly), m_focusTaken(std::move(focusTaken)) {
    // A disabled edit still shows what it holds (the givens, the read-outs): keep it legible.
    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(232, 236, 240));
    setPalette(colours);
}

// A mark's position in the string is its place in a grid of three by three, row by row from the
// top left; a space leaves its place empty. Setting the same marks again costs no repaint.
void LineEdit::SetMarks(const QString& marks) {
    if (marks != m_marks) {
        m_marks = marks;
        update();
    }
}

// The marks go on top of what the base class has painted, and only while the edit is empty: a
// typed character hides them without clearing m_marks.
void LineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (m_marks.isEmpty() || !text().isEmpty()) {
        return;
    }
    // Inside the frame, each mark centred in its ninth; sizes in the widget's own units, which
    // the display's scale multiplies.
    const int frame = hasFrame() ? 2 : 0;
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    QPainter painter(this);
    QFont small = font();
    // A third of the height fits one row of marks. The lower bound also keeps the size positive,
    // which setPixelSize requires, when the edit is very small.
    small.setPixelSize(std::max(6, inside.height() / 3));
    small.setWeight(QFont::Normal);
    painter.setFont(small);
    painter.setPen(isEnabled() ? QColor(48, 84, 150) : QColor(140, 140, 140));
    for (qsizetype i = 0; i < m_marks.size() && i < 9; ++i) {
        if (m_marks[i] == u' ') {
            continue;
        }
        const int column = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        // Each ninth runs from one rounded edge to the next, so the places meet without gaps or
        // overlaps. For a width of 32 the edges are 0, 10, 21 and 32, and the columns 10, 11 and
        // 11 wide.
        const QRect place(inside.left() + inside.width() * column / 3,
                          inside.top() + inside.height() * row / 3,
                          inside.width() * (column + 1) / 3 - inside.width() * column / 3,
                          inside.height() * (row + 1) / 3 - inside.height() * row / 3);
        painter.drawText(place, Qt::AlignCenter, QString(m_marks[i]));
    }
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys such as Backspace carry a control character or no text, and shortcuts carry Ctrl or
    // Alt. They don't count as printable, so a digits-only edit still passes them to the base
    // class.
    const bool printable = !text.isEmpty() && text[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_digitsOnly && printable) {
        for (QChar c : text) {
            if (c < u'0' || c > u'9') {
                QApplication::beep();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

// One pointer shared by all edits, returned by reference so that focusOutEvent can set and restore
// it.
const LineEdit*& LeavingEdit() {
    static const LineEdit* leaving = nullptr;
    return leaving;
}

} // namespace

// Null except while some edit is inside its focusOutEvent. The accessibility handler compares
// event objects with it, so the pointer serves for identity only.
const LineEdit* LineEdit::Leaving() {
    return LeavingEdit();
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    // The base handler changes selection and caret, and the events of that must find this edit
    // marked as leaving. The previous value is put back rather than null, so a focus change nested
    // in another one leaves the outer mark in place.
    const LineEdit* outer = std::exchange(LeavingEdit(), this);
    QLineEdit::focusOutEvent(event);
    LeavingEdit() = outer;
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    // The edit completes its own focus handling first; the program's EN_SETFOCUS handler then
    // works on an edit that already has the focus. The callback is empty after ForgetFocusTaken.
    QLineEdit::focusInEvent(event);
    if (m_focusTaken) {
        m_focusTaken();
    }
}

ClientArea::ClientArea(DialogWindow& dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog) {}

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // m_painter points to a local object, so it is valid only while the owner handles WM_PAINT.
    // Restoring the previous value keeps a nested paint from leaving a dangling pointer behind.
    QPainter* previous = m_painter;
    m_painter = &painter;
    m_dialog.Owner().SendMessage(WM_PAINT);
    m_painter = previous;
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) {
    // Window managers own the title bar, so the system menu opens from the dialog's background.
    if (m_dialog.SystemMenu() != nullptr) {
        // exec returns when the menu closes. Its result isn't needed, as the chosen action sends
        // its own WM_SYSCOMMAND.
        m_dialog.SystemMenu()->exec(event->globalPos());
    }
}

DialogWindow::DialogWindow(CDialog& owner, const res::DialogTemplate& tpl, QWidget* parent)
    : QDialog(parent), m_owner(owner), m_template(tpl) {
    m_self.wnd = &owner;
    m_self.id = static_cast<int>(owner.GetTemplateId());
    m_self.style = tpl.style;
    m_self.dialog = this;
    m_self.isDialog = true;

    // CustomizeWindowHint turns off the toolkit's default title-bar buttons, so the window asks
    // just for those that the template's style names.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tpl.style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (tpl.style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(flags);
    setWindowTitle(ToQt(tpl.caption));
    setModal(true);
    setFont(DialogFont(tpl.font));
    setSizeGripEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The layout holds the window at the size its contents ask for: the fixed client area plus the
    // menu strip, if there is one. Resizing the dialog therefore means resizing the client area.
    column->setSizeConstraint(QLayout::SetFixedSize); // no sizing border
    if (tpl.menuId != 0) {
        if (const res::MenuTemplate* menu = afx::backend::LocalizedMenu(tpl.menuId)) {
            // One strip under the caption, painted like the bars it holds.
            auto* strip = new QWidget(this);
            strip->setAutoFillBackground(true);
            strip->setBackgroundRole(QPalette::Button);
            auto* row = new QHBoxLayout(strip);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            BuildMenu(*menu, row);
            column->addWidget(strip);
        }
    }

    const BaseUnits units = BaseUnitsFor(tpl.font);
    m_client = new ClientArea(*this, this);
    const QRect client = ToPixels(0, 0, tpl.cx, tpl.cy, units);
    m_client->setFixedSize(client.size());
    m_client->setAutoFillBackground(true);
    column->addWidget(m_client);
    m_self.widget = m_client;

    if (tpl.style & WS_SYSMENU) {
        m_systemMenu = new QMenu(this);
        m_systemMenuHandle.menu = m_systemMenu;
        m_systemMenuHandle.owner = &m_self;
        // The handle and its CMenu wrapper refer to each other, and both are members of this
        // window, so the pointers last exactly as long as it does.
        m_systemMenuHandle.wrapper.m_hMenu = &m_systemMenuHandle;
        if (tpl.style & WS_MINIMIZEBOX) {
            // The action doesn't minimize the window itself: it sends the system command, which
            // the program may take first, and DefaultProcessing holds the default. The property
            // lets the action be found by its command identifier.
            m_systemMenu
                ->addAction(ToQt(Tr(L"最小化(&N)")), this,
                            [this] { m_owner.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); })
                ->setProperty(kCommandProperty, static_cast<UINT>(SC_MINIMIZE));
        }
        m_systemMenu
            ->addAction(ToQt(Tr(L"关闭(&C)\tAlt+F4")), this,
                        [this] { m_owner.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); })
            ->setProperty(kCommandProperty, static_cast<UINT>(SC_CLOSE));
    }

    // Radio-button groups: a group starts at a control with WS_GROUP and runs to the next one;
    // controls before the first WS_GROUP belong to the last group, as Win32 wraps around.
    const auto& controls = tpl.controls;
    int lastGroup = 0;
    for (const res::ControlTemplate& c : controls) {
        if (c.style & WS_GROUP) {
            ++lastGroup;
        }
    }
    // If the second and fourth of five controls have WS_GROUP, lastGroup is 2 and the groups come
    // out as 2, 1, 1, 2, 2. With no WS_GROUP at all, every control is in group 0.
    int group = lastGroup;
    int seen = 0;
    for (const res::ControlTemplate& c : controls) {
        if (c.style & WS_GROUP) {
            group = ++seen;
        }
        // Creation follows the template's order, which thereby becomes the toolkit's Tab order and
        // the order of m_controls.
        CreateControl(c, units, group);
    }
}

DialogWindow::~DialogWindow() {
    // The connections of the controls and menus capture control records and this window's own
    // handle, members that are gone before QWidget's destructor deletes the child widgets. A
    // widget torn down has nothing to tell the program: cut every connection to this window, and
    // the edits' focus notifications, while the members still exist.
    for (QObject* child : findChildren<QObject*>()) {
        // The lambdas were connected with this window as their context object, so a disconnect
        // that names it as receiver reaches them too.
        QObject::disconnect(child, nullptr, this, nullptr);
        // The focus notification is a stored function and not a signal connection, so disconnect
        // doesn't cover it.
        if (auto* edit = dynamic_cast<LineEdit*>(child)) {
            edit->ForgetFocusTaken();
        }
    }
}

// A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
// height. Adding half the divisor rounds to nearest: with a base width of 6, 7 units are (42 + 2)
// / 4 = 11 pixels. Position and size are rounded separately, so equal sizes in the template stay
// equal on screen wherever the controls stand.
QRect DialogWindow::ToPixels(int x, int y, int cx, int cy, BaseUnits units) const {
    auto scale = [](int v, int unit, int divisor) {
        return (v * unit + divisor / 2) / divisor; // MulDiv rounding
    };
    return QRect(scale(x, units.x, 4), scale(y, units.y, 8), scale(cx, units.x, 4),
                 scale(cy, units.y, 8));
}

void DialogWindow::BuildMenu(const res::MenuTemplate& menu, QHBoxLayout* row) {
    // MF_HELP puts an item and those after it at the right end of the bar: a second bar after a
    // stretch, so that every item stays a real menu-bar action.
    auto* left = new QMenuBar(this);
    QMenuBar* right = nullptr;
    QMenuBar* bar = left;
    m_menuHandle.bars.push_back(left);
    m_menuHandle.owner = &m_self;
    m_menuHandle.wrapper.m_hMenu = &m_menuHandle;
    for (const res::MenuItem& item : menu.items) {
        // Only the first MF_HELP item opens the second bar. From then on bar stays on it, so later
        // items follow to the right end with or without the flag.
        if ((item.flags & MF_HELP) && right == nullptr) {
            right = new QMenuBar(this);
            bar = right;
            m_menuHandle.bars.push_back(right);
        }
        if (item.flags & MF_POPUP) {
            QMenu* popup = bar->addMenu(ToQt(item.text));
            for (const res::MenuItem& sub : item.popup) {
                if (sub.flags & MF_SEPARATOR) {
                    popup->addSeparator();
                    continue;
                }
                // The identifier is copied for the lambda, which runs long after the loop variable
                // is gone.
                const UINT id = sub.id;
                QAction* action =
                    popup->addAction(ToQt(sub.text), this, [this, id] { SendCommand(id, 0); });
                action->setProperty(kCommandProperty, id);
            }
        } else {
            const UINT id = item.id;
            QAction* action =
                bar->addAction(ToQt(item.text), this, [this, id] { SendCommand(id, 0); });
            action->setProperty(kCommandProperty, id);
        }
    }
    row->addWidget(left);
    row->addStretch(1);
    if (right != nullptr) {
        row->addWidget(right);
    }
}

// The record lives on the heap, so the pointer h that the lambdas capture stays valid when
// m_controls grows. The widget belongs to the client area; the record only watches it through a
// QPointer, which turns null when the widget is deleted.
void DialogWindow::CreateControl(const res::ControlTemplate& c, BaseUnits units, int group) {
    auto record = std::make_unique<HWND__>();
    HWND__* h = record.get();
    h->id = c.id;
    h->kind = c.kind;
    h->style = c.style;
    h->group = group;
    h->dialog = this;
    h->wrapper = std::make_unique<CWnd>();
    h->wrapper->m_hWnd = h;
    h->wnd = h->wrapper.get();

    const QRect geometry = ToPixels(c.x, c.y, c.cx, c.cy, units);
    const QString text = c.text ? ToQt(c.text) : QString();
    QWidget* widget = nullptr;
    bool sized = false;

    switch (c.kind) {
    case res::ControlClass::Button: {
        const DWORD type = c.style & BS_TYPEMASK;
        if (type == BS_AUTORADIOBUTTON) {
            auto* radio = new QRadioButton(WithoutPrefix(text), m_client);
            radio->setAutoExclusive(false); // BM_SETCHECK touches one button only
            // clicked comes from the user or from click(), not from setChecked, so checking a
            // button by message sends no BN_CLICKED.
            connect(radio, &QRadioButton::clicked, this, [this, h] { ClickRadio(h); });
            widget = radio;
        } else {
            auto* button = new QPushButton(WithoutPrefix(text), m_client);
            // In a QDialog, push buttons are auto-default unless told otherwise, and the focused
            // one would take over the default role. Here the template's BS_DEFPUSHBUTTON decides.
            button->setAutoDefault(false);
            button->setDefault(type == BS_DEFPUSHBUTTON);
            connect(button, &QPushButton::clicked, this, [this, h] { Notify(h, BN_CLICKED); });
            widget = button;
        }
        break;
    }
    case res::ControlClass::Edit:
        if (c.style & ES_MULTILINE) {
            auto* edit = new MultiLineEdit(m_client);
            // The first text is set before the connection is made, so building the dialog sends no
            // EN_CHANGE.
            edit->setPlainText(text);
            // This class has no signal for the user's edits alone: textChanged also follows a
            // write by the program. SetControlText therefore blocks signals while it writes and
            // sends the notification itself.
            connect(edit, &QPlainTextEdit::textChanged, this, [this, h] {
                if (!h->widget->signalsBlocked()) {
                    Notify(h, EN_CHANGE);
                }
            });
            widget = edit;
        } else {
            auto* edit = new LineEdit(m_client, (c.style & ES_NUMBER) != 0,
                                      [this, h] { Notify(h, EN_SETFOCUS); });
            edit->setText(text);
            edit->setFrame((c.style & WS_BORDER) != 0);
            if (c.style & ES_CENTER) {
                edit->setAlignment(Qt::AlignCenter);
            }
            // textEdited leaves out changes made through setText; for those SetControlText sends
            // EN_CHANGE.
            connect(edit, &QLineEdit::textEdited, this, [this, h] { Notify(h, EN_CHANGE); });
            widget = edit;
        }
        break;
    case res::ControlClass::Static: {
        const DWORD type = c.style & SS_TYPEMASK;
        if (type == SS_WHITERECT) {
            widget = new WhiteRect(m_client, c.style, c.exStyle);
        } else if (type == SS_BITMAP) {
            auto* label = new QLabel(m_client);
            const QPixmap picture = LoadPicture(c.imageId);
            label->setPixmap(picture);
            widget = label;
            // A picture control takes the size of its bitmap.
            if (!picture.isNull()) {
                widget->setGeometry(QRect(geometry.topLeft(), picture.size()));
                sized = true;
            }
        } else {
            auto* label =
                new QLabel((c.style & SS_NOPREFIX) ? text : WithoutPrefix(text), m_client);
            // Without this the label would guess the format, and a text that looks like markup
            // would be shown as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(
                ((c.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                Qt::AlignTop);
            label->setAutoFillBackground(true);
            widget = label;
        }
        break;
    }
    }

    if (!sized) {
        widget->setGeometry(geometry);
    }
    // Without WS_TABSTOP a button or an edit can still be focused with the mouse, but Tab passes
    // it by. A static takes no focus unless its style has WS_TABSTOP.
    widget->setFocusPolicy((c.style & WS_TABSTOP)                ? Qt::StrongFocus
                           : c.kind == res::ControlClass::Static ? Qt::NoFocus
                                                                 : Qt::ClickFocus);
    widget->setEnabled((c.style & WS_DISABLED) == 0);
    // An explicit hide keeps the control hidden when the dialog is shown later; a visible one
    // appears together with the dialog.
    widget->setVisible((c.style & WS_VISIBLE) != 0);
    h->widget = widget;
    // If an identifier occurs twice, the first control in template order answers to it. Controls
    // without an identifier are left out of the map and are reached through m_controls alone.
    if (c.id != res::kNoId && m_byId.find(c.id) == m_byId.end()) {
        m_byId[c.id] = h;
    }
    m_controls.push_back(std::move(record));
}

HWND DialogWindow::Control(int id) {
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

// Also accepts a widget inside a control, such as the viewport of a multi-line edit, which is
// where mouse events arrive.
HWND DialogWindow::ControlOf(const QWidget* widget) {
    for (const auto& c : m_controls) {
        if (widget != nullptr && c->widget != nullptr &&
            (c->widget == widget || c->widget->isAncestorOf(widget))) {
            return c.get();
        }
    }
    return nullptr;
}

QWidget* DialogWindow::ControlWidget(int id) {
    HWND h = Control(id);
    return h ? h->widget.data() : nullptr;
}

// Goes by template order and passes over disabled controls. If none qualifies, the focus stays
// where it is.
void DialogWindow::FocusFirstTabStop() {
    for (const auto& c : m_controls) {
        if ((c->style & WS_TABSTOP) && c->widget && c->widget->isEnabled()) {
            c->widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// The zero lParam says that no control sent the command; Notify puts the control's handle there
// instead.
void DialogWindow::SendCommand(UINT id, UINT code) {
    m_owner.SendMessage(WM_COMMAND, afx::MakeWParam(id, code), 0);
}

void DialogWindow::Notify(HWND control, UINT code) {
    m_owner.SendMessage(WM_COMMAND, afx::MakeWParam(static_cast<UINT>(control->id), code),
                        reinterpret_cast<LPARAM>(control));
}

// The toolkit has already toggled the button when this runs. As it isn't auto-exclusive, a click
// on a checked radio button has just unchecked it, and setting it again below undoes that. The
// notification comes last, so the program's handler reads the group in its final state.
void DialogWindow::ClickRadio(HWND radio) {
    // An auto radio button checks itself and clears the other auto radio buttons of its group.
    for (const auto& c : m_controls) {
        if (c.get() != radio && c->group == radio->group && c->kind == res::ControlClass::Button &&
            (c->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            static_cast<QRadioButton*>(c->widget.data())->setChecked(false);
        }
    }
    static_cast<QRadioButton*>(radio->widget.data())->setChecked(true);
    Notify(radio, BN_CLICKED);
}

// For an edit, the program's EN_CHANGE handler runs as part of the write. A handler that writes to
// the same edit comes back in here, so it needs its own guard against endless recursion.
void DialogWindow::SetControlText(HWND control, const QString& text) {
    QWidget* w = control->widget;
    if (w == nullptr) {
        return;
    }
    switch (control->kind) {
    case res::ControlClass::Edit:
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            const QSignalBlocker block(line);
            line->setText(text);
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
            // Otherwise textChanged would send a second EN_CHANGE for the same write. The
            // blocker's scope ends before the notification below.
            const QSignalBlocker block(multi);
            multi->setPlainText(text);
        }
        // Win32 raises EN_CHANGE inside every write, also when the text stays the same.
        Notify(control, EN_CHANGE);
        break;
    case res::ControlClass::Button:
        static_cast<QAbstractButton*>(w)->setText(WithoutPrefix(text));
        break;
    case res::ControlClass::Static:
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText((control->style & SS_NOPREFIX) ? text : WithoutPrefix(text));
        }
        break;
    }
}

QString DialogWindow::ControlText(HWND control) const {
    QWidget* w = control->widget;
    if (w == nullptr) {
        return {};
    }
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        return line->text();
    }
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        // An edit control keeps CR LF line breaks.
        return multi->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    }
    // Buttons and labels return the text as displayed: a mnemonic '&' was removed when it was set
    // and doesn't come back.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    return {};
}

LRESULT DialogWindow::ControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* w = control->widget;
    if (w == nullptr) {
        return 0;
    }
    switch (message) {
    case EM_LIMITTEXT:
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // Zero asks for the largest limit, as in Win32. Setting a limit also cuts a text that
            // is already longer.
            line->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(wParam));
        }
        return 0;
    case BM_GETCHECK:
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        }
        return 0;
    case BM_SETCHECK:
        // A plain push button isn't checkable and ignores this. The rest of a radio group is left
        // alone, so the sender has to clear the button that was checked before.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
            button->setChecked(wParam == BST_CHECKED);
        }
        return 0;
    case BM_CLICK:
        // Takes the same path as a click by the user: the clicked signal leads to ClickRadio or
        // Notify, and the program gets BN_CLICKED.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isEnabled()) {
            button->click();
        }
        return 0;
    case WM_SETFONT:
        if (auto* font = reinterpret_cast<HGDIOBJ>(wParam)) {
            // A handle can also hold a bitmap. get_if then yields null and the font stays as it
            // was.
            if (const QFont* f = std::get_if<QFont>(&font->object)) {
                w->setFont(*f);
            }
        }
        if (lParam != 0) {
            w->update();
        }
        return 0;
    default:
        return 0;
    }
}

// Closing goes through in steps that the program can each intercept: SC_CLOSE becomes WM_CLOSE,
// that becomes the IDCANCEL command, and CDialog's own map answers it with OnCancel, which ends
// the dialog.
LRESULT DialogWindow::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for the system's use, so they are
        // masked off: 0xF063 still counts as SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            m_owner.SendMessage(WM_CLOSE);
            break;
        case SC_MINIMIZE:
            showMinimized();
            break;
        case SC_RESTORE:
            showNormal();
            break;
        default:
            break;
        }
        return 0;
    case WM_CLOSE:
        // A dialog turns its close box into the Cancel command.
        SendCommand(IDCANCEL, BN_CLICKED);
        return 0;
    case WM_SETICON: {
        auto* icon = reinterpret_cast<HICON>(lParam);
        if (icon != nullptr && wParam == ICON_BIG) {
            setWindowIcon(icon->icon);
        }
        return 0;
    }
    case WM_SETFONT:
        if (auto* font = reinterpret_cast<HGDIOBJ>(wParam)) {
            if (const QFont* f = std::get_if<QFont>(&font->object)) {
                // Child widgets without a font of their own inherit this one. Their positions and
                // sizes stay, as they were computed from the template's font at creation.
                setFont(*f);
            }
        }
        return 0;
    default:
        return 0;
    }
}

// Only keys that the focused widget leaves unused arrive here. A multi-line edit uses Enter for
// itself, so there it starts a new line and doesn't press the default button.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // The dialog manager's keys: Esc is Cancel; Enter presses the focused push button, or else
    // the default one, or else sends IDOK.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        // The keypad modifier is let through because the number pad's Enter carries it. With
        // Shift, Ctrl or Alt held, the keys have no dialog meaning here.
        QDialog::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Returning here keeps Esc from the base class, which would reject the dialog without
        // asking the program.
        SendCommand(IDCANCEL, BN_CLICKED);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->isEnabled()) {
            button->click();
            return;
        }
        UINT id = IDOK;
        for (const auto& c : m_controls) {
            if (c->kind == res::ControlClass::Button &&
                (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                id = static_cast<UINT>(c->id);
                break;
            }
        }
        // A disabled default button swallows Enter. If no control has the identifier, target is
        // null and the command is sent all the same, so a dialog without an OK button still gets
        // IDOK.
        if (HWND target = Control(static_cast<int>(id)); target && !target->widget->isEnabled()) {
            return;
        }
        SendCommand(id, BN_CLICKED);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The event is refused before the program hears of it, so a handler that does nothing leaves the
// dialog open.
void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is the system command SC_CLOSE; the dialog itself decides whether to end.
    event->ignore();
    m_owner.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace qtbackend
