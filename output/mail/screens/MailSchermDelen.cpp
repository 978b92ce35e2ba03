#include "output/mail/screens/MailSchermDelen.h"

#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tkr::mail {

void BouwOpties(QWidget* frame, std::span<const OptieBesturing> opties)
{
    for (const auto& o : opties) {
        QWidget* w = nullptr;
        const QString opschrift = QString::fromUtf8(o.opschrift);
        switch (o.soort) {
        case OptieSoort::Keuze:
            w = new QRadioButton(opschrift, frame);
            break;
        case OptieSoort::Vink:
            w = new QCheckBox(opschrift, frame);
            break;
        case OptieSoort::Lijst:
            w = new QComboBox(frame);
            break;
        case OptieSoort::Label:
            w = new QLabel(opschrift, frame);
            break;
        case OptieSoort::Tekst:
            w = new QLineEdit(opschrift, frame);
            break;
        }
        w->setObjectName(o.naam);
        w->setGeometry(ui::Twips(o.links, o.boven, o.breedte, o.hoogte));
        if (*o.tip)
            w->setToolTip(QString::fromUtf8(o.tip));
    }
}

void RichtVerslagIn(QListWidget* status, QLabel* voortgang)
{
    status->setStyleSheet("QListWidget { background: palette(button); }");
    voortgang->setAlignment(Qt::AlignCenter);
}

void ToonStatus(QListWidget* status, const std::string& regel)
{
    status->addItem(QString::fromStdString(regel));
    status->scrollToBottom();
    status->clearSelection();
    status->setCurrentRow(-1);
}

void ToonVoortgang(QLabel* voortgang, int procent)
{
    voortgang->setText(QString::number(procent) + "% complete");
}

bool MailSchermToets(QWidget* scherm, QObject* doel, QKeyEvent& toets)
{
    const int code = vk::keyCode(toets);
    if (code == vk::Escape) {
        module1ext::SchermVenster(scherm)->close();
        toets.accept();
        return true;
    }
    if (code == vk::Enter)
        if (auto* knop = qobject_cast<QPushButton*>(doel)) {
            knop->click();
            toets.accept();
            return true;
        }
    return false;
}

VerzendKnopBezet::VerzendKnopBezet(QPushButton* knop)
    : knop_(knop)
    , hadFocus_(knop->hasFocus())
{
    knop_->setEnabled(false);
}

VerzendKnopBezet::~VerzendKnopBezet()
{
    knop_->setEnabled(true);
    if (hadFocus_)
        knop_->setFocus();
}

} // namespace tkr::mail
