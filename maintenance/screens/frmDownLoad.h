#pragma once
// The update screen: the running version, the check of the maker's web server for a
// newer one, the kind of update found, and the download that replaces the program file
// and starts the new program.
#include "maintenance/update/Download.h"
#include "maintenance/update/Versie.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tkr::onderhoud {

class frmDownLoad : public QWidget {
public:
    explicit frmDownLoad(QWidget* parent = nullptr);
    ~frmDownLoad() override;

    // The folder of the program file (default: the folder of the running program), and
    // what ends the program after an update (default: at once). For tests.
    static void ZetProgrammaMap(std::string map);
    static void ZetBeeindig(std::function<void()> beeindig);

    QLabel* lblMessaage = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblMajorVersion = nullptr;
    QLabel* lblMinorVersion = nullptr;
    QLabel* lblRevisionVersion = nullptr;
    QLabel* lblReadMajorFeatures = nullptr;
    QLabel* lblReadMinorFeatures = nullptr;
    QLabel* lblReadRevisionFeatures = nullptr;
    QLabel* lblDownLoadMajor = nullptr;
    QLabel* lblDownLoadMinor = nullptr;
    QLabel* lblDownLoadRevision = nullptr;
    QLabel* lblDownLoadProgress = nullptr;
    QLabel* picDownLoad = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCheckForUpdates = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    void SetFormState(const std::string& mode);
    bool DownloadLoopt() const { return downloadLoopt_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdCheckForUpdates_Click();
    void cmdHelp_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void LeesDetails();
    void StartDownload();
    void DownloadKlaar(const DownloadUitkomst& u);
    void InstallAndRestart(const std::string& bestand);
    void ZetLabel4Na(QLabel* label);
    bool VraagStop();
    void Sluit();
    void Timer1_Timer();

    ProductWaarden waarden_;
    std::string server_;
    std::string certificaten_;
    std::unique_ptr<HaalwerkIni> ini_;
    VersieControle controle_;
    std::string lastChecked_, lastUpdated_;
    int image1Hoogte_ = 0;
    bool downloadLoopt_ = false;
    bool geladen_ = false;
    int64_t lengte_ = 0;
    std::shared_ptr<std::atomic<bool>> stop_;
    QTimer* Timer1 = nullptr;
};

} // namespace tkr::onderhoud
