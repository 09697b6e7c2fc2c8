#include "app/mainwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/clipboardcopy.h"
#include "app/clipboardreader.h"
#include "app/optionmenus.h"
#include "app/picturefile.h"
#include "app/pieceboxlist.h"
#include "app/positionintake.h"
#include "app/printable.h"
#include "app/settingsfile.h"
#include "app/sidepanel.h"
#include "app/translations.h"
#include "app/words.h"
#include "diagram/fen.h"
#include "diagram/writer.h"
#include "options/table.h"
#include "options/version.h"
#include "view/boardview.h"

namespace pelmo {

namespace {

Button toButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return Button::Left;
        case Qt::RightButton: return Button::Right;
        default: return Button::Middle;
    }
}

}  // namespace

MainWindow::MainWindow(SettingsFile settings, QWidget* parent) : QMainWindow(parent), optionFiles_(settings) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // Children sit at fixed places; the narrow window simply cuts the piece box off.
    auto* client = new QWidget(this);
    board_ = new BoardView(client);
    board_->setReachWords(&Words::reach);
    box_ = new PieceBoxList(client);
    clipboard_ = new ClipboardReader(this);
    intake_ = new PositionIntake(this, editor_, [this](const ActResult& result) { apply(result); });
    setCentralWidget(client);

    connect(board_, &BoardView::squarePressed, this,
            [this](Square square, Qt::MouseButton b) { apply(editor_.clickSquare(square, toButton(b))); });
    connect(box_, &PieceBoxList::pressed, this, [this](int row, Qt::MouseButton b) {
        apply(editor_.clickBox(row < 0 ? std::nullopt : std::optional<std::size_t>(row), toButton(b)));
    });
    connect(board_, &BoardView::sendToBoxPressed, this, [this](Square square) { apply(editor_.sendToBox(square)); });
    connect(box_, &PieceBoxList::chosen, this, [this](int row) {
        apply({std::nullopt, false, true, {{BoxEdit::Kind::Selected, static_cast<std::size_t>(row)}}});
    });

    translations_ = new Translations(this);
    connect(translations_, &Translations::changed, this, [this] { titset(Words::message(said_), said_.failed()); });
    createActions();
    createMenus();

    const OptionFiles::Loaded loaded = optionFiles_.load();
    options_ = loaded.options;
    panel_ = new SidePanel(optionFiles_.engine(), centralWidget());
    connectPanel();
    translations_->choose(options_.language);
    optionMenus_->show(options_);
    showZoom();  // which sizes the window too
    apply(editor_.Init());
    if (loaded.message) apply({Happened{*loaded.message}, false});
    board_->setFocus();
}

// The panel and the board's disc change the position through the editor, as the menus do.
void MainWindow::connectPanel() {
    connect(panel_, &SidePanel::positionEntered, this, [this](const Position& p) {
        ActResult result = editor_.paste(p);
        result.happened->what = Happened::What::FenEntered;
        apply(result);
    });
    connect(panel_, &SidePanel::sideSwitched, m_side, &QAction::trigger);
    connect(panel_, &SidePanel::castlingChosen, this,
            [this](CastlingRights::Right right, bool on) { apply(editor_.setCastling(right, on)); });
    connect(board_, &BoardView::sideMarkPressed, m_side, &QAction::trigger);
    board_->setSideWords(&Words::toMove);
}

