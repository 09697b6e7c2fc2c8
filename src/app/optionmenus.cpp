#include "app/optionmenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "options/table.h"

namespace pelmo {

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

OptionMenus::OptionMenus(QMenuBar* bar, QObject* parent) : QObject(parent) {
    for (std::size_t row = 0; row < OptionTable.size(); ++row) {
        const MenuItem& item = OptionTable[row].menu;
        QMenu* into = menu(bar, item.path);
        if (item.separatorBefore) into->addSeparator();
        QAction* action = into->addAction(text(item.caption));
        action->setCheckable(true);
        action->setObjectName(text(item.name));
        if (!item.shortcut.empty())
            action->setShortcut(QKeySequence::fromString(text(item.shortcut), QKeySequence::PortableText));
        connect(action, &QAction::triggered, this, [this, row](bool checked) { emit clicked(row, checked); });
        actions_.push_back(action);
    }
}

std::vector<QAction*> OptionMenus::actions(std::string_view name) const {
    std::vector<QAction*> named;
    for (std::size_t row = 0; row < OptionTable.size(); ++row)
        if (OptionTable[row].menu.name == name) named.push_back(actions_[row]);
    return named;
}

void OptionMenus::show(const Options& options) {
    for (std::size_t row = 0; row < OptionTable.size(); ++row)
        actions_[row]->setChecked(isChecked(options, OptionTable[row]));
}

// The menu at `path`, made the first time it is asked for: "設定" on the bar, "設定/地合" in it.
QMenu* OptionMenus::menu(QMenuBar* bar, std::string_view path) {
    if (const auto found = menus_.find(path); found != menus_.end()) return found->second;
    const std::size_t slash = path.rfind('/');
    QMenu* made = slash == std::string_view::npos
                      ? bar->addMenu(text(path))
                      : menu(bar, path.substr(0, slash))->addMenu(text(path.substr(slash + 1)));
    menus_.emplace(path, made);
    return made;
}

}  // namespace pelmo
