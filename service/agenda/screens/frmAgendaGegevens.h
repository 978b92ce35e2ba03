#pragma once
// The agenda text view: the whole text of the message chosen for a service report,
// standing under the report form (the report form carries the message into its remarks).
#include "schermnamen/Service.h"

#include <QWidget>

#include <string>

class QPlainTextEdit;

namespace tkr::service {

class frmAgendaGegevens : public QWidget {
    Q_OBJECT
public:
    // It shows the message its opener hands it through its door.
    explicit frmAgendaGegevens(const schermnaam::AgendaBericht& bericht, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    bool geladen_ = false;
    std::string bericht_;
};

} // namespace tkr::service
