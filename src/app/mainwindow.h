#pragma once

#include <QMainWindow>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/optionfiles.h"
#include "app/settingsfile.h"
#include "options/options.h"
#include "position/editor.h"

namespace pelmo {

class BoardView;
class ClipboardReader;
class OptionMenus;
class PieceBoxList;
class PositionIntake;
class SidePanel;
class Translations;

// The editor's one window. It owns the editor, turns each event into one
// editor call and shows what the call did: title, board, piece box.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Starts up with the options kept in `settings` (pelmo.ini) and in pelmo.conf beside it; both
    // are written again when the options change and on closing.
    explicit MainWindow(SettingsFile settings, QWidget* parent = nullptr);

    const Position& state() const { return editor_.position(); }
    BoardView* board() const { return board_; }
    PieceBoxList* pieceBox() const { return box_; }
    SidePanel* panel() const { return panel_; }
    // The options as the check marks show them.
    const Options& options() const { return options_; }
    int zoom() const { return options_.zoom; }
    // The board as shown, as a PNG file; false when it cannot be written (standard error says why).
    bool saveImage(const QString& path);
    void open(const QString& file);  // as "開く…" reads it

    // titset, "title set": the window title from a status message (empty: the plain title).
    void titset(const QString& info, bool failure = false);

    // Menu actions, named as the menus know them.
    QAction* m_defo = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_pest = nullptr;
    QAction* m_allcls = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_side = nullptr;     // "手番を入れ替える"
    QAction* m_mirror = nullptr;   // "左右反転"
    QAction* m_swap = nullptr;     // "白黒反転"
    QAction* m_fencopy = nullptr;  // "FENをコピー"
    // The options' check items, made from the option table.
    std::vector<QAction*> m_num;  // the coordinate styles "TEXT", "HTML" and "全角"
    QAction* m_star = nullptr;
    QAction* m_temp = nullptr;
    QAction* m_getkoma = nullptr;
    QAction* m_jicol = nullptr;
    QAction* m_jinum = nullptr;
    QAction* m_danger = nullptr;  // "危ない駒"
    QAction* m_komabako = nullptr;
    QAction* m_sideline = nullptr;      // "手番を書く"
    QAction* m_flip = nullptr;          // "盤面反転"
    QAction* m_panel = nullptr;         // "パネル"
    QAction* m_analysisline = nullptr;  // "解析を書く"
    std::vector<QAction*> m_zoom;       // "表示倍率": one per zoom
    QAction* m_copyImage = nullptr;
    QAction* m_saveImage = nullptr;
    QAction* m_open = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Escape, from the board or the box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createZoomSteps();
    void connectPanel();
    void setOptions(const Options& options);
    void keepOptions(bool evenWhenKept = false);
    void apply(const ActResult& result);
    // The editor's position on the board, with the options as they are now.
    void redrawBoard();
    void setWidthFromPieceBox();
    void showZoom();
    void stepZoom(int steps);
    void copyImage();
    void copyDiagram();
    void copyFen();

    OptionFiles optionFiles_;
    Editor editor_;
    Options options_;
    OptionMenus* optionMenus_ = nullptr;
    Translations* translations_ = nullptr;
    Happened said_;  // what the title tells, said again when the language changes
    // The entry chosen in the piece box: view state, not part of the position.
    std::optional<std::size_t> boxSelection_;
    BoardView* board_ = nullptr;
    PieceBoxList* box_ = nullptr;
    ClipboardReader* clipboard_ = nullptr;
    PositionIntake* intake_ = nullptr;
    SidePanel* panel_ = nullptr;
};

}  // namespace pelmo
