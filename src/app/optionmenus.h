#pragma once

#include <QObject>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "options/options.h"

class QAction;
class QMenu;
class QMenuBar;

namespace pelmo {

class Translations;
// The check items of the option table, as menus on the menu bar: their captions, shortcuts,
// submenus and sections all come from the table. The window keeps the options; this shows them.
class OptionMenus : public QObject {
    Q_OBJECT
public:
    // Adds the table's menus to `bar`, after the menus it has, named in the language that
    // `translations` have in use.
    OptionMenus(QMenuBar* bar, Translations* translations, QObject* parent);

    // The actions the table names `name` ("m_num"), in menu order.
    std::vector<QAction*> actions(std::string_view name) const;
    QAction* action(std::string_view name) const { return actions(name).front(); }

    // Puts every check mark as `options` have it.
    void show(const Options& options);

signals:
    // A click left the item at `row` of the table `checked`.
    void clicked(std::size_t row, bool checked);

private:
    QMenu* menu(QMenuBar* bar, std::string_view path);
    static std::string_view parentPath(std::string_view path);
    void name(QAction* action, std::string_view caption);

    Translations* translations_;
    std::vector<QAction*> actions_;  // one per row of the table
    std::map<std::string, QMenu*, std::less<>> menus_;
};

}  // namespace pelmo
