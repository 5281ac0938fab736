// The test driver on Qt: real mouse and key events through QTest, modal windows answered from
// inside their own modal loops.
#include "platform/testing/UiDriver.h"

#include "QtBackend.h"
#include "platform/common/Backend.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace karvelo::testing {
namespace {

// A text as Qt lays it out in `width` pixels, wrapped there or not: the width of its widest line
// and the depth of its last line's baseline (TextFit).
QSize TextExtent(const QFont& font, QString text, int width, bool wrap) {
    // QTextLayout breaks a line at the line separator character, not at a newline.
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    qreal baseline = 0;
    // Each pass takes the next line of the text; an invalid line marks the end.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // The natural width is what the text itself takes up, not the width the line was given, so
        // an unwrapped text can measure wider than `width`.
        widest = std::max(widest, line.naturalTextWidth());
        baseline = y + line.ascent();
        y += line.height();
    }
    layout.endLayout();
    // Rounded up, so that a part of a pixel counts as a whole one: 41.2 becomes 42.
    return {qCeil(widest), qCeil(baseline)};
}

// An ended dialog is hidden at once; its window goes when its modal loop returns.
bool Shows(const CDialog& dialog) {
    QDialog* widget = qtbackend::DialogWidget(dialog);
    return widget != nullptr && widget->isVisible();
}

// Each action looks up the innermost dialog still showing at the moment of the call, so nothing
// has to be told when dialogs open or close. Events are delivered before the call returns: a click
// that opens a modal window comes back only after that window has closed. Such windows must
// therefore be answered by hooks arranged beforehand.
class QtUiDriver final : public UiDriver {
public:
    // An empty caption can also mean that no dialog is open; asking does not fail the test.
    std::wstring ActiveDialogCaption() override {
        QDialog* dialog = ActiveDialogWidget();
        return dialog ? qtbackend::FromQt(dialog->windowTitle()) : std::wstring();
    }

    // A missing dialog or control has already failed the test inside Control(), so here, as in the
    // methods below, it only ends the action.
    void Click(int id) override {
        QWidget* w = Control(id);
        if (w == nullptr) {
            return;
        }
        Activate(w);
        // Radio buttons react to their indicator and label only: click near the left edge.
        QPoint at = w->rect().center();
        if (w->inherits("QRadioButton")) {
            // A button 100 pixels wide is clicked at x = 6, one 8 pixels wide at x = 4, so the
            // point stays inside even a narrow button. The height stays at the middle.
            at.setX(std::min(6, w->width() / 2));
        }
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The characters go to the control one by one, each handled before the next, so the program's
    // reactions to a change run after every character.
    void TypeKeys(int id, std::wstring_view text) override {
        QWidget* w = Control(id);
        if (w == nullptr) {
            return;
        }
        Activate(w);
        // A disabled control cannot take the focus, so none is asked for; the keys are still sent
        // to it.
        if (w->isEnabled()) {
            w->setFocus(Qt::MouseFocusReason);
        }
        for (wchar_t c : text) {
            if (c == L'\n') {
                // A newline in the text stands for the Enter key.
                QTest::keyClick(w, Qt::Key_Return);
            } else if (c >= 0x20 && c < 0x7F) {
                QTest::keyClick(w, static_cast<char>(c));
            } else {
                // A character with no key of its own, as an input method delivers it.
                const QString s = qtbackend::ToQt(std::wstring(1, c));
                // Key code 0 with a text: the control finds only the character to insert. Control
                // characters other than the newline, such as a tab, also come this way.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, s);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, s);
                QApplication::sendEvent(w, &press);
                QApplication::sendEvent(w, &release);
            }
        }
    }

    // Unlike PressDialogKey, which follows the present focus, this first moves the focus to the
    // control named.
    void PressKey(int id, Key key) override {
        QWidget* w = Control(id);
        if (w == nullptr) {
            return;
        }
        Activate(w);
        if (w->isEnabled()) {
            w->setFocus(Qt::MouseFocusReason);
        }
        SendKey(w, key);
    }

    // `key` has to be a digit or a capital letter, as in Windows key codes; modifiers other than
    // kCtrl and kShift are ignored.
    void PressShortcut(int id, UINT key, unsigned modifiers) override {
        QWidget* w = Control(id);
        if (w == nullptr) {
            return;
        }
        if (w->isEnabled()) {
            w->setFocus(Qt::MouseFocusReason);
        }
        Qt::KeyboardModifiers held;
        if ((modifiers & kCtrl) != 0) {
            held |= Qt::ControlModifier;
        }
        if ((modifiers & kShift) != 0) {
            held |= Qt::ShiftModifier;
        }
        // Counts on from the first key of each row: '7' gives Key_0 + 7 and 'C' gives Key_A + 2,
        // which is Key_C. What is no digit is taken as a letter without a check.
        const Qt::Key qtKey = key >= '0' && key <= '9'
                                  ? static_cast<Qt::Key>(Qt::Key_0 + static_cast<int>(key - '0'))
                                  : static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(key - 'A'));
        QTest::keyClick(w, qtKey, held);
    }