void MainWindow::createActions() {
    auto command = [this](const char* caption, auto slot) {
        auto* a = new QAction(this);
        translations_->name(a, "Menu", caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_defo = command(QT_TRANSLATE_NOOP("Menu", "盤面初期配置"), [this] { apply(editor_.reset()); });
    // Whatever uses the clipboard waits for a paste still reading it; the rest goes on meanwhile.
    m_copy =
        command(QT_TRANSLATE_NOOP("Menu", "盤面をコピー"), [this] { clipboard_->then([this] { copyDiagram(); }); });
    m_copy->setShortcut(QKeySequence::Copy);
    m_pest = command(QT_TRANSLATE_NOOP("Menu", "盤面をペースト"), [this] { intake_->paste(*clipboard_); });
    m_pest->setShortcut(QKeySequence::Paste);
    m_allcls = command(QT_TRANSLATE_NOOP("Menu", "全駒駒入れへ"), [this] { apply(editor_.sweep()); });
    m_undo = command(QT_TRANSLATE_NOOP("Menu", "元に戻す"), [this] { apply(editor_.undo()); });
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = command(QT_TRANSLATE_NOOP("Menu", "やり直す"), [this] { apply(editor_.redo()); });
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m_side = command(QT_TRANSLATE_NOOP("Menu", "手番を入れ替える"), [this] { apply(editor_.switchSide()); });
    m_side->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_mirror = command(QT_TRANSLATE_NOOP("Menu", "左右反転"), [this] { apply(editor_.mirrorFiles()); });
    m_swap = command(QT_TRANSLATE_NOOP("Menu", "白黒反転"), [this] { apply(editor_.swapColours()); });
    m_fencopy = command(QT_TRANSLATE_NOOP("Menu", "FENをコピー"), [this] { clipboard_->then([this] { copyFen(); }); });
    m_fencopy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyImage =
        command(QT_TRANSLATE_NOOP("Menu", "画像としてコピー"), [this] { clipboard_->then([this] { copyImage(); }); });
    m_copyImage->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    m_saveImage = command(QT_TRANSLATE_NOOP("Menu", "画像を保存…"),
                          [this] { savePictureAs(this, [this] { return board_->image(); }); });
    m_saveImage->setShortcut(QKeySequence::Save);
    m_open = command(QT_TRANSLATE_NOOP("Menu", "開く…"), [this] { intake_->chooseFile(); });
    m_open->setShortcut(QKeySequence::Open);
}

void MainWindow::createMenus() {
    QMenu* menu = menuBar()->addMenu(QString());  // m_cb
    translations_->name(menu->menuAction(), "Menu", QT_TRANSLATE_NOOP("Menu", "メニュー"));
    const QList<QList<QAction*>> sections = {{m_defo, m_copy, m_pest, m_allcls},
                                             {m_undo, m_redo},
                                             {m_side, m_mirror, m_swap},
                                             {m_fencopy, m_copyImage, m_saveImage},
                                             {m_open}};
    for (const QList<QAction*>& section : sections) {
        if (!menu->isEmpty()) menu->addSeparator();
        menu->addActions(section);
    }

    optionMenus_ = new OptionMenus(menuBar(), translations_, this);
    connect(optionMenus_, &OptionMenus::clicked, this,
            [this](std::size_t row, bool checked) { setOptions(choose(options_, OptionTable[row], checked)); });
    m_num = optionMenus_->actions("m_num");
    m_zoom = optionMenus_->actions("m_zoom");
    for (auto [action, name] : {std::pair{&m_star, "m_star"},
                                {&m_temp, "m_temp"},
                                {&m_getkoma, "m_getkoma"},
                                {&m_jicol, "m_jicol"},
                                {&m_jinum, "m_jinum"},
                                {&m_danger, "m_danger"},
                                {&m_komabako, "m_komabako"},
                                {&m_sideline, "m_sideline"},
                                {&m_flip, "m_flip"},
                                {&m_panel, "m_panel"},
                                {&m_analysisline, "m_analysisline"}})
        *action = optionMenus_->action(name);
    createZoomSteps();
}

void MainWindow::createZoomSteps() {
    // The zoom's steps have no menu item; the window holds them so they work wherever the focus is.
    auto step = [this](int steps, const QList<QKeySequence>& keys) {
        auto* a = new QAction(this);
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, [this, steps] { stepZoom(steps); });
        addAction(a);
    };
    step(1, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    step(-1, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
}

// What a change of the options shows at once; the others shape the next copy only.
void MainWindow::setOptions(const Options& o) {
    const Options old = std::exchange(options_, o);
    optionMenus_->show(o);
    if (o.language != old.language) translations_->choose(o.language);
    if (o.zoom != old.zoom)
        showZoom();
    else if (o.pieceBox != old.pieceBox || o.panel != old.panel)
        setWidthFromPieceBox();
    const auto drawn = [](const Options& x) {
        return std::tuple(x.colours, x.numbers, x.dangerMarks, x.flipped, x.mapInPictures);
    };
    if (drawn(o) != drawn(old)) redrawBoard();
    keepOptions();
}

// m_copy: the text diagram onto the system clipboard, with an HTML flavour for rich-text editors.
void MainWindow::copyDiagram() {
    const Position& position = editor_.position();
    copyDiagramText(Banout(position, options_) + (options_.analysisLine ? panel_->analysisNote() : U""));
    ActResult result{Happened{Happened::What::Copied}, false};
    // The list has always shown its last entry chosen after the captured-piece lines were written.
    if (options_.captured && !position.box.empty())
        result = {result.happened, false, true, {{BoxEdit::Kind::Selected, position.box.size() - 1}}};
    apply(result);
}

// m_fencopy: the board as one FEN line; pieces FEN cannot name are left out, and the title says how many.
void MainWindow::copyFen() {
    const FenText fen = writeFen(editor_.position());
    copyPlainText(fen.text);
    Happened copied{Happened::What::FenCopied};
    copied.omitted = fen.omitted;
    apply({copied, false});
}

void MainWindow::open(const QString& file) { intake_->open(file); }

// The board as shown onto the system clipboard, as a picture.
void MainWindow::copyImage() {
    QGuiApplication::clipboard()->setImage(board_->image());
    apply({Happened{Happened::What::ImageCopied}, false});
}

bool MainWindow::saveImage(const QString& path) { return savePicture(board_->image(), path); }

void MainWindow::titset(const QString& info, bool failure) {
    // A pasted cell may hold any character; none of them may reach the window manager as a control.
    setWindowTitle(printable(Words::title(info)));
    panel_->showMessage(printable(info), failure);
}

void MainWindow::apply(const ActResult& result) {
    if (result.boxChanged) {
        boxSelection_ = followBoxEdits(boxSelection_, result.boxEdits);
        box_->mirror(editor_.position().box, boxSelection_);
    }
    if (result.redraw) redrawBoard();
    if (result.happened) titset(Words::message(said_ = *result.happened), said_.failed());
    panel_->showPosition(editor_.position());
    m_undo->setEnabled(editor_.canUndo());
    m_redo->setEnabled(editor_.canRedo());
}

void MainWindow::redrawBoard() { board_->BanDrow(editor_.position(), options_); }

void MainWindow::setWidthFromPieceBox() {
    const int shownBox = options_.pieceBox ? box_->width() : 0;
    panel_->move(board_->width() + shownBox, 0);
    panel_->setVisible(options_.panel);
    const int width = board_->width() + shownBox + (options_.panel ? panel_->width() : 0);
    setFixedSize(width, menuBar()->sizeHint().height() + board_->height());
    // A box cut off by the narrow window takes no focus, so Tab stays on the board.
    box_->setFocusPolicy(options_.pieceBox ? Qt::StrongFocus : Qt::NoFocus);
    if (!options_.pieceBox && box_->hasFocus()) board_->setFocus();
}

// Written as they change too, so that the options outlive an end that never gets here:
// the display gone, the window destroyed by another program, a kill.
void MainWindow::keepOptions(bool evenWhenKept) {
    if (const auto message = optionFiles_.keep(options_, evenWhenKept)) apply({Happened{*message}, false});
}

void MainWindow::showZoom() {
    board_->setZoom(options_.zoom / 100.0);
    box_->setZoom(options_.zoom / 100.0);
    panel_->setZoom(options_.zoom / 100.0);
    setWidthFromPieceBox();
}

// To the next zoom up or down the list; past either end nothing changes.
void MainWindow::stepZoom(int steps) {
    const auto at = std::find(Zooms.begin(), Zooms.end(), options_.zoom) - Zooms.begin() + steps;
    if (at < 0 || at >= std::ssize(Zooms)) return;
    Options zoomed = options_;
    zoomed.zoom = Zooms[std::size_t(at)];
    setOptions(zoomed);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing is never refused, even when the settings cannot be written.
    keepOptions(true);
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    redrawBoard();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back from minimised counts as a resize.
    if (event->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) && !isMinimized())
        redrawBoard();
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Presses on the frame around the squares and beside the piece box land here.
    redrawBoard();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && event->modifiers() == Qt::NoModifier)
        apply(editor_.putBack());
    else
        QMainWindow::keyPressEvent(event);
}

}  // namespace pelmo
