#pragma once
// The agenda text view: the whole text of the message chosen for a service report,
// standing under the report form; the message also goes into the form's remarks.
#include <QWidget>

#include <string>

class QPlainTextEdit;

namespace tkr::service {

class frmAgendaGegevens : public QWidget {
    Q_OBJECT
public:
    explicit frmAgendaGegevens(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    // The message to show, handed by the agenda overview before the view is shown.
    void ZetBericht(const std::string& bericht) { bericht_ = bericht; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    bool geladen_ = false;
    std::string bericht_;
};

} // namespace tkr::service