    // Goes through the application's clipboard and replaces what it held.
    void Paste(int id, std::wstring_view text) override {
        QWidget* w = Control(id);
        if (w == nullptr) {
            return;
        }
        Activate(w);
        QApplication::clipboard()->setText(qtbackend::ToQt(std::wstring(text)));
        if (w->isEnabled()) {
            w->setFocus(Qt::MouseFocusReason);
        }
        // The real shortcut makes the control run its own paste handling, including any limits it
        // sets on its text.
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }

    std::wstring Text(int id) override {
        // Besides failing the test for a missing control, this makes sure that ActiveDialog()
        // below is not null.
        if (Control(id) == nullptr) {
            return {};
        }
        CString text;
        // Read through the program's own call, so the test sees the text that the program would
        // get.
        ActiveDialog()->GetDlgItemText(id, text);
        return text.Str();
    }

    // Also false when the control is missing, which fails the test as well. A control inside a
    // disabled window counts as disabled.
    bool IsEnabled(int id) override {
        QWidget* w = Control(id);
        return w != nullptr && w->isEnabled();
    }

    bool IsChecked(int id) override {
        // A control that is no button gives null here and so reads as unchecked, without failing
        // the test.
        auto* button = qobject_cast<QAbstractButton*>(Control(id));
        return button != nullptr && button->isChecked();
    }

    // The control the dialog gives its keys to, whether or not its window is active.
    bool HasFocus(int id) override {
        QWidget* w = Control(id);
        return w != nullptr && w->window()->focusWidget() == w;
    }

    // As the accessibility bridge reads it.
    AccessibleText Accessible(int id) override {
        QWidget* w = Control(id);
        QAccessibleInterface* accessible = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        if (accessible == nullptr) {
            return {};
        }
        return {qtbackend::FromQt(accessible->text(QAccessible::Name)),
                qtbackend::FromQt(accessible->text(QAccessible::Description))};
    }

    AccessibleRole Role(int id) override {
        QWidget* w = Control(id);
        QAccessibleInterface* accessible = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        // A control without an accessibility interface is treated like one without a role and ends
        // as Other.
        switch (accessible ? accessible->role() : QAccessible::NoRole) {
        case QAccessible::PushButton:
            return AccessibleRole::PushButton;
        case QAccessible::RadioButton:
            return AccessibleRole::RadioButton;
        case QAccessible::CheckBox:
            return AccessibleRole::CheckBox;
        case QAccessible::EditableText:
            return AccessibleRole::Text;
        default:
            return AccessibleRole::Other;
        }
    }

