#include "app/mainwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindowStateChangeEvent>

#include "app/pieceboxlist.h"
#include "app/settingsfile.h"
#include "app/version.h"
#include "diagram/reader.h"
#include "diagram/writer.h"
#include "view/boardview.h"

namespace pelmo {

namespace {

constexpr std::u32string_view TitleName = U"Ｐｅｌｍｏ Ver.";

Button toButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return Button::Left;
        case Qt::RightButton: return Button::Right;
        default: return Button::Middle;
    }
}

}  // namespace

MainWindow::MainWindow(const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), settingsPath_(settingsPath) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // Children sit at fixed places; the narrow window simply cuts the piece box off.
    auto* client = new QWidget(this);
    board_ = new BoardView(client);
    box_ = new PieceBoxList(client);
    setCentralWidget(client);

    connect(board_, &BoardView::squarePressed, this,
            [this](int index, Qt::MouseButton b) { apply(clickSquare(state_, index, toButton(b))); });
    connect(box_, &PieceBoxList::pressed, this,
            [this](int row, Qt::MouseButton b) { apply(clickBox(state_, row, toButton(b))); });

    createActions();
    createMenus();

    setOptions(loadOptions(settingsPath_));
    setWidthFromPieceBox();
    apply(Init(state_));
}

void MainWindow::createActions() {
    auto command = [this](const char16_t* caption, auto slot) {
        auto* a = new QAction(QString::fromUtf16(caption), this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto option = [&command](const char16_t* caption, auto slot) {
        QAction* a = command(caption, slot);
        a->setCheckable(true);
        return a;
    };
    // These shape the next copy; a click only flips their check mark.
    auto noEffectUntilCopy = [] {};

    m_defo = command(u"盤面初期配置", [this] { apply(resetPosition(state_)); });
    m_copy = command(u"盤面をコピー", [this] { copyDiagram(); });
    m_copy->setShortcut(QKeySequence::Copy);
    m_pest = command(u"盤面をペースト", [this] { pasteDiagram(); });
    m_pest->setShortcut(QKeySequence::Paste);
    m_allcls = command(u"全駒駒入れへ", [this] { apply(sweep(state_)); });
    m_num[0] = option(u"TEXT", [this] { pickCoordinates(0); });
    m_num[1] = option(u"HTML", [this] { pickCoordinates(1); });
    m_star = option(u"最後に動かした駒を星にする", noEffectUntilCopy);
    m_temp = option(u"テンプレートを挿入", noEffectUntilCopy);
    m_getkoma = option(u"取った駒", noEffectUntilCopy);
    m_jicol = option(u"色", [this] { BanDrow(); });
    m_jinum = option(u"数字", [this] { BanDrow(); });
    m_komabako = option(u"駒入れ", [this] { setWidthFromPieceBox(); });
}

Options MainWindow::options() const {
    return {m_num[0]->isChecked(), m_num[1]->isChecked(),  m_star->isChecked(),     m_temp->isChecked(),
            m_jinum->isChecked(),  m_getkoma->isChecked(), m_komabako->isChecked(), m_jicol->isChecked()};
}

void MainWindow::setOptions(const Options& o) {
    m_num[0]->setChecked(o.textCoordinates);
    m_num[1]->setChecked(o.htmlCoordinates);
    m_star->setChecked(o.star);
    m_temp->setChecked(o.legendTemplate);
    m_jinum->setChecked(o.numbers);
    m_getkoma->setChecked(o.captured);
    m_komabako->setChecked(o.pieceBox);
    m_jicol->setChecked(o.colours);
}

void MainWindow::createMenus() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("メニュー"));  // m_cb
    menu->addAction(m_defo);
    menu->addAction(m_copy);
    menu->addAction(m_pest);
    menu->addAction(m_allcls);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("設定"));    // m_set
    QMenu* coordinates = settings->addMenu(QStringLiteral("符号"));  // m_numm
    coordinates->addAction(m_num[0]);
    coordinates->addAction(m_num[1]);
    settings->addAction(m_star);
    settings->addAction(m_temp);
    settings->addAction(m_getkoma);
    QMenu* control = settings->addMenu(QStringLiteral("地合"));  // m_jiaim
    control->addAction(m_jicol);
    control->addAction(m_jinum);
    settings->addAction(m_komabako);
}

// The click has already flipped the item; at most one of the pair stays checked.
void MainWindow::pickCoordinates(int which) {
    if (m_num[static_cast<std::size_t>(which)]->isChecked())
        m_num[static_cast<std::size_t>(1 - which)]->setChecked(false);
}

// m_copy: the text diagram onto the system clipboard.
void MainWindow::copyDiagram() {
    const Options o = options();
    const std::u32string text = Banout(state_, {.numText = o.textCoordinates,
                                                .numHtml = o.htmlCoordinates,
                                                .star = o.star,
                                                .temp = o.legendTemplate,
                                                .getkoma = o.captured});
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdU32String(text));
    // The captured-piece lines walk the box and leave its last entry selected.
    apply({std::u32string(CopiedMessage), false, o.captured});
}

// m_pest: a text diagram from the system clipboard.
void MainWindow::pasteDiagram() { apply(Banin(state_, QGuiApplication::clipboard()->text().toStdU32String())); }

void MainWindow::titset(const std::u32string& info) {
    std::u32string title;
    if (!info.empty()) title.append(U"「").append(info).append(U"」 ");
    title.append(TitleName).append(verText.begin(), verText.end());
    setWindowTitle(QString::fromStdU32String(title));
}

void MainWindow::apply(const ActResult& result) {
    if (result.boxChanged) box_->mirror(state_.box);
    if (result.redraw) BanDrow();
    if (result.message) titset(*result.message);
}

void MainWindow::BanDrow() { board_->BanDrow(state_, {m_jicol->isChecked(), m_jinum->isChecked()}); }

void MainWindow::setWidthFromPieceBox() {
    const int width = BoardSize + (m_komabako->isChecked() ? PieceBoxList::Width : 0);
    setFixedSize(width, menuBar()->sizeHint().height() + BoardSize);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing is never refused, even when the settings cannot be written.
    saveOptions(settingsPath_, options());
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    BanDrow();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back from minimised counts as a resize.
    if (event->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) && !isMinimized())
        BanDrow();
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Presses on the frame around the squares and beside the piece box land here.
    BanDrow();
    event->accept();
}

}  // namespace pelmo
