#pragma once
// The drive and folder lists of a screen: the drive box offers the root and the home
// folder, the folder list shows ".." and the folders of the current folder in name
// order. Enter, or a click that no moving key preceded, opens the highlighted folder;
// the arrow, page, home and end keys only move the highlight.
#include <QObject>
#include <filesystem>
#include <functional>

class QComboBox;
class QListWidget;

namespace tkr::ui {

class MapLijsten : public QObject {
public:
    MapLijsten(QComboBox* drive, QListWidget* mappen);

    // Shows the folders of `map`; false (nothing changed) when it is no folder.
    bool Toon(const std::filesystem::path& map);
    const std::filesystem::path& Map() const { return map_; }
    // The folder Enter or a click would open (".." is the parent), or empty.
    std::filesystem::path GemarkeerdeMap() const;

    // A folder is opened (default: it is shown).
    std::function<void(const std::filesystem::path&)> opOpenen;
    // Every key in the folder list, as a virtual-key code, before it is handled.
    std::function<void(int)> opToets;
    // Esc in the folder list (default: nothing).
    std::function<void()> opEsc;
    // Another drive was chosen; `beschikbaar` false when it cannot be shown.
    std::function<void(bool beschikbaar)> opDrive;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void open();

    QComboBox* drive_;
    QListWidget* mappen_;
    std::filesystem::path map_;
    int laatsteToets_ = 0;
};

} // namespace tkr::ui
