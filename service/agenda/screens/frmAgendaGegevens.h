#pragma once
// The agenda text view: the whole text of the message chosen for a service report,
// standing under the report form; the message also goes into the form's remarks.
#include <QWidget>

class QPlainTextEdit;

namespace tkr::service {

class frmAgendaGegevens : public QWidget {
    Q_OBJECT
public:
    explicit frmAgendaGegevens(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    bool geladen_ = false;
};

} // namespace tkr::service
