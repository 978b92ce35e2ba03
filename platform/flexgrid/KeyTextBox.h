#pragma once
// A one-line text box that reports its keys as the screens handle them: KeyDown
// with the key code (a handler that sets it to 0 stops the box's own caret move or
// delete), then KeyPress with the character code for keys that type one (a handler
// that sets it to 0 keeps the character out), then KeyUp when the key is released.
// Tab reaches KeyDown like any other key instead of moving the focus. An Alt letter
// types nothing; one KeyDown leaves is left to the window (IsAltLetter). Setting the
// text puts the caret at 0.
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <string>

namespace tkr {

class KeyTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyTextBox(QWidget* parent = nullptr);

    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& t);
    int SelStart() const { return cursorPosition(); }
    void SetSelStart(int p) { setCursorPosition(p); }
    // Characters the user may type (0: no limit); text set from code is never cut.
    void SetMaxLength(int n) { maxLength_ = n; }
    int MaxLength() const { return maxLength_; }
    long BackColor() const { return backColor_; }
    void SetBackColor(long c);
    void SetForeColor(long c);
    long ForeColor() const { return foreColor_; }

    std::function<void()> GotFocus, LostFocus, Click, DblClick;
    std::function<void(int&keyCode, int shift)> KeyDown, KeyUp;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int button, int shift, double x, double y)> MouseUp;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int maxLength_ = 0;
    long backColor_ = 0xFFFFFF;
    long foreColor_ = 0;
};

// A drop-down list with the same key events; the keys typed while its list is open
// reach the same handlers.
class KeyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit KeyComboBox(QWidget* parent = nullptr);

    std::string Text() const { return currentText().toStdString(); }
    std::string List(int i) const { return itemText(i).toStdString(); }
    int ListCount() const { return count(); }
    void AddItem(const std::string& t) { addItem(QString::fromStdString(t)); }

    std::function<void()> GotFocus, LostFocus;
    std::function<void(int&keyCode, int shift)> KeyDown, KeyUp;
    std::function<void(int& keyAscii)> KeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool handleKey(QKeyEvent* e, bool inList);
};

} // namespace tkr
