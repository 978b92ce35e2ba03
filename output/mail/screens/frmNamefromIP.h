#pragma once
// The small tool that looks up the address of a host name, or the host name of an
// address.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::mail {

class NaamOplosser;

class frmNamefromIP : public QWidget {
public:
    explicit frmNamefromIP(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr; // Text1(0)
    QLabel* Label1 = nullptr;
    QPushButton* Command1[3] = {};

    void Command1_Click(int index);

    // The resolver the tool's lookups use; nullptr puts the system's back.
    static void ZetOplosser(NaamOplosser* oplosser);

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    void Text1_KeyPress(int teken);
};

} // namespace tkr::mail
