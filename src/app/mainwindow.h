#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "app/settings.h"
#include "position/editor.h"

namespace pelmo {

class BoardView;
class PieceBoxList;

// The editor's one window. It owns the editor state, turns each event into
// one core call and shows what the call did: title, board, piece box.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int BoardSize = 288;

    // Starts up with the options kept in `settingsPath`, which is written again on closing.
    explicit MainWindow(const QString& settingsPath, QWidget* parent = nullptr);

    const EditorState& state() const { return state_; }
    BoardView* board() const { return board_; }
    PieceBoxList* pieceBox() const { return box_; }
    // The eight options as their check marks stand.
    Options options() const;

    // Sets the window title from a status message (empty: the plain title).
    void titset(const std::u32string& info);

    // Menu actions, named as the menus know them.
    QAction* m_defo = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_pest = nullptr;
    QAction* m_allcls = nullptr;
    std::array<QAction*, 2> m_num{};  // "TEXT" and "HTML" coordinates
    QAction* m_star = nullptr;
    QAction* m_temp = nullptr;
    QAction* m_getkoma = nullptr;
    QAction* m_jicol = nullptr;
    QAction* m_jinum = nullptr;
    QAction* m_komabako = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createActions();
    void setOptions(const Options& options);
    void createMenus();
    void apply(const ActResult& result);
    void BanDrow();
    void setWidthFromPieceBox();
    void pickCoordinates(int which);
    void copyDiagram();
    void pasteDiagram();

    QString settingsPath_;
    EditorState state_;
    BoardView* board_ = nullptr;
    PieceBoxList* box_ = nullptr;
};

}  // namespace pelmo
