#pragma once
// One panel of the main window's status bar. It has a text and, once a banner has been
// painted into it, a picture that shows instead of the plain text.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

namespace tkr {

class StatusPanel : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanel(int index, QWidget* parent = nullptr);

    const std::string& Text() const { return text_; }
    // Sets the text property; a painted picture stays in front of it.
    void SetText(const std::string& text);
    // Paints the text into a picture the size of the panel: background, text colour,
    // alignment 0 left, 1 right, 2 centred. Then the text property becomes the text.
    void Paint(const std::string& text, const QColor& background, const QColor& foreground, int align);
    const QImage& Picture() const { return picture_; }

    std::function<void(int)> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    // A painted banner is painted again at the panel's new size.
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int index_;
    std::string text_;
    QImage picture_;
    std::string paintedText_;
    QColor background_;
    QColor foreground_;
    int align_ = 0;
};

} // namespace tkr