    // The pixels come row by row from the top, each row from the left, so pixel (x, y) is at y *
    // width + x, with the width of the grabbed image.
    std::vector<std::uint32_t> Pixels(int id) override {
        QWidget* w = Control(id);
        if (w == nullptr) {
            return {};
        }
        const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Drops the alpha byte, which this format fills with ones: opaque white 0xFFFFFFFF
                // becomes 0xFFFFFF.
                pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
            }
        }
        return pixels;
    }

    void ChooseMenuCommand(UINT commandId) override {
        QDialog* dialog = ActiveDialogWidget();
        if (dialog == nullptr) {
            FailNoDialog();
            return;
        }
        // The action carries the command; find it in the bars and their pop-ups.
        QAction* action = MenuAction(dialog, commandId);
        // Triggering a disabled action does nothing, so without this check a test could pass
        // although its command never ran.
        if (action == nullptr || !action->isEnabled()) {
            ADD_FAILURE() << "the active dialog's menu has no enabled command " << commandId;
            return;
        }
        // Runs the command's handler before returning, including any modal window that it opens.
        action->trigger();
    }

    // A command that is not in the menu gives nullopt without failing the test, so a test can
    // check that it is absent; only a missing dialog is a failure.
    std::optional<MenuItemState> MenuItem(UINT commandId) override {
        QDialog* dialog = ActiveDialogWidget();
        if (dialog == nullptr) {
            FailNoDialog();
            return std::nullopt;
        }
        const QAction* action = MenuAction(dialog, commandId);
        if (action == nullptr) {
            return std::nullopt;
        }
        // The text is the action's own, with the ampersand that marks its mnemonic, if it has one.
        return MenuItemState{qtbackend::FromQt(action->text()), action->isEnabled(),
                             action->isChecked()};
    }

    // Tries the items of the dialog's system menu first and falls back to the bare message for
    // commands that no item there carries.
    void ChooseSystemCommand(UINT commandId) override {
        CDialog* dialog = ActiveDialog();
        if (dialog == nullptr) {
            FailNoDialog();
            return;
        }
        if (QMenu* menu = qtbackend::SystemMenu(*dialog)) {
            // Items the program appended carry their command in the order they were added;
            // choosing one is what a click on it does: WM_SYSCOMMAND with its identifier.
            for (QAction* action : menu->actions()) {
                // Stops at the first match. The item's own handler has then sent WM_SYSCOMMAND,
                // and going on to the call below would send it twice.
                if (TriggerIn(action, commandId)) {
                    return;
                }
            }
        }
        dialog->SendMessage(WM_SYSCOMMAND, commandId, 0);
    }

    void PressCloseBox() override {
        // close() raises the same close event as the window's close box, so the dialog's own
        // handling decides what follows.
        if (QDialog* dialog = ActiveDialogWidget()) {
            dialog->close();
        } else {
            FailNoDialog();
        }
    }

    void PressDialogKey(Key key) override {
        if (QDialog* dialog = ActiveDialogWidget()) {
            Activate(dialog);
            // focusWidget() names the control that the dialog would give its keys to even while
            // its window is inactive; with no such control the dialog itself gets the key.
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            SendKey(target, key);
        } else {
            FailNoDialog();
        }
    }

    // The arrangement holds for every later box until another replaces it. An empty `how` presses
    // the button each time.
    void AnswerMessageBoxes(std::function<BoxAnswer()> how) override {
        qtbackend::SetMessageBoxHook([this, how](QMessageBox& box) {
            // Recorded before the answer, while the box still exists: the answer ends its loop,
            // and the box goes when MessageBox returns.
            m_boxes.push_back(
                {qtbackend::FromQt(box.windowTitle()), qtbackend::FromQt(box.text())});
            // CWnd::MessageBox adds exactly one button, so the first is the one to press.
            QAbstractButton* ok = box.buttons().isEmpty() ? nullptr : box.buttons().first();
            // `how` is asked anew for each box, so one arrangement can answer successive boxes
            // differently.
            switch (how ? how() : BoxAnswer::OkButton) {
            case BoxAnswer::OkButton:
                if (ok != nullptr) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
                break;
            case BoxAnswer::Enter:
                // Sent to the box, not to its button, so the test also covers the default button;
                // Escape below does the same for the escape button.
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case BoxAnswer::Escape:
                QTest::keyClick(&box, Qt::Key_Escape);
                break;
            case BoxAnswer::CloseBox:
                box.close();
                break;
            }
        });
    }

    // Hands over the records and leaves the list empty, so each box is reported once. Those not
    // taken are passed on by CheckNothingLeft.
    std::vector<MessageBoxRecord> TakeMessageBoxes() override {
        std::vector<MessageBoxRecord> boxes;
        boxes.swap(m_boxes);
        return boxes;
    }

    void AnswerNextFileDialog(std::optional<std::wstring> path) override {
        // Stays true until a file dialog uses the answer or DropFileAnswer takes it back.
        m_fileAnswerArranged = true;
        qtbackend::SetFileDialogHook([this, path](QFileDialog& dialog) {
            m_fileAnswerArranged = false;
            // The answer serves one dialog only. Clearing the stored hook from inside it is
            // possible because ArmHook runs a copy, which keeps `path` alive for the lines below.
            qtbackend::SetFileDialogHook(nullptr);
            // No path stands for a player who cancels the dialog.
            if (!path) {
                dialog.reject();
                return;
            }
            // The object name that Qt's own file dialog gives its name field.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                // Rejecting ends the modal loop; returning without it would leave the test waiting
                // in exec().
                dialog.reject();
                return;
            }
            // The dialog follows what is typed only while the name field has the focus; otherwise
            // it writes the file it selects in its list into the field.
            dialog.activateWindow();
            QApplication::setActiveWindow(&dialog);
            name->setFocus(Qt::MouseFocusReason);
            name->selectAll();
            // Removes the name already in the field by a key, so the dialog follows it as an edit
            // by the player.
            QTest::keyClick(name, Qt::Key_Backspace);
            // Typed as the player would; characters beyond ASCII arrive as input-method text.
            for (wchar_t c : *path) {
                const QString s = qtbackend::ToQt(std::wstring(1, c));
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, s);
                QApplication::sendEvent(name, &press);
            }
            // The completion list that typing opened would take the Enter key: close it first,
            // as a player does by typing on past the suggestion.
            if (QCompleter* completer = name->completer(); completer && completer->popup()) {
                completer->popup()->hide();
            }
            QTest::keyClick(name, Qt::Key_Return);
        });
    }

    // False when no dialog is open or the file could not be written; neither fails the test here.
    bool SaveScreenshot(const std::string& file) override {
        QDialog* dialog = ActiveDialogWidget();
        return dialog != nullptr && dialog->grab().save(QString::fromStdString(file), "PNG");
    }

    // Compares, for each visible label, radio button and push button with a text, the space that
    // the text needs with the space the control leaves for it. It only collects the figures;
    // judging them is left to the caller.
    std::vector<TextFit> MeasureTexts() override {
        std::vector<TextFit> fits;
        CDialog* dialog = ActiveDialog();
        if (dialog == nullptr) {
            FailNoDialog();
            return fits;
        }
        const std::vector<HWND> controls = qtbackend::Controls(*dialog);
        // The index counts all the dialog's controls, skipped ones too, so a reported index still
        // points at the right entry of the list.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QWidget* w = controls[i]->widget;
            if (w == nullptr || !w->isVisible()) {
                continue;
            }
            QStyle* style = w->style();
            QString text;
            QSize room;
            bool wrap = false;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // Drawn by the style in the contents rectangle, wrapped at its width.
                text = label->text();
                room = label->contentsRect().size();
                wrap = label->wordWrap();
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                // Beside the indicator, in the style's contents rectangle.
                text = radio->text();
                QStyleOptionButton option;
                option.initFrom(radio);
                option.text = text;
                // The style is asked for the rectangle, so the indicator and the gap beside it are
                // already taken off.
                room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).size();
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                // Inside the frame and the margin the style gives a button's label.
                text = button->text();
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text;
                const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
                const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
                // The frame comes off both sides, the margin off the width only. With a frame of 2
                // and a margin of 6, a button of 75 by 23 leaves 75 - 10 = 65 by 23 - 4 = 19.
                room = button->size() - QSize(frame + margin, frame);
            }
            // Controls of other kinds left `text` empty above, so they drop out here together with
            // controls that show no text.
            if (text.isEmpty()) {
                continue;
            }
            // Only a label can wrap; for the buttons `wrap` is still false, and a long text shows
            // as a needed width beyond the room.
            const QSize needed = TextExtent(w->font(), text, room.width(), wrap);
            // The needed height ends at the last baseline, so the parts of letters below it are
            // not counted.
            fits.push_back({static_cast<int>(i), controls[i]->id, qtbackend::FromQt(text),
                            needed.width(), needed.height(), room.width(), room.height()});
        }
        return fits;
    }

    // Meant for the end of a test: reports what it left behind and then clears it, as the one
    // driver serves all tests of the program.
    void CheckNothingLeft() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Hidden top-level widgets are passed over: Qt lists them until they are destroyed.
            if (window->isVisible()) {
                FailLeftOver("a window still open", qtbackend::FromQt(window->windowTitle()));
            }
        }
        FailUnused(0, false, m_boxes);
        // Cleared after the report, so the next test does not answer for these boxes.
        m_boxes.clear();
        ForgetArrangements();
    }

