/*
 * Builds one checkable action per row of OptionTable, placing it in a submenu made on demand from
 * the row's slash-separated path, and relays each click as the row index and the new check state.
 * actions_ is indexed by table row, so actions() and show() walk the table and the vector
 * together. menus_ caches every menu made, so rows sharing a path share one menu.
 */
#include "app/optionmenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/optionwords.h"
#include "app/translations.h"
#include "options/table.h"

namespace pelmo {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

OptionMenus::OptionMenus(QMenuBar* bar, Translations* translations, QObject* parent)
    : QObject(parent), translations_(translations) {
    for (std::size_t row = 0; row < OptionTable.size(); ++row) {
        const MenuItem& item = OptionTable[row].menu;
        // Must be tested before menu() below creates the path. True means this row is the first in
        // its submenu, so its separator goes into the parent, above the submenu's entry. Otherwise
        // the separator goes inside the menu, above the item.
        const bool opensSubmenu = !menus_.contains(item.path);
        if (item.separatorBefore && opensSubmenu) menu(bar, parentPath(item.path))->addSeparator();
        QMenu* into = menu(bar, item.path);
        if (item.separatorBefore && !opensSubmenu) into->addSeparator();
        // Made with no text; name() sets the caption and tooltip.
        QAction* action = into->addAction(QString());
        name(action, item.caption);
        action->setCheckable(true);
        action->setObjectName(text(item.name));
        if (!item.shortcut.empty())
            action->setShortcut(QKeySequence::fromString(text(item.shortcut), QKeySequence::PortableText));
        // The row is captured by value, so each action reports its own row.
        connect(action, &QAction::triggered, this, [this, row](bool checked) { emit clicked(row, checked); });
        actions_.push_back(action);
    }
}

// Matches the table's name, not the object name; several rows may share one name, as the
// coordinate styles do.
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
    // std::less<> lets the map be searched with a string_view, without building a string.
    if (const auto found = menus_.find(path); found != menus_.end()) return found->second;
    const std::size_t slash = path.rfind('/');
    // Example: for "設定/地合", the slash is found, "設定" is found or made on the bar first, and "地合"
    // is added into it. With no slash, npos + 1 wraps to 0, so the whole path is the name.
    QMenu* made =
        slash == std::string_view::npos ? bar->addMenu(QString()) : menu(bar, parentPath(path))->addMenu(QString());
    name(made->menuAction(), path.substr(slash + 1));
    made->setToolTipsVisible(true);
    menus_.emplace(path, made);
    return made;
}

std::string_view OptionMenus::parentPath(std::string_view path) { return path.substr(0, path.rfind('/')); }

// The caption in the interface's language, with its tooltip; one the words do not know stays
// as the table has it.
void OptionMenus::name(QAction* action, std::string_view caption) {
    // A known caption gets its translated text and tooltip from the translations in context
    // "Options"; any other caption is set as plain text, untranslated.
    if (const OptionWords* words = optionWords(caption))
        translations_->name(action, "Options", words->caption, words->tip);
    else
        action->setText(text(caption));
}

}  // namespace pelmo
