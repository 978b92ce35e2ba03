/*
 * Fills a drive box and a folder list and turns clicks and keys in them into folder changes. Toon
 * is the one place that reads a folder and sets map_, and GemarkeerdeMap combines map_ with the
 * highlighted row. Clicks and Enter meet in open, which hands that folder to opOpenen or else to
 * Toon. The event filter records the last key, which the click handler uses to decide whether a
 * click opens.
 */
#include "platform/ui/MapLijsten.h"

#include "platform/ui/KeyEvent.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace tkr::ui {

namespace fs = std::filesystem;

namespace {

bool isVerplaatsToets(int toets)
{
    // A single range test, so it depends on VirtualKeys.h keeping just the moving keys between
    // PageUp and Down.
    return (toets >= vk::PageUp && toets <= vk::Down);
}

} // namespace

// The list is the parent and deletes this object. The drives are added before the signals are
// connected, so filling the box does not yet show a folder.
MapLijsten::MapLijsten(QComboBox* drive, QListWidget* mappen)
    : QObject(mappen)
    , drive_(drive)
    , mappen_(mappen)
{
    drive_->addItem(QStringLiteral("/"));
    drive_->addItem(QDir::homePath());
    mappen_->installEventFilter(this);
    connect(mappen_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!isVerplaatsToets(laatsteToets_) && item) {
            mappen_->setCurrentItem(item);
            open();
        }
        // Cleared after each click: the first click after an arrow key opens nothing, the next one
        // does.
        laatsteToets_ = 0;
    });
    connect(drive_, &QComboBox::currentIndexChanged, this, [this] {
        const bool getoond = Toon(drive_->currentText().toStdString());
        if (opDrive)
            opDrive(getoond);
    });
}

bool MapLijsten::Toon(const fs::path& map)
{
    std::error_code ec;
    if (!fs::is_directory(map, ec))
        return false;
    // Resolves links and "..", so that parent_path later gives the real parent.
    map_ = fs::weakly_canonical(map, ec);
    if (ec)
        map_ = map;
    std::vector<std::string> namen;
    // With ec, a folder that cannot be opened gives no entries and the list shows just "..".
    for (const auto& e : fs::directory_iterator(map_, ec)) {
        std::error_code fout;
        if (e.is_directory(fout))
            namen.push_back(e.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    mappen_->clear();
    mappen_->addItem(QStringLiteral(".."));
    for (const auto& n : namen)
        mappen_->addItem(QString::fromStdString(n));
    mappen_->setCurrentRow(0);
    return true;
}

fs::path MapLijsten::GemarkeerdeMap() const
{
    const auto* item = mappen_->currentItem();
    if (!item)
        return {};
    const std::string naam = item->text().toStdString();
    // At the root parent_path gives "/" again, so ".." stays there.
    return naam == ".." ? map_.parent_path() : map_ / naam;
}

void MapLijsten::open()
{
    const fs::path map = GemarkeerdeMap();
    if (map.empty())
        return;
    // A handler replaces Toon, so it must call Toon itself if the list is to follow.
    if (opOpenen)
        opOpenen(map);
    else
        Toon(map);
}

bool MapLijsten::eventFilter(QObject* object, QEvent* event)
{
    if (object != mappen_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(object, event);
    const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
    laatsteToets_ = toets;
    if (opToets)
        opToets(toets);
    if (toets == vk::Escape) {
        if (opEsc)
            opEsc();
        return true;
    }
    if (toets == vk::Enter) {
        laatsteToets_ = 0;
        open();
        return true;
    }
    return false; // the list moves its highlight itself
}

} // namespace tkr::ui