private:
    bool IsShowing(const CDialog& dialog) override { return Shows(dialog); }

    bool DropFileAnswer() override {
        // Kept before the flag is cleared: the result says whether an answer was still waiting for
        // a file dialog.
        const bool arranged = m_fileAnswerArranged;
        m_fileAnswerArranged = false;
        qtbackend::SetFileDialogHook(nullptr);
        return arranged;
    }

    // The program's dialogs that are open: an ended dialog whose modal loop has not yet
    // returned (the test is still running inside it) no longer counts.
    static std::vector<CDialog*> OpenDialogs() {
        std::vector<CDialog*> open;
        for (CDialog* dialog : afx::backend::OpenDialogs()) {
            if (Shows(*dialog)) {
                // The order of the program's list is kept, as ActiveDialog takes the last entry
                // for the innermost dialog.
                open.push_back(dialog);
            }
        }
        return open;
    }

    // Null when no dialog shows. A dialog that has ended inside its still running loop is passed
    // over, so the one beneath it becomes the active one.
    static CDialog* ActiveDialog() {
        const auto open = OpenDialogs();
        return open.empty() ? nullptr : open.back();
    }

    static QDialog* ActiveDialogWidget() {
        CDialog* dialog = ActiveDialog();
        return dialog ? qtbackend::DialogWidget(*dialog) : nullptr;
    }

    // Control `id` of the active dialog; fails the test when there is none.
    static QWidget* Control(int id) {
        CDialog* dialog = ActiveDialog();
        if (dialog == nullptr) {
            FailNoDialog();
            return nullptr;
        }
        QWidget* control = qtbackend::ControlWidget(*dialog, id);
        if (control == nullptr) {
            // The failure is only recorded and the test runs on, so callers must still check for
            // null.
            FailNoControl(id);
        }
        return control;
    }

    // Makes the window of `w` the active one, as the player's click or key press finds it: only
    // there does a control taking the focus get the toolkit's focus events.
    static void Activate(QWidget* w) {
        // A window that is already active is left alone, so no further activation or focus events
        // reach its controls.
        if (QApplication::activeWindow() != w->window()) {
            QApplication::setActiveWindow(w->window());
        }
    }

    // The action of a menu command in the dialog's bars and their pop-ups.
    static QAction* MenuAction(QDialog* dialog, UINT commandId) {
        // Looks for bars at any depth below the dialog, not just among its direct children.
        for (QMenuBar* bar : dialog->findChildren<QMenuBar*>()) {
            for (QAction* action : bar->actions()) {
                if (QAction* found = FindAction(action, commandId)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Searches depth first. An entry that opens a pop-up is never a match itself; only the items
    // inside are compared.
    static QAction* FindAction(QAction* action, UINT commandId) {
        if (action->menu() != nullptr) {
            for (QAction* sub : action->menu()->actions()) {
                if (QAction* found = FindAction(sub, commandId)) {
                    return found;
                }
            }
            return nullptr;
        }
        const QVariant command = action->property(qtbackend::kCommandProperty);
        // The validity check matters for command 0: an action without the property would read as 0
        // and match it.
        return command.isValid() && command.toUInt() == commandId ? action : nullptr;
    }

    // The same walk as FindAction, but it triggers the item it finds. True tells the callers above
    // to stop, so at most one item runs.
    static bool TriggerIn(QAction* action, UINT commandId) {
        if (action->menu() != nullptr) {
            for (QAction* sub : action->menu()->actions()) {
                if (TriggerIn(sub, commandId)) {
                    return true;
                }
            }
            return false;
        }
        if (action->property(qtbackend::kCommandProperty).isValid() &&
            action->property(qtbackend::kCommandProperty).toUInt() == commandId) {
            action->trigger();
            return true;
        }
        return false;
    }

    // Each key is a full press and release. Names that stand for combinations, such as SelectAll,
    // are sent as the letter with its modifiers held.
    static void SendKey(QWidget* w, Key key) {
        switch (key) {
        case Key::Enter:
            QTest::keyClick(w, Qt::Key_Return);
            break;
        case Key::Escape:
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        case Key::Backspace:
            QTest::keyClick(w, Qt::Key_Backspace);
            break;
        case Key::Delete:
            QTest::keyClick(w, Qt::Key_Delete);
            break;
        case Key::SelectAll:
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            break;
        case Key::Up:
            QTest::keyClick(w, Qt::Key_Up);
            break;
        case Key::Down:
            QTest::keyClick(w, Qt::Key_Down);
            break;
        case Key::Left:
            QTest::keyClick(w, Qt::Key_Left);
            break;
        case Key::Right:
            QTest::keyClick(w, Qt::Key_Right);
            break;
        case Key::F6:
            QTest::keyClick(w, Qt::Key_F6);
            break;
        case Key::CtrlShiftR:
            QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Key::CtrlShiftC:
            QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Key::CtrlShiftB:
            QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Key::CtrlShiftI:
            QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
    }

    // True from AnswerNextFileDialog until the answer is used or dropped; changed together with
    // the file dialog hook.
    bool m_fileAnswerArranged = false;
    // The boxes answered so far, in the order they appeared, until TakeMessageBoxes or
    // CheckNothingLeft empties the list.
    std::vector<MessageBoxRecord> m_boxes;
};

} // namespace

// One driver for the whole process, so its records and arrangements outlive a single test unless
// they are cleared.
UiDriver& UiDriver::Get() {
    static QtUiDriver driver;
    return driver;
}

} // namespace karvelo::testing
