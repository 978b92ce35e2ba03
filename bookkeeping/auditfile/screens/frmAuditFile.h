#pragma once
// The audit file screen: "Aanmaken" writes "AuditFile.xml" in the program folder.
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace tkr::auditfile {

class frmAuditFile : public QWidget {
    Q_OBJECT
public:
    explicit frmAuditFile(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 2> Command1 {};

    void Command1_Click(int index);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

// Registers the screen with the menu table.
void RegistreerAuditFileScherm();

} // namespace tkr::auditfile
