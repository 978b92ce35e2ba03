#pragma once
// A loaded screen that refuses its close while this lives, as a screen whose closeEvent
// ignores the close does (busy, or what it holds would not stand): the close of its
// sub-window is ignored before the screen sees it.
#include "shell/layout/SchermOpzet.h"

#include <QCloseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tkrtest {

class WeigertSluiten : public QObject {
public:
    explicit WeigertSluiten(QWidget* scherm)
        : venster_(tkr::module1ext::SchermVenster(scherm))
    {
        venster_->installEventFilter(this);
    }
    ~WeigertSluiten() override
    {
        if (venster_)
            venster_->removeEventFilter(this);
    }
    WeigertSluiten(const WeigertSluiten&) = delete;
    WeigertSluiten& operator=(const WeigertSluiten&) = delete;
    // The closes refused so far.
    int Geweigerd() const { return geweigerd_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object != venster_ || event->type() != QEvent::Close)
            return false;
        event->ignore();
        ++geweigerd_;
        return true;
    }

private:
    QPointer<QWidget> venster_;
    int geweigerd_ = 0;
};

} // namespace tkrtest
