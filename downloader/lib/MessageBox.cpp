/*
 * Shows a text in a modal box when the process runs a QApplication, and otherwise prints caption
 * and text to standard error, where the icon is ignored.
 */
#include "downloader/lib/DispatchObject.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace tkr::downloader {

void ShowMessage(const std::string& text, const std::string& caption, BoxIcon icon)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(icon == BoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
            QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
        box.exec();
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

} // namespace tkr::downloader
