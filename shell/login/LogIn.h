#pragma once
// The hosted-mode login: a user name and password checked against the table Gebruiker
// of the user database, which gives the user a settings key and an administrations
// folder of his own.
#include <QWidget>
#include <string>

class QLineEdit;
class QPushButton;

namespace tkr {

enum class InlogUitslag {
    GeenVerbinding, // the user database could not be read; nothing is reported
    OngeldigeLogin, // "Invalid Login, try again!"
    OngeldigWachtwoord, // "Invalid Password, try again!"
    Ingelogd,
};

// The user database: the settings value GebruikersDatabase, or "Users.db" in the hosted
// mode's folder.
std::string GebruikersDatabasePad();
// One plain folder name: letters, digits, ".", "-" and "_", not "." or "..".
bool IsGeldigeLoginNaam(const std::string& naam);
// One login attempt; sets the login state only after the password matched.
InlogUitslag LogIn(const std::string& naam, const std::string& wachtwoord);

class frmLogIn : public QWidget {
public:
    explicit frmLogIn(QWidget* parent = nullptr);
    QLineEdit* Text1[2] = {};
    QPushButton* CmdOKCancel[2] = {};

    void CmdOKCancel_Click(int index);

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
};

} // namespace tkr
